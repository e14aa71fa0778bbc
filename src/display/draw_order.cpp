#include "display/draw_order.h"

#include <cstdint>

#include "model/display_model.h"

namespace wkalv {

int DrawOrderLength(const DisplayModel& model) {
  const int16_t* order = model.draw_order();
  int n = 0;
  while (n + 1 < kMaxAtoms && order[n + 1] >= 0 && order[n + 1] < kMaxAtoms) ++n;
  return n;
}

void SortByDepth(DisplayModel& model) {
  int16_t* order = model.draw_order();
  const int n = DrawOrderLength(model);
  // Depth depends on the atom only, so one value per entry moves along with it.
  int16_t depth[kMaxAtoms];
  for (int k = 1; k <= n; ++k) depth[k] = model.Depth(order[k]);
  for (int k = 2; k <= n; ++k) {
    const int16_t atom = order[k];
    const int16_t d = depth[k];
    int j = k - 1;
    while (j >= 1 && depth[j] < d) {
      order[j + 1] = order[j];
      depth[j + 1] = depth[j];
      --j;
    }
    order[j + 1] = atom;
    depth[j + 1] = d;
  }
}

}  // namespace wkalv
