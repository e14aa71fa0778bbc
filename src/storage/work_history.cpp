#include "storage/work_history.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "storage/text_stream.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

// The whole file, or false when it cannot be read.
bool ReadBytes(const fs::path& path, std::string* bytes) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  bytes->clear();
  char buffer[1 << 14];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes->append(buffer, n);
  const bool ok = !std::ferror(f);
  std::fclose(f);
  return ok;
}

bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec1, ec2;
  if (fs::file_size(a, ec1) != fs::file_size(b, ec2) || ec1 || ec2) return false;
  std::string x, y;
  return ReadBytes(a, &x) && ReadBytes(b, &y) && x == y;
}

}  // namespace

bool CopyFileBytes(const fs::path& from, const fs::path& to) {
  std::string bytes;
  std::error_code ec;
  // A work file not yet made is the empty model.
  if (!ReadBytes(from, &bytes) && fs::exists(from, ec)) return false;
  // Written beside the target and renamed over it, so a full disk leaves the
  // old content rather than half a state.
  // A temporary file of the usual short name: one a killed run leaves goes at the next start.
  fs::path temp;
  CountFileWrite();
  const int fd = CreateTempFile(to.parent_path(), &temp);
  if (fd < 0) return false;
  std::FILE* f = fdopen(fd, "wb");
  if (!f) {
    ::close(fd);
    fs::remove(temp, ec);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  ok = std::fflush(f) == 0 && ok;
  ok = std::fclose(f) == 0 && ok;
  if (ok) {
    CountFileWrite();
    fs::rename(temp, to, ec);
    ok = !ec;
  }
  if (!ok) fs::remove(temp, ec);
  return ok;
}

WorkHistory::WorkHistory(fs::path work_dir) : dir_(std::move(work_dir)) {}

std::string WorkHistory::SlotName(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "WKALVU%02d.TMP", slot);
  return name;
}

fs::path WorkHistory::SlotPath(int slot) const { return dir_ / SlotName(slot); }

void WorkHistory::Reset() {
  back_.clear();
  forward_.clear();
  action_slot_ = -1;
  std::error_code ec;
  // Only the history's own names: nothing else in the directory is touched.
  for (int slot = 0; slot < kMaxStates; ++slot) fs::remove(SlotPath(slot), ec);
  if (action_depth_ == 0) fs::remove(ActionStartPath(), ec);
}

int WorkHistory::FreeSlot() const {
  std::vector<bool> used(kMaxStates, false);
  for (int s : back_) used[static_cast<size_t>(s)] = true;
  for (int s : forward_) used[static_cast<size_t>(s)] = true;
  for (int s = 0; s < kMaxStates; ++s) {
    if (!used[static_cast<size_t>(s)]) return s;
  }
  return -1;
}

void WorkHistory::Drop(int slot) {
  std::error_code ec;
  fs::remove(SlotPath(slot), ec);
}

bool WorkHistory::Keep(const fs::path& replaced_now, const fs::path& now,
                       const std::string& file_name) {
  // This action has its step already.
  if (action_depth_ > 0 && action_slot_ >= 0) return true;
  // The step of an action is the state it began with, whatever its passes
  // went through on the way.
  const fs::path replaced = action_start_ ? ActionStartPath() : replaced_now;
  if (SameBytes(replaced, now)) return true;
  for (int s : forward_) Drop(s);
  forward_.clear();
  // A change that left the file as the newest state was adds nothing to go back to.
  if (!back_.empty() && SameBytes(replaced, SlotPath(back_.back()))) return true;
  if (static_cast<int>(back_.size()) >= kMaxStates) {
    Drop(back_.front());
    back_.pop_front();
  }
  const int slot = FreeSlot();
  if (slot < 0 ||
      !(TakeActionStart(replaced, SlotPath(slot)) || CopyFileBytes(replaced, SlotPath(slot)))) {
    Reset();
    return false;
  }
  back_.push_back(slot);
  names_[static_cast<size_t>(slot)] = file_name;
  if (action_depth_ > 0) action_slot_ = slot;
  return true;
}

