// The shading in its plain form: every pixel of the area against every atom
// for the visible surface, and against every atom again for the shadow. It
// costs pixels x atoms (x atoms with shadows) and is kept as the reference
// that the fast renderer must match bit for bit, and as its yardstick.
#pragma once

#include "display/shade_scene.h"
#include "ui/ui.h"

namespace wkalv {

void RenderShadedPlain(const ShadeScene& scene, const ShadeSettings& settings, Image* image);

}  // namespace wkalv
