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
  // Turns the model as `steps` presses of the rotate command would, then repaints.
  std::function<void(int command, int steps)> turn;
  // A right click has selected this atom and its group.
  std::function<void(int atom)> selected;
  // A right drag: moves the atom's group so that the atom's centre is at the
  // view point. Left empty, the motion's own move is used.
  std::function<void(int atom, int x, int y)> move_group_to;
};

// A point of the view in device pixels.
struct PixelPoint {
  int x = 0;
  int y = 0;
};

class MouseGestures {
 public:
  MouseGestures(DisplayModel& model, Ui& ui, CursorSet& cursors, DisplayMotion& motion,
                GestureActions actions);

  // Points are logical view points (DeviceToLogical of the client pixel).
  // A press on no atom starts a turn that the drag carries on.
  void LButtonDown(LogicalPoint point, PixelPoint pixel = {});
  // The pointer moved with the left button down: horizontal motion turns the
  // model about the view's vertical axis, vertical motion about its
  // horizontal axis, one rotate step per kPixelsPerTurnStep pixels.
  void LButtonDrag(PixelPoint pixel);
  bool turning() const { return turning_; }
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
  // The release is more than a unit away from the press: a drag, not a click.
  bool Dragged() const;

  DisplayModel& model_;
  Ui& ui_;
  CursorSet& cursors_;
  DisplayMotion& motion_;
  GestureActions actions_;
  LogicalPoint down_point_;
  LogicalPoint up_point_;
  bool turning_ = false;
  PixelPoint turned_to_;  // where the steps turned so far have brought the drag
};

}  // namespace wkalv
