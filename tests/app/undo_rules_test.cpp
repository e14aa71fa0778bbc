// Undo and the unsaved mark through the commands: one press takes back one
// action, Save and a change that changed nothing are no step, and every
// state brings back its own file name and says whether it differs from what
// that file holds, so that Save, Quit, Open and Import know when work would
// be lost.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/dynamics_scenes.h"
#include "bonding/bond_builder.h"
#include "dispatch_fixture.h"
#include "storage/work_history.h"
#include "ui/translate.h"
#include "workbench/file_dialogs.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

class UndoRulesTest : public DispatchTest {
 protected:
  UndoRulesTest() { commands.dispatcher().set_fit_after_open(false); }

  void Atom(int element, const char* hybrid = nullptr) {
    DialogScript script;
    script.Press(kPtElementBase + element);
    if (hybrid) script.SelectText(kPtHybrids, hybrid);
    script.Press(kPtOk);
    ui.QueueDialog(std::move(script));
    Send(kCmdAtom);
  }
  void Bond(int moving, int target) {
    ui.QueueDialog(DialogScript().Select(kBsList, 0).Press(kBsOk));
    ASSERT_EQ(wb.bond_builder().FormBond(moving, target, 0, 0), 1);
  }
  // A press at atom `atom`'s centre moved by (dx, dy), released at (to_x, to_y)
  // from that centre: a left drag of the atom or a right drag of its group.
  void Drag(bool right, int atom, int dx, int dy, int to_x, int to_y) {
    const int x = model.ProjectedX(atom), y = model.ProjectedY(atom);
    const auto at = [](int v) { return static_cast<int16_t>(v); };
    const LogicalPoint from{at(x + dx), at(y + dy)}, to{at(x + to_x), at(y + to_y)};
    MouseGestures& g = wb.gestures();
    right ? g.RButtonDown(from) : g.LButtonDown(from);
    right ? g.RButtonUp(to) : g.LButtonUp(to);
  }
  void Save() { Send(kCmdSave); }
  void Undo() { Send(kCmdUndo, Window::kControl); }
  void Redo() { Send(kCmdRedo, Window::kControl); }
  std::string Title() { return ui.titles[Window::kMain]; }
  bool Modified() { return commands.files().IsModified(); }
  // The number of "Save current changes" questions asked so far.
  int Questions() {
    int n = 0;
    for (const std::string& m : MessageTexts()) n += m.rfind("Save current changes", 0) == 0;
    return n;
  }
  fs::path Example(const char* name) {
    fs::copy_file(fs::path(WKALV_EXAMPLES_DIR) / name, dir.path() / name,
                  fs::copy_options::overwrite_existing);
    return dir.path() / name;
  }
};

TEST_F(UndoRulesTest, EachActionIsOnePressAndSavesAreNone) {
  std::vector<std::string> states{WorkFile()};
  const auto changed = [&] {
    ASSERT_NE(WorkFile(), states.back());
    states.push_back(WorkFile());
  };
  Atom(8, "sp3");
  changed();
  Atom(1);
  changed();
  Bond(2, 1);
  changed();
  SaveAs("w");
  SaveAs("w2");
  Atom(1);
  changed();
  Save();
  Send(kCmdBackup);
  Bond(3, 1);
  changed();
  // Dragged off its partner: the move and the two rewritten sides are one break.
  wb.bond_builder().BreakBond(3, 3000, 3000);
  changed();
  Save();
  EXPECT_EQ(ReadFile(dir.path() / "w2.dat"), WorkFile());

  for (size_t k = states.size() - 1; k > 0; --k) {
    Undo();
    EXPECT_EQ(WorkFile(), states[k - 1]) << "press " << states.size() - k;
  }
  for (size_t k = 1; k < states.size(); ++k) {
    Redo();
    EXPECT_EQ(WorkFile(), states[k]) << "redo " << k;
  }
}

