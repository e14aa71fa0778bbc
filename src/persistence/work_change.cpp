// The one way a work file is written, and the changes that group the writes
// of one user action so that a failure part-way leaves nothing half done.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <system_error>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "persistence/work_change_state.h"
#include "persistence/work_image.h"
#include "storage/text_stream.h"
#include "ui/ids.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

constexpr const char* kWorkFileNames[] = {kWorkFile1, kWorkFile2, kBackupFile, kReactionLog,
                                          kSpareTextFile};

}  // namespace

DataFile::~DataFile() {
  // A change still open when the program ends has nothing left to put back.
  for (const KeptFile& k : kept_) {
    std::error_code ec;
    if (!k.keep.empty()) fs::remove(k.keep, ec);
  }
}

bool DataFile::IsWorkFile(const fs::path& path) const {
  std::error_code ec;
  const fs::path p = PathOf(path).lexically_normal();
  const fs::path dir = p.parent_path();
  if (!fs::equivalent(dir, work_dir_, ec)) return false;
  const std::string name = p.filename().string();
  // The undo history's states, WKALVU00.TMP and on, and the state an action began with.
  for (int slot = 0; slot <= WorkHistory::kMaxStates; ++slot) {
    const std::string state = slot < WorkHistory::kMaxStates ? WorkHistory::SlotName(slot)
                                                             : WorkHistory::kActionStartName;
    if (name.size() == state.size() &&
        std::equal(name.begin(), name.end(), state.begin(),
                   [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; }))
      return true;
  }
  for (const char* work : kWorkFileNames) {
    // The names are matched as the file systems that ignore case would.
    if (name.size() != std::char_traits<char>::length(work)) continue;
    bool same = true;
    for (size_t i = 0; same && i < name.size(); ++i)
      same = std::toupper(static_cast<unsigned char>(name[i])) == work[i];
    if (same) return true;
  }
  return false;
}

std::string DataFile::WriteFailedMessage() const {
  return Fill(
      Tr("Message", "The work folder %1 is full or read-only; the last change was not made."),
      {work_dir_.string()});
}

void DataFile::RemoveStaleTempFiles(const fs::path& dir) const {
  wkalv::RemoveStaleTempFiles(dir, started_);
}

void DataFile::SwapWorkFiles() {
  second_is_current_ = second_is_current_ ? 0 : 1;
  NotifyWorkFilesChanged();
}

bool DataFile::WriteWorkFile(std::string_view name, const std::function<void(TextWriter&)>& fill) {
  if (change_failed_) return false;
  const fs::path path = PathOf(std::string(name));
  ReplacingWriter out(path, {.follow_link = false, .sync = false, .remove_leftovers = false});
  bool ok = out.is_open();
  if (ok) {
    fill(out);
    ok = out.Finish();
    bool kept = false;
    if (ok && change_depth_ > 0 && std::none_of(kept_.begin(), kept_.end(), [&](const KeptFile& k) {
          return k.name == name;
        })) {
      // The old content keeps the temporary name the new one had.
      KeptFile keep{std::string(name), {}};
      kept = out.InstallKeepingOld(&keep.keep, &keep.held);
      if (kept) kept_.push_back(std::move(keep));
    }
    if (ok && !kept) ok = KeepForChange(name) && out.Install();
  }
  if (!ok) return WriteFailed(out.error());
  NotifyWorkFilesChanged();
  return true;
}

bool DataFile::WriteFailed(int error) {
  write_error_ = error ? error : EIO;
  if (soft_writes_) return false;
  change_failed_ = true;
  // Outside any change the failure is this one write's: report it now.
  if (change_depth_ == 0) {
    change_failed_ = false;
    ui_.MessageBox(Window::kMain, WriteFailedMessage(), "", kMbOk | kMbIconExclamation);
  }
  return false;
}

bool DataFile::AppendWorkFile(std::string_view name, std::string_view bytes) {
  if (change_failed_) return false;
  const fs::path path = PathOf(std::string(name));
  const auto whole = [&] {
    return WriteWorkFile(name, [&](TextWriter& out) {
      CopyInto(out, path, false);
      out.WriteBytes(bytes);
    });
  };
  CountFileWrite();
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return whole();
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1) {
    ::close(fd);
    return whole();
  }
  // The change must be able to take the file back to this length.
  if (change_depth_ > 0) {
    KeptFile* kept = nullptr;
    for (KeptFile& k : kept_)
      if (k.name == name) kept = &k;
    // A file the change made, replaced or appended to before goes back already.
    if (!kept) kept_.push_back(KeptFile{std::string(name), {}, st.st_size});
  }
  int error = 0;
  for (size_t done = 0; done < bytes.size() && error == 0;) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      error = errno;
    } else if (n == 0) {
      error = EIO;
    }
  }
  // Half a line is no line: the file goes back to its old length at once
  // (and at the end of the change again, should this fail).
  if (error != 0 && ::ftruncate(fd, st.st_size) != 0) error = errno ? errno : error;
  ::close(fd);
  if (error != 0) return WriteFailed(error);
  NotifyWorkFilesChanged();
  return true;
}

