/*
 * Drives the mouse handlers with made-up presses and releases and checks which operation comes
 * out. AtomAt is tested first, since the atoms found under the press and release points decide
 * what a gesture means. Bonding, bond breaking, single-atom moves, atom info and commands leave
 * through callbacks, which the fixture records as text. Group moves and selections act on the
 * model directly, so those tests read atom positions and the selected atom and group instead.
 * Nearly all gesture tests start from the small molecule that Build lays out.
 */
#include "display/mouse_gestures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/display_motion.h"
#include "model/display_model.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// Writes a call as text, so that expected calls can be compared as plain strings: the name
// FormBond with 1, 2, 2100 and 50 gives "FormBond(1, 2, 2100, 50)".
std::string Call(const std::string& name, std::initializer_list<int> args) {
  std::string s = name + "(";
  bool first = true;
  for (int a : args) {
    if (!first) s += ", ";
    s += std::to_string(a);
    first = false;
  }
  return s + ")";
}

class MouseGesturesTest : public ::testing::Test {
 protected:
  // RecordingActions runs here before calls is constructed. That works because the lambdas just
  // capture this and touch calls later, when a gesture fires them.
  MouseGesturesTest() : gestures(model, ui, cursors, motion, RecordingActions()) {}

  // The recorders change nothing in the model, so a recorded MoveAtomTo or FormBond leaves the
  // atoms where Build put them.
  GestureActions RecordingActions() {
    GestureActions a;
    a.form_bond = [this](int m, int n, int x, int y) {
      calls.push_back(Call("FormBond", {m, n, x, y}));
      return 1;
    };
    a.break_bond = [this](int m, int x, int y) { calls.push_back(Call("BreakBond", {m, x, y})); };
    a.move_atom_to = [this](int m, int x, int y) {
      calls.push_back(Call("MoveAtomTo", {m, x, y}));
    };
    a.show_atom_info = [this](int m) { calls.push_back(Call("ShowAtomInfo", {m})); };
    a.send_command = [this](int id) { calls.push_back(Call("Command", {id})); };
    return a;
  }

  void Add(int i, int x, int y, int group, int radius = 300) {
    model.AddAtom(i, {static_cast<int16_t>(x), static_cast<int16_t>(y), 0,
                      static_cast<int16_t>(radius), static_cast<int16_t>(radius),
                      static_cast<int16_t>(radius), 0, 0, 0, 31, static_cast<int16_t>(group)});
  }

  // 1 and 3 form group 1, 2 is group 2; 4 (bonded to 5), 5 and 6 are ungrouped.
  void Build() {
    // Clearing first lets a table test call Build again for every case, whatever the previous case
    // moved or selected.
    model.ClearModel();
    Add(1, 0, 0, 1);
    Add(2, 2000, 0, 2);
    Add(3, 0, 2000, 1);
    Add(4, -2000, 0, 0);
    Add(5, -2000, -2000, 0);
    Add(6, 2000, 2000, 0);
    model.AddBondPartner(4, 5);
    model.AddBondPartner(5, 4);
  }

  // Order matters from here on: each object is constructed from ones declared above it, and
  // gestures needs all four.
  HeadlessUi ui;
  DisplayModel model{ui};
  CursorSet cursors{ui};
  DisplayMotion motion{model, ui};
  MouseGestures gestures;
  std::vector<std::string> calls;
};

TEST_F(MouseGesturesTest, AtomAtFindsTheDiscUnderThePoint) {
  Add(1, 0, 0, 0, 300);
  Add(2, 200, 0, 0, 300);                                         // overlaps 1, painted later
  model.AddAtom(3, {3000, 0, 0, 300, 100, 9000, 0, 0, 0, 0, 0});  // wide, flat, deep
  Add(4, 30000, -30000, 0, 300);
  struct Case {
    LogicalPoint point;
    int atom;
  };
  // The hit test compares the squared distance with radius_x * radius_y. For atom 3 that is 300 *
  // 100 = 30000: 170 units off gives 28900, a hit, and 180 gives 32400, a miss. The last point is
  // about 62768 units from atom 4 on both axes, so the squares sum to about 7.9e9, which does not
  // fit in 32 bits.
  const Case cases[] = {
      {{-200, 0}, 1},  {{100, 0}, 2},   // inside both: the later one
      {{499, 0}, 2},   {{500, 0}, -1},  // on the rim: not inside
      {{3170, 0}, 3},  // the test uses radius_x * radius_y, not the painted ellipse
      {{3180, 0}, -1}, {{-32768, 32767}, -1},  // across the whole plane from atom 4: no overflow
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AtomAt(model, c.point), c.atom) << c.point.x << "," << c.point.y;
  }
  // With the two entries exchanged atom 1 comes later in the draw order, so it now wins at the
  // point both discs cover. The order decides, not the atom number.
  std::swap(model.draw_order()[1], model.draw_order()[2]);
  EXPECT_EQ(AtomAt(model, {100, 0}), 1);
}

