// The program as a desktop program: the recent-files menu and files dropped
// on the window from a file manager.
#include <sys/stat.h>

#include <QMenu>
#include <QMimeData>
#include <QUrl>
#include <chrono>
#include <utility>

#include "e2e_fixture.h"

namespace wkalv::test {
namespace {

class DesktopTest : public EndToEnd {
 protected:
  QMenu* Recent() { return program_->main_window().findChild<QMenu*>("recent"); }
  QStringList RecentTexts() {
    QStringList texts;
    for (QAction* a : Recent()->actions()) texts << a->text();
    return texts;
  }
  // A one-atom model file: an atom of the symbol at x.
  void WriteModel(const std::string& name, int x, const std::string& symbol = "H") {
    WriteFile(dir_.path() / name, "atomlocation(1,l(" + std::to_string(x) +
                                      ",0,0,0.375,6.2832,6.2832,6.2832,31),0)\r\n"
                                      "kalveron(a(1,\"" +
                                      symbol + "\",o(\"1s\",1,\"no\",0)))\r\n");
  }
  std::string Symbol(int i) { return model().Atom(i).symbol; }
  void Drop(const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    QWidget* target = &program_->main_window();
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QApplication::processEvents();
  }
};

TEST_F(DesktopTest, RecentFilesKeepTheirOrderAndAGoneFileIsTakenOff) {
  ASSERT_NE(Recent(), nullptr);
  WriteModel("first.dat", 0, "H");
  WriteModel("second.dat", 0, "Li");
  OpenByName("first.dat");
  OpenByName("second.dat");
  OpenByName("first.dat");
  ASSERT_GE(RecentTexts().size(), 2);
  EXPECT_EQ(RecentTexts()[0], "&1 first.dat");
  EXPECT_EQ(RecentTexts()[1], "&2 second.dat");

  // Choosing an entry opens it.
  Menu(kCmdRecentFirst + 1);
  EXPECT_EQ(Symbol(1), "Li");
  EXPECT_EQ(RecentTexts()[0], "&1 second.dat");

  // A file that is gone: one message, and off the list.
  std::filesystem::remove(dir_.path() / "first.dat");
  std::string said;
  WhenModal([&](QWidget* w) {
    said = qobject_cast<QMessageBox*>(w)->text().toStdString();
    Answer(w, QMessageBox::Ok);
  });
  Menu(kCmdRecentFirst + 1);
  EXPECT_NE(said.find("first.dat is no longer there"), std::string::npos) << said;
  EXPECT_FALSE(RecentTexts().join(" ").contains("first.dat"));
  EXPECT_EQ(Symbol(1), "Li");
}

// The stored list is in the menu from the start; an entry that is now a
// folder or a pipe says what it is; what killed runs left in the entries'
// folders and in the temporary folder is gone after the start.
TEST_F(DesktopTest, StoredRecentFilesAreListedFromTheStartAndSayWhatTheyAreNow) {
  WriteModel("first.dat", 0, "H");
  std::filesystem::create_directory(dir_.path() / "folder.dat");
  ASSERT_EQ(mkfifo((dir_.path() / "pipe.dat").c_str(), 0600), 0);
  const auto aged = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
  const std::filesystem::path leftover = dir_.path() / ".wkalv-Ab12Cd";
  WriteFile(leftover, "half a save");
  std::filesystem::last_write_time(leftover, aged);
  TempDir tmp;
  const std::filesystem::path scratch = tmp.path() / "wkalv-export-Zz99Yy";
  std::filesystem::create_directory(scratch);
  WriteFile(scratch / "WKALV1.TMP", "work");
  std::filesystem::last_write_time(scratch, aged);
  const char* old_tmp = getenv("TMPDIR");
  const std::string kept_tmp = old_tmp ? old_tmp : "";
  setenv("TMPDIR", tmp.path().c_str(), 1);

  program_.reset();
  QStringList stored;
  for (const char* name : {"first.dat", "folder.dat", "pipe.dat"})
    stored << QString::fromStdString((dir_.path() / name).string());
  QSettings("WKalv", "WKalv").setValue("recentFiles", stored);
  std::string why;
  program_ = Program::Start({dir_.path(), ScreenMetrics{}}, &why);
  if (kept_tmp.empty()) {
    unsetenv("TMPDIR");
  } else {
    setenv("TMPDIR", kept_tmp.c_str(), 1);
  }
  ASSERT_NE(program_, nullptr) << why;
  EXPECT_EQ(RecentTexts(), (QStringList{"&1 first.dat", "&2 folder.dat", "&3 pipe.dat"}));
  EXPECT_FALSE(std::filesystem::exists(leftover));
  EXPECT_FALSE(std::filesystem::exists(scratch));

  for (const auto& [entry, says] : {std::pair{kCmdRecentFirst + 2, "pipe.dat is no longer a file"},
                                    std::pair{kCmdRecentFirst + 1, "folder.dat is a folder now"}}) {
    std::string said;
    WhenModal([&](QWidget* w) {
      said = qobject_cast<QMessageBox*>(w)->text().toStdString();
      Answer(w, QMessageBox::Ok);
    });
    Menu(entry);
    EXPECT_NE(said.find(says), std::string::npos) << said;
  }
  EXPECT_EQ(RecentTexts(), QStringList{"&1 first.dat"});
}

TEST_F(DesktopTest, DroppedFilesOpenTheFirstAndAppendTheRest) {
  WriteModel("a.dat", 0, "H");
  WriteModel("b.dat", 3000, "Li");
  Drop({QUrl::fromLocalFile(QString::fromStdString((dir_.path() / "a.dat").string())),
        QUrl::fromLocalFile(QString::fromStdString((dir_.path() / "b.dat").string()))});
  ASSERT_EQ(model().AtomCount(), 2);
  EXPECT_EQ(Symbol(1), "H");
  EXPECT_EQ(Symbol(2), "Li");
  EXPECT_LT(model().Atom(1).pos_x, model().Atom(2).pos_x);

  // A drag of anything but local files is not taken.
  QMimeData text;
  text.setText("CCO");
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
  enter.setAccepted(false);
  QApplication::sendEvent(&program_->main_window(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace wkalv::test
