// Building a molecule with the mouse: two hydrogens from the Periodic Table,
// one dropped on the other, the bond chosen in its dialog, then undone.
#include <QListWidget>
#include <string>

#include "display/view_painter.h"
#include "e2e_fixture.h"
#include "workbench/info_windows.h"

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

int DarkPixelsAround(const QImage& img, QPoint c, int r) {
  int n = 0;
  for (int y = c.y() - r; y <= c.y() + r; ++y)
    for (int x = c.x() - r; x <= c.x() + r; ++x)
      n += img.valid(x, y) && qGray(img.pixel(x, y)) < 128;
  return n;
}

class MoleculeTest : public EndToEnd {
 protected:
  // Atom i's disc radius in device pixels.
  int DiscRadius(int i) {
    const QTransform map = SetViewMapping(program_->display().Geometry());
    const double x = model().ProjectedX(i), y = model().ProjectedY(i);
    return static_cast<int>(map.map(QPointF(x + model().Atom(i).radius_x, y)).x() -
                            map.map(QPointF(x, y)).x());
  }
};

TEST_F(MoleculeTest, TwoHydrogensBondedByDragAndUndone) {
  AddAtomsByDoubleClick({1, 1});
  ASSERT_EQ(model().AtomCount(), 2);
  ASSERT_FALSE(model().IsBonded(2));
  FitAtomsInView();
  program_->ui().Panel().SetCheck(kLabel, 0);  // labels would cover the centres
  program_->ui().RepaintView();

  // Two discs: the hydrogen colour at both centres, inside a dark outline.
  const QImage before = ViewImage();
  for (int i : {1, 2}) {
    EXPECT_EQ(before.pixel(ViewPoint(i)), AtomColor(model().Atom(i).color).rgb()) << i;
    EXPECT_GT(DarkPixelsAround(before, ViewPoint(i), DiscRadius(i) + 2), 8) << "no disc at " << i;
  }
  EXPECT_EQ(DarkPixelsAround(before, QPoint(12, 12), 6), 0);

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

TEST_F(MoleculeTest, ClosingTheBondDialogFormsNoBond) {
  AddAtomsByDoubleClick({1, 1});
  ASSERT_EQ(model().AtomCount(), 2);
  FitAtomsInView();
  program_->ui().RepaintView();
  const std::string work = ReadFile(wb().data_file().CurrentWorkPath());
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = w->windowTitle() == "Atom Bond Selection";
    w->close();
  });
  Drag(ViewPoint(2), ViewPoint(1));
  EXPECT_TRUE(seen);
  EXPECT_FALSE(model().IsBonded(1));
  EXPECT_FALSE(model().IsBonded(2));
  EXPECT_EQ(ReadFile(wb().data_file().CurrentWorkPath()), work);
  EXPECT_EQ(ReactionLog(), "");
}

TEST_F(MoleculeTest, AClickOnAnAtomShowsItsInformation) {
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
