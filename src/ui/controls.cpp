/*
 * Searches a list in index order, so the first of equal items wins.
 */
#include "ui/controls.h"

namespace wkalv {

int Controls::ListFind(int id, std::string_view text) const {
  const int n = ListCount(id);
  for (int i = 0; i < n; ++i) {
    if (ListText(id, i) == text) return i;
  }
  return -1;
}

}  // namespace wkalv
