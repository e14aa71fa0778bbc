// What the benchmarks of the real program's window share: a count of the
// view's paints and the event loop run for a while, as the program runs it.
#pragma once

#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

namespace wkalv::bench {

// Counts the paints of the widget it filters and, given a clock, notes when
// the first one came.
class PaintCounter : public QObject {
 public:
  int paints = 0;
  QElapsedTimer* clock = nullptr;
  qint64 first_paint_ns = -1;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      if (clock && first_paint_ns < 0) first_paint_ns = clock->nsecsElapsed();
    }
    return false;
  }
};

inline void RunFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace wkalv::bench
