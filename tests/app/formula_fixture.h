// Window > Formula on the headless window system, with the event loop run by
// hand: what is posted waits until the test runs it.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "app/dispatch_fixture.h"
#include "formula/formula_painter.h"

namespace wkalv::test {

class FormulaWindowTest : public DispatchTest {
 protected:
  FormulaWindowTest() {
    formula.post = [this](std::function<void()> call) { queue.push_back(std::move(call)); };
    formula.set_threaded(false);
    formula.repaint = [this] { ++repaints; };
  }
  void RunEventLoop() {
    while (!queue.empty()) {
      std::function<void()> call = std::move(queue.front());
      queue.pop_front();
      call();
    }
  }
  void FromSmiles(const std::string& smiles, int command = kCmdFromSmiles) {
    ui.QueueDialog(DialogScript().SetText(kSmilesEdit, smiles).Press(kDlgOk));
    Send(command);
  }
  // Where atom `n` of the drawing is painted into `target`.
  QPointF AtomPoint(int n, const QRectF& target) {
    const FormulaDrawing& d = formula.drawing();
    const FormulaFrame frame(d, target);
    for (const FormulaAtom& a : d.atoms)
      if (a.atom == n) return frame.Map(a.x, a.y);
    ADD_FAILURE() << "atom " << n << " is not drawn";
    return {};
  }

  FormulaWindow& formula = wb.formula();
  std::deque<std::function<void()>> queue;
  int repaints = 0;
};

}  // namespace wkalv::test
