// Open, Open/Append, Save, Save As, Clear, Backup, Restore, Undo and Quit as
// the menu runs them, with the unsaved-changes questions.
#include <filesystem>
#include <functional>
#include <string>

#include "dispatch_fixture.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "workbench/version.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// Drives the file, edit and crystal commands through the dispatcher and checks what they leave
// behind: the model, the window title, the files on disk, the message boxes and the
// unsaved-changes flag. Dialog scripts and answers are queued before a command is sent, because
// Send runs the command to its end, questions included. Many tests share one chain: AddAtoms fills
// the model, SaveAs names it and clears the flag, and later steps set the flag by hand or compare
// a saved file with the work file. Atoms are numbered from 1 in the order their buttons were
// pressed.
int SymbolCount(HeadlessUi& ui) { return ui.color_panel().ListCount(kSymbolList); }

TEST_F(DispatchTest, SaveAsClearOpenRoundTrip) {
  AddAtoms({8, 1, 1});
  ASSERT_EQ(model.AtomCount(), 3);
  // Kept from before the save, so that the reopened atom can be compared with the very number it
  // had, not just with a plausible one.
  const int16_t x2 = model.Atom(2).pos_x;

  SaveAs("water");
  const fs::path saved = dir / "water.dat";
  ASSERT_TRUE(fs::is_regular_file(saved));
  // The title is the name as typed, with the extension it got.
  EXPECT_EQ(ui.titles[Window::kMain], "water.dat");
  // The title has the short name, while the dispatcher keeps the full path, which is what a later
  // Save needs to find the file.
  EXPECT_EQ(commands.dispatcher().name_buffer(), saved.string());

  // Clearing in between proves that what is checked after the Open came from the file and not from
  // the model still in memory.
  Send(kCmdClear);
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_EQ(ui.titles[Window::kMain], kProgramTitle);
  EXPECT_EQ(SymbolCount(ui), 0);
  EXPECT_TRUE(commands.files().CurrentFileName().empty());

  OpenFile("water.dat");
  EXPECT_EQ(model.AtomCount(), 3);
  EXPECT_EQ(model.Atom(2).pos_x, x2);
  EXPECT_EQ(std::string(model.Atom(1).symbol), "O");
  EXPECT_EQ(ui.titles[Window::kMain], "water.dat");
  // The list has one row for each different symbol: the three atoms O, H, H give two rows.
  EXPECT_EQ(SymbolCount(ui), 2);  // H and O
  EXPECT_FALSE(commands.files().IsModified());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DispatchTest, OpenAsksFirstAndStopsOnCancel) {
  AddAtoms({1});
  commands.files().SetModified(true);
  // The answer has to wait in the queue, since the question comes up and is answered inside Send.
  ui.QueueAnswer(kIdCancel);
  Send(kCmdOpen);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Save current changes: ");
  EXPECT_EQ(ui.messages[0].caption, "EditFile");
  EXPECT_EQ(ui.messages[0].style, kMbYesNoCancel | kMbIconExclamation);
  // No dialog ran and the model is as it was.
  EXPECT_TRUE(ui.dialogs.size() == 1u);  // the Atom command's
  EXPECT_EQ(model.AtomCount(), 1);
}

TEST_F(DispatchTest, CancelledOpenAndAppendLeaveTheModelAlone) {
  AddAtoms({6, 1});
  SaveAs("pair");
  // The work file is read after the save and compared as text at the end, which catches changes
  // that leave the number of atoms at two.
  const std::string work = WorkFile();
  ui.QueueDialog(DialogScript().Press(kFdCancel));
  Send(kCmdOpenAppend);
  ui.QueueDialog(DialogScript().Press(kFdCancel));
  Send(kCmdOpen);
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(WorkFile(), work);
}

TEST_F(DispatchTest, AppendAddsTheFileBehindTheModel) {
  AddAtoms({8, 1, 1});
  SaveAs("water");
  // The name is typed without its extension, and the water.dat written above is still found.
  OpenFile("water", kCmdOpenAppend);
  // Three atoms in the model and three from the file make six, so the file's first atom, the
  // oxygen, becomes number 4.
  ASSERT_EQ(model.AtomCount(), 6);
  EXPECT_EQ(std::string(model.Atom(4).symbol), "O");
  // The appended molecule is a group of its own.
  EXPECT_NE(model.Atom(4).group, model.Atom(1).group);
}

