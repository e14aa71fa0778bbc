#include "persistence/work_history.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "persistence/text_stream.h"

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
  std::error_code ec;
  // Only the history's own names: nothing else in the directory is touched.
  for (int slot = 0; slot < kMaxStates; ++slot) fs::remove(SlotPath(slot), ec);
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

bool WorkHistory::Keep(const fs::path& replaced) {
  for (int s : forward_) Drop(s);
  forward_.clear();
  // A change that left the file as the newest state was adds nothing to go back to.
  if (!back_.empty() && SameBytes(replaced, SlotPath(back_.back()))) return true;
  if (static_cast<int>(back_.size()) >= kMaxStates) {
    Drop(back_.front());
    back_.pop_front();
  }
  const int slot = FreeSlot();
  if (slot < 0 || !CopyFileBytes(replaced, SlotPath(slot))) {
    Reset();
    return false;
  }
  back_.push_back(slot);
  return true;
}

bool WorkHistory::Step(std::deque<int>& from, std::deque<int>& to, const fs::path& current,
                       const PutState& put) {
  if (from.empty()) return false;
  const int slot = from.back();
  if (!put(SlotPath(slot))) return false;
  from.pop_back();
  // The slot now holds the state being left.
  if (!CopyFileBytes(current, SlotPath(slot))) {
    Drop(slot);
    return true;
  }
  to.push_back(slot);
  return true;
}

bool WorkHistory::StepBack(const fs::path& current, const PutState& put) {
  return Step(back_, forward_, current, put);
}

bool WorkHistory::StepForward(const fs::path& current, const PutState& put) {
  return Step(forward_, back_, current, put);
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
}

}  // namespace wkalv