TEST_F(UndoRulesTest, EachDragIsOneStepAndADragBackToItsPlaceIsNone) {
  Atom(8, "sp3");
  Atom(2);
  SaveAs("d");
  ASSERT_FALSE(Modified());
  std::vector<std::string> states{WorkFile()};
  const struct {
    const char* what;
    bool right;
    int atom, dx, dy, to_x, to_y;
    bool changes;
  } drags[] = {
      {"the helium away", false, 2, 0, 0, 4000, 0, true},
      {"the oxygen's group down", true, 1, 0, 0, 0, -4000, true},
      {"the helium within its disc", false, 2, 0, 0, 60, 40, true},
      // Pressed off the centre and let go on it: the atom stays where it was.
      {"the helium back onto its centre", false, 2, 80, 0, 0, 0, false},
      {"the oxygen's group back onto its centre", true, 1, 0, 80, 0, 0, false},
      // A right click selects; bringing the centre under the pointer is part of that.
      {"a right click beside the oxygen's centre", true, 1, 0, 80, 0, 80, false},
  };
  for (const auto& d : drags) {
    SCOPED_TRACE(d.what);
    const int steps = wb.data_file().history().undo_count();
    const size_t dialogs = ui.dialogs.size();
    Drag(d.right, d.atom, d.dx, d.dy, d.to_x, d.to_y);
    EXPECT_EQ(ui.dialogs.size(), dialogs) << "a drag, not a click";
    if (d.changes) {
      ASSERT_NE(WorkFile(), states.back());
      EXPECT_TRUE(Modified());
      states.push_back(WorkFile());
    } else {
      EXPECT_EQ(WorkFile(), states.back());
      EXPECT_EQ(wb.data_file().history().undo_count(), steps);
    }
  }
  // The right click brought the oxygen's centre under the pointer on screen
  // only; the next action begins from the screen, so its Undo gives that.
  wb.data_file().StorePositions();
  states.back() = WorkFile();
  // The next action is a step of its own, not one with the last drag.
  Atom(1);
  ASSERT_NE(WorkFile(), states.back());
  states.push_back(WorkFile());
  for (size_t k = states.size() - 1; k > 0; --k) {
    Undo();
    EXPECT_EQ(WorkFile(), states[k - 1]) << "press " << states.size() - k;
  }
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_FALSE(Modified()) << "back at the model d.dat holds";
  for (size_t k = 1; k < states.size(); ++k) {
    Redo();
    EXPECT_EQ(WorkFile(), states[k]) << "redo " << k;
  }
}

// A turn moves the atoms on screen but is no change of the model: Undo after
// a gesture takes back the gesture and leaves the turn.
TEST_F(UndoRulesTest, UndoingAGestureKeepsTheTurnBeforeIt) {
  const struct {
    const char* what;
    bool bonded;  // the hydrogen is bonded before the gesture
    std::function<void()> gesture;
  } gestures[] = {
      {"a drag", false, [this] { Drag(false, 2, 0, 0, 3000, 3000); }},
      {"a bond by a drop", false,
       [this] {
         ui.QueueDialog(DialogScript().Select(kBsList, 0).Press(kBsOk));
         Drag(false, 2, 0, 0, model.ProjectedX(1) - model.ProjectedX(2),
              model.ProjectedY(1) - model.ProjectedY(2));
       }},
      {"a break by a drag", true, [this] { Drag(false, 2, 0, 0, 3000, 3000); }},
  };
  for (const auto& g : gestures) {
    SCOPED_TRACE(g.what);
    Send(kCmdClear);
    Atom(8, "sp3");
    Atom(1);
    if (g.bonded) Bond(2, 1);
    Send(kRotateRight, Window::kControl);
    Send(kRotateUp, Window::kControl);
    const AtomRecord turned = model.Atom(2);
    const std::string before = WorkFile();
    g.gesture();
    ASSERT_NE(WorkFile(), before);
    Undo();
    EXPECT_EQ(model.Atom(2).pos_x, turned.pos_x);
    EXPECT_EQ(model.Atom(2).pos_y, turned.pos_y);
    EXPECT_EQ(model.Atom(2).pos_z, turned.pos_z);
    EXPECT_EQ(model.IsBonded(2), g.bonded);
    if (g.bonded) Undo();
    Undo();  // the hydrogen's own step
    EXPECT_EQ(model.AtomCount(), 1);
  }
}

