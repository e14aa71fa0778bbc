// The panel's numbers, views, boxes, rotations and the minimiser read-outs.
#include <cmath>
#include <string>

#include "dispatch_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

// Sends the panel's and menu's commands to the running program and checks the edits, radio
// buttons, boxes, read-outs, model and repaint counts. The step tests run one body over a table of
// typed texts, and the rotation tests first check the pure mapping from command and view to axis
// and angle, then compare a command's effect with a second workbench turned directly. Window
// layout is computed from screen metrics and reaches the windows through hooks that the tests
// replace. Panel texts are compared with their trailing spaces, so the padding is part of what is
// expected.
const std::string kSixteen(16, ' ');

// One row of the step table: the text put in an edit, the command that steps it, and what the edit
// and the model must hold afterwards.
struct EditStep {
  const char* name;
  int command;
  // Also selects the value that ModelValueOf reads, so the command and the edit in a row must
  // belong together.
  int edit;
  const char* typed;
  const char* shown;  // before the 16 spaces
  // In the model's units, not the panel's: a time step shown as 25 is 25e-14 and a view size shown
  // as 11 is 11e-10, while a temperature is the same in both.
  double model_value;
};

// Each row gets a fixture of its own, so no step starts from the result of another.
class EditStepTest : public DispatchTest, public ::testing::WithParamInterface<EditStep> {};

// Any edit other than the two named counts as the view size, so a row for a new edit needs a case
// here first.
double ModelValueOf(const DisplayModel& model, int edit) {
  switch (edit) {
    case kTemperatureEdit:
      return model.temperature();
    case kTimeStepEdit:
      return model.time_step();
    default:
      return model.view_size();
  }
}

TEST_P(EditStepTest, StepsClampsWritesBackAndSetsTheModel) {
  const EditStep& c = GetParam();
  // Only the text changes here. The command has to start from what stands in the edit, not from
  // the value the model already has.
  ui.panel().SetText(c.edit, c.typed);
  Send(c.command, Window::kControl);
  EXPECT_EQ(ui.panel().GetText(c.edit), std::string(c.shown) + kSixteen);
  // The tolerance is relative because the values run from 1050 down to 5e-14. For an expected 0 it
  // is 0 too, so a clamped temperature must match exactly.
  EXPECT_NEAR(ModelValueOf(model, c.edit), c.model_value, std::abs(c.model_value) * 1e-6);
}

