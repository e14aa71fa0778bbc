// Saving, clearing and opening again through the real dialogs, and leaving
// the program with unsaved changes.
#include <QLabel>
#include <QListWidget>
#include <QScrollBar>
#include <filesystem>
#include <string>

#include "e2e_fixture.h"
#include "workbench/version.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

TEST_F(EndToEnd, SaveAsClearOpenRoundTrip) {
  // Positions are compared at the view size they were saved at.
  Menu(kCmdFitAfterOpen);
  AddAtomsByDoubleClick({8, 1, 1});
  ASSERT_EQ(model().AtomCount(), 3);
  const int16_t x3 = model().Atom(3).pos_x;

  bool save_enabled_at_start = true;
  WhenModal([&](QWidget* w) {
    EXPECT_EQ(w->objectName(), "SAVEAS");
    EXPECT_EQ(w->windowTitle(), "Save As");
    save_enabled_at_start = ById<QPushButton>(w, kFdOk)->isEnabled();
    TypeNameAndConfirm(w, "three");
  });
  Menu(kCmdSaveAs);
  EXPECT_FALSE(save_enabled_at_start);
  const fs::path saved = dir_ / "three.dat";
  ASSERT_TRUE(fs::is_regular_file(saved));
  // The title names the file as it was typed, with the extension it got.
  EXPECT_EQ(ShownTitle(&program_->main_window()), "three.dat");
  EXPECT_FALSE(wb().document().modified);

  ClickPanel(kCmdClear);
  EXPECT_EQ(model().AtomCount(), 0);
  EXPECT_EQ(ShownTitle(&program_->main_window()), kProgramTitle);

  // The Open dialog lists the saved file; a double click opens it.
  bool listed = false;
  WhenModal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "FileOpen");
    auto* files = ById<QListWidget>(w, kFdFileList);
    ASSERT_NE(files, nullptr);
    const auto items = files->findItems("three.dat", Qt::MatchExactly);
    listed = !items.isEmpty();
    if (!listed) {
      QTest::mouseClick(ById<QPushButton>(w, kFdCancel), Qt::LeftButton);
      return;
    }
    const QPoint at = files->visualItemRect(items.front()).center();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
  });
  Menu(kCmdOpen);
  EXPECT_TRUE(listed);
  ASSERT_EQ(model().AtomCount(), 3);
  EXPECT_EQ(model().Atom(3).pos_x, x3);
  EXPECT_STREQ(model().Atom(1).symbol, "O");
  EXPECT_EQ(ShownTitle(&program_->main_window()), "three.dat");
  EXPECT_EQ(program_->ui().ColorPanel().ListCount(kSymbolList), 2);
}

TEST_F(EndToEnd, NamesAreTheFileSystemsNames) {
  AddAtomsByDoubleClick({1});
  const QString typed = QString::fromUtf8("gr\xC3\xBCn");
  WhenModal([&](QWidget* w) { TypeNameAndConfirm(w, typed); });
  Menu(kCmdSaveAs);
  const fs::path saved = dir_ / "gr\xC3\xBCn.dat";
  ASSERT_TRUE(fs::is_regular_file(saved)) << "the typed name is the file's name";
  const QString shown = QString::fromUtf8("gr\xC3\xBCn.dat");
  EXPECT_EQ(QString::fromStdString(ShownTitle(&program_->main_window())), shown);

  // The question names the file as the title does.
  wb().document().modified = true;
  QString question;
  WhenModal([&](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) question = box->text();
    Answer(w, QMessageBox::Cancel);
  });
  Menu(kCmdQuit);
  EXPECT_EQ(question, "Save current changes: " + shown);

  // The Open dialog lists it under that name and opens it again.
  wb().document().modified = false;
  bool listed = false;
  WhenModal([&](QWidget* w) {
    auto* files = ById<QListWidget>(w, kFdFileList);
    const auto items = files->findItems(QString::fromUtf8("gr\xC3\xBCn.dat"), Qt::MatchExactly);
    listed = !items.isEmpty();
    if (listed)
      QTest::mouseClick(files->viewport(), Qt::LeftButton, {},
                        files->visualItemRect(items.front()).center());
    QTest::mouseClick(ById<QPushButton>(w, listed ? kFdOk : kFdCancel), Qt::LeftButton);
  });
  Menu(kCmdOpen);
  EXPECT_TRUE(listed);
  EXPECT_EQ(model().AtomCount(), 1);
  EXPECT_EQ(wb().document().current_file_name, saved.string());
}

