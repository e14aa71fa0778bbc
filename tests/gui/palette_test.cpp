// Every window reads under a dark palette as under a light one: the panels'
// labels and buttons, the text window and the status line are drawn in
// colours that stand out from what is behind them. The style is the
// desktop's unless nothing chose one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>
#include <cmath>
#include <map>

#include "gui_support.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

double Luminance(QRgb c) {
  auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(qRed(c)) + 0.7152 * lin(qGreen(c)) + 0.0722 * lin(qBlue(c));
}

double Contrast(QRgb a, QRgb b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The contrast of the widget's text as the screen shows it, the window it
// lies on included: the commonest pixel is the background, the pixel that
// differs most from it the ink.
double ShownContrast(QWidget* w) {
  QWidget* top = w->window();
  const QRect place(w->mapTo(top, QPoint(0, 0)), w->size());
  const QImage image = top->grab(place).toImage().convertToFormat(QImage::Format_RGB32);
  std::map<QRgb, int> count;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) ++count[image.pixel(x, y)];
  if (count.empty()) return 0;
  const QRgb background = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                          })->first;
  double best = 1;
  for (const auto& [c, n] : count) best = std::max(best, Contrast(c, background));
  return best;
}

QPalette DarkPalette() {
  QPalette p;
  const QColor window(45, 45, 48), base(30, 30, 32), text(230, 230, 230), button(60, 60, 64);
  p.setColor(QPalette::Window, window);
  p.setColor(QPalette::WindowText, text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, window);
  p.setColor(QPalette::Text, text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, text);
  p.setColor(QPalette::Highlight, QColor(61, 174, 233));
  p.setColor(QPalette::HighlightedText, Qt::black);
  p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::Text, QColor(130, 130, 130));
  p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(130, 130, 130));
  return p;
}

class PaletteTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    QApplication::setPalette(GetParam() ? DarkPalette() : QApplication::style()->standardPalette());
  }
  void TearDown() override { QApplication::setPalette(saved_); }
  QPalette saved_;
};

TEST_P(PaletteTest, EveryTextStandsOutFromItsBackground) {
  test::TempDir dir;
  std::unique_ptr<Program> program = test::StartVga(dir);
  ASSERT_NE(program, nullptr);
  // Something for the text window and the status line to show.
  program->commands().dispatcher().OpenNamed(std::filesystem::path(WKALV_EXAMPLES_DIR) /
                                             "water.dat");
  program->workbench().data_file().SetTextSource(0);
  program->workbench().ui().SetStatusText("Water opened");
  test::RunEventLoop(50);
  std::vector<QWidget*> texts;
  for (ControlWindow* panel : {&program->control(), &program->color()}) {
    for (QLabel* l : panel->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().trimmed().isEmpty()) texts.push_back(l);
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>())
      if (b->isVisible() && !b->text().trimmed().isEmpty()) texts.push_back(b);
    for (QGroupBox* g : panel->findChildren<QGroupBox*>())
      if (g->isVisible() && !g->title().trimmed().isEmpty()) texts.push_back(g);
  }
  ASSERT_GT(texts.size(), 20u);
  texts.push_back(program->text().client());
  if (QLabel* status = program->main_window().findChild<QLabel*>("status")) texts.push_back(status);
  for (QWidget* w : texts) {
    const QString name =
        qobject_cast<QAbstractButton*>(w)
            ? qobject_cast<QAbstractButton*>(w)->text()
            : (qobject_cast<QLabel*>(w) ? qobject_cast<QLabel*>(w)->text() : w->objectName());
    EXPECT_GE(ShownContrast(w), 4.5) << (GetParam() ? "dark: " : "light: ") << name.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(DarkAndLight, PaletteTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Dark" : "Light"; });

TEST(StyleTest, FusionStandsInOnlyWhenNothingChoseAStyle) {
  QStyle* before = QApplication::style();
  const QString before_name = before->name();
  QApplication& app = *qApp;
  const QByteArray override_env = qgetenv("QT_STYLE_OVERRIDE");
  qunsetenv("QT_STYLE_OVERRIDE");
  // Qt's plain fallback: replaced.
  app.setStyle(QStyleFactory::create("Windows"));
  ConfigureApplication(app);
  EXPECT_EQ(QApplication::style()->name().toLower(), "fusion");
  // Chosen on the command line or in the environment: kept.
  CommandLine line;
  line.qt_arguments = {"-style", "Windows"};
  app.setStyle(QStyleFactory::create("Windows"));
  ConfigureApplication(app, line);
  EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
  qputenv("QT_STYLE_OVERRIDE", "Windows");
  ConfigureApplication(app);
  EXPECT_EQ(QApplication::style()->name().toLower(), "windows");
  if (override_env.isNull())
    qunsetenv("QT_STYLE_OVERRIDE");
  else
    qputenv("QT_STYLE_OVERRIDE", override_env);
  app.setStyle(QStyleFactory::create(before_name));
  EXPECT_EQ(QGuiApplication::desktopFileName(), "org.wkalv.WKalv");
}

}  // namespace
}  // namespace wkalv