// Heat and Cool step by 100, the time step by 5 and the view size by 1. The clamps show where a
// step would go too far: 50 - 100 stops at 0, 7 - 5 stops at 5, and 1 - 1 stops at 1. Text that is
// no number counts as 0, so heating "warm" gives 100.
INSTANTIATE_TEST_SUITE_P(
    Edits, EditStepTest,
    ::testing::Values(
        EditStep{"HeatIntoExponentForm", kCmdHeat, kTemperatureEdit, "950", "1.05e+03", 1050},
        EditStep{"HeatPaddedStartText", kCmdHeat, kTemperatureEdit, "300              ", "400",
                 400},
        EditStep{"CoolStopsAtZero", kCmdCool, kTemperatureEdit, "50", "0", 0},
        EditStep{"HeatOfNonNumber", kCmdHeat, kTemperatureEdit, "warm", "100", 100},
        EditStep{"HeatOfNotANumberText", kCmdHeat, kTemperatureEdit, "nan", "100", 100},
        EditStep{"CoolOfInfinity", kCmdCool, kTemperatureEdit, "inf", "0", 0},
        EditStep{"SlowerAddsFive", kCmdSlower, kTimeStepEdit, "20", "25", 25e-14},
        EditStep{"FasterStopsAtFive", kCmdFaster, kTimeStepEdit, "7", "5", 5e-14},
        EditStep{"EnlargeAddsOne", kCmdEnlargeView, kViewSizeEdit, "10", "11", 11e-10},
        EditStep{"ReduceStopsAtOne", kCmdReduceView, kViewSizeEdit, "1", "1", 1e-10},
        EditStep{"ReduceFraction", kCmdReduceView, kViewSizeEdit, "2.5", "1.5", 1.5e-10}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DispatchTest, ViewSizeChangeRereadsPositionsAtTheNewScale) {
  AddAtoms({1});
  ASSERT_TRUE(model.InUse(1));
  // The radius shows the scale by itself, whereas a coordinate of 0 would be 0 at every scale.
  const int16_t radius_before = model.Atom(1).radius_x;
  ui.panel().SetText(kViewSizeEdit, "10");
  Send(kCmdEnlargeView, Window::kControl);
  // The same metres in a larger view are fewer position units.
  EXPECT_TRUE(model.InUse(1));
  EXPECT_LT(model.Atom(1).radius_x, radius_before);
}

TEST_F(DispatchTest, ViewCommandsCheckThePanelRadioSetTheViewAndRepaint) {
  for (int id : {kViewBack, kViewBottom, kViewLeft, kViewRight, kViewTop, kViewFront}) {
    const int repaints = ui.view_repaints;
    Send(id);
    // The model stores the command's own id as its view, so the menu, the radio buttons and the
    // model share one set of numbers.
    EXPECT_EQ(model.view_dir(), id);
    EXPECT_EQ(ui.view_repaints, repaints + 1);
    // Walks every id from the first to the last, so the radio ids must stay consecutive with
    // kViewBack and kViewTop at the ends.
    for (int other = kViewBack; other <= kViewTop; ++other)
      EXPECT_EQ(ui.panel().GetCheck(other), other == id ? 1 : 0) << id << " " << other;
  }
}

TEST_F(DispatchTest, MenuTogglesTheBoxesWhileTheBoxesOnlyRepaint) {
  // The starting state matters, as a toggle is only proved by the change: the label box goes from
  // 1 to 0 and the bonds box from 0 to 1.
  ASSERT_EQ(ui.panel().GetCheck(kLabel), 1);
  ASSERT_EQ(ui.panel().GetCheck(kBonds), 0);
  Send(kCmdLabel);
  Send(kCmdBondLines);
  EXPECT_EQ(ui.panel().GetCheck(kLabel), 0);
  EXPECT_EQ(ui.panel().GetCheck(kBonds), 1);
  EXPECT_EQ(ui.view_repaints, 2);
  // A click on the box itself has toggled it already.
  Send(kLabel, Window::kControl);
  // Sent from the control window the command must not toggle again, or the user's click would be
  // undone at once.
  Send(kBonds, Window::kControl);
  EXPECT_EQ(ui.panel().GetCheck(kLabel), 0);
  EXPECT_EQ(ui.panel().GetCheck(kBonds), 1);
  EXPECT_EQ(ui.view_repaints, 4);
}

TEST_F(DispatchTest, TimeFromTheMenuTogglesTheBoxAndGivesNewVelocities) {
  AddAtoms({1, 1, 1});
  // Starting from rest, any speed found afterwards must come from the command.
  for (int i = 1; i <= 3; ++i) model.Atom(i).vel_x = model.Atom(i).vel_y = 0;
  Send(kCmdTime);
  EXPECT_EQ(ui.panel().GetCheck(kTime), 1);
  // One nonzero part among the six is enough; the test does not fix how the speeds are shared out.
  bool moved = false;
  for (int i = 1; i <= 3; ++i)
    moved = moved || model.Atom(i).vel_x != 0 || model.Atom(i).vel_y != 0;
  EXPECT_TRUE(moved);
  Send(kCmdTime);
  EXPECT_EQ(ui.panel().GetCheck(kTime), 0);
  EXPECT_EQ(ui.view_repaints, 0);
}

TEST_F(DispatchTest, GroupAndSigmaNeedASelection) {
  // No atoms were added. The two commands judge by the selection alone, which is why bare numbers
  // will do further down.
  Send(kRotateGroup, Window::kControl);
  Send(kRotateSigma, Window::kControl);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "No Group Selected. Point to group & click right mouse button");
  EXPECT_EQ(ui.messages[1].text, "Atoms not Selected. Select Atoms using right mouse button");
  for (const RecordedMessage& m : ui.messages) {
    EXPECT_EQ(m.caption, "");
    EXPECT_EQ(m.owner, Window::kControl);
    EXPECT_EQ(m.style, kMbIconQuestion);
  }
  // A refused choice must leave the old one checked, otherwise the next turn would act on a group
  // or bond that is not there.
  EXPECT_EQ(ui.panel().GetCheck(kRotateAll), 1);

  // One selected atom is not yet an axis.
  model.SelectAtom(2);
  Send(kRotateSigma, Window::kControl);
  EXPECT_EQ(ui.messages.size(), 3u);
  EXPECT_EQ(ui.panel().GetCheck(kRotateAll), 1);

  model.SelectAtom(3);
  Send(kRotateSigma, Window::kControl);
  EXPECT_EQ(ui.panel().GetCheck(kRotateSigma), 1);
  // Choosing Sigma does not repaint, while choosing Group below does.
  EXPECT_EQ(ui.view_repaints, 0);

  model.set_selected_group(1);
  Send(kRotateGroup, Window::kControl);
  EXPECT_EQ(ui.panel().GetCheck(kRotateGroup), 1);
  EXPECT_EQ(ui.panel().GetCheck(kRotateSigma), 0);
  EXPECT_EQ(ui.view_repaints, 1);

  Send(kRotateAll, Window::kControl);
  EXPECT_EQ(ui.panel().GetCheck(kRotateAll), 1);
  EXPECT_EQ(ui.messages.size(), 3u);
}

