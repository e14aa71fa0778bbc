#include "display/display_motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "model/display_model.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

struct Position {
  int x, y, z;
  friend bool operator==(const Position&, const Position&) = default;
};

std::ostream& operator<<(std::ostream& os, const Position& p) {
  return os << "(" << p.x << ", " << p.y << ", " << p.z << ")";
}

class DisplayMotionTest : public ::testing::Test {
 protected:
  void Add(int i, int x, int y, int z, int group = 0) {
    model.AddAtom(i, {static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(z),
                      100, 100, 100, 0.5, 0.25, 0.125, 31, static_cast<int16_t>(group)});
  }
  void Bond(int a, int b) {
    model.AddBondPartner(a, b);
    model.AddBondPartner(b, a);
  }
  Position At(int i) const {
    const AtomRecord& a = model.Atom(i);
    return {a.pos_x, a.pos_y, a.pos_z};
  }
  void Choose(int radio) { ui.panel().CheckRadioButton(kRotateAll, kRotateSigma, radio); }

  HeadlessUi ui;
  DisplayModel model{ui};
  DisplayMotion motion{model, ui};
};

constexpr double kStep = 0.130899694;  // one press of a Rotate button

TEST_F(DisplayMotionTest, AxisRotationsTurnEachPlaneTheRightWay) {
  struct Case {
    const char* name;
    void (DisplayMotion::*rotate)(double);
    Position from, to;
  };
  const Case cases[] = {
      {"Z", &DisplayMotion::RotateAboutZ, {1000, 0, 0}, {991, 131, 0}},
      {"Z", &DisplayMotion::RotateAboutZ, {0, 1000, 0}, {-131, 991, 0}},
      {"X", &DisplayMotion::RotateAboutX, {0, 1000, 0}, {0, 991, 131}},
      {"X", &DisplayMotion::RotateAboutX, {7, 0, 1000}, {7, -131, 991}},
      {"Y", &DisplayMotion::RotateAboutY, {0, 0, 1000}, {131, 0, 991}},
      {"Y", &DisplayMotion::RotateAboutY, {1000, 5, 0}, {991, 5, -131}},
  };
  for (const Case& c : cases) {
    model.ClearModel();
    Add(1, c.from.x, c.from.y, c.from.z);
    (motion.*c.rotate)(kStep);
    EXPECT_EQ(At(1), c.to) << c.name << " from " << c.from;
    const AtomRecord& a = model.Atom(1);
    EXPECT_EQ(a.orient_a, 1.0);
    EXPECT_EQ(a.orient_b, 1.0);
    EXPECT_EQ(a.orient_c, 1.0);
  }
}

TEST_F(DisplayMotionTest, HalvesRoundAwayFromZero) {
  // At this angle the sine is exactly one half, so a unit y turns into an x
  // of exactly -0.5 or +0.5.
  const double t = 0.52359877559829893;
  ASSERT_EQ(std::sin(t), 0.5);
  Add(1, 0, 1, 0);
  Add(2, 0, -1, 0);
  motion.RotateAboutZ(t);
  EXPECT_EQ(At(1), (Position{-1, 1, 0}));
  EXPECT_EQ(At(2), (Position{1, -1, 0}));
}

