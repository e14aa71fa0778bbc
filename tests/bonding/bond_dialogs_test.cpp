/*
 * Drives the bond selection dialog with scripted button presses on a headless UI and checks the
 * text, list lines and modified flag it leaves behind. The fixture prepares one bond attempt that
 * the dialog refers to, so a test can change the orbitals up to the moment it calls Run. Run
 * queues a script before showing the dialog modally, and Lines reads the list afterwards from the
 * last dialog shown. The dialog object outlives a run, which lets a test open it repeatedly and
 * look for leftovers.
 */
#include "bonding/bond_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/display_model.h"
#include "orbital_helpers.h"
#include "persistence/document_state.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

using test::Orb;

// A ring carbon dropped on a hydrogen that is bonded to an oxygen: two sigma
// offers, of which the ring rule pre-selects the second, then the hydrogen
// offer, which moves the visible selection to line 0.
class BondSelectionDialogTest : public ::testing::Test {
 protected:
  BondSelectionDialogTest() {
    model_.AddAtom(1, {0, 0, 0, 1000, 1000, 1000, 0, 0, 0, 0, 0});
    model_.AddAtom(2, {3000, 0, 0, 700, 700, 700, 0, 0, 0, 0, 0});
    model_.AddAtom(3, {-1000, 0, 0, 700, 700, 700, 0, 0, 0, 0, 0});
    model_.SetSymbol(3, "O");
    // Installed after the atoms and the symbol are in place, so nothing done while building the
    // model can add to the count.
    model_.on_bonds_changed = [this] { ++bond_list_rebuilds_; };
    attempt_.target_atom = 1;
    attempt_.moving_atom = 2;
    attempt_.moving_orbitals[0] = Orb("C", "2sp3_5'", 1);
    attempt_.moving_orbitals[1] = Orb("C", "2sp3~", 2);
    // The mark and partner 3 tie this 1s to the oxygen. It therefore takes no part in the sigma
    // offers and only leads to the O-H-C line.
    attempt_.target_orbitals[0] = Orb("H", "1s", 1, std::string(1, kBondedMark), 3);
    attempt_.target_orbitals[1] = Orb("H", "2sp3'", 1);
    attempt_.target_orbitals[2] = Orb("H", "2sp3`", 1);
  }

  int Run(DialogScript script) {
    ui_.QueueDialog(std::move(script));
    return ui_.RunModal(dialog_, BondSelectionTemplate(), Window::kDisplay);
  }

  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < ui_.last_dialog->ListCount(kBsList); ++i)
      lines.push_back(ui_.last_dialog->ListText(kBsList, i));
    return lines;
  }

  static constexpr const char* kLine0 = "sigma bond C{2sp3_5'} and H{2sp3'}";
  static constexpr const char* kLine1 = "sigma bond C{2sp3_5'} and H{2sp3`}";
  static constexpr const char* kHydrogenLine = "hydrogen bond O-H-C";

  HeadlessUi ui_;
  DisplayModel model_{ui_};
  DocumentState document_;
  BondAttempt attempt_;
  // Must stay below the four members it is built from, since members are initialised in
  // declaration order. The orbitals are filled in later by the constructor body, which works
  // because the dialog sees the attempt itself and not a snapshot.
  BondSelectionDialog dialog_{model_, ui_, document_, attempt_};
  int bond_list_rebuilds_ = 0;
};

TEST_F(BondSelectionDialogTest, OpensWithTheOffersInTheOrderBuilt) {
  Run(DialogScript().Inspect([](HeadlessControls& dlg) {
    EXPECT_EQ(dlg.ListSelection(kBsList), 0);
    EXPECT_FALSE(dlg.ended());
  }));
  EXPECT_EQ(Lines(), (std::vector<std::string>{kLine0, kLine1, kHydrogenLine}));
  EXPECT_EQ(bond_list_rebuilds_, 1);
}