struct TurnCase {
  int command;
  int view;
  bool sigma;
  RotationAxis axis;
  // Multiplies kRotationStep to give the expected angle; 0 goes with kNone, where nothing turns.
  int sign;
};

TEST(RotationTableTest, EveryCommandInEveryView) {
  using A = RotationAxis;
  // In every view Ccw, Down and Right are the exact opposites of Cw, Up and Left, so a changed
  // sign in one row calls for the same change in its partner.
  const TurnCase cases[] = {
      {kRotateCw, kViewBack, false, A::kZ, +1},
      {kRotateCw, kViewBottom, false, A::kY, +1},
      {kRotateCw, kViewFront, false, A::kZ, -1},
      {kRotateCw, kViewLeft, false, A::kX, -1},
      {kRotateCw, kViewRight, false, A::kX, +1},
      {kRotateCw, kViewTop, false, A::kY, -1},
      {kRotateCcw, kViewBack, false, A::kZ, -1},
      {kRotateCcw, kViewBottom, false, A::kY, -1},
      {kRotateCcw, kViewFront, false, A::kZ, +1},
      {kRotateCcw, kViewLeft, false, A::kX, +1},
      {kRotateCcw, kViewRight, false, A::kX, -1},
      {kRotateCcw, kViewTop, false, A::kY, +1},
      {kRotateUp, kViewBack, false, A::kX, -1},
      {kRotateUp, kViewBottom, false, A::kX, -1},
      {kRotateUp, kViewFront, false, A::kX, +1},
      {kRotateUp, kViewLeft, false, A::kZ, +1},
      {kRotateUp, kViewRight, false, A::kZ, -1},
      {kRotateUp, kViewTop, false, A::kX, -1},
      {kRotateDown, kViewBack, false, A::kX, +1},
      {kRotateDown, kViewBottom, false, A::kX, +1},
      {kRotateDown, kViewFront, false, A::kX, -1},
      {kRotateDown, kViewLeft, false, A::kZ, -1},
      {kRotateDown, kViewRight, false, A::kZ, +1},
      {kRotateDown, kViewTop, false, A::kX, +1},
      {kRotateLeft, kViewBack, false, A::kY, +1},
      {kRotateLeft, kViewBottom, false, A::kZ, -1},
      {kRotateLeft, kViewFront, false, A::kY, +1},
      {kRotateLeft, kViewLeft, false, A::kY, -1},
      {kRotateLeft, kViewRight, false, A::kY, -1},
      {kRotateLeft, kViewTop, false, A::kZ, +1},
      {kRotateRight, kViewBack, false, A::kY, -1},
      {kRotateRight, kViewBottom, false, A::kZ, +1},
      {kRotateRight, kViewFront, false, A::kY, -1},
      {kRotateRight, kViewLeft, false, A::kY, +1},
      {kRotateRight, kViewRight, false, A::kY, +1},
      {kRotateRight, kViewTop, false, A::kZ, -1},
      // With "Sigma" the four arrows turn about the bond in every view; CW and CCW do not.
      {kRotateUp, kViewTop, true, A::kSigma, +1},
      {kRotateLeft, kViewBack, true, A::kSigma, +1},
      {kRotateDown, kViewLeft, true, A::kSigma, -1},
      {kRotateRight, kViewFront, true, A::kSigma, -1},
      {kRotateUp, 0, true, A::kSigma, +1},
      {kRotateCw, kViewFront, true, A::kZ, -1},
      // Outside the six views nothing turns.
      {kRotateCw, 2806, false, A::kNone, 0},
      {kRotateUp, 0, false, A::kNone, 0},
  };
  for (const TurnCase& c : cases) {
    // Needs neither a model nor a panel, so the whole table can be checked without running the
    // program.
    const Rotation r = RotationFor(c.command, c.view, c.sigma);
    EXPECT_EQ(r.axis, c.axis) << c.command << " in " << c.view;
    EXPECT_DOUBLE_EQ(r.angle, c.sign * kRotationStep) << c.command << " in " << c.view;
  }
  // About 0.1309 radians, so 48 steps make a full turn.
  EXPECT_NEAR(kRotationStep, 7.5 * M_PI / 180, 1e-9);
}