TEST_F(EndToEnd, ADoubleClickOnADirectoryEntersThatOneOnly) {
  // In the inner directory the entry under the pointer is another directory.
  fs::create_directories(dir_ / "outer" / "inner");
  std::string listed_dir;
  WhenModal([&](QWidget* w) {
    auto* files = ById<QListWidget>(w, kFdFileList);
    const auto items = files->findItems("[outer]", Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1);
    const QPoint at = files->visualItemRect(items.front()).center();
    QTest::mouseClick(files->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(files->viewport(), Qt::LeftButton, {}, at);
    listed_dir = ById<QLabel>(w, kFdDirText)->text().toStdString();
    QTest::mouseClick(ById<QPushButton>(w, kFdCancel), Qt::LeftButton);
  });
  Menu(kCmdOpen);
  EXPECT_EQ(listed_dir, (dir_ / "outer").string());
}

TEST_F(EndToEnd, QuitWithUnsavedChangesAndCancelKeepsRunning) {
  AddAtomsByDoubleClick({1});
  wb().document().modified = true;

  std::string question;
  WhenModal([&](QWidget* w) {
    question = qobject_cast<QMessageBox*>(w) ? qobject_cast<QMessageBox*>(w)->text().toStdString()
                                             : std::string();
    EXPECT_EQ(w->windowTitle(), "EditFile");
    Answer(w, QMessageBox::Cancel);
  });
  Menu(kCmdQuit);
  EXPECT_EQ(question, "Save current changes: ");
  EXPECT_TRUE(quits_.empty());
  EXPECT_TRUE(program_->main_window().isVisible());
  EXPECT_TRUE(model().InUse(1));

  // The close box asks the same; Cancel keeps the window.
  WhenModal([&](QWidget* w) { Answer(w, QMessageBox::Cancel); });
  program_->main_window().close();
  EXPECT_TRUE(program_->main_window().isVisible());
  EXPECT_TRUE(quits_.empty());

  // No: the program ends without saving.
  WhenModal([&](QWidget* w) { Answer(w, QMessageBox::No); });
  Menu(kCmdQuit);
  EXPECT_EQ(quits_, std::vector<int>({0}));
  EXPECT_TRUE(wb().document().modified);
}

TEST_F(EndToEnd, AfterOpenTheColourBarsShowTheOpenedModelsColour) {
  // The model on screen has a red carbon, picked in the colour list.
  AddAtomsByDoubleClick({6});
  QWidget* colors = program_->color().client();
  auto* red = ById<QScrollBar>(colors, kRedBar);
  red->setValue(31);
  red->triggerAction(QAbstractSlider::SliderPageStepAdd);
  ASSERT_EQ(model().Atom(1).color & 31, 31);
  // A file whose carbon takes the element's colour when it is opened.
  WriteFile(dir_ / "carbon.dat",
            "atomlocation(1,l(0,0,0,0.77,0,0,0,0),0)\r\n"
            "kalveron(a(1,\"C\",o(\"2s\",2,\"no\",0)))\r\n");
  wb().document().modified = false;
  OpenByName("carbon.dat");
  ASSERT_EQ(model().AtomCount(), 1);
  const int color = static_cast<uint16_t>(model().Atom(1).color);
  EXPECT_EQ(red->value(), color & 31);
  EXPECT_EQ(ById<QScrollBar>(colors, kGreenBar)->value(), (color >> 5) & 31);
  EXPECT_EQ(ById<QScrollBar>(colors, kBlueBar)->value(), (color >> 10) & 31);
  // So the next touch of a bar changes that one channel only.
  red->triggerAction(QAbstractSlider::SliderSingleStepSub);
  const int now = static_cast<uint16_t>(model().Atom(1).color);
  EXPECT_EQ(now & 31, (color & 31) - 1);
  EXPECT_EQ(now & 0x7FE0, color & 0x7FE0);
}

TEST_F(EndToEnd, AnExampleOpensFromItsFolder) {
  fs::create_directory(dir_ / "examples");
  fs::copy_file(fs::path(WKALV_TEST_DATA) / ".." / ".." / "examples" / "methane.dat",
                dir_ / "examples" / "methane.dat");
  OpenByName("examples/methane");
  EXPECT_EQ(model().AtomCount(), 5);
  EXPECT_EQ(ShownTitle(&program_->main_window()), "examples/methane.dat");
}

}  // namespace
}  // namespace wkalv::test
