// The undo history of the work file: the states it had before each change,
// newest last, and the states Undo stepped back from, for Redo. Every state
// is a file of its own in the work directory (WKALVU00.TMP ..), a byte copy of
// the work file as it was; the run's first reset removes what a previous run
// left.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <string>

namespace wkalv {

class WorkHistory {
 public:
  // States kept at most, back and forward together; the oldest goes first.
  static constexpr int kMaxStates = 100;

  explicit WorkHistory(std::filesystem::path work_dir);

  // Forgets every state and removes their files.
  void Reset();

  // A change has replaced the work file; `replaced` holds the state it had.
  // The redo states are dropped. False when the copy failed: the history is
  // then emptied, so no Undo can skip a state.
  [[nodiscard]] bool Keep(const std::filesystem::path& replaced);

  // Undo: hands the file of the newest kept state to `put` (which writes it
  // where it belongs) and keeps `current` for Redo. False when there is
  // nothing to go back to or a copy failed.
  using PutState = std::function<bool(const std::filesystem::path& state)>;
  [[nodiscard]] bool StepBack(const std::filesystem::path& current, const PutState& put);
  // Redo: the same the other way.
  [[nodiscard]] bool StepForward(const std::filesystem::path& current, const PutState& put);

  // Where the history stands, so that a change that failed can go back to it.
  struct Mark {
    std::deque<int> back, forward;
  };
  Mark mark() const { return {back_, forward_}; }
  // Back to `m`; states whose files went since (redo states a newer one
  // dropped) are left out.
  void RollBack(const Mark& m);

  int undo_count() const { return static_cast<int>(back_.size()); }
  int redo_count() const { return static_cast<int>(forward_.size()); }

  // The file that holds slot n.
  std::filesystem::path SlotPath(int slot) const;
  static std::string SlotName(int slot);

 private:
  int FreeSlot() const;
  // Moves the newest state of `from` into `into` and puts `current` in its
  // slot on top of `to`.
  [[nodiscard]] bool Step(std::deque<int>& from, std::deque<int>& to,
                          const std::filesystem::path& current, const PutState& put);
  void Drop(int slot);

  std::filesystem::path dir_;
  std::deque<int> back_;     // oldest first
  std::deque<int> forward_;  // the state Redo brings back last
};

// A byte copy that replaces `to` only when complete. False on any failure.
[[nodiscard]] bool CopyFileBytes(const std::filesystem::path& from,
                                 const std::filesystem::path& to);

}  // namespace wkalv