TEST_F(BondSelectionDialogTest, ButtonsDecideTheResult) {
  const struct {
    const char* name;
    DialogScript script;
    std::string text;
    bool modified;
  } cases[] = {
      {"OK takes the selected line", DialogScript().Select(kBsList, 1).Press(kBsOk), kLine1, true},
      {"OK at once takes line 0, where the hydrogen offer put the selection",
       DialogScript().Press(kBsOk), kLine0, true},
      {"Cancel empties the text even after a selection",
       DialogScript().Select(kBsList, 2).Press(kBsCancel), "", false},
      {"the close box is Cancel, whatever was selected",
       DialogScript().Select(kBsList, 0).Select(kBsList, 1).Close(), "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    document_.modified = false;
    // The modal result is 1 for Cancel and the close box as well as for OK, so only an empty text
    // tells a caller that nothing was chosen.
    EXPECT_EQ(Run(c.script), 1);
    EXPECT_EQ(dialog_.text, c.text);
    EXPECT_EQ(document_.modified, c.modified);
  }
}

TEST_F(BondSelectionDialogTest, TimeAcceptsThePreselectedLineWithoutWaiting) {
  ui_.panel().SetCheck(kTime, 1);
  EXPECT_EQ(Run(DialogScript().Press(kBsCancel)), 1);
  // The ring rule chose line 1; line 0 is only what the hydrogen offer shows.
  EXPECT_EQ(dialog_.text, kLine1);
  EXPECT_EQ(ui_.last_dialog->ListSelection(kBsList), 0);
}

TEST_F(BondSelectionDialogTest, TimeWithNoOffersGivesAnEmptyText) {
  ui_.panel().SetCheck(kTime, 1);
  // The constructor has already filled three target slots; without clearing them the old offers
  // would still be listed. Two full 1s orbitals then give neither a sigma nor a hydrogen offer.
  attempt_.ClearOrbitals();
  attempt_.moving_orbitals[0] = Orb("He", "1s", 2);
  attempt_.target_orbitals[0] = Orb("He", "1s", 2);
  dialog_.text = "left over from before";
  Run(DialogScript());
  EXPECT_EQ(dialog_.text, "");
  EXPECT_TRUE(Lines().empty());
}

TEST_F(BondSelectionDialogTest, AntiBondAndDativeOnlyEverAddLines) {
  attempt_.target_orbitals[3] = Orb("H", "2p(z)", 2);
  attempt_.target_orbitals[4] = Orb("H", "2p(x)", 0);
  Run(DialogScript()
          .Select(kBsList, 1)
          .Press(kBsAntiBond)
          .Inspect([](HeadlessControls& dlg) { EXPECT_EQ(dlg.ListSelection(kBsList), 0); })
          .Press(kBsAntiBond)
          .Select(kBsList, 2)
          .Press(kBsDative)
          .Inspect([](HeadlessControls& dlg) { EXPECT_EQ(dlg.ListSelection(kBsList), 0); })
          .Close());
  const std::vector<std::string> anti = {"sigma bondC{2sp3_5'} and H{2p(z)}",
                                         "sigma bondC{2sp3~} and H{2sp3'}",
                                         "sigma bondC{2sp3~} and H{2sp3`}"};
  std::vector<std::string> expected = {kLine0, kLine1, kHydrogenLine};
  expected.insert(expected.end(), anti.begin(), anti.end());
  expected.insert(expected.end(), anti.begin(), anti.end());
  expected.push_back("sigma bond C{2sp3~} and H{2p(x)}");
  EXPECT_EQ(Lines(), expected);
}

TEST_F(BondSelectionDialogTest, EachOpeningStartsAfresh) {
  // The anti-bond press pairs the full 2sp3~ with the two free single-electron targets, so this
  // opening ends with 5 lines. The next must be back at 3.
  Run(DialogScript().Press(kBsAntiBond).Press(kBsCancel));
  Run(DialogScript().Press(kBsOk));
  EXPECT_EQ(Lines().size(), 3u);
  EXPECT_EQ(dialog_.text, kLine0);
}

}  // namespace
}  // namespace wkalv
