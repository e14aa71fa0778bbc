#include "app/idle_driver.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include "screen/qt_ui.h"
#include "workbench/workbench.h"

namespace wkalv {

IdleDriver::IdleDriver(Workbench& workbench, QtUi& ui) : workbench_(workbench), ui_(ui) {
  timer_.setInterval(0);
  connect(&timer_, &QTimer::timeout, this, &IdleDriver::Tick);
  // The loop announces every wait; that is when the idle work may start.
  if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance()) {
    connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &IdleDriver::Kick);
  }
}

bool IdleDriver::Blocked() const {
  // A message box, a modal dialog or an open menu holds the program as the
  // window system's own loops did.
  return in_pass_ || ui_.InModalLoop() || QApplication::activePopupWidget() != nullptr;
}

void IdleDriver::Kick() {
  if (timer_.isActive() || Blocked()) return;
  if (workbench_.IdleWanted()) timer_.start();
}

void IdleDriver::Tick() {
  if (Blocked() || !workbench_.IdleWanted()) {
    timer_.stop();
    // What the minimiser kept since the last frame is shown before the wait.
    if (!Blocked()) workbench_.ShowMinimiserFrame(true);
    return;
  }
  in_pass_ = true;
  ui_.HoldCursor(true);
  workbench_.IdlePass();
  ui_.HoldCursor(false);
  in_pass_ = false;
  ++passes_;
}

}  // namespace wkalv
