/*
 * Passes formulas to one worker thread and drawings back through two single slots under one mutex.
 * Submit overwrites the input slot under a new serial; Run empties it, lays out with the mutex
 * released, and keeps the drawing only if that serial is still the newest.
 */
#include "formula/formula_feed.h"

#include <utility>

namespace wkalv {

FormulaFeed::FormulaFeed(std::function<void()> ready) : ready_(std::move(ready)) {}

FormulaFeed::~FormulaFeed() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void FormulaFeed::Submit(FormulaInput input) {
  {
    std::lock_guard lock(mutex_);
    waiting_ = std::move(input);
    waiting_serial_ = ++submitted_;
    // The thread starts with the first drawing anyone asks for.
    if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
  }
  wake_.notify_one();
}

std::optional<FormulaDrawing> FormulaFeed::Take() {
  std::lock_guard lock(mutex_);
  // With input 2 submitted after drawing 1 was stored, serials 1 and 2 differ and the old drawing
  // is withheld.
  if (!result_ || result_serial_ != submitted_) return std::nullopt;
  std::optional<FormulaDrawing> out = std::move(result_);
  // A moved-from optional still holds a value, so without the reset a second Take would return an
  // emptied drawing.
  result_.reset();
  return out;
}

void FormulaFeed::Wait() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return !busy_ && !waiting_; });
}

int FormulaFeed::layouts_made() const {
  std::lock_guard lock(mutex_);
  return made_;
}

void FormulaFeed::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || waiting_.has_value(); });
    if (stop_) return;
    FormulaInput input = std::move(*waiting_);
    waiting_.reset();
    const uint64_t serial = waiting_serial_;
    busy_ = true;
    lock.unlock();
    FormulaDrawing drawing = LayOutFormula(input);
    lock.lock();
    ++made_;
    const bool newest = serial == submitted_;
    if (newest) {
      result_ = std::move(drawing);
      result_serial_ = serial;
    }
    if (newest && ready_) {
      // The callback may call Submit or Take, which lock this same mutex; Wait would block forever
      // here, as busy_ is still set.
      lock.unlock();
      ready_();
      lock.lock();
    }
    // Idle only once the callback has run: whoever waits for the feed sees
    // the layout and its announcement together.
    busy_ = false;
    if (!waiting_) idle_.notify_all();
  }
}

}  // namespace wkalv
