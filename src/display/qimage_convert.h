// The window system's pixel picture as a QImage and back.
#pragma once

#include <QImage>

#include "ui/ui.h"

namespace wkalv {

QImage ToQImage(const Image& image);
Image FromQImage(const QImage& image);

}  // namespace wkalv
