// The example files: each is built here with the program's own commands
// (the Atom and Crystal dialogs, bonds from the Bond Selection dialog, Save
// As) and compared with the copy in examples/, which must open cleanly.
//
// WKALV_WRITE_EXAMPLES=<dir> writes the freshly built files there instead of
// comparing, which is how examples/ is made.
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "bonding/bond_builder.h"
#include "dispatch_fixture.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

struct AtomRecipe {
  int element;
  const char* hybrid;  // item of the Hybrids list, or nullptr
};

class ExampleBuilder : public DispatchTest {
 public:
  // One Atom command per atom, so that each gets its own hybrid.
  void Atom(AtomRecipe recipe) {
    DialogScript script;
    script.Press(kPtElementBase + recipe.element);
    if (recipe.hybrid) script.SelectText(kPtHybrids, recipe.hybrid);
    script.Press(kPtOk);
    ui.QueueDialog(std::move(script));
    Send(kCmdAtom);
  }

  // Drops `moving` on `target` and takes an offer as a user would: the line
  // that reads `wanted`, else the line chosen in advance when it is of the
  // kind `wanted` names, else the first line of that kind.
  std::string Bond(int moving, int target, const std::string& wanted) {
    std::vector<std::string> offers;
    ui.QueueDialog(DialogScript()
                       .Inspect([&](HeadlessControls& dlg) {
                         for (int i = 0; i < dlg.ListCount(kBsList); ++i)
                           offers.push_back(dlg.ListText(kBsList, i));
                         const int exact = dlg.ListFind(kBsList, wanted);
                         const int chosen = dlg.ListSelection(kBsList);
                         if (exact >= 0) {
                           dlg.ListSetSelection(kBsList, exact);
                         } else if (chosen < 0 || offers[chosen].rfind(wanted, 0) != 0) {
                           for (int i = 0; i < static_cast<int>(offers.size()); ++i) {
                             if (offers[i].rfind(wanted, 0) == 0) {
                               dlg.ListSetSelection(kBsList, i);
                               break;
                             }
                           }
                         }
                       })
                       .Press(kBsOk));
    const int formed = wb.bond_builder().FormBond(moving, target, model.ProjectedX(target),
                                                  model.ProjectedY(target));
    if (!formed) {
      std::string all;
      for (const std::string& o : offers) all += "\n  " + o;
      ADD_FAILURE() << "no bond \"" << wanted << "\" from " << moving << " to " << target << ":"
                    << all;
    }
    return formed ? LastReaction() : std::string();
  }

  std::string LastReaction() {
    const std::string log = ReadFile(dir / "KALV.COM");
    const size_t end = log.rfind("\r\n");
    if (end == std::string::npos) return log;
    const size_t start = log.rfind("\r\n", end - 1);
    return log.substr(start == std::string::npos ? 0 : start + 2,
                      end - (start == std::string::npos ? 0 : start + 2));
  }

  int BondCount() {
    int n = 0;
    for (int i = 1; model.InUse(i); ++i)
      for (int s = 0; s < kBondSlots; ++s) n += model.BondPartner(i, s) != 0;
    return n / 2;
  }

  // The Crystal dialog with an ion chosen for some sites, SIZE, then OK.
  void Crystal(const std::map<int, const char*>& sites) {
    DialogScript script;
    script.Press(kCrClear);
    for (const auto& [list, ion] : sites) script.SelectText(list, ion);
    script.Press(kCrSize).Press(kCrOk);
    ui.QueueDialog(std::move(script));
    Send(kCmdCrystal);
  }

  // Attaches `count` hydrogens one after the other to atom `centre`.
  void Hydrogens(int centre, int count) {
    for (int k = 0; k < count; ++k) {
      Atom({1, nullptr});
      Bond(model.AtomCount(), centre, "sigma");
    }
  }
};

struct Example {
  const char* file;
  std::function<void(ExampleBuilder&)> build;
  int atoms;
  int bonds;
};

