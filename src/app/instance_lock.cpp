#include "app/instance_lock.h"

#include <sys/stat.h>

#include <QThread>

#include "ui/format.h"

namespace wkalv {

InstanceLock::InstanceLock(const std::filesystem::path& work_dir)
    : file_name_(QString::fromStdString((work_dir / kLockFileName).string())),
      lock_(std::make_unique<QLockFile>(file_name_)) {
  // Age alone never makes a lock stale: a long run keeps its lock.
  lock_->setStaleLockTime(0);
}

LockOutcome InstanceLock::Acquire() {
  LockOutcome out;
  // Only a regular file can be a lock; anything else of its name is in the way.
  struct stat st;
  if (::lstat(file_name_.toLocal8Bit().constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
    out.status = LockOutcome::kUnusable;
    return out;
  }
  for (int attempt = 0; attempt < 3; ++attempt) {
    // A lock whose process has died is taken over here.
    if (lock_->tryLock(0)) {
      out.status = LockOutcome::kLocked;
      return out;
    }
    if (lock_->error() != QLockFile::LockFailedError) {
      out.status = LockOutcome::kNotWritable;
      return out;
    }
    qint64 pid = 0;
    QString host, app;
    if (lock_->getLockInfo(&pid, &host, &app)) {
      out.status = LockOutcome::kHeldByOther;
      out.pid = pid;
      out.host = host;
      return out;
    }
    // Unreadable: either another program is writing it this very moment, or
    // it is garbage. Look again shortly; what is still unreadable goes,
    // unless a living process holds it.
    QThread::msleep(200);
    if (lock_->getLockInfo(&pid, &host, &app)) continue;
    lock_->removeStaleLockFile();
  }
  // Never readable and still there: no program holds it, and it cannot be taken.
  out.status = LockOutcome::kUnusable;
  return out;
}

std::string AlreadyRunningMessage(const std::filesystem::path& work_dir, const LockOutcome& o) {
  std::string who = o.pid > 0 ? Format(" (process %lld", static_cast<long long>(o.pid)) : "";
  if (!who.empty()) who += o.host.isEmpty() ? ")" : " on " + o.host.toStdString() + ")";
  return "WKalv is already running in " + work_dir.string() + who +
         ". Both would use the same work files, so this copy ends now.";
}

std::string UnusableLockMessage(const std::filesystem::path& work_dir) {
  return (work_dir / kLockFileName).string() +
         " cannot be used as a lock: it is not a file WKalv can read and replace. Remove it, "
         "or start WKalv in another folder.";
}

std::string NotWritableMessage(const std::filesystem::path& work_dir) {
  return "The work files cannot be created in " + work_dir.string() +
         ". Start WKalv in a folder where you may write files.";
}

}  // namespace wkalv