TEST_F(DisplayMotionTest, TheRadioButtonsChooseWhichAtomsTurnAndAboutWhat) {
  // Group 3 sits at x 1000 and 1200; atom 3 is in group 1. A half turn about z.
  const double half_turn = 3.14159265358979;
  struct Case {
    int radio;
    Position a1, a2, a3;
  };
  const Case cases[] = {
      {kRotateAll, {-1000, 0, 0}, {-1200, 0, 0}, {-500, -500, 9}},
      {kRotateGroup, {1200, 0, 0}, {1000, 0, 0}, {500, 500, 9}},    // about the centre 1100
      {kRotateSigma, {-1000, 0, 0}, {-1200, 0, 0}, {500, 500, 9}},  // the group, about the origin
  };
  for (const Case& c : cases) {
    model.ClearModel();
    Add(1, 1000, 0, 0, 3);
    Add(2, 1200, 0, 0, 3);
    Add(3, 500, 500, 9, 1);
    model.set_selected_group(3);
    Choose(c.radio);
    motion.RotateAboutZ(half_turn);
    EXPECT_EQ(At(1), c.a1) << c.radio;
    EXPECT_EQ(At(2), c.a2) << c.radio;
    EXPECT_EQ(At(3), c.a3) << c.radio;
    EXPECT_EQ(model.Atom(3).orient_a, c.radio == kRotateAll ? 1.0 : 0.5) << c.radio;
  }
}

TEST_F(DisplayMotionTest, GroupCentreIsTheTruncatedMeanAndAZeroTurnPutsAtomsBack) {
  Add(1, 10, 40, -7, 3);
  Add(2, 21, 40, -8, 3);
  Add(3, 9999, 0, 0, 2);
  model.set_selected_group(3);
  Choose(kRotateGroup);
  motion.RotateAboutX(0);
  EXPECT_EQ(model.group_center_x, 15);
  EXPECT_EQ(model.group_center_y, 40);
  EXPECT_EQ(model.group_center_z, -7);
  EXPECT_EQ(At(1), (Position{10, 40, -7}));
  EXPECT_EQ(At(2), (Position{21, 40, -8}));
  EXPECT_EQ(At(3), (Position{9999, 0, 0}));
}

TEST_F(DisplayMotionTest, GroupZeroTurnsAboutTheMeanOfItsAtomsOnly) {
  // The unused records past the last atom are group 0 too; they must not drag
  // the centre of the ungrouped atoms towards the origin.
  Add(1, 1000, 0, 0, 0);
  Add(2, 1200, 0, 0, 0);
  model.set_selected_group(0);
  Choose(kRotateGroup);
  motion.RotateAboutZ(3.14159265358979);
  EXPECT_EQ(model.group_center_x, 1100);
  EXPECT_EQ(At(1), (Position{1200, 0, 0}));
  EXPECT_EQ(At(2), (Position{1000, 0, 0}));
  EXPECT_EQ(model.Atom(3).pos_x, 0);
}

TEST_F(DisplayMotionTest, GroupRotationOfAnEmptyGroupChangesNothing) {
  Add(1, 100, 200, 300, 1);
  model.group_center_x = 77;
  model.set_selected_group(5);
  Choose(kRotateGroup);
  motion.RotateAboutY(1.0);
  EXPECT_EQ(At(1), (Position{100, 200, 300}));
  EXPECT_EQ(model.Atom(1).orient_a, 0.5);
  EXPECT_EQ(model.group_center_x, 77);
}

TEST_F(DisplayMotionTest, LargeGroupsAndTurnsStayInsideThe16BitRange) {
  // The group's coordinate sums pass 16 bits; its centre is still the mean.
  Add(1, 20000, 30000, 0, 4);
  Add(2, 30000, 30000, 0, 4);
  model.set_selected_group(4);
  Choose(kRotateGroup);
  motion.RotateAboutZ(0);
  EXPECT_EQ(model.group_center_x, 25000);
  EXPECT_EQ(model.group_center_y, 30000);
  EXPECT_EQ(At(1), (Position{20000, 30000, 0}));
  EXPECT_EQ(At(2), (Position{30000, 30000, 0}));

  // An eighth of a turn about the origin carries y to 35355 and 42426:
  // the atoms stop at the top edge instead of wrapping to the bottom.
  Choose(kRotateAll);
  motion.RotateAboutZ(0.785398163397448);
  EXPECT_EQ(At(1), (Position{-7071, 32767, 0}));
  EXPECT_EQ(At(2), (Position{0, 32767, 0}));
}

