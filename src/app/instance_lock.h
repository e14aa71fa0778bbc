// One program per work directory: two would write the same work files. The
// lock is taken before any work file is touched; a lock left by a process
// that is gone, or a lock file that is not a lock at all, does not block.
#pragma once

#include <QLockFile>
#include <QString>
#include <filesystem>
#include <memory>

#include "persistence/data_file.h"

namespace wkalv {

struct LockOutcome {
  // kUnusable: something of the lock's name is there that is no lock of a
  // running program and cannot be replaced (a folder, a link, a file that can
  // neither be read nor removed).
  enum Status { kLocked, kHeldByOther, kNotWritable, kUnusable };
  Status status = kNotWritable;
  // For kHeldByOther: who holds it.
  qint64 pid = 0;
  QString host;
};

class InstanceLock {
 public:
  explicit InstanceLock(const std::filesystem::path& work_dir);
  LockOutcome Acquire();
  bool held() const { return lock_->isLocked(); }

 private:
  QString file_name_;
  std::unique_ptr<QLockFile> lock_;
};

// The message the second program shows before it ends.
std::string AlreadyRunningMessage(const std::filesystem::path& work_dir, const LockOutcome& o);
// The message of a work directory where nothing can be created.
std::string NotWritableMessage(const std::filesystem::path& work_dir);
// The message of a lock file that is not one.
std::string UnusableLockMessage(const std::filesystem::path& work_dir);

}  // namespace wkalv
