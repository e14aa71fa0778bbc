// The commands when the work folder refuses a write: the user's files, the
// work files and the model on screen stay as they were, the title, the file
// name and the unsaved flag too, and one message says what failed.
#include <chrono>
#include <filesystem>
#include <map>
#include <string>

#include "dispatch_fixture.h"
#include "persistence/data_file.h"
#include "support/disk_faults.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

// `n` hydrogen atoms in the short form, numbered from 1.
std::string ShortHydrogens(int n) {
  std::string s;
  for (int i = 1; i <= n; ++i)
    s += std::to_string(i) + " " + std::to_string(i % 97) + ".000e-10 " + std::to_string(i / 97) +
         ".000e-10 0.000e+00 3.700e-11 5 H 0\r\n";
  return s;
}

std::map<std::string, std::string> Folder(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name != "filler" && name != "WKALV.LCK") files[name] = ReadFile(e.path());
  }
  return files;
}

class WorkFolderFailureTest : public DispatchTest {
 protected:
  // Three atoms, saved in the user's own folder and then changed again.
  void MakeModel() {
    AddAtoms({8, 1, 1});
    SaveAs((user / "water").string());
    ASSERT_EQ(commands.files().CurrentFileName(), (user / "water.dat").string());
    Send(kCmdBackup);
    AddAtoms({6});
    WriteFile(user / "big.dat", ShortHydrogens(500));
    ui.messages.clear();
  }

  // All that must not change, taken before a refused command.
  struct Seen {
    std::map<std::string, std::string> work, users;
    int atoms;
    int16_t x1;
    std::string title, name;
    bool modified;
    int undo_steps, redo_steps;
    double view_size;
    int16_t x2;
    bool operator==(const Seen&) const = default;
  };
  Seen Look() {
    return {Folder(dir.path()),
            Folder(user.path()),
            model.AtomCount(),
            model.Atom(1).pos_x,
            ui.titles[Window::kMain],
            commands.files().CurrentFileName(),
            commands.files().IsModified(),
            wb.data_file().history().undo_count(),
            wb.data_file().history().redo_count(),
            model.view_size(),
            model.Atom(2).pos_x};
  }

  void ExpectOneFailureMessage() {
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{wb.data_file().WriteFailedMessage()});
    ui.messages.clear();
  }

  TempDir user;
};