TEST_F(DisplayMotionTest, SigmaTurnMovesOnlyTheFragmentBeyondTheFirstAtom) {
  // s = 1 bonded to r = 2 and to 5; 5 bonded to 6; 7 hangs on r; 8 is apart.
  Add(1, 0, 0, 0);
  Add(2, 300, 40, 20);
  Add(3, 900, 900, 900);
  Add(4, -900, 900, 900);
  Add(5, -100, 200, 50);
  Add(6, -200, 300, 80);
  Add(7, 400, 100, 60);
  Add(8, 50, 60, 70);
  Bond(1, 2);
  Bond(1, 5);
  Bond(5, 6);
  Bond(2, 7);
  model.SelectAtom(1);
  model.SelectAtom(2);
  const Position before[9] = {{}, At(1), At(2), At(3), At(4), At(5), At(6), At(7), At(8)};
  motion.RotateAboutSigma(0.5);
  for (int i : {1, 2, 3, 4, 7, 8}) EXPECT_EQ(At(i), before[i]) << "atom " << i;
  EXPECT_NE(At(5), before[5]);
  EXPECT_NE(At(6), before[6]);
  EXPECT_EQ(model.Atom(5).orient_a, 0.5);
}

TEST_F(DisplayMotionTest, SigmaTurnAboutAnAxisAlongXIsAPlainTurnTruncated) {
  // Axis from 1 to 2 along x: both plane angles are 0, leaving the x turn.
  Add(1, 10, 20, 30);
  Add(2, 110, 20, 30);
  Add(3, 10, 120, 30);  // 100 along y from s
  Add(4, 10, 20, -70);  // 100 along -z from s
  Bond(1, 2);
  Bond(1, 3);
  Bond(3, 4);  // reached through 3
  model.SelectAtom(1);
  model.SelectAtom(2);
  motion.RotateAboutSigma(0.3);
  // 100 cos 0.3 = 95.53, 100 sin 0.3 = 29.55, each truncated toward zero.
  EXPECT_EQ(At(3), (Position{10, 20 + 95, 30 + 29}));
  EXPECT_EQ(At(4), (Position{10, 20 + 29, 30 - 95}));
}

TEST_F(DisplayMotionTest, SigmaTurnAboutAnObliqueAxisFollowsItsTurnSequence) {
  // The axis is first turned by -a1 while the atoms are turned by +a1, and a2
  // comes from that axis. For an axis in the x-z plane this happens to be a
  // true turn about the bond; for one in the x-y plane the last step turns
  // about x instead, so the atom does not stay at right angles to the bond.
  struct Case {
    Position axis;      // r - s
    Position offset;    // atom 3 - s, at right angles to the axis
    Position expected;  // atom 3 after a turn by 0.5, s at (10, 20, 30)
  };
  const Case cases[] = {
      // An exact turn about (1, 0, 1) gives the same (53.88, 53.90, -13.88).
      {{100, 0, 100}, {50, 0, -50}, {53, 53, -13}},
      // An exact turn about (1, 1, 0) would give (26.95, 3.05, 73.88).
      {{100, 100, 0}, {0, 0, 50}, {-6, 3, 73}},
  };
  for (const Case& c : cases) {
    model.ClearModel();
    Add(1, 10, 20, 30);
    Add(2, 10 + c.axis.x, 20 + c.axis.y, 30 + c.axis.z);
    Add(3, 10 + c.offset.x, 20 + c.offset.y, 30 + c.offset.z);
    Bond(1, 2);
    Bond(1, 3);
    model.SelectAtom(1);
    model.SelectAtom(2);
    motion.RotateAboutSigma(0.5);
    EXPECT_EQ(At(3), c.expected) << "axis " << c.axis;
    EXPECT_EQ(At(1), (Position{10, 20, 30}));
  }
}