// Turns and the minimiser move the atoms on screen only; a command after
// them begins from the screen: its Undo takes back the command alone and
// leaves the atoms where the user last saw them, and its Redo brings the
// command's result back.
TEST_F(UndoRulesTest, UndoingACommandKeepsWhatTheScreenShowedBeforeIt) {
  WriteFile(dir.path() / "water.sdf", kFlatWaterSdf);
  const fs::path water = Example("water.dat");
  const struct {
    const char* what;
    std::function<void()> command;
  } commands_run[] = {
      {"an atom from the Periodic Table", [this] { Atom(2); }},
      {"From SMILES",
       [this] {
         ui.QueueDialog(DialogScript().SetText(kSmilesEdit, "O").Press(kDlgOk));
         Send(kCmdFromSmiles);
       }},
      {"Crystal",
       [this] {
         ui.QueueDialog(DialogScript().SelectText(kCrFaceList, "Na 1 ").Press(kCrOk));
         Send(kCmdCrystal);
       }},
      {"Clear", [this] { Send(kCmdClear); }},
      {"Restore", [this] { Send(kCmdRestore); }},
      {"Open", [&] { OpenFile(water.string()); }},
      {"Open/Append", [&] { OpenFile(water.string(), kCmdOpenAppend); }},
      {"Import",
       [this] {
         ui.QueueDesktopFile((dir.path() / "water.sdf").string(), 0);
         Send(kCmdImport);
       }},
  };
  const struct {
    const char* what;
    bool on_screen_only;  // the work file stays as it was
    std::function<void()> move;
  } movers[] = {
      {"turned", true,
       [this] {
         Send(kRotateRight, Window::kControl);
         Send(kRotateUp, Window::kControl);
         Send(kRotateCw, Window::kControl);
       }},
      {"minimised", false,
       [this] {
         ui.panel().SetCheck(kMinimize, 1);
         Send(kMinimize, Window::kControl);
         for (int pass = 0; pass < 20; ++pass) wb.IdlePass();
         ui.panel().SetCheck(kMinimize, 0);
         Send(kMinimize, Window::kControl);
       }},
  };
  const auto positions = [this] {
    std::vector<int> p;
    for (int i = 1; model.InUse(i); ++i)
      p.insert(p.end(), {model.Atom(i).pos_x, model.Atom(i).pos_y, model.Atom(i).pos_z});
    return p;
  };
  for (const auto& mover : movers) {
    for (const auto& c : commands_run) {
      SCOPED_TRACE(std::string(mover.what) + ", then " + c.what);
      Send(kCmdClear);
      Atom(8, "sp3");
      Atom(1);
      Bond(2, 1);
      // A hydrogen stretched off its bond, for the minimiser to pull back.
      model.Atom(2).pos_x = static_cast<int16_t>(model.Atom(2).pos_x + 300);
      Atom(6, "sp3");  // a step of its own, and the backup Restore brings back
      Send(kCmdBackup);
      Send(kCmdUndo, Window::kControl);
      SaveAs("t");
      ASSERT_FALSE(Modified());
      const std::string saved = WorkFile();
      const int steps = wb.data_file().history().undo_count();
      const std::vector<int> before = positions();
      mover.move();
      const std::vector<int> moved = positions();
      ASSERT_NE(moved, before);
      if (mover.on_screen_only) {
        EXPECT_EQ(WorkFile(), saved);
      }
      EXPECT_EQ(wb.data_file().history().undo_count(), steps) << "the move is no step";

      c.command();
      const std::string done = WorkFile();
      ASSERT_NE(done, saved);
      EXPECT_EQ(wb.data_file().history().undo_count(), steps + 1) << "one step, the command's";
      Undo();
      EXPECT_EQ(positions(), moved);
      EXPECT_EQ(model.AtomCount(), 2);
      EXPECT_TRUE(model.IsBonded(2));
      EXPECT_EQ(wb.data_file().history().undo_count(), steps);
      EXPECT_NE(Title().find("t.dat"), std::string::npos) << Title();
      EXPECT_TRUE(Modified()) << "t.dat holds the atoms as they were before the move";
      Redo();
      EXPECT_EQ(WorkFile(), done);
      Undo();
      // Saved, the moved atoms are the file; the next Undo is the step
      // before the move, which was none of its own.
      Save();
      EXPECT_EQ(ReadFile(dir.path() / "t.dat"), WorkFile());
      EXPECT_FALSE(Modified());
      EXPECT_EQ(wb.data_file().history().undo_count(), steps) << "Save is no step";
      Undo();
      EXPECT_FALSE(model.IsBonded(2)) << "the bond's step, not one of the move";
    }
  }
}