TEST_F(MouseGesturesTest, AtomAtIsTwoDimensionalInEveryView) {
  model.AddAtom(1, {100, 200, 300, 50, 50, 50, 0, 0, 0, 0, 0});
  struct Case {
    int view;
    LogicalPoint centre;
  };
  // The centres follow from the atom at (100, 200, 300): top shows (x, -z), left (-z, y), back
  // (-x, y) and bottom (x, z).
  const Case cases[] = {{kViewTop, {100, -300}},
                        {kViewLeft, {-300, 200}},
                        {kViewBack, {-100, 200}},
                        {kViewBottom, {100, 300}}};
  for (const Case& c : cases) {
    model.set_view_dir(static_cast<int16_t>(c.view));
    EXPECT_EQ(AtomAt(model, c.centre), 1) << c.view;
    // This is where the atom would appear from the front. The nearest centre in the table, from
    // the bottom at (100, 300), is 100 away against a radius of 50, so a hit here would mean the
    // view was ignored.
    EXPECT_EQ(AtomAt(model, {100, 200}), -1) << c.view;
  }
  model.ClearModel();
  EXPECT_EQ(AtomAt(model, {0, 0}), -1);
}

TEST_F(MouseGesturesTest, EveryGestureReachesItsOperation) {
  enum Button { kLeft, kRight };
  struct Case {
    const char* name;
    Button button;
    LogicalPoint down, up;
    std::vector<std::string> calls;
    int selected_group, selected_atom;  // 99 and 98: left alone
  };
  // A left release within one unit of the press on both axes still counts as a click, while two
  // units make a drag even inside the same disc. A drag to empty space breaks the bond of atom 4,
  // which has a partner, but moves atom 1, which has none. A right drag between atoms of one group
  // selects the atom that was pressed, not the one under the release, and group 0 counts as such a
  // group.
  const Case cases[] = {
      {"left click", kLeft, {10, 10}, {10, 10}, {"ShowAtomInfo(1)"}, 99, 98},
      {"left click, one unit off", kLeft, {10, 10}, {11, 9}, {"ShowAtomInfo(1)"}, 99, 98},
      {"left drag inside the disc", kLeft, {10, 10}, {12, 10}, {"MoveAtomTo(1, 12, 10)"}, 99, 98},
      {"left drag to empty space", kLeft, {0, 0}, {0, -1000}, {"MoveAtomTo(1, 0, -1000)"}, 99, 98},
      {"left drag of a bonded atom",
       kLeft,
       {-2000, 0},
       {-1000, -1000},
       {"BreakBond(4, -1000, -1000)"},
       99,
       98},
      {"left drag onto another atom",
       kLeft,
       {0, 0},
       {2100, 50},
       {"FormBond(1, 2, 2100, 50)"},
       99,
       98},
      {"left drag from empty space", kLeft, {1000, 1000}, {0, 0}, {}, 99, 98},
      {"right drag onto another group",
       kRight,
       {0, 0},
       {2100, 50},
       {"FormBond(1, 2, 2100, 50)"},
       99,
       98},
      {"right drag within a group", kRight, {0, 0}, {0, 2000}, {}, 1, 1},
      {"right drag between ungrouped atoms", kRight, {-2000, 0}, {2000, 2000}, {}, 0, 4},
      {"right drag to empty space", kRight, {0, 0}, {0, -1000}, {}, 99, 98},
      {"right drag from empty space", kRight, {1000, 1000}, {0, 0}, {}, 99, 98},
  };
  for (const Case& c : cases) {
    Build();
    model.set_selected_group(99);
    model.set_selected_atom(98);
    calls.clear();
    // The counter runs on across the cases, so the check below is for one more invalidation than
    // before, even when the gesture did nothing else.
    const int invalidations = ui.view_invalidations;
    if (c.button == kLeft) {
      gestures.LButtonDown(c.down);
      EXPECT_EQ(ui.cursor, CursorKind::kCross) << c.name;
      gestures.LButtonUp(c.up);
    } else {
      gestures.RButtonDown(c.down);
      EXPECT_EQ(ui.cursor, CursorKind::kCross) << c.name;
      gestures.RButtonUp(c.up);
    }
    EXPECT_EQ(calls, c.calls) << c.name;
    EXPECT_EQ(model.selected_group(), c.selected_group) << c.name;
    EXPECT_EQ(model.selected_atom(), c.selected_atom) << c.name;
    EXPECT_EQ(ui.view_invalidations, invalidations + 1) << c.name;
    EXPECT_EQ(ui.cursor, CursorKind::kArrow) << c.name;
    EXPECT_EQ(gestures.down_point(), c.down) << c.name;
    EXPECT_EQ(gestures.up_point(), c.up) << c.name;
  }
}

