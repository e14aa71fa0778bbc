// Save As onto names that would lose the model: the program's own work
// files, and a read-only file that the folder would let be replaced.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "dispatch_fixture.h"
#include "ui/format.h"
#include "workbench/file_dialogs.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

TEST_F(DispatchTest, SaveAsRefusesTheWorkFilesNames) {
  AddAtoms({1, 1});
  for (const char* name : {"WKALV1.TMP", "wkalv3.tmp", "KALV.COM", "WKALVU07.TMP", "WKALV.LCK"}) {
    SCOPED_TRACE(name);
    const std::string before = ReadFile(dir / name);
    ui.messages.clear();
    // Refused, the dialog stays open for another name: Cancel ends it.
    ui.QueueDialog(DialogScript().SetText(kFdNameEdit, name).Press(kFdOk).Press(kFdCancel));
    Send(kCmdSaveAs);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, Format(kWorkFileNameFormat, (dir / name).c_str()));
    EXPECT_EQ(ReadFile(dir / name), before);
    EXPECT_TRUE(commands.files().CurrentFileName().empty());
  }
  // The same names elsewhere are a user's own.
  fs::create_directory(dir / "mine");
  SaveAs("mine/WKALV1.TMP");
  EXPECT_EQ(commands.files().CurrentFileName(), (dir / "mine" / "WKALV1.TMP").string());
}

TEST_F(DispatchTest, ReplacingAReadOnlyFileSaysSoInTheQuestion) {
  AddAtoms({1});
  const fs::path file = dir / "kept.dat";
  WriteFile(file, "the user's\r\n");
  chmod(file.c_str(), 0444);

  ui.QueueAnswer(kIdCancel);
  ui.QueueDialog(DialogScript().SetText(kFdNameEdit, "kept").Press(kFdOk).Press(kFdCancel));
  Send(kCmdSaveAs);
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, file.string() + " is read-only. Replace it anyway?");
  EXPECT_EQ(ui.messages[0].caption, "EditFile");
  EXPECT_EQ(ReadFile(file), "the user's\r\n");

  // Answered OK, the file is replaced and stays read-only.
  ui.messages.clear();
  ui.QueueAnswer(kIdOk);
  SaveAs("kept");
  EXPECT_EQ(ReadFile(file), WorkFile());
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
}

TEST_F(DispatchTest, ASaveClearsTheTemporaryFilesKilledSavesLeftInItsFolder) {
  AddAtoms({1});
  fs::create_directory(dir / "docs");
  const fs::path left = dir / "docs" / ".wkalv-Q1w2E3";
  WriteFile(left, "half a model");
  fs::last_write_time(left, fs::file_time_type::clock::now() - std::chrono::hours(2));
  SaveAs("docs/model");
  EXPECT_TRUE(fs::exists(dir / "docs" / "model.dat"));
  EXPECT_FALSE(fs::exists(left));
}

}  // namespace
}  // namespace wkalv::test
