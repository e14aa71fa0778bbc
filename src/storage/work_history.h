// The undo history of the work file: the states it had before each change,
// newest last, and the states Undo stepped back from, for Redo. Every state
// is a file of its own in the work directory (WKALVU00.TMP ..), a byte copy of
// the work file as it was; the run's first reset removes what a previous run
// left.
#pragma once

#include <array>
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

  // A change has replaced the work file; `replaced` holds the state it had,
  // `now` the work file it made, `file_name` the user's file the replaced
  // state belonged to. The redo states are dropped. A change that left the
  // file as it was keeps nothing, and so does every change after the first
  // within one action: the action's step is the state before it. False when
  // the copy failed: the history is then emptied, so no Undo can skip a state.
  [[nodiscard]] bool Keep(const std::filesystem::path& replaced, const std::filesystem::path& now,
                          const std::string& file_name);

  // One user action (a command, a drag, a bond) is one step however many
  // passes it makes. Actions nest; the outermost one counts. At its end,
  // `now` is the work file: an action that came back to the state it began
  // with leaves no step.
  // `current` is the work file as the action finds it: its state is the
  // step the action keeps if it changes anything.
  // False when the action's step could not be kept (the history is then
  // emptied, as by Keep).
  void BeginAction(const std::filesystem::path& current);
  [[nodiscard]] bool EndAction(const std::filesystem::path& now, const std::string& file_name);
  // The work file was brought up to what the screen showed (positions moved
  // by the mouse or the dynamics) before the action changed anything: that
  // is the state it began with.
  void RestartAction(const std::filesystem::path& current);

  // Undo: hands the file of the newest kept state to `put` (which writes it
  // where it belongs) and keeps `current`, the state of the user's file
  // `current_name`, for Redo; `restored_name` gets the file name of the
  // state brought back. False when there is nothing to go back to, the
  // state's file cannot be read (then nothing changed: unreadable() says so)
  // or a copy failed.
  using PutState = std::function<bool(const std::filesystem::path& state)>;
  [[nodiscard]] bool StepBack(const std::filesystem::path& current, const std::string& current_name,
                              const PutState& put, std::string* restored_name);
  // Redo: the same the other way.
  [[nodiscard]] bool StepForward(const std::filesystem::path& current,
                                 const std::string& current_name, const PutState& put,
                                 std::string* restored_name);
  // The open action went back to a state by other means (the one-level Undo
  // from the other work file): nothing of it is a change to keep.
  void ActionWalked() {
    if (action_depth_ > 0) action_stepped_ = true;
  }
  // The state the last step wanted to bring back could not be read.
  bool unreadable() const { return unreadable_; }

  // Where the history stands, so that a change that failed can go back to it.
  struct Mark {
    std::deque<int> back, forward;
    std::array<std::string, kMaxStates> names;
  };
  Mark mark() const { return {back_, forward_, names_}; }
  // Back to `m`; states whose files went since (redo states a newer one
  // dropped) are left out.
  void RollBack(const Mark& m);

  int undo_count() const { return static_cast<int>(back_.size()); }
  int redo_count() const { return static_cast<int>(forward_.size()); }

  // The file that holds slot n.
  std::filesystem::path SlotPath(int slot) const;
  static std::string SlotName(int slot);
  // Where an open action holds the state it began with.
  static constexpr char kActionStartName[] = "WKALVUAS.TMP";

 private:
  int FreeSlot() const;
  // Moves the newest state of `from` into `into` and puts `current` in its
  // slot on top of `to`.
  [[nodiscard]] bool Step(std::deque<int>& from, std::deque<int>& to,
                          const std::filesystem::path& current, const std::string& current_name,
                          const PutState& put, std::string* restored_name);
  void Drop(int slot);
  // Moves the action's first state to `slot` where nothing else names it.
  bool TakeActionStart(const std::filesystem::path& replaced, const std::filesystem::path& slot);

  std::filesystem::path dir_;
  std::deque<int> back_;     // oldest first
  std::deque<int> forward_;  // the state Redo brings back last
  // The user's file each slot's state belonged to, empty for none.
  std::array<std::string, kMaxStates> names_;
  std::filesystem::path ActionStartPath() const { return dir_ / kActionStartName; }
  int action_depth_ = 0;
  bool action_start_ = false;
  bool action_stepped_ = false;  // the open action is an Undo or a Redo  // ActionStartPath() holds
                                 // the open action's first state
  int action_slot_ = -1;         // the step the open action kept, -1 for none yet
  bool unreadable_ = false;
  bool ending_action_ = false;  // Keep runs for the end of the outermost action
};

// A byte copy that replaces `to` only when complete. False on any failure.
[[nodiscard]] bool CopyFileBytes(const std::filesystem::path& from,
                                 const std::filesystem::path& to);

}  // namespace wkalv
