// A persistence header that reads with Qt: the layer check must refuse it.
#pragma once

#include <QFile>