TEST_F(WorkFolderFailureTest, EveryCommandOnAReadOnlyFolderChangesNothingAndSaysSoOnce) {
  MakeModel();
  ASSERT_TRUE(commands.files().IsModified());
  ReadOnlyFolder read_only(dir.path());
  WKALV_SKIP_UNLESS_READY(read_only);

  struct Case {
    const char* name;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"open",
       [&] {
         // Not saved first: the question is answered No.
         ui.QueueAnswer(kIdNo);
         OpenFile((user / "big.dat").string());
         ASSERT_FALSE(ui.messages.empty());
         ui.messages.erase(ui.messages.begin());
       }},
      {"append", [&] { OpenFile((user / "big.dat").string(), kCmdOpenAppend); }},
      {"save as", [&] { SaveAs((user / "copy").string()); }},
      {"backup", [&] { Send(kCmdBackup); }},
      {"restore", [&] { Send(kCmdRestore); }},
      {"undo", [&] { Send(kCmdUndo); }},
      {"clear", [&] { Send(kCmdClear); }},
      {"atom",
       [&] {
         // Stopped before its dialog: nothing can be added.
         const size_t dialogs = ui.dialogs.size();
         Send(kCmdAtom);
         EXPECT_EQ(ui.dialogs.size(), dialogs);
       }},
      {"bond",
       [&] {
         ui.QueueDialog(DialogScript().Select(kBsList, 0).Press(kBsOk));
         wb.bond_builder().FormBond(2, 1, 0, 0);
       }},
      {"break", [&] { wb.bond_builder().BreakBond(3, 500, 500); }},
      // The moved atom cannot be kept for the reload: the size stays.
      {"view size", [&] { Send(kCmdEnlargeView); }},
  };
  // A bond to break, formed while the folder could still be written.
  read_only.Lift();
  ui.QueueDialog(DialogScript().Select(kBsList, 0).Press(kBsOk));
  ASSERT_EQ(wb.bond_builder().FormBond(3, 1, 0, 0), 1);
  ReadOnlyFolder again(dir.path());
  WKALV_SKIP_UNLESS_READY(again);
  // Moved on screen since the work file was written.
  model.Atom(2).pos_x += 700;
  ui.messages.clear();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Seen before = Look();
    c.run();
    EXPECT_TRUE(Look() == before);
    ExpectOneFailureMessage();
  }

  // Save still writes the user's file: the way out of a folder that refuses.
  Send(kCmdSave);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadFile(user / "water.dat"), WorkFile());
  EXPECT_FALSE(commands.files().IsModified());

  // Once the folder takes writes again, the same commands work.
  again.Lift();
  OpenFile((user / "big.dat").string());
  EXPECT_EQ(model.AtomCount(), 500);
  EXPECT_EQ(ui.titles[Window::kMain], (user / "big.dat").string());
  EXPECT_FALSE(commands.files().IsModified());
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(WorkFolderFailureTest, OpenOnANearlyFullDiskLoadsNothingAndSaveKeepsTheBigFile) {
  TinyDisk disk(dir.path(), 256);
  WKALV_SKIP_UNLESS_READY(disk);
  wb.ResetWorkFiles();
  MakeModel();
  disk.Fill(16 * 1024);  // less than the 500-atom file needs
  const Seen before = Look();
  ui.QueueAnswer(kIdNo);
  OpenFile((user / "big.dat").string());
  EXPECT_TRUE(Look() == before);
  ASSERT_FALSE(ui.messages.empty());
  ui.messages.erase(ui.messages.begin());
  ExpectOneFailureMessage();

  // The model on screen is still the user's water with its carbon: Save
  // writes it to its own file, and the big file is as it was.
  const std::string big = ReadFile(user / "big.dat");
  Send(kCmdSave);
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(ReadFile(user / "big.dat"), big);
  EXPECT_EQ(ReadFile(user / "water.dat"), WorkFile());
  EXPECT_FALSE(commands.files().IsModified());
}

TEST_F(WorkFolderFailureTest, AFileSizeLimitBelowTheModelIsAFailureNotTheEnd) {
  MakeModel();
  OpenFile((user / "big.dat").string());
  ASSERT_EQ(model.AtomCount(), 500);
  AddAtoms({1});
  ui.messages.clear();
  const Seen before = Look();
  FileSizeLimit limit(4096);
  WKALV_SKIP_UNLESS_READY(limit);
  SaveAs((user / "copy").string());
  EXPECT_TRUE(Look() == before);
  EXPECT_FALSE(fs::exists(user / "copy.dat"));
  ExpectOneFailureMessage();
}

TEST_F(WorkFolderFailureTest, OneMessageSaysHowManyAtomsWereLeftOut) {
  // The most hydrogens that still pass the size gate.
  WriteFile(user / "huge.dat", ShortHydrogens(70000));
  ASSERT_LE(std::filesystem::file_size(user / "huge.dat"), kMaxModelFileBytes);
  const auto start = std::chrono::steady_clock::now();
  OpenFile((user / "huge.dat").string());
  const auto seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_EQ(model.AtomCount(), 511);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Maximum Number of Atoms exceeded: 69489 "
                                                     "atoms were left out."});
  RecordProperty("open_seconds", std::to_string(seconds));

  ui.messages.clear();
  Send(kCmdClear);
  WriteFile(user / "half.dat", ShortHydrogens(500));
  OpenFile((user / "half.dat").string());
  OpenFile((user / "half.dat").string(), kCmdOpenAppend);
  EXPECT_EQ(model.AtomCount(), 511);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Maximum Number of Atoms exceeded: 489 "
                                                     "atoms were left out."});
}

}  // namespace
}  // namespace wkalv::test