TEST_F(DispatchTest, AppendKeepsTheModelsOwnFileAndLeavesTheSumUnsaved) {
  AddAtoms({1});
  SaveAs("single");
  const fs::path own = dir / "single.dat";
  // The hydrogen is still in the model here, so oxygen.dat gets two atoms, H and O, in spite of
  // its name.
  AddAtoms({8});
  SaveAs("oxygen");
  const fs::path lender = dir / "oxygen.dat";
  const std::string lender_text = ReadFile(lender);
  OpenFile("single.dat");
  ASSERT_EQ(model.AtomCount(), 1);
  ASSERT_FALSE(commands.files().IsModified());

  OpenFile("oxygen", kCmdOpenAppend);
  // One atom from single.dat and two from oxygen.dat.
  ASSERT_EQ(model.AtomCount(), 3);
  // An append must not take over the name of the file it reads. If it did, the next Save would
  // write the sum over the lender.
  EXPECT_EQ(commands.files().CurrentFileName(), own.string());
  EXPECT_EQ(ui.titles[Window::kMain], "single.dat");
  EXPECT_TRUE(commands.files().IsModified());
  // Save writes the sum into the model's own file; the appended one is left alone.
  Send(kCmdSave);
  EXPECT_EQ(ReadFile(own), WorkFile());
  EXPECT_EQ(ReadFile(lender), lender_text);

  // Appending to an empty model leaves it without a name, so Save asks for one.
  Send(kCmdClear);
  OpenFile("oxygen", kCmdOpenAppend);
  EXPECT_TRUE(commands.files().CurrentFileName().empty());
  EXPECT_TRUE(commands.files().IsModified());
}

TEST_F(DispatchTest, SaveWritesOnlyUnsavedChanges) {
  AddAtoms({1, 1});
  SaveAs("pair");
  const fs::path saved = dir / "pair.dat";
  // Puts a marker on disk behind the program's back. As long as it is there, Save has not written,
  // which an unchanged copy of the model could not show.
  test::WriteFile(saved, "stale\r\n");
  Send(kCmdSave);  // nothing changed since the save
  EXPECT_EQ(ReadFile(saved), "stale\r\n");
  // The flag alone decides whether Save writes. The model is the same as before, yet the marker
  // now gives way to the work file's text.
  commands.files().SetModified(true);
  Send(kCmdSave);
  EXPECT_EQ(ReadFile(saved), WorkFile());
  EXPECT_FALSE(commands.files().IsModified());
}

TEST_F(DispatchTest, SaveWithoutANameIsSaveAs) {
  AddAtoms({1});
  commands.files().SetModified(true);
  ui.QueueDialog(DialogScript().SetText(kFdNameEdit, "single").Press(kFdOk));
  Send(kCmdSave);
  // The Atom command's dialog was recorded first, so the Save As dialog is the last entry and not
  // the only one.
  ASSERT_EQ(ui.dialogs.back().template_id, kSaveAsTemplate);
  EXPECT_TRUE(fs::is_regular_file(dir / "single.dat"));
  EXPECT_FALSE(commands.files().IsModified());
}

TEST_F(DispatchTest, CancelledSaveAsKeepsTheUnsavedChanges) {
  AddAtoms({1});
  commands.files().SetModified(true);
  // A name is typed before Cancel, so the test also shows that typed text has no effect until Ok
  // is pressed.
  ui.QueueDialog(DialogScript().SetText(kFdNameEdit, "x").Press(kFdCancel));
  Send(kCmdSaveAs);
  EXPECT_TRUE(commands.files().IsModified());
  EXPECT_EQ(ui.titles[Window::kMain], kProgramTitle);
  EXPECT_FALSE(fs::exists(dir / "x.dat"));
}

TEST_F(DispatchTest, AFailedSaveSaysSoAndKeepsTheUnsavedChanges) {
  // The folder has to exist before the first save, as saving does not create it; the second half
  // of the test depends on that.
  fs::create_directory(dir / "sub");
  AddAtoms({1, 1});
  SaveAs("sub/pair");
  ASSERT_TRUE(fs::is_regular_file(dir / "sub" / "pair.dat"));
  fs::remove_all(dir / "sub");  // the file's directory is gone: the copy must fail
  // Without the flag Save would have nothing to write, and the missing folder would go unnoticed.
  commands.files().SetModified(true);

  Send(kCmdSave);
  ASSERT_EQ(ui.messages.size(), 1u);
  // It names the file, then the folder that refused it and the system's reason.
  EXPECT_EQ(ui.messages[0].text, "Could not save " + (dir / "sub" / "pair.dat").string() +
                                     ". The changes are not saved.\nCould not write pair.dat in "
                                     "the folder " +
                                     (dir / "sub").string() +
                                     ": No such file or directory. Nothing was written.");
  EXPECT_EQ(ui.messages[0].caption, "EditFile");
  // The flag must outlive a failed save, because Quit relies on it to ask before the changes are
  // lost.
  EXPECT_TRUE(commands.files().IsModified());

  // Quitting then asks, fails to save again, and keeps the program running.
  ui.QueueAnswer(kIdYes);
  Send(kCmdQuit);
  EXPECT_TRUE(quit_codes.empty());
  EXPECT_TRUE(commands.files().IsModified());
  EXPECT_EQ(model.AtomCount(), 2);
}