// Save after a turn writes the atoms as they are shown and keeps no step:
// Undo then goes back past the last action, not to the unturned model.
TEST_F(UndoRulesTest, SaveAfterATurnIsNoStep) {
  Atom(8, "sp3");
  Atom(1);
  SaveAs("s");
  const int steps = wb.data_file().history().undo_count();
  Send(kRotateLeft, Window::kControl);
  const AtomRecord turned = model.Atom(2);
  Save();
  EXPECT_EQ(wb.data_file().history().undo_count(), steps);
  EXPECT_EQ(ReadFile(dir.path() / "s.dat"), WorkFile());
  EXPECT_FALSE(Modified());
  Undo();
  EXPECT_EQ(model.AtomCount(), 1);
  Redo();
  EXPECT_EQ(model.Atom(2).pos_x, turned.pos_x);
  EXPECT_EQ(model.Atom(2).pos_z, turned.pos_z);
  EXPECT_FALSE(Modified());
}

// Files dropped on the window are one action however many they are, and
// it begins from the screen as a command does.
TEST_F(UndoRulesTest, ADropOfSeveralFilesIsOneStep) {
  Atom(8, "sp3");
  Atom(1);
  Send(kRotateDown, Window::kControl);
  const AtomRecord turned = model.Atom(2);
  ui.QueueAnswer(kIdNo);  // the two atoms are not saved first
  wb.OpenFiles(Window::kMain, {Example("water.dat"), Example("methane.dat")});
  ASSERT_EQ(model.AtomCount(), 8);
  Undo();
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(model.Atom(2).pos_x, turned.pos_x);
  EXPECT_EQ(model.Atom(2).pos_y, turned.pos_y);
  EXPECT_EQ(model.Atom(2).pos_z, turned.pos_z);
  Redo();
  EXPECT_EQ(model.AtomCount(), 8);
}

// Minimize may be switched while a tick of Time is half done; the atoms
// then stand half way through it, which is no state for an action to begin
// from: the switch writes nothing and keeps no step.
TEST_F(UndoRulesTest, SwitchingMinimizeInTheMiddleOfATickWritesNothing) {
  LoadScene(wb, SceneKind::kGas, 64);
  wb.set_tick_slice({});
  for (int pass = 0; pass < 50 && !wb.tick_pending(); ++pass) wb.IdlePass();
  ASSERT_TRUE(wb.tick_pending());
  const std::string work = WorkFile();
  const int steps = wb.data_file().history().undo_count();
  for (int on : {1, 0}) {
    // The box has turned itself when the command arrives.
    ui.panel().SetCheck(kMinimize, on);
    Send(kMinimize, Window::kControl);
    ASSERT_TRUE(wb.tick_pending());
    EXPECT_TRUE(WorkFile() == work) << "the work file was written";
    EXPECT_EQ(wb.data_file().history().undo_count(), steps);
  }
}

// A recent file opened replaces the model as Open does, picks and all, and
// Undo takes the open back in one step.
TEST_F(UndoRulesTest, ARecentFileOpensAsOneStepAndDropsThePicks) {
  Atom(8, "sp3");
  Atom(1);
  SaveAs("r");
  Atom(2);
  wb.measure().Click(1);
  wb.measure().Click(3);
  ASSERT_FALSE(wb.measure().Marks().empty());
  ui.QueueAnswer(kIdNo);  // the helium is not saved
  Send(kCmdRecentFirst);
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_TRUE(wb.measure().Marks().empty());
  Undo();
  EXPECT_EQ(model.AtomCount(), 3);
}

