// The undo history: every change that replaces the work file keeps the state
// it replaced, Undo and Redo step through them byte for byte, a new change
// drops what Redo could bring back, and the history is bounded.
#include <string>
#include <vector>

#include "persistence/persistence_fixture.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

std::string Location(int atom, int x) {
  return "atomlocation(" + std::to_string(atom) + ",l(" + std::to_string(x) +
         ",0,0,0.37,0,0,0,1023),1)";
}

std::string Term(int atom, const std::string& partner_state = "no", int partner = 0) {
  return "kalveron(a(" + std::to_string(atom) + ",\"H\",o(\"1s\",1,\"" + partner_state + "\"," +
         std::to_string(partner) + ")))";
}

const std::string kThreeHydrogens =
    CrLf({Location(1, 1300), Term(1), Location(2, -650), Term(2), Location(3, 0), Term(3)});

class WorkHistoryTest : public PersistenceTest {
 protected:
  void SetUp() override {
    PersistenceTest::SetUp();
    EXPECT_TRUE(file.ResetWorkFiles());
    file.history().Reset();
    LoadWork(kThreeHydrogens);
  }

  // One change: atom 1 moves and the refresh writes the new work file.
  void MoveAndRefresh(int x) {
    model.Atom(1).pos_x = static_cast<int16_t>(x);
    file.Refresh();
  }

  // Undo and Redo as the commands run them: the other file becomes current.
  bool Undo() {
    if (!file.Undo()) return false;
    file.SwapWorkFiles();
    Reload();
    return true;
  }
  bool Redo() {
    if (!file.Redo()) return false;
    file.SwapWorkFiles();
    Reload();
    return true;
  }
};

TEST_F(WorkHistoryTest, UndoThriceThenRedoThriceGivesBackEveryStateByteForByte) {
  std::vector<std::string> states{WorkText()};
  for (int x : {100, 200, 300}) {
    MoveAndRefresh(x);
    states.push_back(WorkText());
  }
  ASSERT_EQ(file.history().undo_count(), 3);
  for (int k = 2; k >= 0; --k) {
    ASSERT_TRUE(Undo());
    EXPECT_EQ(WorkText(), states[k]) << "undo to state " << k;
    // Both work files hold it, as the one-level Undo always left them.
    EXPECT_EQ(ReadFile(Other()), states[k]);
  }
  EXPECT_EQ(file.history().redo_count(), 3);
  for (int k = 1; k <= 3; ++k) {
    ASSERT_TRUE(Redo());
    EXPECT_EQ(WorkText(), states[k]) << "redo to state " << k;
  }
  EXPECT_EQ(model.Atom(1).pos_x, 300);
  EXPECT_FALSE(Redo()) << "nothing left to redo";
}

// An action around changes that are each a change of their own (a command
// whose passes open their own WorkChange, a dynamics tick forming bonds) is
// still one step: the first inner change ending does not end the action.
TEST_F(WorkHistoryTest, ChangesInsideOneActionAreOneStep) {
  const std::string before = WorkText();
  {
    UserAction action(file);
    for (int x : {100, 200, 300}) {
      WorkChange change(file);
      MoveAndRefresh(x);
    }
  }
  ASSERT_EQ(file.history().undo_count(), 1);
  ASSERT_EQ(file.Undo(), 1);
  EXPECT_EQ(WorkText(), before);
}

TEST_F(WorkHistoryTest, AChangeAfterUndoDropsTheRedoStates) {
  MoveAndRefresh(100);
  MoveAndRefresh(200);
  ASSERT_TRUE(Undo());
  ASSERT_TRUE(Undo());
  ASSERT_EQ(file.history().redo_count(), 2);
  MoveAndRefresh(500);
  EXPECT_EQ(file.history().redo_count(), 0);
  const std::string now = WorkText();
  EXPECT_EQ(file.Redo(), 0);
  EXPECT_EQ(WorkText(), now);
  // The slot files of the dropped states are gone with them.
  int slots = 0;
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind("WKALVU", 0) == 0) ++slots;
  }
  EXPECT_EQ(slots, file.history().undo_count());
}

