// The Formula window's pictures through its Export button, and the real
// widget: its boxes, its text line and a click in the drawing.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QSvgRenderer>
#include <QTest>

#include "app/formula_fixture.h"
#include "screen/formula_widget.h"
#include "ui/translate.h"

namespace wkalv::test {
namespace {

TEST_F(FormulaWindowTest, TheExportButtonWritesSvgAndPngAndRefusesShading) {
  Send(kCmdFormula);
  FromSmiles("O=C=O");
  RunEventLoop();
  const auto export_as = [this](const std::string& name, int type, const char* w, const char* h) {
    ui.QueueDialog(DialogScript()
                       .SetText(kEpName, name)
                       .Select(kEpType, type)
                       .SetText(kEpWidth, w)
                       .SetText(kEpHeight, h)
                       .Press(kDlgOk));
    formula.ExportPicture();
  };
  export_as("co2.svg", 1, "900", "500");
  QSvgRenderer svg(QString::fromStdString((dir / "co2.svg").string()));
  EXPECT_TRUE(svg.isValid());
  EXPECT_EQ(svg.defaultSize(), QSize(900, 500));
  export_as("co2.png", 0, "2000", "1500");
  EXPECT_EQ(QImage(QString::fromStdString((dir / "co2.png").string())).size(), QSize(2000, 1500));
  EXPECT_EQ(ui.status_text, "Formula saved as co2.png");
  // Said in the user's language, the name put in.
  SetTranslateFunction(
      [](const char* context, const char* source) { return std::string(context) + ": " + source; });
  export_as("co2.png", 0, "2000", "1500");
  SetTranslateFunction(nullptr);
  EXPECT_EQ(ui.status_text, "Message: Formula saved as co2.png");
  // The typed extension says what the file is, whatever the list shows.
  export_as("named.svg", 0, "300", "200");
  EXPECT_TRUE(QSvgRenderer(QString::fromStdString((dir / "named.svg").string())).isValid());
  export_as("named.png", 1, "300", "200");
  EXPECT_EQ(QImage(QString::fromStdString((dir / "named.png").string()), "PNG").size(),
            QSize(300, 200));
  const size_t messages = ui.messages.size();
  export_as("co2 shaded.png", 2, "100", "100");
  EXPECT_FALSE(std::filesystem::exists(dir / "co2 shaded.png"));
  ASSERT_EQ(ui.messages.size(), messages + 1);
}

TEST_F(FormulaWindowTest, TheWidgetShowsTheTextLineAndAClickSelects) {
  // The widget takes the repaint hook over from the fixture's count.
  FormulaWidget shown(formula, nullptr);
  Send(kCmdFormula);
  shown.resize(600, 450);
  shown.show();
  FromSmiles("N");
  RunEventLoop();
  EXPECT_EQ(shown.text_line()->text(), "H3N, 17.03 g/mol");
  QWidget* canvas = shown.canvas();
  const QPointF n = AtomPoint(1, QRectF(canvas->rect()));
  QTest::mouseClick(canvas, Qt::LeftButton, {}, n.toPoint());
  EXPECT_EQ(model.selected_atom(), 1);
  QTest::mouseClick(canvas, Qt::LeftButton, Qt::ControlModifier, n.toPoint());
  EXPECT_EQ(wb.measure().picks().atoms(), std::vector<int>{1});
  shown.numbers_box()->click();
  EXPECT_TRUE(formula.style().numbers);
  shown.lewis_box()->click();
  EXPECT_FALSE(formula.style().lewis);
  shown.close();
  EXPECT_FALSE(formula.is_open());
}

}  // namespace
}  // namespace wkalv::test
