// The program's clock: whenever the event loop is about to wait and there is
// something to simulate, a zero-interval timer runs one idle pass per turn of
// the loop; with nothing to do it stops, so an idle program uses no CPU.
// Passes never run inside the event loop of a message box or modal dialog.
#pragma once

#include <QObject>
#include <QTimer>

namespace wkalv {

class QtUi;
class Workbench;

class IdleDriver : public QObject {
 public:
  IdleDriver(Workbench& workbench, QtUi& ui);

  bool running() const { return timer_.isActive(); }
  int passes() const { return passes_; }

 private:
  bool Blocked() const;
  void Kick();
  void Tick();

  Workbench& workbench_;
  QtUi& ui_;
  QTimer timer_;
  bool in_pass_ = false;
  int passes_ = 0;
};

}  // namespace wkalv
