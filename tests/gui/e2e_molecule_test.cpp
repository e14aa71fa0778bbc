// Building a molecule with the mouse: two hydrogens from the Periodic Table,
// one dropped on the other, the bond chosen in its dialog, then undone.
#include <QListWidget>
#include <string>

#include "app/info_windows.h"
#include "display/view_painter.h"
#include "e2e_fixture.h"

namespace wkalv::test {
namespace {

// The text window's lines as the file behind it has them.
std::vector<std::string> TextWindowShows(Program& p) {
  TextWindow& text = p.text();
  return TextWindowLines(p.workbench().data_file().TextSourcePath(), text.v_scroll_pos(),
                         text.client_height() / text.line_height() + 1);
}

// Rows of the text window's client area that hold any dark pixel.
int InkedRows(QWidget* w) {
  const QImage img = w->grab().toImage();
  int rows = 0;
  for (int y = 0; y < img.height(); ++y) {
    for (int x = 0; x < img.width(); ++x) {
      if (qGray(img.pixel(x, y)) < 128) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

TEST_F(EndToEnd, TwoHydrogensBondedByDragAndUndone) {
  AddAtomsByDoubleClick({1, 1});
  ASSERT_EQ(model().AtomCount(), 2);
  ASSERT_FALSE(model().IsBonded(2));
  FitAtomsInView();
  program_->ui().Panel().SetCheck(kLabel, 0);  // labels would cover the centres
  program_->ui().RepaintView();

  // Two discs: the hydrogen colour at both centres.
  const QImage before = ViewImage();
  for (int i : {1, 2}) {
    const QRgb c = before.pixel(ViewPoint(i));
    EXPECT_FALSE(IsWhite(c)) << "no disc at atom " << i;
    EXPECT_EQ(c, AtomColor(model().Atom(i).color).rgb()) << i;
  }
  EXPECT_TRUE(IsWhite(before.pixel(QPoint(6, 6))));

  // Drop hydrogen 2 on hydrogen 1; the bond dialog offers the sigma bond.
  std::string offered;
  WhenModal([&](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), "Atom Bond Selection");
    auto* list = ById<QListWidget>(w, kBsList);
    ASSERT_NE(list, nullptr);
    ASSERT_GE(list->count(), 1);
    ASSERT_NE(list->currentItem(), nullptr);
    offered = list->currentItem()->text().toStdString();
    QTest::mouseClick(ById<QPushButton>(w, kBsOk), Qt::LeftButton);
  });
  Drag(ViewPoint(2), ViewPoint(1));
  EXPECT_EQ(offered, "sigma bond H{1s} and H{1s}");
  ASSERT_TRUE(model().IsBonded(1));
  ASSERT_TRUE(model().IsBonded(2));
  EXPECT_TRUE(wb().document().modified);

  // The reaction line is in the log and in the text window.
  const std::string log = ReactionLog();
  ASSERT_EQ(log.rfind("H + H -> H2 + ", 0), 0u) << log;
  EXPECT_NE(log.find("kJ/mol\r\n"), std::string::npos) << log;
  const std::vector<std::string> shown = TextWindowShows(*program_);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown[0] + "\r\n", log);
  EXPECT_GT(InkedRows(program_->text().client()), 3) << "the line is drawn";

  // Undo brings back the two free atoms.
  Menu(kCmdUndo);
  EXPECT_EQ(model().AtomCount(), 2);
  EXPECT_FALSE(model().IsBonded(1));
  EXPECT_FALSE(model().IsBonded(2));
}

TEST_F(EndToEnd, AClickOnAnAtomShowsItsInformation) {
  AddAtomsByDoubleClick({6});
  ASSERT_TRUE(model().InUse(1));
  program_->ui().Panel().SetCheck(kLabel, 0);
  std::string title;
  WhenModal([&](QWidget* w) {
    title = w->windowTitle().toStdString();
    QTest::mouseClick(ById<QPushButton>(w, kAiOk), Qt::LeftButton);
  });
  QTest::mouseClick(view(), Qt::LeftButton, {}, ViewPoint(1));
  EXPECT_EQ(title, "Atom Information Box");
}

}  // namespace
}  // namespace wkalv::test
