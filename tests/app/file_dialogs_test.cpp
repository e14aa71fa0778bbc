/*
 * Runs the file dialogs against a temporary folder with a headless user interface and checks what
 * they list, refuse, save and ask. A test queues a script of control actions, and message answers
 * where a question is expected, before it calls the dialog; the dialog then plays them to its end
 * inside that call. The evidence is gathered in four places: controls copied out by Inspect steps,
 * the recorded messages, the document's current file name and modified mark, and the files on
 * disk. Model, work file and document are shared by the dialogs one test runs, so a later dialog
 * starts from what an earlier one left. Two plain table tests cover the name matching and path
 * splitting beneath this.
 */
#include "workbench/file_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "matter/periodic_table_dialog.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "support/test_support.h"
#include "ui/headless_ui.h"
#include "ui/ids.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// These rules differ from a Unix shell's: letter case is ignored, so "*.dat" takes "WATER.DAT",
// and "*.*" takes "README" although it has no dot. A "?" stands for exactly one character, which
// is why "w?ter.*" refuses "wter.dat".
TEST(FileNamePiecesTest, PatternsMatchAsTheOldFileSystemDid) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // A pattern must cover the whole name: "*.dat" fails on "water.dat.bak" because ".bak" is left
  // over. In "a*b*c" against "aXbYbZc" a star has to run across a second "b", and without the
  // closing "c" the same pattern fails.
  const Case cases[] = {
      {"*.dat", "water.dat", true},
      {"*.dat", "WATER.DAT", true},
      {"*.dat", "water.ami", false},
      {"*.dat", "water.dat.bak", false},
      {"*.*", "README", true},
      {"*.*", "a.b.c", true},
      {"w?ter.*", "water.dat", true},
      {"w?ter.*", "wter.dat", false},
      {"*", "anything", true},
      {"gly*.ami", "glycine.ami", true},
      {"gly*.ami", "alanine.ami", false},
      {"water.dat", "water.dat", true},
      {"a*b*c", "aXbYbZc", true},
      {"a*b*c", "aXbYbZ", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MatchesPattern(c.pattern, c.name), c.match) << c.pattern << " " << c.name;
}

