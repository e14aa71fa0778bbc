// One program per work directory: two would write the same work files. The
// lock is taken before any work file is touched; a lock left by a process
// that is gone, or a lock file that is not a lock at all, does not block.
// A second start in the same directory hands its files to the running
// program over a local socket of the user's own and ends.
#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "persistence/data_file.h"

class QLocalServer;
class QLocalSocket;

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

// The local socket of the program running in `work_dir`: one name per user
// and directory, in the user's runtime directory where there is one.
QString HandOverSocketName(const std::filesystem::path& work_dir);

// The running program's end of the socket. `receive` gets the files of each
// second start (absolute paths, perhaps none) once the request is whole; the
// program must be ready for it, so it is called from the event loop.
class HandOverServer : public QObject {
 public:
  using Receiver = std::function<void(const std::vector<std::filesystem::path>& files)>;
  HandOverServer(const std::filesystem::path& work_dir, Receiver receive);
  ~HandOverServer() override;
  // Whether the socket is open for second starts.
  bool listening() const;

 private:
  void Accept();
  void Read(QLocalSocket* socket);
  Receiver receive_;
  QLocalServer* server_ = nullptr;
};

// The second start's end: hands `files` to the program running in
// `work_dir`. True once that program has taken them; false when none
// answers within `wait_ms`.
bool HandOver(const std::filesystem::path& work_dir,
              const std::vector<std::filesystem::path>& files, int wait_ms = 3000);

// The message the second program shows before it ends.
std::string AlreadyRunningMessage(const std::filesystem::path& work_dir, const LockOutcome& o);
// The message of a work directory where nothing can be created.
std::string NotWritableMessage(const std::filesystem::path& work_dir);
// The message of a lock file that is not one.
std::string UnusableLockMessage(const std::filesystem::path& work_dir);

}  // namespace wkalv