// The same model turned by the motion object directly: the oracle for what a
// command must have done.
class RotateCommandTest : public DispatchTest {
 protected:
  // Gives both workbenches the same three atoms away from the origin: atom 1 at (300, -200, 150),
  // atom 2 at (600, -400, 200) and atom 3 at (900, -600, 250).
  void SetUp() override {
    AddAtoms({6, 1, 1});
    twin_ui.panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateAll);
    for (int i = 1; i <= 3; ++i) {
      model.Atom(i).pos_x = static_cast<int16_t>(300 * i);
      model.Atom(i).pos_y = static_cast<int16_t>(-200 * i);
      model.Atom(i).pos_z = static_cast<int16_t>(100 + 50 * i);
      // Copies the whole atom, so it has to come after the positions are set.
      twin.model().Atom(i) = model.Atom(i);
    }
  }
  // Compares whole position units without a tolerance. That works because both sides start from
  // equal atoms and go through the same rotation code, rounding included.
  void ExpectSamePositions() {
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(model.Atom(i).pos_x, twin.model().Atom(i).pos_x) << i;
      EXPECT_EQ(model.Atom(i).pos_y, twin.model().Atom(i).pos_y) << i;
      EXPECT_EQ(model.Atom(i).pos_z, twin.model().Atom(i).pos_z) << i;
    }
  }
  TempDir twin_dir;
  HeadlessUi twin_ui;
  // Built on the two members above, which must stay declared before it so that they exist first
  // and are destroyed last.
  Workbench twin{twin_ui, twin_dir.path()};
};

TEST_F(RotateCommandTest, CwInTheFrontViewTurnsAboutZBackwards) {
  Send(kViewFront);
  const int repaints = ui.view_repaints;
  Send(kRotateCw, Window::kControl);
  // The twin is not told the view. The axis and the sign are written out here, as in the table's
  // row for Cw in the front view.
  twin.motion().RotateAboutZ(-kRotationStep);
  ExpectSamePositions();
  // Equal positions would also be found if neither model had turned, so this shows that something
  // moved.
  EXPECT_NE(model.Atom(1).pos_x, 300);
  EXPECT_EQ(ui.view_repaints, repaints + 1);
}