TEST_F(WorkHistoryTest, TheHundredAndFirstStateDropsTheOldest) {
  std::vector<std::string> states{WorkText()};
  for (int k = 1; k <= WorkHistory::kMaxStates + 1; ++k) {
    MoveAndRefresh(10 * k);
    states.push_back(WorkText());
  }
  EXPECT_EQ(file.history().undo_count(), WorkHistory::kMaxStates);
  for (int k = 0; k < WorkHistory::kMaxStates; ++k) ASSERT_TRUE(Undo());
  // The oldest state (the file as loaded) is the one that went.
  EXPECT_EQ(WorkText(), states[1]);
  EXPECT_EQ(file.history().undo_count(), 0);
  // With the history used up, Undo is the one-level copy, which now changes nothing.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(WorkText(), states[1]);
}

// What the one-level Undo gives: the other work file, copied into the current one.
struct FirstUndoCase {
  const char* name;
  void (*change)(DataFile& file, DisplayModel& model, const fs::path& dir);
};

class FirstUndoTest : public WorkHistoryTest,
                      public ::testing::WithParamInterface<FirstUndoCase> {};

TEST_P(FirstUndoTest, TheFirstUndoAfterAnActionGivesTheStateBeforeIt) {
  // An earlier change, so that the history holds more than the state at stake.
  const std::string before_move = WorkText();
  MoveAndRefresh(40);
  const std::string before = WorkText();
  {
    // However many passes the action makes, it is one step.
    WorkChange action(file);
    GetParam().change(file, model, dir.path());
  }
  // An action that changed nothing is no step: Undo goes back over the one before.
  const bool changed = WorkText() != before;
  ASSERT_TRUE(Undo());
  EXPECT_EQ(WorkText(), changed ? before : before_move);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FirstUndoTest,
    ::testing::Values(FirstUndoCase{"Refresh",
                                    [](DataFile& f, DisplayModel& m, const fs::path&) {
                                      m.Atom(2).pos_y = 77;
                                      f.Refresh();
                                    }},
                      FirstUndoCase{"Bond",
                                    [](DataFile& f, DisplayModel&, const fs::path&) {
                                      f.RewriteOrbitals({1, "1s", "\xE5", 2}, {2, "1s", "\xE5", 2});
                                    }},
                      FirstUndoCase{"TwoPassBond",
                                    [](DataFile& f, DisplayModel&, const fs::path&) {
                                      f.RewriteOrbitals({1, "1s", "\xE5", 2}, {2, "1s", "\xE5", 2});
                                      f.RewriteOrbitals({2, "1s", "\xE5", 2}, {3, "1s", "\xE5", 2});
                                    }},
                      FirstUndoCase{"DeleteAtom", [](DataFile& f, DisplayModel&,
                                                     const fs::path&) { f.DeleteAtom(2); }},
                      FirstUndoCase{"Clear",
                                    [](DataFile& f, DisplayModel& m, const fs::path&) {
                                      m.ClearModel();
                                      EXPECT_TRUE(f.ResetWorkFiles());
                                    }},
                      FirstUndoCase{"Open",
                                    [](DataFile& f, DisplayModel& m, const fs::path& d) {
                                      WriteFile(d / "two.dat", CrLf({Location(1, 5), Term(1)}));
                                      m.ClearModel();
                                      EXPECT_EQ(f.LoadFromFile("two.dat"), 1);
                                      f.LoadWorkFile();
                                      f.Refresh();
                                    }},
                      FirstUndoCase{"OpenAppend",
                                    [](DataFile& f, DisplayModel&, const fs::path& d) {
                                      WriteFile(d / "one.dat", CrLf({Location(1, 5), Term(1)}));
                                      f.AppendFile("one.dat");
                                      f.Refresh();
                                    }},
                      FirstUndoCase{"AtomCommand",
                                    [](DataFile& f, DisplayModel&, const fs::path&) {
                                      f.Refresh();
                                      EXPECT_TRUE(f.AppendToWorkFile(Location(4, 9) + "\n" +
                                                                     Term(4) + "\n"));
                                    }}),
    [](const ::testing::TestParamInfo<FirstUndoCase>& info) { return info.param.name; });

