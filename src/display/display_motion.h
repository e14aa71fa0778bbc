// Turns and moves of atoms in model space: the axis rotations of the Rotate
// commands, the turn about a bond axis, and the group moves of the mouse.
#pragma once

#include <cstdint>

namespace wkalv {

class DisplayModel;
class Ui;

class DisplayMotion {
 public:
  // The control panel's "All" / "Group" buttons choose which atoms a rotation turns.
  DisplayMotion(DisplayModel& model, Ui& ui) : model_(model), ui_(ui) {}

  // Angles in radians. "All" checked: every atom about the model origin;
  // "Group": the selected group about its own centre; neither: the selected
  // group about the origin. A turned atom's frame becomes (1, 1, 1).
  void RotateAboutX(double angle);
  void RotateAboutY(double angle);
  void RotateAboutZ(double angle);

  // Turns the atoms bonded beyond previous_selected_atom (not through
  // selected_atom) about the axis between the two. Both must be non-zero.
  void RotateAboutSigma(double angle);

  // Set one coordinate of atom i to t and move the rest of its group
  // (group 0 included) by the same amount.
  void ShiftGroupX(int i, int t);
  void ShiftGroupY(int i, int t);
  void ShiftGroupZ(int i, int t);

  // Moves the group of atom i so that i's projected centre is (u, v) in the
  // current view; its depth stays.
  void MoveGroupTo(int i, int u, int v);

 private:
  enum class Axis { kX, kY, kZ };
  void RotateAbout(Axis axis, double angle);
  void ShiftGroup(Axis axis, int i, int t);

  DisplayModel& model_;
  Ui& ui_;
};

}  // namespace wkalv
