// What the tutorial tells the reader to do gives what it says: the ions of
// lesson 3 and the double bond of lesson 4, step by step.
#include <string>
#include <vector>

#include "dispatch_fixture.h"

namespace wkalv::test {
namespace {

class TutorialTest : public DispatchTest {
 protected:
  // Atoms as the Periodic Table's Ok writes them for the composed list.
  void Make(const char* list) {
    ASSERT_GT(wb.periodic_table().WriteAtoms(list), 0);
    model.ClearModel();
    wb.data_file().LoadWorkFile();
  }
  // Drops `moving` on `target` and presses OK on the offer `choice` (the
  // dialog stays on its pre-selection when there is no such line); gives
  // back every line offered.
  std::vector<std::string> Drop(int moving, int target, const std::string& choice) {
    std::vector<std::string> offered;
    ui.QueueDialog(DialogScript()
                       .Inspect([&](HeadlessControls& dlg) {
                         for (int i = 0; i < dlg.ListCount(kBsList); ++i)
                           offered.push_back(dlg.ListText(kBsList, i));
                       })
                       .SelectText(kBsList, choice)
                       .Press(kBsOk));
    wb.bond_builder().FormBond(moving, target, 0, 0);
    return offered;
  }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    for (const std::string& l : lines)
      if (l == line) return true;
    return false;
  }
};

TEST_F(TutorialTest, IonsFromThePeriodicTableBondIonically) {
  Make("Na[1],Cl[-1]");
  const std::string ionic = "ionic bond Na{+ion1'} and Cl{-ion1'}";
  EXPECT_EQ(Drop(1, 2, ionic), std::vector<std::string>{ionic});
  EXPECT_TRUE(model.IsBonded(1));
  EXPECT_EQ(ReadFile(dir / "KALV.COM").rfind("Na + Cl -> NaCl", 0), 0u);
}

TEST_F(TutorialTest, IonsOfACrystalCellHaveNothingToOffer) {
  ui.QueueDialog(DialogScript()
                     .SelectText(kCrCenterList, "Cl -1 ")
                     .SelectText(kCrFaceList, "Na 1 ")
                     .Press(kCrOk));
  Send(kCmdCrystal);
  ASSERT_EQ(model.AtomCount(), 7);
  EXPECT_TRUE(Drop(2, 1, "").empty());
  EXPECT_FALSE(model.IsBonded(1));
  EXPECT_FALSE(model.IsBonded(2));
}

TEST_F(TutorialTest, DoubleBondFromASigmaThatLeavesTheP_OrbitalsFree) {
  Make("C[sp2],O");
  // The sigma bond through the oxygen's 2p(y) and a carbon sp2 lobe ...
  const std::vector<std::string> first = Drop(2, 1, "sigma bond O{2p(y)} and C{sp2'}");
  ASSERT_TRUE(Has(first, "sigma bond O{2p(y)} and C{sp2'}"));
  ASSERT_EQ(model.BondOrder(1, 2), 1);
  // ... leaves both 2p(x) orbitals for the pi bond of the second drop.
  const std::string pi = "pi bond O{2p(x)} and C{2p(x)}";
  ASSERT_TRUE(Has(Drop(2, 1, pi), pi));
  EXPECT_EQ(model.BondOrder(1, 2), 2);
}

TEST_F(TutorialTest, ASigmaThroughTheP_OrbitalLeavesNoPiBond) {
  Make("C[sp2],O");
  Drop(2, 1, "sigma bond O{2p(x)} and C{sp2'}");
  ASSERT_EQ(model.BondOrder(1, 2), 1);
  for (const std::string& line : Drop(2, 1, ""))
    EXPECT_EQ(line.rfind("pi bond", 0), std::string::npos) << line;
}

}  // namespace
}  // namespace wkalv::test
