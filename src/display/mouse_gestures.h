// What a press and release of a mouse button in the 3-D view mean: the left
// button works on single atoms (information, move, bond, break), the right
// button on groups (move, select, bond between groups).
#pragma once

#include <functional>

#include "display/view_geometry.h"

namespace wkalv {

class CursorSet;
class DisplayModel;
class DisplayMotion;
class Ui;

// The atom whose disc contains the logical point, or -1. Discs are tested in
// painting order and the last match wins, which is the one painted on top; the
// test uses the unprojected radius_x and radius_y in every view.
int AtomAt(const DisplayModel& model, LogicalPoint point);

// The operations a gesture ends in that live in the layers above.
struct GestureActions {
  // Bond from the moving atom onto the target, offered nearest the point; 1 when formed.
  std::function<int(int moving, int target, int x, int y)> form_bond;
  // Breaks the atom's first bond and moves it to the point.
  std::function<void(int atom, int x, int y)> break_bond;
  // Puts one atom's centre at the view point. Left empty, the model's own move is used.
  std::function<void(int atom, int x, int y)> move_atom_to;
  std::function<void(int atom)> show_atom_info;
  // Posts a command to the main window.
  std::function<void(int command)> send_command;
};

class MouseGestures {
 public:
  MouseGestures(DisplayModel& model, Ui& ui, CursorSet& cursors, DisplayMotion& motion,
                GestureActions actions);

  // Points are logical view points (DeviceToLogical of the client pixel).
  void LButtonDown(LogicalPoint point);
  void RButtonDown(LogicalPoint point);
  void LButtonUp(LogicalPoint point);
  void RButtonUp(LogicalPoint point);
  void LButtonDblClk(LogicalPoint point);

  LogicalPoint down_point() const { return down_point_; }
  LogicalPoint up_point() const { return up_point_; }
  GestureActions& actions() { return actions_; }

 private:
  void Press(LogicalPoint point);
  // Records the release point and returns the atoms under the press and the release.
  void Release(LogicalPoint point, int* m, int* n);

  DisplayModel& model_;
  Ui& ui_;
  CursorSet& cursors_;
  DisplayMotion& motion_;
  GestureActions actions_;
  LogicalPoint down_point_;
  LogicalPoint up_point_;
};

}  // namespace wkalv
