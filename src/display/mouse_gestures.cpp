#include "display/mouse_gestures.h"

#include <cstdint>
#include <cstdlib>
#include <utility>

#include "display/display_motion.h"
#include "display/draw_order.h"
#include "display/view_navigation.h"
#include "model/display_model.h"
#include "ui/ids.h"
#include "ui/ui.h"

namespace wkalv {

int AtomAt(const DisplayModel& model, LogicalPoint point) {
  const int16_t* order = model.draw_order();
  const int n = DrawOrderLength(model);
  int best = -1;
  for (int k = 1; k <= n; ++k) {
    const int i = order[k];
    const AtomRecord& a = model.Atom(i);
    // Wide products: a point across the whole 16-bit plane from a centre
    // squares to more than 32 bits hold.
    const int64_t dx = static_cast<int64_t>(model.ProjectX(a.pos_x, a.pos_z) - point.x);
    const int64_t dy = static_cast<int64_t>(model.ProjectY(a.pos_y, a.pos_z) - point.y);
    if (dx * dx + dy * dy < static_cast<int64_t>(a.radius_x) * a.radius_y) best = i;
  }
  return best;
}

MouseGestures::MouseGestures(DisplayModel& model, Ui& ui, CursorSet& cursors, DisplayMotion& motion,
                             GestureActions actions)
    : model_(model), ui_(ui), cursors_(cursors), motion_(motion), actions_(std::move(actions)) {
  if (!actions_.move_atom_to) {
    actions_.move_atom_to = [&model](int atom, int x, int y) { model.MoveAtomTo(atom, x, y); };
  }
  if (!actions_.move_group_to) {
    actions_.move_group_to = [&motion](int atom, int x, int y) { motion.MoveGroupTo(atom, x, y); };
  }
}

void MouseGestures::Press(LogicalPoint point) {
  down_point_ = point;
  cursors_.ShowCrossCursor();
}

void MouseGestures::LButtonDown(LogicalPoint point, PixelPoint pixel) {
  Press(point);
  turning_ = AtomAt(model_, point) <= 0;
  turned_to_ = pixel;
}

void MouseGestures::LButtonDrag(PixelPoint pixel) {
  if (!turning_ || !actions_.turn) return;
  // Whole steps only, so a drag turns exactly as the buttons would; the rest
  // of the way waits for more motion.
  const int across = (pixel.x - turned_to_.x) / kPixelsPerTurnStep;
  const int along = (pixel.y - turned_to_.y) / kPixelsPerTurnStep;
  turned_to_.x += across * kPixelsPerTurnStep;
  turned_to_.y += along * kPixelsPerTurnStep;
  if (across != 0) actions_.turn(across > 0 ? kRotateRight : kRotateLeft, std::abs(across));
  // Device y grows downward: a drag up turns the near side up.
  if (along != 0) actions_.turn(along > 0 ? kRotateDown : kRotateUp, std::abs(along));
}
void MouseGestures::RButtonDown(LogicalPoint point) { Press(point); }

void MouseGestures::Release(LogicalPoint point, int* m, int* n) {
  up_point_ = point;
  *m = AtomAt(model_, down_point_);
  *n = AtomAt(model_, up_point_);
  cursors_.RestoreCursor();
}

bool MouseGestures::Dragged() const {
  return std::abs(up_point_.x - down_point_.x) > 1 || std::abs(up_point_.y - down_point_.y) > 1;
}

void MouseGestures::LButtonUp(LogicalPoint point) {
  int m, n;
  Release(point, &m, &n);
  // A press on the background meant turning; the atoms that the turn has
  // brought under the press point are not what the user pressed on.
  if (turning_) {
    turning_ = false;
    ui_.InvalidateView();
    return;
  }
  const int x = up_point_.x, y = up_point_.y;
  if (m > 0) {
    if (n > 0 && n != m) {
      if (actions_.form_bond) actions_.form_bond(m, n, x, y);
    } else if (n == m) {
      if (Dragged()) {
        if (actions_.move_atom_to) actions_.move_atom_to(m, x, y);
      } else if (actions_.show_atom_info) {
        actions_.show_atom_info(m);
      }
    } else if (model_.IsBonded(m)) {
      if (actions_.break_bond) actions_.break_bond(m, x, y);
    } else if (actions_.move_atom_to) {
      actions_.move_atom_to(m, x, y);
    }
  }
  ui_.InvalidateView();
}

void MouseGestures::RButtonUp(LogicalPoint point) {
  int m, n;
  Release(point, &m, &n);
  const int x = up_point_.x, y = up_point_.y;
  // The steps run one after the other on the same m and n: a right click on
  // an atom first brings its centre under the pointer, then selects it. The
  // click's small shift is part of selecting; only a drag is a move.
  if (m > 0 && (n <= 0 || n == m)) {
    if (Dragged())
      actions_.move_group_to(m, x, y);
    else
      motion_.MoveGroupTo(m, x, y);
  }
  if (m > 0 && n > 0) {
    if (n == m || model_.Atom(n).group == model_.Atom(m).group) {
      model_.set_selected_group(model_.Atom(n).group);
      model_.SelectAtom(static_cast<int16_t>(m));
      if (actions_.selected) actions_.selected(m);
    } else if (actions_.form_bond) {
      actions_.form_bond(m, n, x, y);
    }
  }
  ui_.InvalidateView();
}

void MouseGestures::LButtonDblClk(LogicalPoint /*point*/) {
  if (actions_.send_command) actions_.send_command(kCmdAtom);
}

}  // namespace wkalv