TEST_F(UndoRulesTest, TheFirstUndoAfterAnOpenGoesBackToTheModelBeforeIt) {
  Atom(2);
  const std::string before = WorkFile();
  ui.QueueAnswer(kIdNo);  // the helium is not saved first
  OpenFile(Example("water.dat").string());
  ASSERT_EQ(model.AtomCount(), 3);
  Undo();
  EXPECT_EQ(WorkFile(), before);
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_EQ(Title(), kProgramTitle);
  EXPECT_TRUE(Modified()) << "the helium is in no file";
  Redo();
  EXPECT_EQ(model.AtomCount(), 3);
  EXPECT_FALSE(Modified()) << "the water is the file again";
  EXPECT_NE(Title().find("water.dat"), std::string::npos) << Title();
}

TEST_F(UndoRulesTest, AnUndoneSaveIsUnsavedAndSaveQuitAndImportKnowIt) {
  const fs::path w1 = Example("water.dat");
  OpenFile(w1.string());
  const std::string opened = ReadFile(w1);
  Atom(1);
  Save();
  const std::string with_h = ReadFile(w1);
  ASSERT_NE(with_h, opened);
  ASSERT_FALSE(Modified());

  Undo();  // the added hydrogen goes; the file still holds it
  EXPECT_EQ(model.AtomCount(), 3);
  EXPECT_TRUE(Modified());
  EXPECT_EQ(Title(), w1.string());
  // Quit asks; No is not asked for here, Cancel keeps the program running.
  ui.QueueAnswer(kIdCancel);
  Send(kCmdQuit);
  EXPECT_EQ(Questions(), 1);
  EXPECT_TRUE(quit_codes.empty());
  // Import and Open ask as well before they replace the model.
  ui.QueueAnswer(kIdCancel);
  Send(kCmdImport);
  EXPECT_EQ(Questions(), 2);
  ui.QueueAnswer(kIdCancel);
  Send(kCmdOpen);
  EXPECT_EQ(Questions(), 3);
  EXPECT_EQ(model.AtomCount(), 3);

  // Save writes the undone state over the file.
  Save();
  EXPECT_EQ(ReadFile(w1), WorkFile());
  EXPECT_FALSE(Modified());
  // Redo brings back the state with the hydrogen, which the file no longer holds.
  Redo();
  EXPECT_EQ(model.AtomCount(), 4);
  EXPECT_TRUE(Modified());
  Send(kCmdQuit);  // answered Yes: saved, then ended
  EXPECT_EQ(Questions(), 4);
  EXPECT_EQ(ReadFile(w1), with_h);
  EXPECT_EQ(quit_codes.size(), 1u);
}

TEST_F(UndoRulesTest, UndoingPastAnOpenTakesTheFileNameAwayAgain) {
  // A one-atom file.
  Atom(2);
  SaveAs("c");
  Send(kCmdClear);
  const fs::path c = dir.path() / "c.dat";
  const std::string one = ReadFile(c);
  OpenFile(c.string());
  Atom(10);
  Save();
  ASSERT_NE(ReadFile(c), one);
  Undo();
  Undo();  // before the Open: the cleared, nameless model
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(Title(), kProgramTitle);
  EXPECT_TRUE(commands.files().CurrentFileName().empty());
  // Save asks for a name rather than write the empty model over c.dat.
  const std::string saved = ReadFile(c);
  ui.QueueDialog(DialogScript().Press(kFdCancel));
  Save();
  EXPECT_EQ(ui.dialogs.back().template_id, kSaveAsTemplate);
  EXPECT_EQ(ReadFile(c), saved);
  // Undo once more: the model c.dat was saved from, by its name, unsaved.
  Undo();
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_NE(Title().find("c.dat"), std::string::npos) << Title();
  EXPECT_TRUE(Modified());
}

TEST_F(UndoRulesTest, AHistoryThatCannotBeReadChangesNothingAndSaysSo) {
  Atom(8);
  Atom(1);
  const std::string now = WorkFile();
  const int atoms = model.AtomCount();
  for (int slot = 0; slot < WorkHistory::kMaxStates; ++slot)
    fs::remove(wb.data_file().history().SlotPath(slot));
  ui.messages.clear();
  Undo();
  EXPECT_EQ(WorkFile(), now);
  EXPECT_EQ(model.AtomCount(), atoms);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_NE(ui.messages[0].text.find("undo history"), std::string::npos) << ui.messages[0].text;
}

