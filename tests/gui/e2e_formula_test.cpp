// Window > Formula in the real program: the window opens beside the view and
// its drawing, laid out on its own thread, follows Open and Clear.
#include <QLabel>

#include "e2e_fixture.h"
#include "screen/formula_widget.h"

namespace wkalv::test {
namespace {

using FormulaEndToEnd = EndToEnd;

// Waits, as a hang guard only, until the window's text line reads `text`.
bool ShowsText(FormulaWidget* window, const QString& text) {
  return QTest::qWaitFor([&] { return window->text_line()->text() == text; }, 20000);
}

TEST_F(FormulaEndToEnd, TheWindowFollowsOpenAndClearThroughItsThread) {
  Menu(kCmdFormula);
  auto* window = program_->main_window().findChild<FormulaWidget*>("formula_window");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->isVisible());
  // The layout runs beside the event loop.
  EXPECT_TRUE(ShowsText(window, QString("No atoms"))) << window->text_line()->text().toStdString();
  OpenByName((std::filesystem::path(WKALV_EXAMPLES_DIR) / "glycine.ami").string());
  EXPECT_TRUE(ShowsText(window, QString("C2H5NO2, 75.07 g/mol")))
      << window->text_line()->text().toStdString();
  EXPECT_EQ(wb().formula().drawing().atoms.size(), 10u);
  ClickPanel(kCmdClear);
  EXPECT_TRUE(ShowsText(window, QString("No atoms"))) << window->text_line()->text().toStdString();
  // Opened again from the menu, the same window comes back.
  window->close();
  EXPECT_FALSE(wb().formula().is_open());
  Menu(kCmdFormula);
  EXPECT_EQ(program_->main_window().findChild<FormulaWidget*>("formula_window"), window);
  EXPECT_TRUE(window->isVisible());
}

}  // namespace
}  // namespace wkalv::test