bool DataFile::KeepForChange(std::string_view name) {
  if (change_depth_ == 0) return true;
  KeptFile* appended = nullptr;
  for (KeptFile& k : kept_) {
    if (k.name != name) continue;
    // Appended to in place so far: the content it has now is kept before
    // it is replaced, and goes back to the old length after that.
    if (!k.keep.empty() || k.appended_from < 0) return true;
    appended = &k;
  }
  const fs::path path = PathOf(std::string(name));
  KeptFile kept{std::string(name), {}, appended ? appended->appended_from : -1};
  std::error_code ec;
  if (fs::exists(fs::symlink_status(path, ec))) {
    // Held before it has the temporary name, so it never has it unheld.
    kept.held = HeldFile(path);
    // A second name for the old content costs no space, so it works on a
    // full disk, and no new file either: making one costs more than the
    // write it guards on a folder where many files come and go.
    CountFileWrite();
    bool linked = false;
    for (int attempt = 0; attempt < 16 && !linked; ++attempt) {
      kept.keep = TempName(work_dir_);
      if (::link(path.c_str(), kept.keep.c_str()) == 0) linked = true;
      if (errno != EEXIST) break;
    }
    if (!linked) {
      // A folder without hard links gets the old file moved aside instead;
      // the new one takes its name an instant later.
      const int fd = CreateTempFile(work_dir_, &kept.keep);
      if (fd < 0) return false;
      ::close(fd);
      if (std::rename(path.c_str(), kept.keep.c_str()) != 0) {
        ::unlink(kept.keep.c_str());
        return false;
      }
    }
  }
  if (appended) {
    *appended = std::move(kept);
  } else {
    kept_.push_back(std::move(kept));
  }
  return true;
}

fs::path DataFile::KeptOriginal(std::string_view name) const {
  for (const KeptFile& k : kept_)
    if (k.name == name) return k.keep;
  return {};
}

void DataFile::EndChange(bool failed) {
  // Putting the old files back changes them as a write does.
  if (failed && !kept_.empty()) CountFileWrite();
  for (auto k = kept_.rbegin(); k != kept_.rend(); ++k) {
    const fs::path path = PathOf(k->name);
    std::error_code ec;
    if (!failed) {
      if (!k->keep.empty()) fs::remove(k->keep, ec);
      continue;
    }
    if (!k->keep.empty()) {
      // A rename needs no space: it succeeds where the writes did not.
      std::rename(k->keep.c_str(), path.c_str());
    } else if (k->appended_from < 0) {
      fs::remove(path, ec);
    }
    // Neither does cutting off what the change appended.
    if (k->appended_from >= 0) fs::resize_file(path, static_cast<uintmax_t>(k->appended_from), ec);
  }
  kept_.clear();
  change_failed_ = false;
  if (failed) NotifyWorkFilesChanged();
}

void DataFile::BeginAction(const DocumentState* document) {
  // The first change of a tick opens the tick's action around it.
  if (in_tick_ && !tick_action_ && action_depth_ == 0) {
    tick_action_ = true;
    BeginAction(document);
  }
  if (action_depth_++ > 0) return;
  if (!document) document = document_;
  action_file_name_ = document ? document->current_file_name : std::string();
  history_.BeginAction(CurrentWorkPath());
}

void DataFile::EndAction() {
  if (action_depth_ == 0) return;
  // Only the outermost action began one in the history, so only it ends one:
  // an inner change ending must not close the action around it.
  if (--action_depth_ > 0) return;
  if (!history_.EndAction(CurrentWorkPath(), action_file_name_)) ReportHistoryUnwritten();
}

UserAction::UserAction(DataFile& file, const DocumentState* document) : file_(file) {
  file_.BeginAction(document);
}

UserAction::~UserAction() { file_.EndAction(); }

WorkChange::WorkChange(DataFile& file, DocumentState* document, Report report) : file_(file) {
  if (file_.change_depth_++ > 0) return;
  file_.BeginAction(document);
  saved_ = std::make_unique<Saved>();
  saved_->report = report;
  saved_->document = document;
  if (document) saved_->document_state = *document;
  saved_->second_is_current = file_.second_is_current_;
  saved_->log_lines = file_.log_lines_;
  saved_->history = file_.history_.mark();
  file_.model_.TakeSnapshot(saved_->model);
}

WorkChange::~WorkChange() {
  if (--file_.change_depth_ > 0) return;
  // While a tick holds its files in memory, its bonds are one change that
  // ends when they are on disk.
  if (file_.holding_ && saved_ && !file_.change_failed_ && file_.HasHeldChanges()) {
    if (!file_.held_change_) file_.held_change_ = std::move(saved_);
    ++file_.change_depth_;
    return;
  }
  End(file_, std::move(saved_));
}

void WorkChange::End(DataFile& file, std::unique_ptr<Saved> saved) {
  const bool failed = file.change_failed_ && saved;
  file.EndChange(file.change_failed_);
  if (failed) {
    if (file.image_) file.image_->valid = false;
    file.held_passes_ = 0;
    file.held_log_.clear();
    file.second_is_current_ = saved->second_is_current;
    file.log_lines_ = saved->log_lines;
    file.history_.RollBack(saved->history);
    if (saved->document) *saved->document = saved->document_state;
  }
  file.EndAction();
  if (!failed) return;
  file.model_.RestoreSnapshot(saved->model);
  Ui& ui = file.ui_;
  ui.RepaintView();
  ui.RepaintText();
  if (saved->report == Report::kMessage)
    ui.MessageBox(Window::kMain, file.WriteFailedMessage(), "", kMbOk | kMbIconExclamation);
}

}  // namespace wkalv