TEST_F(WorkHistoryTest, ClearOpenAndRestoreCanAllBeUndoneStepByStep) {
  const std::string loaded = WorkText();
  model.ClearModel();
  EXPECT_TRUE(file.ResetWorkFiles());
  ASSERT_EQ(WorkText(), "");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(WorkText(), loaded);

  // A restore replaces the model too; Undo brings back the one it replaced.
  WriteFile(dir.path() / "WKALV3.TMP", CrLf({Location(1, 9), Term(1)}));
  MoveAndRefresh(111);
  const std::string before_restore = WorkText();
  ASSERT_EQ(file.Restore(), 1);
  Reload();
  ASSERT_EQ(model.AtomCount(), 1);
  ASSERT_TRUE(Undo());
  EXPECT_EQ(WorkText(), before_restore);
  EXPECT_EQ(model.AtomCount(), 3);
}

TEST_F(WorkHistoryTest, UndoStillEmptiesTheReactionLog) {
  MoveAndRefresh(100);
  WriteFile(dir.path() / "KALV.COM", "H + H -> H2 + 436kJ/mol\r\n");
  ASSERT_TRUE(Undo());
  EXPECT_EQ(ReadFile(dir.path() / "KALV.COM"), "");
}

TEST_F(WorkHistoryTest, ResetForgetsEveryStateAndRemovesOnlyItsOwnFiles) {
  MoveAndRefresh(100);
  MoveAndRefresh(200);
  WriteFile(dir.path() / "WKALVU.KEEP", "not ours\r\n");
  file.history().Reset();
  EXPECT_EQ(file.history().undo_count(), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "WKALVU00.TMP"));
  EXPECT_TRUE(fs::exists(dir.path() / "WKALVU.KEEP"));
  // Undo is then the one-level one: the state before the last change.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(model.Atom(1).pos_x, 100);
}

TEST_F(WorkHistoryTest, AStateThatCannotBeWrittenEmptiesTheHistoryAndSaysSo) {
  MoveAndRefresh(100);
  // The next slot's name is taken by a directory that cannot be replaced.
  fs::create_directories(dir.path() / "WKALVU01.TMP" / "in-the-way");
  MoveAndRefresh(200);
  EXPECT_EQ(file.history().undo_count(), 0);
  EXPECT_NE(ui.status_text.find("undo history"), std::string::npos) << ui.status_text;
  // The one-level Undo is still there.
  ASSERT_TRUE(Undo());
  EXPECT_EQ(model.Atom(1).pos_x, 100);
}

TEST_F(WorkHistoryTest, AStateThatIsGoneLeavesTheModelAsItIs) {
  MoveAndRefresh(100);
  MoveAndRefresh(200);
  const std::string shown = WorkText();
  // The history's copies are removed from outside the program.
  for (const auto& entry : fs::directory_iterator(dir.path()))
    if (entry.path().filename().string().rfind("WKALVU", 0) == 0) fs::remove(entry.path());
  EXPECT_FALSE(Undo());
  EXPECT_EQ(WorkText(), shown);
  EXPECT_EQ(model.Atom(1).pos_x, 200);
}

TEST_F(WorkHistoryTest, StorePositionsWritesMovesInPlaceAndKeepsNoState) {
  MoveAndRefresh(100);
  const std::string previous = ReadFile(Other());
  const std::string unchanged = WorkText();
  file.StorePositions();
  EXPECT_EQ(WorkText(), unchanged) << "nothing moved: the file stays as it is";

  model.Atom(2).pos_x = 1234;
  file.StorePositions();
  Reload();
  EXPECT_EQ(model.Atom(2).pos_x, 1234);
  EXPECT_EQ(ReadFile(Other()), previous);
  EXPECT_EQ(file.history().undo_count(), 1);
}

}  // namespace
}  // namespace wkalv::test