// The directory part keeps its slash, so directory and file put together give the name back
// unchanged. A name without a slash has an empty directory, and "/" has an empty file.
TEST(FileNamePiecesTest, SplitPathAtTheLastSlash) {
  struct Case {
    const char* name;
    const char* directory;
    const char* file;
  };
  const Case cases[] = {
      {"*.ami", "", "*.ami"},
      {"sub/*.*", "sub/", "*.*"},
      {"/tmp/a/water.dat", "/tmp/a/", "water.dat"},
      {"/", "/", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    const PathParts p = SplitPath(c.name);
    EXPECT_EQ(p.directory, c.directory) << c.name;
    EXPECT_EQ(p.file, c.file) << c.name;
  }
}

// The folder holds two .dat files, one .ami, one .txt and a subdirectory. The exact listings
// expected below depend on this set, so a file added here that fits a tested filter changes them.
class FileDialogsTest : public ::testing::Test {
 protected:
  FileDialogsTest() {
    // EXPECT rather than ASSERT, because a fatal assertion returns a value from the function,
    // which a constructor may not do.
    EXPECT_TRUE(data.ResetWorkFiles());
    for (const char* name : {"water.dat", "methane.dat", "glycine.ami", "notes.txt"})
      WriteFile(dir / name, "");
    fs::create_directory(dir / "cells");
    WriteFile(dir / "cells" / "nacl.dat", "");
    WriteFile(dir / "cells" / "readme", "");
  }

  // Adds atoms to the work file as the Periodic Table does, and reloads.
  void AddAtoms(const char* list) {
    PeriodicTableDialog table(model, data, ui, document);
    table.WriteAtoms(list);
    model.ClearModel();
    data.LoadWorkFile();
  }

  // Sorting frees the checks from the order in which the list was filled. "[" comes before the
  // lowercase letters, so directories lead the expected lists, with "[..]" ahead of "[cells]".
  // Positions in this copy need not be positions in the control.
  std::vector<std::string> Listing(const HeadlessControls& dlg) {
    std::vector<std::string> items;
    for (int i = 0; i < dlg.ListCount(kFdFileList); ++i)
      items.push_back(dlg.ListText(kFdFileList, i));
    std::sort(items.begin(), items.end());
    return items;
  }

  // Runs File Open with the script; the controls as the dialog ended.
  bool Open(DialogScript script) {
    // The queued script runs before the call returns, so the script's lambdas may capture the
    // test's locals by reference, and those values are ready for the checks that follow.
    ui.QueueDialog(std::move(script));
    return files.RunOpenDialog(Window::kMain);
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> out;
    for (const RecordedMessage& m : ui.messages) out.push_back(m.text);
    return out;
  }

  // Declaration order is construction order: the model needs the ui, the data file needs the
  // folder, the model and the ui, and the dialogs need all but the folder directly. Destruction
  // runs the other way, so the folder object outlives its users.
  TempDir dir;
  HeadlessUi ui;
  DisplayModel model{ui};
  DataFile data{dir.path(), model, ui};
  DocumentState document;
  FileDialogState files{model, data, ui, document};
};

TEST_F(FileDialogsTest, OpenListsDataFilesDirectoriesAndTypes) {
  std::vector<std::string> listed, types;
  std::string edit, shown_dir;
  Open(DialogScript().Inspect([&](HeadlessControls& dlg) {
    listed = Listing(dlg);
    edit = dlg.GetText(kFdNameEdit);
    shown_dir = dlg.GetText(kFdDirText);
    for (int i = 0; i < dlg.ListCount(kFdTypeCombo); ++i)
      types.push_back(dlg.ListText(kFdTypeCombo, i));
  }));
  // Directories are listed whatever the filter says: "[cells]" does not fit "*.dat" but appears,
  // while glycine.ami and notes.txt are left out.
  EXPECT_EQ(listed, std::vector<std::string>({"[..]", "[cells]", "methane.dat", "water.dat"}));
  EXPECT_EQ(edit, "*.dat");
  EXPECT_EQ(shown_dir, dir.path().string());
  EXPECT_EQ(types, std::vector<std::string>(
                       {"all_files   *.*", "data_files  *.dat", "Amino_Acids   *.ami"}));
  EXPECT_EQ(ui.dialogs.back().caption, "FileOpen");
}

// The first OK on a wildcard only relists and leaves the dialog open; the second OK ends it. The
// typed "*.ami" also becomes the extension for bare names, so "glycine" opens glycine.ami.
TEST_F(FileDialogsTest, TypedPatternListsAndBecomesTheDefaultExtension) {
  std::vector<std::string> listed;
  EXPECT_TRUE(Open(DialogScript()
                       .SetText(kFdNameEdit, "*.ami")
                       .Press(kFdOk)
                       .Inspect([&](HeadlessControls& dlg) { listed = Listing(dlg); })
                       .SetText(kFdNameEdit, "glycine")
                       .Press(kFdOk)));
  EXPECT_EQ(listed, std::vector<std::string>({"[..]", "[cells]", "glycine.ami"}));
  EXPECT_EQ(files.default_extension(), ".ami");
  EXPECT_EQ(files.CurrentFileName(), (dir / "glycine.ami").string());
}

TEST_F(FileDialogsTest, TypedDirectoryAndPatternListsThereAndKeepsTheExtension) {
  std::vector<std::string> listed;
  std::string shown_dir;
  EXPECT_TRUE(Open(DialogScript()
                       .SetText(kFdNameEdit, (dir / "cells").string() + "/*.*")
                       .Press(kFdOk)
                       .Inspect([&](HeadlessControls& dlg) {
                         listed = Listing(dlg);
                         shown_dir = dlg.GetText(kFdDirText);
                       })
                       .SetText(kFdNameEdit, "nacl")
                       .Press(kFdOk)));
  EXPECT_EQ(listed, std::vector<std::string>({"[..]", "nacl.dat", "readme"}));
  EXPECT_EQ(shown_dir, (dir / "cells").string());
  // "*.*" offers no usable extension, so the earlier ".dat" stays, and that is what turns "nacl"
  // into nacl.dat below.
  EXPECT_EQ(files.default_extension(), ".dat");
  EXPECT_EQ(files.CurrentFileName(), (dir / "cells" / "nacl.dat").string());
}

// Unlike typing the same pattern, picking a type changes the edit field and the list but leaves
// the default extension at ".dat".
TEST_F(FileDialogsTest, FileTypeListSetsTheFilterOnly) {
  std::vector<std::string> listed;
  std::string edit;
  Open(DialogScript()
           .SelectText(kFdTypeCombo, "Amino_Acids   *.ami")
           .Inspect([&](HeadlessControls& dlg) {
             listed = Listing(dlg);
             edit = dlg.GetText(kFdNameEdit);
           }));
  EXPECT_EQ(edit, "*.ami");
  EXPECT_EQ(listed, std::vector<std::string>({"[..]", "[cells]", "glycine.ami"}));
  EXPECT_EQ(files.default_extension(), ".dat");
}

// Selecting a directory enters it at once: the next step already finds nacl.dat in the new list,
// with no OK between them.
TEST_F(FileDialogsTest, BrowsingIntoADirectoryAndPickingAFile) {
  std::string edit;
  EXPECT_TRUE(Open(DialogScript()
                       .SelectText(kFdFileList, "[cells]")
                       .SelectText(kFdFileList, "nacl.dat")
                       .Inspect([&](HeadlessControls& dlg) { edit = dlg.GetText(kFdNameEdit); })
                       .Press(kFdOk)));
  EXPECT_EQ(edit, "nacl.dat");
  EXPECT_EQ(files.CurrentFileName(), (dir / "cells" / "nacl.dat").string());

  // The directory stays for the next Open, where a double click opens at once.
  document.current_file_name.clear();
  EXPECT_TRUE(Open(DialogScript().DoubleClick(kFdFileList, 1)));  // "[..]" sorts first
  EXPECT_EQ(files.CurrentFileName(), (dir / "cells" / "nacl.dat").string());

  // The dialog starts in cells, where the last Open ended, so "[..]" leads back to the folder that
  // holds water.dat.
  bool water_listed = false;
  EXPECT_FALSE(Open(DialogScript()
                        .SelectText(kFdFileList, "[..]")
                        .Inspect([&](HeadlessControls& dlg) {
                          water_listed = dlg.ListFind(kFdFileList, "water.dat") >= 0;
                        })
                        .Press(kFdCancel)));
  EXPECT_TRUE(water_listed);
}

TEST_F(FileDialogsTest, RefusalsKeepTheDialogOpen) {
  files.ClearFileName();
  // Both flags start false, so a script that stopped before its Inspect steps would fail the test
  // instead of passing unseen.
  bool open_after_empty = false, open_after_missing = false;
  EXPECT_FALSE(Open(DialogScript()
                        .SetText(kFdNameEdit, "")
                        .Press(kFdOk)
                        .Inspect([&](HeadlessControls& dlg) { open_after_empty = !dlg.ended(); })
                        .SetText(kFdNameEdit, "nosuchfile")
                        .Press(kFdOk)
                        .Inspect([&](HeadlessControls& dlg) { open_after_missing = !dlg.ended(); })
                        .Press(kFdCancel)));
  EXPECT_TRUE(open_after_empty);
  EXPECT_TRUE(open_after_missing);
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "No filename specified,");
  EXPECT_EQ(ui.messages[0].caption, "");
  EXPECT_EQ(ui.messages[0].style, kMbIconQuestion);
  // The message gives the full path that was tried: the shown directory, the typed name and the
  // default extension.
  EXPECT_EQ(ui.messages[1].text, "Cannot open " + (dir / "nosuchfile.dat").string());
  EXPECT_TRUE(files.CurrentFileName().empty());
}

