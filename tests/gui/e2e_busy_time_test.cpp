// Time running on a crowd of touching ions: the window still answers. A
// click on the menu bar that arrives in the middle of a tick is taken up as
// soon as that pass gives the loop its turn, before any further pass, and
// opens its menu; unchecking Time stops the ticks. Nothing here depends on
// how fast the machine is: the passes are counted, not timed.
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

#include "app/dynamics_scenes.h"
#include "e2e_fixture.h"

namespace wkalv::test {
namespace {

// Notes how many idle passes had ended when the first mouse press reached a
// widget, and whether a tick was still under way then.
class PressWatch : public QObject {
 public:
  PressWatch(const IdleDriver& idle, const Workbench& wb) : idle_(idle), wb_(wb) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MouseButtonPress && at < 0) {
      at = idle_.passes();
      mid_tick = wb_.tick_pending();
    }
    return false;
  }
  int at = -1;
  bool mid_tick = false;

 private:
  const IdleDriver& idle_;
  const Workbench& wb_;
};

class BusyTimeTest : public EndToEnd, public ::testing::WithParamInterface<SceneKind> {};

TEST_P(BusyTimeTest, MenuOpensPromptlyWhileTimeRunsOnHundredsOfTouchingAtoms) {
  LoadScene(wb(), GetParam(), 300);
  // Every pass gives the loop its turn after its first pair: so the click
  // below meets a tick that is under way on any machine, however fast.
  wb().set_tick_slice(std::chrono::microseconds(0));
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
  PressWatch watch(program_->idle(), wb());
  bar->installEventFilter(&watch);
  const auto touched = model().on_bonds_changed;
  bool posted = false;
  int posted_in_pass = -1;
  model().on_bonds_changed = [&] {
    if (!posted) {
      posted = true;
      // The pass now running is counted when it returns.
      posted_in_pass = program_->idle().passes();
      QCoreApplication::postEvent(
          bar, new QMouseEvent(QEvent::MouseButtonPress, QPointF(at), QPointF(bar->mapToGlobal(at)),
                               Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    }
    touched();
  };
  // A hang guard only: the click must arrive however slow the machine is.
  for (int waited = 0; watch.at < 0 && waited < 60000; waited += 5) RunEventLoop(5);
  model().on_bonds_changed = touched;
  bar->removeEventFilter(&watch);
  ASSERT_TRUE(posted);
  ASSERT_GE(watch.at, 0) << "the click never arrived";
  // The pass that was running when the click came ended (its tick paused
  // or done), and the click was taken up before the next pass began.
  EXPECT_EQ(watch.at, posted_in_pass + 1);
  EXPECT_TRUE(watch.mid_tick) << "the tick ran to its end before the click was taken up";
  EXPECT_TRUE(view_menu->isVisible());

  // While the menu is open the ticks wait.
  const int passes = program_->idle().passes();
  RunEventLoop(100);
  EXPECT_EQ(program_->idle().passes(), passes);
  view_menu->close();

  // Time off is taken up at once and stops the ticks, a paused one too.
  ClickPanel(kTime);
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
