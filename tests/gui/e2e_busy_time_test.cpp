// Time running on a crowd of touching ions: the window still answers. A
// click on the menu bar is taken up within a tenth of a second and opens its
// menu, and unchecking Time stops the ticks.
#include <QCheckBox>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "app/dynamics_scenes.h"
#include "e2e_fixture.h"

namespace wkalv::test {
namespace {

// Notes when the first mouse press reaches a widget.
class PressWatch : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && at < 0) at = clock.elapsed();
    return false;
  }
  QElapsedTimer clock;
  qint64 at = -1;
};

// The program answers within 100 ms; under the sanitizers one bond (a
// rewrite and a reload of the work file) alone takes several times longer
// than in the program, so this build allows more. Without the paused ticks
// and the cheap touches the click waited for seconds.
#ifdef NDEBUG
constexpr qint64 kPrompt = 100;
#else
constexpr qint64 kPrompt = 400;
#endif

class BusyTimeTest : public EndToEnd, public ::testing::WithParamInterface<SceneKind> {};

TEST_P(BusyTimeTest, MenuOpensPromptlyWhileTimeRunsOnHundredsOfTouchingAtoms) {
  LoadScene(wb(), GetParam(), 300);
  ASSERT_EQ(model().AtomCount(), 300);
  ASSERT_TRUE(ById<QCheckBox>(panel(), kTime)->isChecked());
  RunEventLoop(200);
  ASSERT_GT(program_->idle().passes(), 0);

  QMenuBar* bar = program_->main_window().menu();
  ASSERT_NE(bar, nullptr);
  QMenu* view_menu = nullptr;
  for (QAction* a : bar->actions()) {
    if (a->menu() && a->text() == "&View") view_menu = a->menu();
  }
  ASSERT_NE(view_menu, nullptr);
  const QPoint at = bar->actionGeometry(view_menu->menuAction()).center();

  // The click comes in the middle of a tick, at its first touch, as the
  // window system would deliver it: behind the rest of the idle pass.
  PressWatch watch;
  bar->installEventFilter(&watch);
  const auto touched = model().on_bonds_changed;
  bool posted = false;
  model().on_bonds_changed = [&] {
    if (!posted) {
      posted = true;
      watch.clock.start();
      QCoreApplication::postEvent(
          bar, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), QPointF(bar->mapToGlobal(at)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    touched();
  };
  for (int waited = 0; watch.at < 0 && waited < 10000; waited += 5) RunEventLoop(5);
  model().on_bonds_changed = touched;
  bar->removeEventFilter(&watch);
  ASSERT_TRUE(posted);
  ASSERT_GE(watch.at, 0) << "the click never arrived";
  EXPECT_LT(watch.at, kPrompt);
  EXPECT_TRUE(view_menu->isVisible());

  // While the menu is open the ticks wait.
  const int passes = program_->idle().passes();
  RunEventLoop(100);
  EXPECT_EQ(program_->idle().passes(), passes);
  view_menu->close();

  // Time off answers as promptly and stops the ticks, a paused one too.
  QElapsedTimer clock;
  clock.start();
  ClickPanel(kTime);
  EXPECT_LT(clock.elapsed(), kPrompt);
  EXPECT_FALSE(ById<QCheckBox>(panel(), kTime)->isChecked());
  EXPECT_FALSE(wb().tick_pending());
  RunEventLoop(50);
  const int stopped = program_->idle().passes();
  RunEventLoop(100);
  EXPECT_EQ(program_->idle().passes(), stopped);
}

INSTANTIATE_TEST_SUITE_P(Scenes, BusyTimeTest,
                         ::testing::Values(SceneKind::kRockSalt, SceneKind::kGas),
                         [](const auto& info) {
                           return info.param == SceneKind::kGas ? "gas" : "rock_salt";
                         });

}  // namespace
}  // namespace wkalv::test
