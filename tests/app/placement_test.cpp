// Where new atoms land: each one where the user can see it, on no other atom,
// and a molecule from SMILES into a zoomed view fits instead of being refused.
#include <cmath>
#include <string>

#include "dispatch_fixture.h"
#include "ui/format.h"

namespace wkalv::test {
namespace {

class PlacementTest : public DispatchTest {
 protected:
  // No two discs of the view cover each other.
  void ExpectEveryAtomSeen() {
    for (int i = 1; model.InUse(i); ++i) {
      for (int j = i + 1; model.InUse(j); ++j) {
        const double d = std::hypot(model.ProjectedX(i) - model.ProjectedX(j),
                                    model.ProjectedY(i) - model.ProjectedY(j));
        EXPECT_GE(d, model.Atom(i).radius_x + model.Atom(j).radius_x) << i << " and " << j;
      }
    }
  }
  void ExpectInsideTheView() {
    for (int i = 1; model.InUse(i); ++i) {
      const int r = model.Atom(i).radius_x;
      EXPECT_GE(model.ProjectedX(i) - r, model.bound_left()) << i;
      EXPECT_LE(model.ProjectedX(i) + r, model.bound_right()) << i;
      EXPECT_GE(model.ProjectedY(i) - r, model.bound_bottom()) << i;
      EXPECT_LE(model.ProjectedY(i) + r, model.bound_top()) << i;
    }
  }
  void ViewSize(const char* size) {
    ui.Panel().SetText(kViewSizeEdit, Format("%g", std::stod(size) - 1));
    Send(kCmdEnlargeView, Window::kControl);
  }
};

TEST_F(PlacementTest, AtomsAddedOneAtATimeEachShow) {
  // He, then Ne, then Ar, each from a Periodic Table of its own.
  for (int e : {2, 10, 18}) AddAtoms({e});
  ASSERT_EQ(model.AtomCount(), 3);
  ExpectEveryAtomSeen();
}

TEST_F(PlacementTest, AZoomedViewGetsItsNewAtomsInsideIt) {
  for (int dir : {kViewFront, kViewTop, kViewLeft}) {
    SCOPED_TRACE(dir);
    Send(kCmdClear);
    Send(dir);
    ViewSize("2.5");
    // What the last paint of a 900 x 680 pixel view saw, before each command.
    model.SetBounds(-12000, 12000, 9000, -9000);
    AddAtoms({1, 1});  // "H,H"
    model.SetBounds(-12000, 12000, 9000, -9000);
    AddAtoms({8});
    ASSERT_EQ(model.AtomCount(), 3);
    ExpectEveryAtomSeen();
    ExpectInsideTheView();
  }
}

TEST_F(PlacementTest, TheUsualPlaceIsKeptWhenItIsFree) {
  AddAtoms({1, 1});
  // The second atom of an entry goes where it always went.
  EXPECT_NE(WorkFile().find("atomlocation(2,l(-6000,-4500,-6000,"), std::string::npos)
      << WorkFile();
}

TEST_F(PlacementTest, ALongMoleculeFromSmilesMakesTheViewLarger) {
  ViewSize("1");
  ui.QueueDialog(DialogScript().SetText(kSmilesEdit, "CCCCCCCCCCCC").Press(kDlgOk));
  Send(kCmdFromSmiles);
  EXPECT_EQ(model.AtomCount(), 38);
  EXPECT_TRUE(ui.messages.empty()) << ui.messages.front().text;
  EXPECT_GT(model.view_size(), 1e-10);
  EXPECT_FLOAT_EQ(ReadEdit(ui.Panel(), kViewSizeEdit) * 1e-10f,
                  static_cast<float>(model.view_size()));
}

}  // namespace
}  // namespace wkalv::test
