/*
 * Builds dialog frames without controls and looks controls up by id.
 */
#include "ui/templates.h"

#include <utility>

namespace wkalv {

DialogTemplate DialogFrame(int id, std::string name, std::string caption, int x, int y, int width,
                           int height) {
  DialogTemplate t;
  t.id = id;
  t.name = std::move(name);
  t.caption = std::move(caption);
  t.x = x;
  t.y = y;
  t.width = width;
  t.height = height;
  return t;
}

// The pointer aims into t.controls, so growing that vector can leave it dangling.
const ControlTemplate* FindControl(const DialogTemplate& t, int id) {
  for (const ControlTemplate& c : t.controls) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

}  // namespace wkalv
