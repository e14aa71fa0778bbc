// The program as a desktop program: the recent-files menu and files dropped
// on the window from a file manager.
#include <QMenu>
#include <QMimeData>
#include <QUrl>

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