TEST_F(DispatchTest, QuitAnswers) {
  AddAtoms({1, 1});
  commands.files().SetModified(true);

  ui.QueueAnswer(kIdCancel);
  Send(kCmdQuit);
  // The fixture's post_quit hook collects exit codes here, so an empty list means that the program
  // was not told to end.
  EXPECT_TRUE(quit_codes.empty());
  EXPECT_EQ(model.AtomCount(), 2);

  // Yes without a file name: Save As, cancelled, keeps the program running.
  ui.QueueAnswer(kIdYes);
  ui.QueueDialog(DialogScript().Press(kFdCancel));
  Send(kCmdQuit);
  EXPECT_TRUE(quit_codes.empty());

  ui.QueueAnswer(kIdNo);
  Send(kCmdQuit);
  EXPECT_EQ(quit_codes, std::vector<int>({0}));
  // No means leaving without saving, and the flag is not cleared on the way out.
  EXPECT_TRUE(commands.files().IsModified());
  // One question for each of the three Quits. The cancelled Save As adds no message of its own.
  EXPECT_EQ(ui.messages.size(), 3u);
}

TEST_F(DispatchTest, QuitWithoutChangesAsksNothing) {
  Send(kCmdQuit);
  EXPECT_EQ(quit_codes, std::vector<int>({0}));
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(DispatchTest, TheCloseQuestionIsTheSaveChangesQuestion) {
  commands.files().SetModified(true);
  ui.QueueAnswer(kIdCancel);
  // The result is 0 when the close must stop and 1 when it may go on; both answers are given with
  // the flag still set.
  EXPECT_EQ(wb.AskSaveChanges(Window::kMain), 0);
  ui.QueueAnswer(kIdNo);
  EXPECT_EQ(wb.AskSaveChanges(Window::kMain), 1);
}

TEST_F(DispatchTest, ClearNeverAsksAndForgetsTheFile) {
  AddAtoms({1});
  SaveAs("one");
  // With the flag set, a command such as Open would ask first. Clear goes ahead without a
  // question, and Undo is the way back.
  commands.files().SetModified(true);
  Send(kCmdClear);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(commands.files().IsModified());
  EXPECT_TRUE(commands.files().CurrentFileName().empty());
  EXPECT_EQ(model.AtomCount(), 0);
  EXPECT_GE(ui.text_repaints, 1);
}

TEST_F(DispatchTest, UndoAfterClearBringsTheModelBack) {
  AddAtoms({1, 1});
  Send(kCmdClear);
  ASSERT_EQ(model.AtomCount(), 0);
  Send(kCmdUndo);
  EXPECT_EQ(model.AtomCount(), 2);
}

TEST_F(DispatchTest, BackupThenRestore) {
  AddAtoms({1});
  Send(kCmdBackup);
  AddAtoms({1, 1});
  ASSERT_EQ(model.AtomCount(), 3);
  // Counted after the atoms were added, so that the one extra repaint below can only be the
  // Restore's.
  const int repaints = ui.view_repaints;
  Send(kCmdRestore);
  // The backup was taken with one atom; the two added later are gone again.
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_EQ(ui.view_repaints, repaints + 1);
}

TEST_F(DispatchTest, RestoreWithoutBackupChangesNothing) {
  AddAtoms({1});
  const int repaints = ui.view_repaints;
  Send(kCmdRestore);
  EXPECT_EQ(model.AtomCount(), 1);
  EXPECT_EQ(ui.view_repaints, repaints);
}

TEST_F(DispatchTest, AtomCommandAddsAtomsAndInvalidatesOnly) {
  AddAtoms({1, 1});
  EXPECT_EQ(model.AtomCount(), 2);
  EXPECT_EQ(ui.dialogs.back().template_id, kPeriodicTableTemplate);
  // Two atoms were added in one run of the dialog, and the windows are invalidated once for the
  // whole run, not once for each atom.
  EXPECT_EQ(ui.view_invalidations, 1);
  EXPECT_EQ(ui.text_invalidations, 1);
  EXPECT_EQ(ui.view_repaints, 0);
}

TEST_F(DispatchTest, CrystalOkIsUndoneByOneUndoAndLeavesTheCellUntitled) {
  AddAtoms({8, 1, 1});
  SaveAs("water");
  const fs::path water = dir / "water.dat";
  const std::string saved = ReadFile(water);
  // Moved on screen since the last change: Undo gives back what was shown.
  model.Atom(2).pos_x = static_cast<int16_t>(model.Atom(2).pos_x + 500);
  // Read back after the cast, so the value compared after Undo is the one the atom really held.
  const int16_t moved_x = model.Atom(2).pos_x;

  ui.QueueDialog(DialogScript().SelectText(kCrFaceList, "Na 1 ").Press(kCrOk));
  Send(kCmdCrystal);
  EXPECT_EQ(model.AtomCount(), 6);
  EXPECT_EQ(ui.titles[Window::kMain], kProgramTitle);
  EXPECT_TRUE(commands.files().CurrentFileName().empty());
  EXPECT_TRUE(commands.files().IsModified());

  // Save asks for a name; cancelled, it writes nothing over the water.
  ui.QueueDialog(DialogScript().Press(kFdCancel));
  Send(kCmdSave);
  EXPECT_EQ(ui.dialogs.back().template_id, kSaveAsTemplate);
  // Without a current file name Save cannot reach water.dat. Were the old name kept, the crystal
  // would replace the water on disk.
  EXPECT_EQ(ReadFile(water), saved);

  // A single Undo has to undo the whole crystal command, with the 500 units of unrecorded movement
  // still in place.
  Send(kCmdUndo);
  ASSERT_EQ(model.AtomCount(), 3);
  EXPECT_STREQ(model.Atom(1).symbol, "O");
  EXPECT_EQ(model.Atom(2).pos_x, moved_x);
}

TEST_F(DispatchTest, CrystalCancelKeepsTheModelAndItsFile) {
  AddAtoms({1});
  SaveAs("one");
  // Taken before the dialog runs. A face is selected in the script, so Cancel has a choice to
  // discard.
  const std::string work = WorkFile();
  const std::string title = ui.titles[Window::kMain];
  ui.QueueDialog(DialogScript().SelectText(kCrFaceList, "Na 1 ").Press(kCrCancel));
  Send(kCmdCrystal);
  EXPECT_EQ(WorkFile(), work);
  EXPECT_EQ(commands.files().CurrentFileName(), (dir / "one.dat").string());
  EXPECT_EQ(ui.titles[Window::kMain], title);
}

TEST_F(DispatchTest, TheEnergyReadOutForgetsThePreviousModel) {
  AddAtoms({1, 1});
  SaveAs("pair");
  const auto show_energy = [this] {
    ui.panel().SetCheck(kMinimize, 1);
    Send(kMinimize, Window::kControl);
    // Changes the box without sending its command, so the energy stays on show for the command
    // under test to wipe.
    ui.panel().SetCheck(kMinimize, 0);
    // Proves that an energy was showing. A text that had been "----" all along would pass the last
    // check for nothing.
    ASSERT_NE(ui.panel().GetText(kEnergyText), "----");
  };
  // Crystal leaves unsaved changes, so a case placed behind it would start with an Open that first
  // asks to save them.
  const struct {
    const char* name;
    std::function<void()> command;
  } cases[] = {
      {"Open", [this] { OpenFile("pair.dat"); }},
      {"Clear", [this] { Send(kCmdClear); }},
      {"Crystal",
       [this] {
         ui.QueueDialog(DialogScript().SelectText(kCrFaceList, "Na 1 ").Press(kCrOk));
         Send(kCmdCrystal);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    OpenFile("pair.dat");
    show_energy();
    c.command();
    EXPECT_EQ(ui.panel().GetText(kEnergyText), "----");
  }
}

TEST_F(DispatchTest, OpenSetsTheColourBarsToTheOpenedModelsColours) {
  // A carbon without a colour of its own takes the element's on Open; the
  // bars must show that, not what the atom held while the file was read.
  WriteFile(dir / "carbon.dat",
            "atomlocation(1,l(0,0,0,0.77,0,0,0,0),0)\r\n"
            "kalveron(a(1,\"C\",o(\"2s\",2,\"no\",0)))\r\n");
  OpenFile("carbon.dat");
  ASSERT_EQ(model.AtomCount(), 1);
  ASSERT_EQ(ui.color_panel().GetText(kSymbolList), "C");
  // Goes through an unsigned type so that a colour with its top bit set does not turn negative and
  // spoil the shifts. Each bar shows five bits, red lowest: 0x7C1F gives red 31, green 0 and blue
  // 31.
  const int color = static_cast<uint16_t>(model.Atom(1).color);
  ASSERT_EQ(model.Atom(1).color, DefaultColor("C"));
  EXPECT_EQ(ui.color_panel().GetScrollPos(kRedBar), color & 31);
  EXPECT_EQ(ui.color_panel().GetScrollPos(kGreenBar), (color >> 5) & 31);
  EXPECT_EQ(ui.color_panel().GetScrollPos(kBlueBar), (color >> 10) & 31);
}

TEST_F(DispatchTest, AFileWithoutAtomsIsRefusedAndTheModelStays) {
  AddAtoms({1});
  SaveAs("one");
  const std::string work = WorkFile();
  const struct {
    const char* name;
    const char* text;
  } files[] = {
      {"notes.txt", "Shopping list\r\nmilk\r\n"},
      // The lock file: a process number, then the program and the host.
      {"lock.dat", "12345\nwkalv\nhost\n"},
  };
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    WriteFile(dir / f.name, f.text);
    ui.messages.clear();
    // Ok brings up the refusal; the Cancel behind it then ends the dialog without a file.
    ui.QueueDialog(DialogScript().SetText(kFdNameEdit, f.name).Press(kFdOk).Press(kFdCancel));
    Send(kCmdOpen);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{(dir / f.name).string() +
                                                       " is not a model file: it holds no atoms."});
    EXPECT_EQ(model.AtomCount(), 1);
    EXPECT_EQ(WorkFile(), work);
    EXPECT_EQ(commands.files().CurrentFileName(), (dir / "one.dat").string());
    // Named on the command line, the same.
    ui.messages.clear();
    // These two skip the dialog and report by their result as well as by a message, hence one
    // message from each.
    EXPECT_FALSE(commands.dispatcher().OpenNamed(dir / f.name));
    EXPECT_FALSE(commands.dispatcher().AppendNamed(dir / f.name));
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(model.AtomCount(), 1);
    EXPECT_EQ(WorkFile(), work);
  }
  // An empty file is an empty model, as Save writes one.
  WriteFile(dir / "empty.dat", "");
  // Emptied so that the check below sees only what this Open has to say, a save question included.
  ui.messages.clear();
  OpenFile("empty.dat");
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(model.AtomCount(), 0);
}

TEST_F(DispatchTest, AnAtomWithoutOrbitalsKeepsSymbolMassAndColourInBothFormats) {
  AddAtoms({96});  // curium: no valence orbitals, so no orbital terms
  ASSERT_EQ(model.AtomCount(), 1);
  const int16_t color = model.Atom(1).color;
  // Run once on the new atom and once after each reopening, with the same expected values each
  // time.
  const auto check = [&](const char* when) {
    SCOPED_TRACE(when);
    EXPECT_STREQ(model.Atom(1).symbol, "Cm");
    EXPECT_EQ(model.Atom(1).mass, 247);
    EXPECT_EQ(model.Atom(1).color, color);
    EXPECT_EQ(ui.color_panel().ListFind(kSymbolList, "Cm"), 0);
  };
  check("made");
  // The second pass saves the model that the first pass reopened, so the short file is written
  // from an atom that has already been through the long format.
  for (bool short_format : {false, true}) {
    const std::string name = short_format ? "curium_short" : "curium";
    SaveAs(name, false, short_format);
    Send(kCmdClear);
    OpenFile(name + ".dat");
    check(name.c_str());
  }
  // Looks into the file itself: the short format has to write the symbol although the atom has no
  // orbital terms to carry it.
  EXPECT_NE(ReadFile(dir / "curium_short.dat").find(" 31 Cm "), std::string::npos);
}

TEST_F(DispatchTest, CrystalCommandRunsTheCrystalDialog) {
  ui.QueueDialog(DialogScript().Press(kCrCancel));
  Send(kCmdCrystal);
  ASSERT_EQ(ui.dialogs.size(), 1u);
  EXPECT_EQ(ui.dialogs[0].template_id, kCrystalTemplate);
}

}  // namespace
}  // namespace wkalv::test
