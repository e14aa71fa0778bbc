// A simulation header that uses bonding, which simulation does not link: the
// layer check must refuse it.
#pragma once

#include "bonding/lobe_table.h"