// The pressed atom lands on the release point and its group takes the same shift. Moving atom 1 by
// (500, -1000) brings atom 3 from (0, 2000) to (500, 1000).
TEST_F(MouseGesturesTest, RightDragToEmptySpaceMovesTheWholeGroup) {
  Build();
  gestures.RButtonDown({0, 0});
  gestures.RButtonUp({500, -1000});
  EXPECT_EQ(model.Atom(1).pos_x, 500);
  EXPECT_EQ(model.Atom(1).pos_y, -1000);
  EXPECT_EQ(model.Atom(3).pos_x, 500);  // its group mate
  EXPECT_EQ(model.Atom(3).pos_y, 1000);
  EXPECT_EQ(model.Atom(2).pos_x, 2000);  // another group

  // Atom 6 is ungrouped: all of group 0 moves with it.
  gestures.RButtonDown({2000, 2000});
  // The release is 1000 units from atom 2, well outside its radius of 300, so it counts as empty
  // space. The shift of -1000 in y also takes atom 5 from -2000 to -3000.
  gestures.RButtonUp({2000, 1000});
  EXPECT_EQ(model.Atom(6).pos_y, 1000);
  EXPECT_EQ(model.Atom(4).pos_y, -1000);
  EXPECT_EQ(model.Atom(5).pos_y, -3000);
  EXPECT_EQ(model.Atom(1).pos_y, -1000);
}

// The atom's centre goes to the release point, rather than moving by the distance the mouse
// travelled, (20, -10). Atom 3 therefore shifts by (120, 40), from (0, 2000) to (120, 2040).
TEST_F(MouseGesturesTest, RightClickOnAnAtomCentresItsGroupThenSelectsIt) {
  Build();
  gestures.RButtonDown({100, 50});
  gestures.RButtonUp({120, 40});
  EXPECT_EQ(model.Atom(1).pos_x, 120);
  EXPECT_EQ(model.Atom(1).pos_y, 40);
  EXPECT_EQ(model.Atom(3).pos_x, 120);
  EXPECT_EQ(model.Atom(3).pos_y, 2040);
  EXPECT_EQ(model.selected_group(), 1);
  EXPECT_EQ(model.selected_atom(), 1);
  EXPECT_TRUE(calls.empty());
}

// Both clicks hit the atom centres exactly, so the centring step shifts nothing and atom 3 is
// still at (0, 2000) for the second click. The first atom clicked becomes the previous selection,
// the second the current one.
TEST_F(MouseGesturesTest, TwoRightClicksMakeTheSigmaAxis) {
  Build();
  gestures.RButtonDown({-2000, 0});
  gestures.RButtonUp({-2000, 0});
  gestures.RButtonDown({0, 2000});
  gestures.RButtonUp({0, 2000});
  EXPECT_EQ(model.previous_selected_atom(), 4);
  EXPECT_EQ(model.selected_atom(), 3);
  EXPECT_EQ(model.selected_group(), 1);
}

TEST_F(MouseGesturesTest, DoubleClickAsksForTheAtomCommand) {
  Build();
  gestures.LButtonDblClk({0, 0});
  EXPECT_EQ(calls, std::vector<std::string>{"Command(1010)"});
  EXPECT_EQ(model.Atom(1).pos_x, 0);
}

// The press point outlives the release. The second release therefore pairs the old press on atom 2
// with atom 1 under the new point and reads as a drag between them. The calls are cleared first to
// drop the ShowAtomInfo of the ordinary click.
TEST_F(MouseGesturesTest, AReleaseWithoutAPressWorksOnTheLastPressPoint) {
  Build();
  gestures.LButtonDown({2000, 0});
  gestures.LButtonUp({2000, 0});
  calls.clear();
  gestures.LButtonUp({0, 0});  // the second release of a double-click
  EXPECT_EQ(calls, std::vector<std::string>{"FormBond(2, 1, 0, 0)"});
}

// Atom 1 has no bond partner and the release point is clear of all discs, so the drag takes the
// move path. With no callback set, the atom itself must end up at the release point.
TEST_F(MouseGesturesTest, WithoutAMoveCallbackTheModelMovesTheAtom) {
  Build();
  GestureActions none;
  MouseGestures plain(model, ui, cursors, motion, none);
  plain.LButtonDown({0, 0});
  plain.LButtonUp({-700, 800});
  EXPECT_EQ(model.Atom(1).pos_x, -700);
  EXPECT_EQ(model.Atom(1).pos_y, 800);
  EXPECT_EQ(model.Atom(1).pos_z, 0);
  EXPECT_EQ(model.Atom(3).pos_y, 2000);  // the group stays
}

}  // namespace
}  // namespace wkalv
