// Handling the view directly: a drag turns as the rotate buttons do, the
// wheel zooms about the pointer, Fit fills the view, the selection is named,
// and Undo and Redo walk the history through the commands.
#include <cmath>
#include <string>
#include <vector>

#include "app/dispatch_fixture.h"
#include "display/view_navigation.h"

namespace wkalv::test {
namespace {

struct Positions {
  std::vector<int> xyz;
  friend bool operator==(const Positions&, const Positions&) = default;
};

class ViewHandlingTest : public DispatchTest {
 protected:
  ViewHandlingTest() {
    // The 3-D view of an 1280 x 1024 screen at 96 dpi.
    view.client_width = 850;
    view.client_height = 720;
    CommandHooks& hooks = commands.dispatcher().hooks;
    hooks.view_geometry = [this] { return view; };
    hooks.place_view = [this](const ViewGeometry& g) { view = g; };
    hooks.remember_fit_after_open = [this](bool on) { remembered.push_back(on); };
  }

  void OpenExample(const std::string& name, int command = kCmdOpen) {
    OpenFile(std::string(WKALV_EXAMPLES_DIR) + "/" + name, command);
    ASSERT_GT(model.AtomCount(), 0) << name;
    model.TakeSnapshot(opened);
  }

  Positions Now() const {
    Positions p;
    for (int i = 1; model.InUse(i); ++i) {
      const AtomRecord& a = model.Atom(i);
      p.xyz.insert(p.xyz.end(), {a.pos_x, a.pos_y, a.pos_z});
    }
    return p;
  }

  // Back to the atoms as the last open left them, in the view chosen now.
  // Not from the work file: a command brings that up to the atoms as the
  // screen shows them.
  void Reload() {
    const int16_t view_dir = model.view_dir();
    model.RestoreSnapshot(opened);
    model.set_view_dir(view_dir);
  }
  ModelSnapshot opened;

  // The device pixel of atom i's centre.
  QPointF Pixel(int i) const {
    const double s = PixelsPerLogicalUnit(view.dpi_x);
    return {ViewOriginX(view) + model.ProjectedX(i) * s,
            ViewOriginY(view) - model.ProjectedY(i) * s};
  }

  // A left drag that starts on the background and moves through `path`.
  void DragOnBackground(const std::vector<PixelPoint>& path) {
    const LogicalPoint nowhere{-32000, -32000};
    MouseGestures& g = wb.gestures();
    g.LButtonDown(nowhere, path.front());
    for (const PixelPoint& p : path) g.LButtonDrag(p);
    g.LButtonUp(nowhere);
  }

  void RightClick(int atom) {
    const LogicalPoint at{static_cast<int16_t>(model.ProjectedX(atom)),
                          static_cast<int16_t>(model.ProjectedY(atom))};
    wb.gestures().RButtonDown(at);
    wb.gestures().RButtonUp(at);
  }

  // The part of the client area the discs span, in the tighter direction.
  double Fill() const {
    const ModelBounds b = ProjectedBounds(model);
    const double s = PixelsPerLogicalUnit(view.dpi_x);
    return std::max((b.right - b.left) * s / view.client_width,
                    (b.top - b.bottom) * s / view.client_height);
  }