TEST_F(DisplayMotionTest, SigmaFragmentWalksRingsOnceAndNeverCrossesTheAxisAtom) {
  // A ring 1-5-6-2-1 with 9 on 6: everything but s and r turns once.
  Add(1, 0, 0, 0);
  Add(2, 200, 0, 0);
  Add(3, 0, 0, 0);
  Add(4, 0, 0, 0);
  Add(5, 0, 100, 0);
  Add(6, 200, 100, 0);
  Add(7, 0, 0, 0);
  Add(8, 0, 0, 0);
  Add(9, 100, 100, 0);
  Bond(1, 2);
  Bond(1, 5);
  Bond(5, 6);
  Bond(6, 2);
  Bond(6, 9);
  model.SelectAtom(1);
  model.SelectAtom(2);
  motion.RotateAboutSigma(3.14159265358979 / 2);
  // A quarter turn about x carries y 100 to z 100 (truncated: 99 or 100).
  for (int i : {5, 6, 9}) {
    EXPECT_LE(std::abs(model.Atom(i).pos_y), 1) << i;
    EXPECT_GE(model.Atom(i).pos_z, 99) << i;
  }
  EXPECT_EQ(At(2), (Position{200, 0, 0}));
}

TEST_F(DisplayMotionTest, MoveGroupToPutsTheAtomUnderThePointInEveryView) {
  struct Case {
    int view;
    Position moved;  // atom 1, from (1, 2, 3), sent to the view point (50, 60)
  };
  const Case cases[] = {
      {kViewBack, {-50, 60, 3}}, {kViewBottom, {50, 2, 60}}, {kViewFront, {50, 60, 3}},
      {kViewLeft, {1, 60, -50}}, {kViewRight, {1, 60, 50}},  {kViewTop, {50, 2, -60}},
      {1234, {1, 2, 3}},  // no such view: nothing moves
  };
  for (const Case& c : cases) {
    model.ClearModel();
    model.set_view_dir(static_cast<int16_t>(c.view));
    Add(1, 1, 2, 3, 6);
    Add(2, 11, 22, 33, 6);
    Add(3, 100, 100, 100, 0);
    motion.MoveGroupTo(1, 50, 60);
    EXPECT_EQ(At(1), c.moved) << c.view;
    const Position shift{c.moved.x - 1, c.moved.y - 2, c.moved.z - 3};
    EXPECT_EQ(At(2), (Position{11 + shift.x, 22 + shift.y, 33 + shift.z})) << c.view;
    EXPECT_EQ(At(3), (Position{100, 100, 100})) << c.view;
    // The atom's own projection lands on the point.
    if (c.view != 1234) {
      EXPECT_EQ(model.ProjectedX(1), 50) << c.view;
      EXPECT_EQ(model.ProjectedY(1), 60) << c.view;
    }
  }
}

TEST_F(DisplayMotionTest, ShiftingGroupZeroMovesEveryUngroupedAtom) {
  Add(1, 0, 0, 0, 0);
  Add(2, 5, 5, 5, 0);
  Add(3, 7, 7, 7, 2);
  motion.ShiftGroupY(2, 105);
  EXPECT_EQ(At(1), (Position{0, 100, 0}));
  EXPECT_EQ(At(2), (Position{5, 105, 5}));
  EXPECT_EQ(At(3), (Position{7, 7, 7}));
}

TEST_F(DisplayMotionTest, AGroupMovedPastThe16BitEdgeStopsThereInOnePiece) {
  Add(1, 0, 0, 0, 2);
  Add(2, 30000, 10, 0, 2);
  Add(3, -30000, 0, 0, 0);
  motion.ShiftGroupX(1, 5000);  // atom 2 would reach 35000
  EXPECT_EQ(At(1), (Position{2767, 0, 0}));
  EXPECT_EQ(At(2), (Position{32767, 10, 0}));
  motion.ShiftGroupX(3, -32768 - 9999);
  EXPECT_EQ(At(3), (Position{-32768, 0, 0}));
}

}  // namespace
}  // namespace wkalv