const Example kExamples[] = {
    {"water.dat",
     [](ExampleBuilder& b) {
       b.Atom({8, "sp3"});
       b.Hydrogens(1, 2);
     },
     3, 2},
    {"ammonia.dat",
     [](ExampleBuilder& b) {
       b.Atom({7, "sp3"});
       b.Hydrogens(1, 3);
     },
     4, 3},
    {"methane.dat",
     [](ExampleBuilder& b) {
       b.Atom({6, "sp3"});
       b.Hydrogens(1, 4);
     },
     5, 4},
    {"ethane.dat",
     [](ExampleBuilder& b) {
       b.Atom({6, "sp3"});
       b.Atom({6, "sp3"});
       b.Bond(2, 1, "sigma");
       b.Hydrogens(1, 3);
       b.Hydrogens(2, 3);
     },
     8, 7},
    {"nacl_cell.dat",
     [](ExampleBuilder& b) {
       b.Crystal({{kCrCornerList, "Na 1 "},
                  {kCrFaceList, "Na 1 "},
                  {kCrEdgeList, "Cl -1 "},
                  {kCrCenterList, "Cl -1 "}});
     },
     27, 0},
    {"cscl_cell.dat",
     [](ExampleBuilder& b) {
       b.Crystal({{kCrCornerList, "Cl -1 "}, {kCrCenterList, "Cs 1 "}});
     },
     9, 0},
    // Glycine, H2N-CH2-COOH: the carbonyl is a sigma and a pi bond.
    {"glycine.ami",
     [](ExampleBuilder& b) {
       b.Atom({7, "sp3"});    // 1 N
       b.Atom({6, "sp3"});    // 2 alpha carbon
       b.Atom({6, "sp2"});    // 3 carboxyl carbon, its p orbital left for the pi bond
       b.Atom({8, nullptr});  // 4 carbonyl oxygen with two half-filled p orbitals
       b.Atom({8, "sp3"});    // 5 hydroxyl oxygen
       b.Bond(2, 1, "sigma");
       b.Bond(3, 2, "sigma");
       b.Bond(4, 3, "sigma bond O{2p(y)} and C{sp2`}");
       b.Bond(4, 3, "pi bond O{2p(x)} and C{2p(x)}");
       b.Bond(5, 3, "sigma");
       b.Hydrogens(1, 2);
       b.Hydrogens(2, 2);
       b.Hydrogens(5, 1);
     },
     10, 9},
};

// Symbols of the model's atoms with their counts.
std::map<std::string, int> Formula(const DisplayModel& model) {
  std::map<std::string, int> f;
  for (int i = 1; model.InUse(i); ++i) ++f[model.Atom(i).symbol];
  return f;
}

TEST_F(ExampleBuilder, EveryExampleIsWhatTheProgramBuildsAndOpensCleanly) {
  const char* write_to = std::getenv("WKALV_WRITE_EXAMPLES");
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.file);
    Send(kCmdClear);
    e.build(*this);
    EXPECT_EQ(model.AtomCount(), e.atoms);
    EXPECT_EQ(BondCount(), e.bonds);
    const std::map<std::string, int> built = Formula(model);

    const fs::path target =
        write_to ? fs::absolute(write_to) / e.file : fs::path(WKALV_EXAMPLES_DIR) / e.file;
    if (write_to) {
      if (fs::exists(target)) ui.QueueAnswer(kIdOk);  // replace it
      SaveAs(target.string());
      ASSERT_TRUE(fs::is_regular_file(target));
    }

    Send(kCmdClear);
    ASSERT_TRUE(fs::is_regular_file(target)) << target;
    const size_t messages = ui.messages.size();
    OpenFile(target.string());
    EXPECT_EQ(ui.messages.size(), messages);
    EXPECT_EQ(model.AtomCount(), e.atoms);
    EXPECT_EQ(BondCount(), e.bonds);
    EXPECT_EQ(Formula(model), built);
    // Every atom sits where the file says, inside the default view.
    for (int i = 1; model.InUse(i); ++i) {
      EXPECT_LT(std::abs(model.Atom(i).pos_x), 15000) << i;
      EXPECT_LT(std::abs(model.Atom(i).pos_y), 15000) << i;
    }
  }
}

}  // namespace
}  // namespace wkalv::test