// Cancel and closing the window are equal here: both return false and drop what was typed. The
// kept name is never opened, so it need not exist.
TEST_F(FileDialogsTest, CancelKeepsTheCurrentName) {
  document.current_file_name = "/somewhere/kept.dat";
  EXPECT_FALSE(Open(DialogScript().SetText(kFdNameEdit, "water").Press(kFdCancel)));
  EXPECT_EQ(files.CurrentFileName(), "/somewhere/kept.dat");
  EXPECT_FALSE(Open(DialogScript().Close()));
  EXPECT_EQ(files.CurrentFileName(), "/somewhere/kept.dat");
}

TEST_F(FileDialogsTest, HiddenFilesAreNotListed) {
  // Names the filter would list but for their leading dot, beside one it lists.
  WriteFile(dir / ".hidden.dat", "");
  WriteFile(dir / "shown.dat", "");
  fs::create_directory(dir / ".cache");
  std::vector<std::string> listed;
  Open(DialogScript().Inspect([&](HeadlessControls& dlg) { listed = Listing(dlg); }));
  // Finding the visible file proves the list was filled; on an empty list the two zero counts
  // below would hold for nothing.
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "shown.dat"), 1);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), ".hidden.dat"), 0);
  EXPECT_EQ(std::count(listed.begin(), listed.end(), "[.cache]"), 0);
}

