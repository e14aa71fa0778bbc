// The desktop's file dialogs: where each kind of file starts, the types in
// the desktop's form, bare picture names kept out of the work folder, and
// the Options choice that hands the model's own files to them too.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <QDir>
#include <QGuiApplication>
#include <QSettings>
#include <filesystem>
#include <string>

#include "dispatch_fixture.h"
#include "workbench/desktop_files.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

class DesktopDialogsTest : public DispatchTest {
 protected:
  void SetUp() override {
    // Pictures are drawn with fonts, which need the application object.
    if (!QCoreApplication::instance()) app_ = std::make_unique<QGuiApplication>(argc_, argv_);
    // The user's folders as the desktop names them, in a home of the test's own.
    fs::create_directories(home.path() / "Docs");
    fs::create_directories(home.path() / "Pics");
    fs::create_directories(home.path() / ".config");
    WriteFile(home / ".config/user-dirs.dirs",
              "XDG_DOCUMENTS_DIR=\"$HOME/Docs\"\n"
              "XDG_PICTURES_DIR=\"$HOME/Pics\"\n");
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / ".config").c_str(), 1);
    settings = std::make_unique<QSettings>(QString::fromStdString((home / "wkalv.ini").string()),
                                           QSettings::IniFormat);
    commands.dispatcher().UseRecentSettings(settings.get());
  }
  void TearDown() override { commands.dispatcher().UseRecentSettings(nullptr); }
  const DesktopFileQuestion& LastQuestion() {
    EXPECT_FALSE(ui.desktop_questions.empty());
    return ui.desktop_questions.back();
  }

  int argc_ = 1;
  char name_[10] = "app_tests";
  char* argv_[2] = {name_, nullptr};
  std::unique_ptr<QGuiApplication> app_;
  TempDir home, elsewhere;
  std::unique_ptr<QSettings> settings;
};

TEST_F(DesktopDialogsTest, EachKindStartsInItsLastFolderElseDocumentsOrPictures) {
  Send(kCmdImport);  // cancelled: nothing queued
  EXPECT_EQ(LastQuestion().folder, (home / "Docs").string());
  EXPECT_EQ(LastQuestion().caption, "Import");
  EXPECT_FALSE(LastQuestion().for_saving);
  EXPECT_EQ(LastQuestion().types.front(), "MOL files (*.mol)");
  EXPECT_EQ(LastQuestion().types.back(), "all files (*.*)");

  WriteFile(elsewhere / "ethene.smi", "C=C\n");
  ui.QueueDesktopFile((elsewhere / "ethene.smi").string());
  Send(kCmdImport);
  ASSERT_EQ(model.AtomCount(), 6);
  // Export is a molecule too: it starts where Import took one, and names the
  // whole path when done.
  ui.QueueDesktopFile((elsewhere / "ethene").string(), 2);
  Send(kCmdExport);
  EXPECT_EQ(LastQuestion().folder, elsewhere.path().string());
  EXPECT_TRUE(LastQuestion().for_saving);
  EXPECT_TRUE(fs::exists(elsewhere / "ethene.xyz"));
  EXPECT_EQ(ui.status_text, "Exported " + (elsewhere / "ethene.xyz").string());
  // Pictures keep their own folder; the Browse button asks for it.
  ui.QueueDialog(DialogScript().Press(kEpBrowse).Press(kDlgCancel));
  Send(kCmdExportPicture);
  EXPECT_EQ(LastQuestion().folder, (home / "Pics").string());
  EXPECT_EQ(LastQuestion().caption, "Export Picture");

  // The next run remembers; a folder that has gone falls back.
  DesktopFiles again(ui);
  again.UseSettings(settings.get());
  EXPECT_EQ(again.StartFolder(FileKind::kMolecule), elsewhere.path());
  fs::remove_all(elsewhere.path());
  EXPECT_EQ(again.StartFolder(FileKind::kMolecule), home.path() / "Docs");
  fs::remove_all(home.path() / "Docs");
  EXPECT_EQ(again.StartFolder(FileKind::kMolecule), home.path());
}

