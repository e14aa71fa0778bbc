// A model header that reaches up into the window layer: the layer check must refuse it.
#pragma once

#include <string>

#include "model/atom_table.h"
#include "screen/ms_window.h"