// ---------------------------------------------------------------- Save As --

class SaveAsTest : public FileDialogsTest {
 protected:
  // Returns kFdOk once the file is saved and 0 when the dialog ends without saving.
  int SaveAs(DialogScript script) {
    ui.QueueDialog(std::move(script));
    return files.RunSaveAsDialog(Window::kMain);
  }
};

TEST_F(SaveAsTest, SaveButtonWaitsForANameWhenThereIsNone) {
  // Each flag starts at the opposite of the value expected, so an Inspect step that did not run
  // shows up as a failure.
  bool enabled_at_start = true, enabled_after_typing = false;
  EXPECT_EQ(
      SaveAs(DialogScript()
                 .Inspect([&](HeadlessControls& d) { enabled_at_start = d.IsEnabled(kFdOk); })
                 .SetText(kFdNameEdit, "pair")
                 .Inspect([&](HeadlessControls& d) { enabled_after_typing = d.IsEnabled(kFdOk); })
                 .Press(kFdCancel)),
      0);
  EXPECT_FALSE(enabled_at_start);
  EXPECT_TRUE(enabled_after_typing);
  EXPECT_FALSE(fs::exists(dir / "pair.dat"));
}

TEST_F(SaveAsTest, SavesTheModelUnderTheTypedNameWithTheDefaultExtension) {
  AddAtoms("H,H");
  EXPECT_EQ(SaveAs(DialogScript().SetText(kFdNameEdit, "pair").Press(kFdOk)), kFdOk);
  EXPECT_EQ(files.CurrentFileName(), (dir / "pair.dat").string());
  EXPECT_EQ(ReadFile(dir / "pair.dat"), ReadFile(data.CurrentWorkPath()));
  // Equal contents would also hold for two empty texts; this shows that an atom was really
  // written.
  EXPECT_NE(ReadFile(dir / "pair.dat").find("atomlocation"), std::string::npos);
  // The next Open lists the saved file's directory with its name.
  EXPECT_EQ(files.filter(), "pair.dat");
  EXPECT_TRUE(ui.messages.empty());
}

// A relative name may hold a directory: "cells/one" is saved as cells/one.dat, and cells becomes
// the current directory. The next dialog therefore starts with the full path filled in and its OK
// button enabled.
TEST_F(SaveAsTest, StartsFromTheCurrentFile) {
  AddAtoms("H");
  ASSERT_EQ(SaveAs(DialogScript().SetText(kFdNameEdit, "cells/one").Press(kFdOk)), kFdOk);
  std::string edit, shown_dir;
  bool enabled = false;
  SaveAs(DialogScript()
             .Inspect([&](HeadlessControls& d) {
               edit = d.GetText(kFdNameEdit);
               shown_dir = d.GetText(kFdDirText);
               enabled = d.IsEnabled(kFdOk);
             })
             .Press(kFdCancel));
  EXPECT_EQ(edit, (dir / "cells" / "one.dat").string());
  EXPECT_EQ(shown_dir, (dir / "cells").string());
  EXPECT_TRUE(enabled);
  // A bare name now goes beside the current file.
  ASSERT_EQ(SaveAs(DialogScript().SetText(kFdNameEdit, "two").Press(kFdOk)), kFdOk);
  EXPECT_TRUE(fs::is_regular_file(dir / "cells" / "two.dat"));
}

TEST_F(SaveAsTest, ExistingFileAnsweredCancelWritesNothingAndStaysOpen) {
  AddAtoms("H");
  WriteFile(dir / "water.dat", "keep me\r\n");
  // The question comes up inside RunSaveAsDialog, so its answer has to be waiting before the call.
  ui.QueueAnswer(kIdCancel);
  bool still_open = false;
  EXPECT_EQ(SaveAs(DialogScript()
                       .SetText(kFdNameEdit, "water")
                       .Press(kFdOk)
                       .Inspect([&](HeadlessControls& d) {
                         still_open = !d.ended();
                         EXPECT_EQ(d.GetText(kFdNameEdit), "water");
                       })
                       .Press(kFdCancel)),
            0);
  EXPECT_TRUE(still_open);
  EXPECT_EQ(ReadFile(dir / "water.dat"), "keep me\r\n");
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Replace existing file?");
  EXPECT_EQ(ui.messages[0].caption, "EditFile");
  EXPECT_EQ(ui.messages[0].style, kMbOkCancel | kMbIconHand);
  // The refused name does not become the current one; only a completed save does that.
  EXPECT_TRUE(files.CurrentFileName().empty());

  // Answered OK it is replaced.
  EXPECT_EQ(SaveAs(DialogScript().SetText(kFdNameEdit, "water").Press(kFdOk)), kFdOk);
  // No answer is queued for this second run, so it counts on the reply HeadlessUi gives by itself
  // when its queue is empty.
  EXPECT_EQ(ReadFile(dir / "water.dat"), ReadFile(data.CurrentWorkPath()));
}