// A history the folder refuses is said in the status line, in the user's
// language, and the two work files still give one step back.
TEST_F(UndoRulesTest, AHistoryThatCannotBeWrittenSaysSoAndOneUndoStillWorks) {
  Atom(8);
  const std::string one = WorkFile();
  // The next state's slot is taken by a folder, which no copy replaces.
  const fs::path slot = wb.data_file().history().SlotPath(wb.data_file().history().undo_count());
  fs::create_directory(slot);
  WriteFile(slot / "x", "");
  SetTranslateFunction(
      [](const char* context, const char* source) { return std::string(context) + ": " + source; });
  Atom(1);
  SetTranslateFunction(nullptr);
  EXPECT_EQ(ui.status_text,
            "Message: The undo history could not be written; Undo goes back one step only.");
  Undo();
  EXPECT_EQ(WorkFile(), one);
  EXPECT_EQ(model.AtomCount(), 1);
}

TEST_F(UndoRulesTest, OpenAndSaveGiveTheSameBytesForEveryExample) {
  ViewGeometry view;
  view.client_width = 850;
  view.client_height = 720;
  commands.dispatcher().hooks.view_geometry = [&view] { return view; };
  commands.dispatcher().hooks.place_view = [&view](const ViewGeometry& g) { view = g; };
  commands.dispatcher().set_fit_after_open(true);
  int n = 0;
  for (const auto& entry : fs::directory_iterator(WKALV_EXAMPLES_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".dat" && ext != ".ami") continue;
    SCOPED_TRACE(entry.path().filename().string());
    const fs::path copy = Example(entry.path().filename().string().c_str());
    const std::string bytes = ReadFile(copy);
    OpenFile(copy.string());  // fitted on the way in
    // Ctrl+S at once, and once more as if an edit had been made and undone:
    // the file written over itself is the same file.
    Save();
    EXPECT_EQ(ReadFile(copy), bytes);
    commands.files().SetModified(true);
    Save();
    EXPECT_EQ(ReadFile(copy), bytes);
    EXPECT_FALSE(Modified());
    SaveAs((dir.path() / ("fitted" + std::to_string(n))).string());
    EXPECT_EQ(ReadFile(dir.path() / ("fitted" + std::to_string(n) + ".dat")), bytes);
    // Zooms and fits back and forth round nothing into the file.
    for (double notches : {2.5, -4.0, 1.0}) commands.dispatcher().ZoomAtCentre(notches);
    Send(kCmdFit);
    Send(kCmdEnlargeView, Window::kControl);
    SaveAs((dir.path() / ("zoomed" + std::to_string(n))).string());
    EXPECT_EQ(ReadFile(dir.path() / ("zoomed" + std::to_string(n) + ".dat")), bytes);
    EXPECT_FALSE(Modified());
    ++n;
  }
  EXPECT_GT(n, 0) << "no example found";
}

// The view a user looks at after an Undo: its last paint shows no rings of
// the picks the Undo dropped.
TEST(UndoPaintTest, TheLastPaintAfterAnUndoShowsNoPicks) {
  struct Ui : HeadlessUi {
    std::function<void()> painted;
    void RepaintView() override {
      HeadlessUi::RepaintView();
      if (painted) painted();
    }
  };
  TempDir dir;
  Ui ui;
  Workbench wb{ui, dir.path()};
  Commands commands{wb};
  wb.ResetWorkFiles();
  for (int element : {8, 1}) {
    ui.QueueDialog(DialogScript().Press(kPtElementBase + element).Press(kPtOk));
    wb.DispatchCommand(Window::kMain, kCmdAtom, 0);
  }
  wb.measure().Click(1);
  wb.measure().Click(2);
  size_t rings = 0;
  ui.painted = [&] { rings = wb.measure().Marks().size(); };
  wb.DispatchCommand(Window::kControl, kCmdUndo, 0);
  EXPECT_EQ(wb.model().AtomCount(), 1);
  EXPECT_EQ(rings, 0u);
}

}  // namespace
}  // namespace wkalv::test
