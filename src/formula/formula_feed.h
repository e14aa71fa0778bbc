// Lays formulas out on a thread of their own, so that a change of the model
// is never held up by its drawing. The newest input wins: an input overtaken
// before its turn is never laid out, and a layout overtaken while it was made
// is never handed out.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "formula/formula_drawing.h"

namespace wkalv {

class FormulaFeed {
 public:
  // `ready` runs on the feed's thread whenever a layout is done; it should
  // only post a call to Take to the event loop.
  explicit FormulaFeed(std::function<void()> ready = nullptr);
  ~FormulaFeed();
  FormulaFeed(const FormulaFeed&) = delete;
  FormulaFeed& operator=(const FormulaFeed&) = delete;

  // Replaces whatever waits to be laid out.
  void Submit(FormulaInput input);
  // The layout of the newest input, once and only once; nothing while a
  // newer input waits or is being laid out.
  std::optional<FormulaDrawing> Take();
  // Blocks until the newest input is laid out and its `ready` has run.
  void Wait();
  // Layouts made so far, handed out or not.
  int layouts_made() const;

 private:
  void Run();

  std::function<void()> ready_;
  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::optional<FormulaInput> waiting_;
  uint64_t submitted_ = 0;  // serial of the newest input
  uint64_t waiting_serial_ = 0;
  bool busy_ = false;
  std::optional<FormulaDrawing> result_;
  uint64_t result_serial_ = 0;
  int made_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace wkalv