TEST_F(RotateCommandTest, UpWithSigmaTurnsAboutTheBondForward) {
  // 2 - 1 - 3: the axis runs from 1 to 2, so atom 3 is what turns.
  for (DisplayModel* m : {&model, &twin.model()}) {
    // Each bond is entered from both of its ends, as one call records a partner for one atom only.
    m->AddBondPartner(1, 2);
    m->AddBondPartner(2, 1);
    m->AddBondPartner(1, 3);
    m->AddBondPartner(3, 1);
  }
  model.SelectAtom(1);
  model.SelectAtom(2);
  twin.model().SelectAtom(1);
  twin.model().SelectAtom(2);
  ui.panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateSigma);
  // Without Sigma, Up in the left view would turn about Z. The bond must win over the view here.
  Send(kViewLeft);
  Send(kRotateUp, Window::kControl);
  twin.motion().RotateAboutSigma(kRotationStep);
  ExpectSamePositions();
  // Atom 3 started at -200 * 3 = -600.
  EXPECT_NE(model.Atom(3).pos_y, -600);
}

TEST_F(RotateCommandTest, SigmaWithoutItsAtomsTurnsNothingButRepaints) {
  ui.panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateSigma);
  const int repaints = ui.view_repaints;
  Send(kRotateDown, Window::kControl);
  // The twin was not turned, so it still holds the starting positions and the comparison means
  // that nothing moved.
  ExpectSamePositions();
  EXPECT_EQ(ui.view_repaints, repaints + 1);
}

TEST_F(DispatchTest, MinimiserBoxAndStepButtonsShowTheirReadOuts) {
  AddAtoms({1, 1});
  // The box is set first because a real click has changed it before the command arrives.
  ui.panel().SetCheck(kMinimize, 1);
  Send(kMinimize, Window::kControl);
  EXPECT_EQ(ui.panel().GetText(kStepSizeText), "16  ");
  // The expected text is worked out from the model's energy at six digits, so the test does not
  // depend on a fixed number.
  EXPECT_EQ(ui.panel().GetText(kEnergyText), FormatG(wb.minimiser().ModelEnergy(), 6) + kSixteen);

  for (int i = 0; i < 6; ++i) Send(kStepSizeUp, Window::kControl);
  EXPECT_EQ(ui.panel().GetText(kStepSizeText), "256  ");
  for (int i = 0; i < 12; ++i) Send(kStepSizeDown, Window::kControl);
  EXPECT_EQ(ui.panel().GetText(kStepSizeText), "1  ");
  // Unchecking resets as checking does.
  ui.panel().SetCheck(kMinimize, 0);
  // The step size had been driven down to 1, so 16 here is a real reset and not a leftover.
  Send(kMinimize, Window::kControl);
  EXPECT_EQ(ui.panel().GetText(kStepSizeText), "16  ");
}

TEST(WindowPlacementTest, TileAndZoomOnTheSmallScreen) {
  const ScreenMetrics m;  // 640 x 480, caption and menu 18
  const WindowPlacement tile = TilePlacement(m);
  // The view starts a third of the way across, 640 / 3 = 213, and is 426 wide. Caption and menu
  // take 36 of the 480 lines, and the 444 left are split into 120 for the text and 324 for the
  // view below it.
  EXPECT_EQ(
      std::vector<int>({tile.display.x, tile.display.y, tile.display.width, tile.display.height}),
      std::vector<int>({213, 120, 426, 324}));
  EXPECT_EQ(std::vector<int>({tile.text.x, tile.text.y, tile.text.width, tile.text.height}),
            std::vector<int>({213, 0, 426, 120}));
  const WindowPlacement text = ZoomTextPlacement(m);
  EXPECT_EQ(std::vector<int>({text.text.x, text.text.y, text.text.width, text.text.height}),
            std::vector<int>({0, 0, 640, 444}));
  // The window that is not zoomed gets no size at all, and the other one takes the full 640 by
  // 444.
  EXPECT_EQ(text.display.width, 0);
  EXPECT_EQ(text.display.height, 0);
  const WindowPlacement view = ZoomViewPlacement(m);
  EXPECT_EQ(view.display.width, 640);
  EXPECT_EQ(view.display.height, 444);
  EXPECT_EQ(view.text.width, 0);
}

