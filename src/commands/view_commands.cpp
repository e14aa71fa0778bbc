// The View menu and the rotate buttons: the six directions, labels and bonds,
// the view size with the wheel and Fit, and turning the model.

#include <cmath>

#include "commands/command_dispatcher.h"
#include "display/view_navigation.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "workbench/workbench.h"

namespace wkalv {

namespace {

// One rotate command in the six views, in the order 2800..2805; +1 or -1 times the step.
struct ViewTurn {
  RotationAxis axis;
  int sign;
};
using TurnRow = ViewTurn[6];
constexpr RotationAxis X = RotationAxis::kX, Y = RotationAxis::kY, Z = RotationAxis::kZ;
// Columns follow view_dir - kViewBack. Each clockwise, up and left entry has its exact opposite in
// the row for counterclockwise, down and right, so a step one way undoes a step the other way;
// change the rows of a pair together.
constexpr TurnRow kCw = {{Z, +1}, {Y, +1}, {Z, -1}, {X, -1}, {X, +1}, {Y, -1}};
constexpr TurnRow kCcw = {{Z, -1}, {Y, -1}, {Z, +1}, {X, +1}, {X, -1}, {Y, +1}};
constexpr TurnRow kUp = {{X, -1}, {X, -1}, {X, +1}, {Z, +1}, {Z, -1}, {X, -1}};
constexpr TurnRow kDown = {{X, +1}, {X, +1}, {X, -1}, {Z, -1}, {Z, +1}, {X, +1}};
constexpr TurnRow kLeft = {{Y, +1}, {Z, -1}, {Y, +1}, {Y, -1}, {Y, -1}, {Z, +1}};
constexpr TurnRow kRight = {{Y, -1}, {Z, +1}, {Y, -1}, {Y, +1}, {Y, +1}, {Z, -1}};

constexpr float kSmallestViewSize = 1;
constexpr double kViewSizeUnit = 1e-10;  // metres per unit of the view-size edit

}  // namespace

// An unknown command or a direction outside the six views gives a default Rotation instead of
// reading past the table.
Rotation RotationFor(int command, int view_dir, bool sigma) {
  const TurnRow* row = nullptr;
  switch (command) {
    case kRotateCw:
      row = &kCw;
      break;
    case kRotateCcw:
      row = &kCcw;
      break;
    case kRotateUp:
      row = &kUp;
      break;
    case kRotateDown:
      row = &kDown;
      break;
    case kRotateLeft:
      row = &kLeft;
      break;
    case kRotateRight:
      row = &kRight;
      break;
    default:
      return {};
  }
  // With sigma on, the clockwise pair still uses the table, while the other four commands reduce
  // to two senses about the bond: up and left are plus, down and right minus.
  const bool turns_about_bond = command != kRotateCw && command != kRotateCcw;
  if (sigma && turns_about_bond) {
    const bool plus = command == kRotateUp || command == kRotateLeft;
    return {RotationAxis::kSigma, plus ? kRotationStep : -kRotationStep};
  }
  if (view_dir < kViewBack || view_dir > kViewTop) return {};
  // The range check above keeps this index within the row. For kViewBack it is 0, so kRotateUp
  // yields the X axis with -kRotationStep.
  const ViewTurn& turn = (*row)[view_dir - kViewBack];
  return {turn.axis, turn.sign * kRotationStep};
}

void CommandDispatcher::ToggleFitAfterOpen() {
  set_fit_after_open(!fit_after_open_);
  // Runs after the setter, so the hook receives the new value.
  if (hooks.remember_fit_after_open) hooks.remember_fit_after_open(fit_after_open_);
}

void CommandDispatcher::RotateAndRepaint(int id) {
  Rotate(id);
  wb_.ui().RepaintView();
}

// The id serves both as radio button and as the direction stored in the model, and RotationFor
// later subtracts kViewBack from it. The six ids must therefore stay consecutive and fit in 16
// bits.
void CommandDispatcher::SetView(int id) {
  wb_.ui().Panel().CheckRadioButton(kViewBack, kViewTop, id);
  wb_.model().set_view_dir(static_cast<int16_t>(id));
  wb_.ui().RepaintView();
}

void CommandDispatcher::ToggleAndRepaint(int box) {
  Controls& panel = wb_.ui().Panel();
  panel.SetCheck(box, panel.GetCheck(box) ? 0 : 1);
  wb_.ui().RepaintView();
}

// Steps from the number in the edit, not from the model's size. An edit of 1.2 with a delta of
// -0.5 gives 0.7, which is raised to 1.
void CommandDispatcher::StepViewSize(float delta) {
  float v = ReadEdit(wb_.ui().Panel(), kViewSizeEdit) + delta;
  if (v < kSmallestViewSize) v = kSmallestViewSize;
  // The buttons grow the model about its origin, the picture's place stays.
  ApplyViewSize(v, nullptr);
}

// Takes the size in units of the edit. The order matters: positions are stored first, the old size
// and the selection are read before SetViewSize, and the selection is put back after it. A null
// `place` leaves the picture where it is.
void CommandDispatcher::ApplyViewSize(float size,
                                      const std::function<ViewGeometry(double scale)>& place) {
  DisplayModel& model = wb_.model();
  Controls& panel = wb_.ui().Panel();
  // The reload reads the work file; turns and moves since the last rewrite
  // would snap back without this. Where they cannot be kept, the size stays.
  {
    WorkChange change(wb_.data_file(), &wb_.document());
    wb_.data_file().StorePositions();
    // Nothing has been changed yet at this point: edit, picture and model size all keep their old
    // values.
    if (!change.ok()) return;
  }
  const double old_size = model.view_size();
  const double new_size = size * kViewSizeUnit;
  // Going from size 10 to 5 passes a scale of 2, since a smaller view size draws the model larger.
  // The check on new_size keeps the division away from zero.
  if (place && hooks.place_view && new_size > 0) hooks.place_view(place(old_size / new_size));

  // The reload keeps the atoms' numbers, so the selection can stay.
  const int16_t group = model.selected_group();
  const int16_t atom = model.selected_atom();
  const int16_t previous = model.previous_selected_atom();
  int rotate = kRotateAll;
  for (int id : {kRotateGroup, kRotateSigma}) {
    if (panel.GetCheck(id)) rotate = id;
  }
  panel.SetText(kViewSizeEdit, EditText(size));
  model.SetViewSize(new_size);
  wb_.minimiser().ResetMinimiser();
  if (atom != 0 || previous != 0 || group != 0) {
    model.set_selected_group(group);
    model.set_selected_atom(atom);
    model.set_previous_selected_atom(previous);
    panel.CheckRadioButton(kRotateAll, kRotateSigma, rotate);
    if (model.InUse(atom)) wb_.ShowSelection(atom);
    wb_.ui().RepaintView();
  }
}

// Turns a wanted size into one the model can take. With the farthest coordinate at 15000 and a
// current size of 10, the result cannot go below 10 * 15000 / 30000 = 5, before rounding.
float CommandDispatcher::ZoomTarget(double size) const {
  // Positions are 16-bit: the model may grow only as far as its farthest atom
  // stays inside that range.
  constexpr double kLargestPosition = 30000;
  const int largest = LargestCoordinate(wb_.model());
  const double current = wb_.model().view_size() / kViewSizeUnit;
  if (largest > 0) size = std::max(size, current * largest / kLargestPosition);
  // Rounding can land slightly under the limit just computed; the gap between 30000 and the 16-bit
  // maximum of 32767 absorbs that.
  double shown = ParseDouble(FormatG(size, 3));
  if (shown < kSmallestViewSize) shown = kSmallestViewSize;
  return static_cast<float>(shown);
}

void CommandDispatcher::ZoomAt(double notches, double x, double y) {
  const double current = wb_.model().view_size() / kViewSizeUnit;
  const float target = ZoomTarget(current / std::pow(kZoomStepPerNotch, notches));
  // The same product as in ApplyViewSize, so an unchanged target compares equal and the store and
  // reload are skipped.
  if (static_cast<double>(target) * kViewSizeUnit == wb_.model().view_size()) return;
  std::function<ViewGeometry(double)> place;
  if (hooks.view_geometry) {
    // The point is captured by value, and the geometry is read only when ApplyViewSize calls this,
    // after the positions have been stored.
    place = [this, x, y](double scale) { return ZoomAbout(hooks.view_geometry(), scale, x, y); };
  }
  ApplyViewSize(target, place);
}

void CommandDispatcher::ZoomAtCentre(double notches) {
  ViewGeometry g;
  // Without the hook the point does not matter, because ZoomAt then changes the size alone.
  if (hooks.view_geometry) g = hooks.view_geometry();
  ZoomAt(notches, g.client_width / 2.0, g.client_height / 2.0);
}

void CommandDispatcher::Fit() {
  if (!hooks.view_geometry) return;
  const ViewGeometry g = hooks.view_geometry();
  const ModelBounds bounds = ProjectedBounds(wb_.model());
  const double grow = FitScale(bounds, g, kFitFill);
  // Written as a negation so that a NaN scale is turned away too.
  if (!(grow > 0)) return;
  const double current = wb_.model().view_size() / kViewSizeUnit;
  // ZoomTarget may limit or round the size, so the lambda centres with the scale really reached
  // rather than with `grow`.
  ApplyViewSize(ZoomTarget(current / grow),
                [this, g, bounds](double scale) { return CentredOn(g, bounds, scale); });
}

// Keeps the field and the menu's check mark in step. It does not call the remember hook;
// ToggleFitAfterOpen does that.
void CommandDispatcher::set_fit_after_open(bool on) {
  fit_after_open_ = on;
  wb_.ui().CheckMenuItem(kCmdFitAfterOpen, on);
}

// Repaints once after all the steps; zero or negative steps turn nothing but still repaint.
void CommandDispatcher::Turn(int command, int steps) {
  for (int k = 0; k < steps; ++k) Rotate(command);
  wb_.ui().RepaintView();
}

void CommandDispatcher::SelectGroupRotation() {
  Ui& ui = wb_.ui();
  if (wb_.model().selected_group() == 0) {
    ui.MessageBox(Window::kControl, kNoGroupText, "", kMbIconQuestion);
    return;
  }
  ui.Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateGroup);
  ui.RepaintView();
}

