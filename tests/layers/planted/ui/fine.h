// A header that keeps to its own layer and the standard library.
#pragma once

#include <vector>

#include "ui/controls.h"
