// One program per work directory.
#include "app/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSysInfo>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/test_support.h"

namespace wkalv {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The pid of a process that has ended and been reaped.
qint64 DeadPid() {
  // The child leaves by _exit, which skips the exit handlers and stream buffers it inherited from
  // the test process.
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  // Until it is waited for, an ended child remains as a zombie and its pid still looks alive.
  waitpid(child, &status, 0);
  return child;
}

TEST(InstanceLock, AFreeDirectoryIsTaken) {
  TempDir dir;
  InstanceLock lock(dir.path());
  EXPECT_EQ(lock.Acquire().status, LockOutcome::kLocked);
  EXPECT_TRUE(lock.held());
}

TEST(InstanceLock, ASecondProgramIsTurnedAway) {
  TempDir dir;
  InstanceLock first(dir.path());
  ASSERT_EQ(first.Acquire().status, LockOutcome::kLocked);
  // The first lock is still in scope and held. Both belong to this process, so the pid reported
  // for the holder is our own.
  InstanceLock second(dir.path());
  const LockOutcome o = second.Acquire();
  EXPECT_EQ(o.status, LockOutcome::kHeldByOther);
  EXPECT_EQ(o.pid, QCoreApplication::applicationPid());
  EXPECT_FALSE(second.held());
  const std::string message = AlreadyRunningMessage(dir.path(), o);
  EXPECT_NE(message.find("already running"), std::string::npos);
  EXPECT_NE(message.find(dir.path().string()), std::string::npos);
}

TEST(InstanceLock, TheLockOfAnEndedProgramIsTakenOver) {
  TempDir dir;
  const std::string host = QSysInfo::machineHostName().toStdString();
  // Pid, program name and host name, one per line. The host must be this machine's, because a pid
  // says nothing about processes elsewhere.
  WriteFile(dir / kLockFileName, std::to_string(DeadPid()) + "\nwkalv\n" + host + "\n");
  InstanceLock lock(dir.path());
  EXPECT_EQ(lock.Acquire().status, LockOutcome::kLocked);
}

TEST(InstanceLock, AGarbageLockFileDoesNotBlock) {
  for (const char* garbage : {"", "not a lock", "\xff\xfe\x00\x01"}) {
    TempDir dir;
    WriteFile(dir / kLockFileName, garbage);
    InstanceLock lock(dir.path());
    EXPECT_EQ(lock.Acquire().status, LockOutcome::kLocked) << garbage;
    // The lock is still held here, so the file must now carry the lock's own text in place of the
    // garbage, or of nothing in the empty case.
    EXPECT_NE(ReadFile(dir / kLockFileName), garbage);
  }
}

TEST(InstanceLock, SomethingInTheLocksPlaceIsNoRunningProgram) {
  TempDir dir;
  // Takes a fresh lock for each obstacle and checks the message too: it must name the lock file
  // and must not claim that another program is running.
  const auto unusable = [&](const std::string& what) {
    SCOPED_TRACE(what);
    InstanceLock lock(dir.path());
    const LockOutcome o = lock.Acquire();
    EXPECT_EQ(o.status, LockOutcome::kUnusable);
    EXPECT_FALSE(lock.held());
    const std::string message = UnusableLockMessage(dir.path());
    EXPECT_NE(message.find((dir / kLockFileName).string() + " cannot be used as a lock"),
              std::string::npos);
    EXPECT_EQ(message.find("already running"), std::string::npos);
  };
  const std::filesystem::path lock_path = dir / kLockFileName;
  std::filesystem::create_directory(lock_path);
  unusable("a folder");
  std::filesystem::remove(lock_path);
  // The target does not exist; the link itself is what stands in the way.
  std::filesystem::create_symlink(dir / "elsewhere", lock_path);
  unusable("a link");
  std::filesystem::remove(lock_path);

  // Garbage that cannot be removed either (an immutable file; root only).
  WriteFile(lock_path, "not a lock");
  const std::string chattr = "chattr +i '" + lock_path.string() + "' 2>/dev/null";
  // Skipping ends only this last part, as the folder and the link have been checked by now.
  if (std::system(chattr.c_str()) != 0) GTEST_SKIP() << "chattr +i is not possible here";
  unusable("an unremovable file");
  // The flag must come off again, or the temporary directory could not be deleted.
  EXPECT_EQ(std::system(("chattr -i '" + lock_path.string() + "'").c_str()), 0);
}

TEST(InstanceLock, ADirectoryThatCannotHoldFilesIsSaidSo) {
  TempDir dir;
  // The folder is never created, so there is no place for a lock file.
  InstanceLock lock(dir.path() / "missing");
  EXPECT_EQ(lock.Acquire().status, LockOutcome::kNotWritable);
  EXPECT_NE(NotWritableMessage(dir.path()).find("cannot be created"), std::string::npos);
}

}  // namespace
}  // namespace wkalv