TEST_F(SaveAsTest, RefusedNamesWriteNothingAndKeepTheDialogOpen) {
  AddAtoms("H");
  fs::create_directory(dir / "box.dat");
  bool still_open = false;
  EXPECT_EQ(SaveAs(DialogScript()
                       .SetText(kFdNameEdit, "*.dat")
                       .Press(kFdOk)
                       .SetText(kFdNameEdit, "box")  // a directory once the extension is on
                       .Press(kFdOk)
                       .SetText(kFdNameEdit, "")
                       .Press(kFdOk)
                       .Inspect([&](HeadlessControls& d) { still_open = !d.ended(); })),
            0);
  EXPECT_TRUE(still_open);
  // Three presses are refused but only two leave a message: an empty name is turned down silently
  // here, whereas Open reports it.
  ASSERT_EQ(ui.messages.size(), 2u);
  EXPECT_EQ(ui.messages[0].text, "Wildcards not allowed.");
  EXPECT_EQ(ui.messages[0].caption, "");
  EXPECT_EQ(ui.messages[0].style, kMbIconExclamation);
  EXPECT_EQ(ui.messages[1].text, (dir / "box.dat").string() + " is not a regular file.");
  EXPECT_TRUE(fs::is_directory(dir / "box.dat"));
  EXPECT_TRUE(files.CurrentFileName().empty());
}

TEST_F(SaveAsTest, ShortFormatLeavesOneLinePerAtomNumber) {
  AddAtoms("O,H,H");
  ASSERT_EQ(SaveAs(DialogScript().SetText(kFdNameEdit, "short").Press(kFdShortFormat).Press(kFdOk)),
            kFdOk);
  const std::string text = ReadFile(dir / "short.dat");
  std::vector<std::string> lines;
  // Adding 2 steps over the "\r\n": for "ab\r\ncd\r\n" start goes 0, 4, 8 and stops at the size.
  for (size_t start = 0, end; start < text.size(); start = end + 2) {
    end = text.find("\r\n", start);
    // This must be fatal. With end at npos, end + 2 would wrap round to 1 and the loop would start
    // over near the beginning of the text.
    ASSERT_NE(end, std::string::npos);
    lines.push_back(text.substr(start, end - start));
  }
  ASSERT_EQ(lines.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // Lines count from 0 and atoms from 1, hence the i + 1.
    EXPECT_EQ(lines[i], data.FormatLocation(i + 1, LocationKind::kShort));
    EXPECT_EQ(data.ParseLocation(lines[i]), LocationKind::kShort);
  }
}

TEST_F(SaveAsTest, ExcludingEmptyOrbitalsDropsThemFromFileAndModel) {
  AddAtoms("C");  // carbon has empty 3d orbitals
  auto empty_orbitals = [&](const std::string& text) {
    int n = 0;
    for (size_t start = 0, end; start < text.size(); start = end + 2) {
      end = text.find("\r\n", start);
      if (end == std::string::npos) end = text.size();
      // The order matters: electrons() gives the count from the term just parsed, so it may be
      // read only after the parse succeeds. Otherwise a location line could be counted with the
      // value of an earlier orbital.
      if (data.ParseOrbitalTerm(text.substr(start, end - start), false) && data.electrons() <= 0)
        ++n;
    }
    return n;
  };
  // Without empty orbitals to begin with, the zero counts after the save would prove nothing.
  ASSERT_GT(empty_orbitals(ReadFile(data.CurrentWorkPath())), 0);
  ASSERT_EQ(SaveAs(DialogScript().SetText(kFdNameEdit, "full").Press(kFdExcludeEmpty).Press(kFdOk)),
            kFdOk);
  EXPECT_EQ(empty_orbitals(ReadFile(dir / "full.dat")), 0);
  // The option rewrites the work file too, not just the saved copy, and the atom itself must
  // survive that.
  EXPECT_EQ(empty_orbitals(ReadFile(data.CurrentWorkPath())), 0);
  EXPECT_TRUE(model.InUse(1));
}