  ViewGeometry view;
  std::vector<bool> remembered;
};

struct DragCase {
  int view_dir;
  int dx, dy;  // pixels of the whole drag
  int command;
  int presses;
  int mode;  // kRotateAll, kRotateGroup or kRotateSigma
};

TEST_F(ViewHandlingTest, ADragTurnsExactlyAsTheMatchingButtonPresses) {
  commands.dispatcher().set_fit_after_open(false);
  OpenExample("water.dat");
  OpenExample("methane.dat", kCmdOpenAppend);
  const Positions start = Now();
  const int methane_carbon = 4;
  const std::vector<DragCase> cases = {
      {kViewFront, 40, 0, kRotateRight, 5, kRotateAll},
      {kViewFront, -17, 0, kRotateLeft, 2, kRotateAll},  // the last 1 px waits for more motion
      {kViewFront, 0, -24, kRotateUp, 3, kRotateAll},
      {kViewLeft, 0, 33, kRotateDown, 4, kRotateAll},
      {kViewTop, 64, 0, kRotateRight, 8, kRotateGroup},
      {kViewBack, -8, 0, kRotateLeft, 1, kRotateGroup},
      {kViewFront, 24, 0, kRotateRight, 3, kRotateSigma},  // about the bond from 4 to 5
  };
  // The mode the panel is put in, as the user puts it there.
  const auto choose = [&](int mode) {
    if (mode == kRotateGroup) RightClick(methane_carbon);
    if (mode == kRotateSigma) {
      RightClick(methane_carbon);
      RightClick(methane_carbon + 1);
    }
    if (mode != kRotateAll) Send(mode, Window::kControl);
  };
  for (const DragCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "view " << c.view_dir << " drag " << c.dx << "," << c.dy);
    Send(c.view_dir);
    choose(c.mode);
    // The drag arrives in uneven pieces, as mouse motion does.
    DragOnBackground({{100, 100},
                      {100 + c.dx / 3, 100 + c.dy / 3},
                      {100 + c.dx / 2, 100 + c.dy / 2},
                      {100 + c.dx, 100 + c.dy}});
    const Positions dragged = Now();
    EXPECT_NE(dragged, start);
    Reload();
    choose(c.mode);
    for (int k = 0; k < c.presses; ++k) Send(c.command, Window::kControl);
    EXPECT_EQ(Now(), dragged);
    Reload();
    Send(kRotateAll, Window::kControl);
  }
}

TEST_F(ViewHandlingTest, ADragThatStartsOnAnAtomStillMovesTheAtom) {
  commands.dispatcher().set_fit_after_open(false);
  OpenExample("water.dat");
  const Positions start = Now();
  MouseGestures& g = wb.gestures();
  const LogicalPoint on_oxygen{static_cast<int16_t>(model.ProjectedX(1)),
                               static_cast<int16_t>(model.ProjectedY(1))};
  g.LButtonDown(on_oxygen, {10, 10});
  g.LButtonDrag({90, 10});
  EXPECT_EQ(Now(), start) << "no turn while an atom is dragged";
}

TEST_F(ViewHandlingTest, TheWheelKeepsThePointUnderThePointer) {
  commands.dispatcher().set_fit_after_open(false);
  OpenExample("ethane.dat");
  Send(kCmdFit);
  for (double notches : {3.0, -5.0, 0.5, 7.0}) {
    for (int i : {1, 5, 8}) {
      SCOPED_TRACE(testing::Message() << notches << " notches over atom " << i);
      const QPointF before = Pixel(i);
      const double size = model.view_size();
      commands.dispatcher().ZoomAt(notches, before.x(), before.y());
      ASSERT_NE(model.view_size(), size);
      EXPECT_EQ(notches > 0, model.view_size() < size) << "nearer means a smaller view size";
      const QPointF after = Pixel(i);
      EXPECT_LE(std::abs(after.x() - before.x()), 1.0);
      EXPECT_LE(std::abs(after.y() - before.y()), 1.0);
    }
  }
  // The edit shows the size the model has.
  EXPECT_FLOAT_EQ(ReadEdit(ui.Panel(), kViewSizeEdit) * 1e-10f,
                  static_cast<float>(model.view_size()));
}

TEST_F(ViewHandlingTest, ZoomingStopsAtTheSmallestViewSize) {
  commands.dispatcher().set_fit_after_open(false);
  OpenExample("water.dat");
  commands.dispatcher().ZoomAtCentre(200);
  EXPECT_FLOAT_EQ(ReadEdit(ui.Panel(), kViewSizeEdit), 1.0f);
  const int repaints = ui.view_repaints;
  commands.dispatcher().ZoomAtCentre(1);
  EXPECT_EQ(ui.view_repaints, repaints) << "nothing changes, nothing is painted";
}

TEST_F(ViewHandlingTest, FitFillsMostOfTheViewAndCentresTheModel) {
  for (const char* name : {"water.dat", "nacl_cell.dat", "glycine.ami"}) {
    for (int dir : {kViewFront, kViewLeft}) {
      SCOPED_TRACE(testing::Message() << name << " in view " << dir);
      Send(dir);
      OpenExample(name);  // Open fits by itself
      EXPECT_GE(Fill(), 0.7);
      EXPECT_LE(Fill(), 0.9);
      const ModelBounds b = ProjectedBounds(model);
      const double s = PixelsPerLogicalUnit(view.dpi_x);
      EXPECT_NEAR(ViewOriginX(view) + (b.left + b.right) / 2 * s, view.client_width / 2.0, 2);
      EXPECT_NEAR(ViewOriginY(view) - (b.top + b.bottom) / 2 * s, view.client_height / 2.0, 2);
      // Fitting what fits changes nothing.
      const double size = model.view_size();
      Send(kCmdFit);
      EXPECT_NEAR(model.view_size(), size, size * 0.01);
    }
  }
}

TEST_F(ViewHandlingTest, FitAfterOpenAndCrystalCanBeSwitchedOff) {
  EXPECT_TRUE(commands.dispatcher().fit_after_open());
  Send(kCmdFitAfterOpen);
  EXPECT_FALSE(commands.dispatcher().fit_after_open());
  EXPECT_EQ(ui.menu_checks[kCmdFitAfterOpen], false);
  EXPECT_EQ(remembered, std::vector<bool>{false});
  OpenExample("water.dat");
  EXPECT_FLOAT_EQ(ReadEdit(ui.Panel(), kViewSizeEdit), 10.0f);
  EXPECT_EQ(view.horizontal.position, 50);
  EXPECT_EQ(view.pan_x, 0);
  Send(kCmdFitAfterOpen);
  EXPECT_EQ(ui.menu_checks[kCmdFitAfterOpen], true);
  OpenExample("water.dat");
  EXPECT_LT(ReadEdit(ui.Panel(), kViewSizeEdit), 10.0f);
}

TEST_F(ViewHandlingTest, ACrystalIsFittedButACancelledOneChangesNothing) {
  ui.QueueDialog(DialogScript().Press(kCrCancel));
  Send(kCmdCrystal);
  EXPECT_FLOAT_EQ(ReadEdit(ui.Panel(), kViewSizeEdit), 10.0f);
  const auto rock_salt = [this] {
    DialogScript cell;
    cell.SelectText(kCrCornerList, "Na 1 ")
        .SelectText(kCrFaceList, "Na 1 ")
        .SelectText(kCrEdgeList, "Cl -1 ")
        .SelectText(kCrCenterList, "Cl -1 ")
        .Press(kCrSize)
        .Press(kCrOk);
    ui.QueueDialog(std::move(cell));
    Send(kCmdCrystal);
    ASSERT_EQ(model.AtomCount(), 27);
    EXPECT_GE(Fill(), 0.7);
    EXPECT_LE(Fill(), 0.9);
  };
  OpenExample("water.dat");
  rock_salt();
  // The cell is one step of the history.
  Send(kCmdUndo, Window::kControl);
  EXPECT_EQ(model.AtomCount(), 3);
  Send(kCmdRedo, Window::kControl);
  EXPECT_EQ(model.AtomCount(), 27);
  // A new cell of as many ions as the one it replaces is fitted too.
  for (int k = 0; k < 4; ++k) Send(kCmdEnlargeView, Window::kControl);
  ASSERT_LT(Fill(), 0.7);
  rock_salt();
}

TEST_F(ViewHandlingTest, ANewViewSizeKeepsTurnsAndTheSelection) {
  commands.dispatcher().set_fit_after_open(false);
  OpenExample("water.dat");
  RightClick(2);
  Send(kRotateGroup, Window::kControl);
  for (int k = 0; k < 3; ++k) Send(kRotateUp, Window::kControl);
  const Positions turned = Now();
  Send(kCmdReduceView, Window::kControl);  // 10 -> 9: the model grows by 10/9
  ASSERT_EQ(Now().xyz.size(), turned.xyz.size());
  for (size_t k = 0; k < turned.xyz.size(); ++k) {
    EXPECT_NEAR(Now().xyz[k], turned.xyz[k] * 10.0 / 9.0, 2) << k;
  }
  EXPECT_EQ(model.selected_atom(), 2);
  EXPECT_NE(ui.Panel().GetCheck(kRotateGroup), 0);
  // Neither the turns nor the new size became a step: Undo takes back the Open.
  Send(kCmdUndo);
  EXPECT_EQ(model.AtomCount(), 0);
}

TEST_F(ViewHandlingTest, ARightClickSelectionNamesTheGroupsFormula) {
  OpenExample("water.dat");
  RightClick(3);
  EXPECT_NE(ui.status_text.find("H2O"), std::string::npos) << ui.status_text;
  EXPECT_EQ(model.selected_atom(), 3);
  // A new view size keeps the selection and its name.
  Send(kCmdEnlargeView, Window::kControl);
  EXPECT_NE(ui.status_text.find("H2O"), std::string::npos) << ui.status_text;
  // A clear drops both.
  Send(kCmdClear, Window::kControl);
  EXPECT_EQ(ui.status_text, "");
}

TEST_F(ViewHandlingTest, UndoAndRedoWalkTheHistoryThroughTheCommands) {
  OpenExample("water.dat");
  Send(kCmdClear, Window::kControl);
  OpenExample("methane.dat", kCmdOpenAppend);
  ASSERT_EQ(model.AtomCount(), 5);
  // One press per command.
  Send(kCmdUndo, Window::kControl);  // before the append: the cleared model
  EXPECT_EQ(model.AtomCount(), 0);
  Send(kCmdUndo, Window::kControl);  // before the clear
  EXPECT_EQ(model.AtomCount(), 3);
  Send(kCmdRedo);
  EXPECT_EQ(model.AtomCount(), 0);
  Send(kCmdRedo);
  EXPECT_EQ(model.AtomCount(), 5);
  const int repaints = ui.view_repaints;
  Send(kCmdRedo);
  EXPECT_EQ(ui.view_repaints, repaints) << "nothing to redo";
}

}  // namespace
}  // namespace wkalv::test