TEST_F(DispatchTest, TileAndZoomMoveTheViewAndTheTextWindow) {
  std::vector<std::pair<Window, int>> moves;  // window and width
  // The hook refers to the local list, so commands that move windows may only be sent while that
  // list exists.
  commands.dispatcher().hooks.move_window = [&](Window w, Rect16 r) {
    moves.emplace_back(w, r.width);
  };
  commands.dispatcher().hooks.screen_metrics = [] {
    ScreenMetrics m;
    // Only the width differs from the defaults; tiling then gives two thirds of it, 800.
    m.cx = 1200;
    return m;
  };
  Send(kCmdZoomText);
  Send(kCmdZoomView);
  Send(kCmdTile);
  // The view is moved before the text window in all three commands, and the order is part of the
  // comparison.
  const std::vector<std::pair<Window, int>> expected = {
      {Window::kDisplay, 0}, {Window::kText, 1200},   {Window::kDisplay, 1200},
      {Window::kText, 0},    {Window::kDisplay, 800}, {Window::kText, 800}};
  EXPECT_EQ(moves, expected);
}

TEST_F(DispatchTest, ClipboardTakesTheViewPictureOnlyWhenThereIsOne) {
  Send(kCmdToClipboard);  // no way to grab the view: nothing happens
  Image picture{2, 1, {0xFF112233u, 0xFF445566u}};
  // Returns whatever the local picture holds at the time, so emptying it below changes what the
  // next command gets.
  commands.dispatcher().hooks.grab_view = [&] { return picture; };
  Send(kCmdToClipboard);
  EXPECT_EQ(ui.clipboard_sets, 1);
  EXPECT_EQ(ui.clipboard.pixels, picture.pixels);
  picture = Image{};
  Send(kCmdToClipboard);
  // An empty picture must not replace what is already on the clipboard, so the count stays at one.
  EXPECT_EQ(ui.clipboard_sets, 1);
}

TEST_F(DispatchTest, HelpItemsOpenTheirFilesWithTheirCommands) {
  Send(kCmdHelpIndex);
  Send(kCmdHelpOnHelp);
  Send(kCmdTutorial);
  const std::vector<std::pair<std::string, int>> expected = {
      {"WKALV.HLP", kHelpIndex}, {"WKALV.HLP", kHelpHelpOnHelp}, {"KALVT.HLP", kHelpIndex}};
  EXPECT_EQ(ui.help_calls, expected);
}

TEST_F(DispatchTest, ShadeCommandsShowThePictureAndPutItOnTheClipboardOnRequest) {
  AddAtoms({6});
  model.SetBounds(-2000, 2000, 1500, -1500);
  Send(kCmdShadeToScreen);
  // The width comes from the client size that the fixture supplies, 160 by 120, as there is no
  // real window to measure.
  EXPECT_EQ(ui.view_image.width, 160);
  EXPECT_EQ(ui.clipboard_sets, 0);
  Send(kCmdShadeToClipboard);
  EXPECT_EQ(ui.clipboard_sets, 1);
  // Shade setup runs a dialog, so its script has to be queued before the command is sent.
  ui.QueueDialog(DialogScript().Press(kShOk));
  Send(kCmdShadeSetup);
  ASSERT_FALSE(ui.dialogs.empty());
  EXPECT_EQ(ui.dialogs.back().template_id, kShadeTemplate);
}

TEST_F(DispatchTest, UnknownIdsAndInertControlsDoNothing) {
  AddAtoms({1});
  // Comparing the work file's text as well as the repaint count catches an id that changes the
  // model without showing it.
  const std::string work = WorkFile();
  const int repaints = ui.view_repaints;
  for (int id : {0, 1, 2175, 2580, 2280, 9999, -5}) Send(id, Window::kControl);
  EXPECT_EQ(WorkFile(), work);
  EXPECT_EQ(ui.view_repaints, repaints);
  EXPECT_TRUE(ui.messages.empty());
}

}  // namespace
}  // namespace wkalv::test
