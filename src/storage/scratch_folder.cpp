#include "storage/scratch_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "storage/text_stream.h"
#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

bool IsScratchName(const std::string& name) {
  for (std::string_view prefix :
       {kExportScratchPrefix, kPictureScratchPrefix, kStreamScratchPrefix}) {
    if (name.size() == prefix.size() + 6 && name.compare(0, prefix.size(), prefix) == 0)
      return true;
  }
  return false;
}

// Made in a folder once its run holds the lock. A folder that nobody holds
// but that has it was its run's until that run was killed; one without it
// may belong to a run that has made it and not yet locked it (under load
// that takes a while), so only its age says it was left behind.
constexpr char kHeldMark[] = ".held";

// The folder opened and locked, or -1 when another process holds it.
int LockFolder(const fs::path& dir, bool wait) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return -1;
  if (flock(fd, LOCK_EX | (wait ? 0 : LOCK_NB)) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

fs::path TemporaryFolder() {
  std::error_code ec;
  fs::path dir = fs::temp_directory_path(ec);
  return ec || dir.empty() ? fs::path("/tmp") : dir;
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  const fs::path tmp = TemporaryFolder();
  RemoveStaleScratchFolders(tmp);
  std::string pattern = (tmp / (std::string(prefix) + "XXXXXX")).string();
  if (!mkdtemp(pattern.data())) {
    error_ = errno ? errno : EIO;
    failure_ = Fill(Tr("Message", "Cannot make a work folder in the temporary folder %1: %2."),
                    {EscapeControls(tmp.string()), SystemReason(error_)});
    return;
  }
  path_ = pattern;
  lock_fd_ = LockFolder(path_, true);
  const int mark = lock_fd_ < 0
                       ? -1
                       : ::openat(lock_fd_, kHeldMark,
                                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (mark < 0) {
    error_ = errno ? errno : EIO;
    // Gone, or a full or read-only temporary folder: no place for the work files.
    failure_ = Fill(Tr("Message", "Cannot use the work folder %1: %2."),
                    {EscapeControls(path_.string()), SystemReason(error_)});
    std::error_code ec;
    fs::remove_all(path_, ec);
    path_.clear();
    return;
  }
  ::close(mark);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

void RemoveStaleScratchFolders(const fs::path& dir) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsScratchName(it->path().filename().string())) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) continue;
    if (st.st_uid != getuid()) continue;
    const int fd = LockFolder(it->path(), false);
    if (fd < 0) continue;
    // Unheld: a killed run's when marked, else only once it is old (a start
    // time of the epoch leaves IsStale only its grace).
    struct stat mark;
    std::error_code tec;
    const bool marked = ::fstatat(fd, kHeldMark, &mark, AT_SYMLINK_NOFOLLOW) == 0;
    const fs::file_time_type made = fs::last_write_time(it->path(), tec);
    if (marked || (!tec && IsStale(made, fs::file_time_type::min())))
      fs::remove_all(it->path(), tec);
    ::close(fd);
  }
}

std::string ScratchWriteFailureText(const fs::path& folder, int error) {
  return Fill(Tr("Message", "Cannot write the work files in the temporary folder %1 (%2): %3."),
              {EscapeControls(folder.parent_path().string()),
               EscapeControls(folder.filename().string()), SystemReason(error)});
}

}  // namespace wkalv