TEST_F(DesktopDialogsTest, APictureNamedWithoutAFolderGoesToPicturesNotTheWorkFolder) {
  AddAtoms({8});
  ui.QueueDialog(DialogScript().SetText(kEpName, "lesson1").Press(kDlgOk));
  Send(kCmdExportPicture);
  EXPECT_TRUE(fs::exists(home / "Pics/lesson1.png"));
  EXPECT_FALSE(fs::exists(dir / "lesson1.png"));
  EXPECT_EQ(ui.status_text, "Picture saved as " + (home / "Pics/lesson1.png").string());
  // Browse puts the desktop's choice into the name.
  ui.QueueDesktopFile((elsewhere / "lesson2.svg").string(), 1);
  ui.QueueDialog(DialogScript().Press(kEpBrowse).Press(kDlgOk));
  Send(kCmdExportPicture);
  EXPECT_TRUE(fs::exists(elsewhere / "lesson2.svg"));
  EXPECT_EQ(ui.last_dialog->GetText(kEpName), (elsewhere / "lesson2.svg").string());
}

TEST_F(DesktopDialogsTest, OptionsHandTheModelsOwnFilesToTheDesktopsDialogs) {
  const size_t asked = ui.desktop_questions.size();
  // By default Open is the program's own dialog.
  Send(kCmdOpen);
  EXPECT_EQ(ui.desktop_questions.size(), asked);
  EXPECT_EQ(ui.dialogs.back().template_id, OpenDialogTemplate().id);

  ui.QueueDialog(DialogScript().Press(kOptDesktopDialogs).Press(kDlgOk));
  Send(kCmdOptions);
  EXPECT_TRUE(commands.dispatcher().desktop_files().for_models());
  EXPECT_TRUE(settings->value("files/desktop_dialogs").toBool());
  // Cancel leaves the choice as it is.
  ui.QueueDialog(DialogScript().Press(kOptDesktopDialogs).Press(kDlgCancel));
  Send(kCmdOptions);
  EXPECT_TRUE(commands.dispatcher().desktop_files().for_models());

  const fs::path water = fs::path(WKALV_EXAMPLES_DIR) / "water.dat";
  ui.QueueDesktopFile(water.string());
  Send(kCmdOpen);
  EXPECT_EQ(LastQuestion().caption, "Open");
  EXPECT_EQ(LastQuestion().folder, (home / "Docs").string());
  ASSERT_EQ(model.AtomCount(), 3);
  EXPECT_EQ(commands.files().CurrentFileName(), water.string());
  ui.QueueDesktopFile((fs::path(WKALV_EXAMPLES_DIR) / "ammonia.dat").string());
  Send(kCmdOpenAppend);
  EXPECT_EQ(model.AtomCount(), 7);
  EXPECT_EQ(commands.files().CurrentFileName(), water.string());
  // Save As's type is the Short Format's choice.
  ui.QueueDesktopFile((elsewhere / "both").string(), 1);
  Send(kCmdSaveAs);
  const std::string saved = ReadFile(elsewhere / "both.dat");
  ASSERT_FALSE(saved.empty());
  EXPECT_TRUE(saved[0] >= '1' && saved[0] <= '9') << saved.substr(0, 40);
  EXPECT_EQ(commands.files().CurrentFileName(), (elsewhere / "both.dat").string());
  EXPECT_FALSE(commands.files().IsModified());
  // A work file is never the name, whichever dialog chose it.
  ui.QueueDesktopFile(wb.data_file().CurrentWorkPath().string());
  Send(kCmdSaveAs);
  EXPECT_NE(ui.messages.back().text.find("work files"), std::string::npos);
}

}  // namespace
}  // namespace wkalv::test