bool WorkHistory::TakeActionStart(const fs::path& replaced, const fs::path& slot) {
  // At its end the action's first state goes anyway: when no work file
  // shares it any longer, it becomes the step by its new name, without a copy.
  if (!ending_action_ || replaced != ActionStartPath()) return false;
  struct stat st;
  if (::lstat(replaced.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) return false;
  CountFileWrite();
  return std::rename(replaced.c_str(), slot.c_str()) == 0;
}

void WorkHistory::BeginAction(const fs::path& current) {
  if (action_depth_++ > 0) return;
  action_slot_ = -1;
  action_stepped_ = false;
  RestartAction(current);
}

void WorkHistory::RestartAction(const fs::path& current) {
  if (action_depth_ == 0 || action_slot_ >= 0) return;
  // Work files are only ever replaced, never written in place, so a second
  // name keeps the state as it is now at no cost. Without it (a folder
  // without hard links) each pass's own replaced state is used.
  std::error_code ec;
  fs::remove(ActionStartPath(), ec);
  action_start_ = !dir_.empty() && ::link(current.c_str(), ActionStartPath().c_str()) == 0;
}

bool WorkHistory::EndAction(const fs::path& now, const std::string& file_name) {
  if (action_depth_ == 0 || --action_depth_ > 0) return true;
  const int slot = action_slot_;
  action_slot_ = -1;
  bool kept = true;
  if (action_start_) {
    // Passes that kept no state of their own (an append to the work file)
    // still changed it: the state before them is the action's step.
    if (slot < 0 && !action_stepped_) {
      ending_action_ = true;
      kept = Keep(ActionStartPath(), now, file_name);
      ending_action_ = false;
    }
    std::error_code ec;
    fs::remove(ActionStartPath(), ec);
    action_start_ = false;
  }
  // Passes that ended where the action began (a move and its move back, a
  // rewrite that rewrote the same lines) are no step.
  if (slot >= 0 && !back_.empty() && back_.back() == slot && SameBytes(SlotPath(slot), now)) {
    back_.pop_back();
    Drop(slot);
  }
  return kept;
}

bool WorkHistory::Step(std::deque<int>& from, std::deque<int>& to, const fs::path& current,
                       const std::string& current_name, const PutState& put,
                       std::string* restored_name) {
  unreadable_ = false;
  if (from.empty()) return false;
  const int slot = from.back();
  // A state whose file went or cannot be read is not brought back as an
  // empty model: nothing changes, and the caller says why.
  std::string probe;
  if (!ReadBytes(SlotPath(slot), &probe)) {
    unreadable_ = true;
    return false;
  }
  if (!put(SlotPath(slot))) return false;
  from.pop_back();
  // An Undo or Redo is a walk through the history, not a change to keep.
  if (action_depth_ > 0) action_stepped_ = true;
  if (restored_name) *restored_name = names_[static_cast<size_t>(slot)];
  // The slot now holds the state being left.
  names_[static_cast<size_t>(slot)] = current_name;
  if (!CopyFileBytes(current, SlotPath(slot))) {
    Drop(slot);
    return true;
  }
  to.push_back(slot);
  return true;
}

bool WorkHistory::StepBack(const fs::path& current, const std::string& current_name,
                           const PutState& put, std::string* restored_name) {
  return Step(back_, forward_, current, current_name, put, restored_name);
}

bool WorkHistory::StepForward(const fs::path& current, const std::string& current_name,
                              const PutState& put, std::string* restored_name) {
  return Step(forward_, back_, current, current_name, put, restored_name);
}

void WorkHistory::RollBack(const Mark& m) {
  const auto kept = [&m](int s) {
    return std::find(m.back.begin(), m.back.end(), s) != m.back.end() ||
           std::find(m.forward.begin(), m.forward.end(), s) != m.forward.end();
  };
  for (int s : back_)
    if (!kept(s)) Drop(s);
  for (int s : forward_)
    if (!kept(s)) Drop(s);
  const auto present = [this](const std::deque<int>& slots) {
    std::deque<int> out;
    std::error_code ec;
    for (int s : slots)
      if (fs::exists(SlotPath(s), ec)) out.push_back(s);
    return out;
  };
  back_ = present(m.back);
  forward_ = present(m.forward);
  names_ = m.names;
  // A step the failed change kept went with it.
  if (action_slot_ >= 0 && !kept(action_slot_)) action_slot_ = -1;
}

}  // namespace wkalv