// A sigma axis runs through two atoms, so both the selected and the previously selected one are
// required; otherwise the rotation mode stays as it was.
void CommandDispatcher::SelectSigmaRotation() {
  Ui& ui = wb_.ui();
  const DisplayModel& model = wb_.model();
  if (model.selected_atom() == 0 || model.previous_selected_atom() == 0) {
    ui.MessageBox(Window::kControl, kNoAtomsText, "", kMbIconQuestion);
    return;
  }
  ui.Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateSigma);
}

// Reads the sigma mode from the panel's radio button at each call and leaves repainting to
// RotateAndRepaint and Turn, so that several steps can share one repaint.
void CommandDispatcher::Rotate(int id) {
  const DisplayModel& model = wb_.model();
  const bool sigma = wb_.ui().Panel().GetCheck(kRotateSigma) != 0;
  const Rotation r = RotationFor(id, model.view_dir(), sigma);
  DisplayMotion& motion = wb_.motion();
  switch (r.axis) {
    case RotationAxis::kX:
      motion.RotateAboutX(r.angle);
      return;
    case RotationAxis::kY:
      motion.RotateAboutY(r.angle);
      return;
    case RotationAxis::kZ:
      motion.RotateAboutZ(r.angle);
      return;
    case RotationAxis::kSigma:
      // The axis needs both of its atoms; a clear may have dropped them.
      if (model.selected_atom() != 0 && model.previous_selected_atom() != 0)
        motion.RotateAboutSigma(r.angle);
      return;
    case RotationAxis::kNone:
      return;
  }
}

}  // namespace wkalv