TEST_F(SaveAsTest, AFailedCopySaysSoAndStaysOpen) {
  AddAtoms("H");
  // A name inside a directory that does not exist cannot be written.
  bool still_open = false;
  EXPECT_EQ(SaveAs(DialogScript()
                       .SetText(kFdNameEdit, "gone/pair")
                       .Press(kFdOk)
                       .Inspect([&](HeadlessControls& d) { still_open = !d.ended(); })
                       .Press(kFdCancel)),
            0);
  EXPECT_TRUE(still_open);
  ASSERT_EQ(ui.messages.size(), 1u);
  // The text joins the dialog's own sentence to the data file's account of the failure, which
  // includes the system's wording for a missing path.
  EXPECT_EQ(ui.messages[0].text, "Could not save " + (dir / "gone" / "pair.dat").string() +
                                     ". The changes are not saved.\nCould not write pair.dat in "
                                     "the folder " +
                                     (dir / "gone").string() +
                                     ": No such file or directory. Nothing was written.");
  EXPECT_EQ(ui.messages[0].caption, "EditFile");
  EXPECT_TRUE(files.CurrentFileName().empty());
  EXPECT_TRUE(model.InUse(1));
}

// ------------------------------------------------------- save-changes question --

TEST_F(FileDialogsTest, AskSaveChangesAnswers) {
  AddAtoms("H");
  files.SetModified(false);
  // A result of 1 lets the caller go on and 0 tells it to stop.
  EXPECT_EQ(files.AskSaveChanges(Window::kMain), 1);  // nothing unsaved, nothing asked
  EXPECT_TRUE(ui.messages.empty());

  files.SetModified(true);
  document.current_file_name = (dir / "mine.dat").string();
  ui.QueueAnswer(kIdNo);
  // No also returns 1, yet it writes nothing and leaves the modified mark set; only a save clears
  // it.
  EXPECT_EQ(files.AskSaveChanges(Window::kMain), 1);
  EXPECT_FALSE(fs::exists(dir / "mine.dat"));
  EXPECT_TRUE(files.IsModified());

  ui.QueueAnswer(kIdCancel);
  EXPECT_EQ(files.AskSaveChanges(Window::kMain), 0);

  ui.QueueAnswer(kIdYes);
  // With a current name the save goes straight to that file, so no dialog script is queued.
  EXPECT_EQ(files.AskSaveChanges(Window::kMain), 1);
  EXPECT_EQ(ReadFile(dir / "mine.dat"), ReadFile(data.CurrentWorkPath()));
  EXPECT_FALSE(files.IsModified());

  EXPECT_EQ(ui.messages.back().text, "Save current changes: " + (dir / "mine.dat").string());
  EXPECT_EQ(ui.messages.back().caption, "EditFile");
  EXPECT_EQ(ui.messages.back().style, kMbYesNoCancel | kMbIconExclamation);
}

TEST_F(FileDialogsTest, AskSaveChangesWithoutANameGoesThroughSaveAs) {
  AddAtoms("H");
  files.SetModified(true);
  ui.QueueAnswer(kIdYes);
  ui.QueueDialog(DialogScript().Press(kFdCancel));
  // Cancelling Save As counts as cancelling the question, so the unsaved changes stay marked and
  // the caller stops.
  EXPECT_EQ(files.AskSaveChanges(Window::kMain), 0);
  EXPECT_TRUE(files.IsModified());

  // A Short Format chosen there is what stays in the file.
  ui.QueueAnswer(kIdYes);
  ui.QueueDialog(DialogScript().SetText(kFdNameEdit, "brief").Press(kFdShortFormat).Press(kFdOk));
  EXPECT_EQ(files.AskSaveChanges(Window::kMain), 1);
  EXPECT_FALSE(files.IsModified());
  // One hydrogen gives exactly one short line. If the full work file were copied to the name again
  // after the dialog, its orbital lines would show up here.
  EXPECT_EQ(ReadFile(dir / "brief.dat"), data.FormatLocation(1, LocationKind::kShort) + "\r\n");
}

}  // namespace
}  // namespace wkalv::test
