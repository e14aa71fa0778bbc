// Ways to make the disk refuse a write, for the tests of what a refused
// write leaves behind. Each one is in place when its reason() is empty;
// otherwise reason() says why this machine cannot do it, and the test skips.
#pragma once

#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace wkalv::test {

// Mounts are made in a mount namespace of this process's own, so nothing of
// them is seen outside the test, even when it is killed.
inline std::string EnterPrivateMounts() {
  static const std::string reason = []() -> std::string {
    if (geteuid() != 0) return "mounting needs root";
    if (unshare(CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
      return std::string("private mounts: ") + std::strerror(errno);
    return "";
  }();
  return reason;
}

// A tmpfs of `kib` KiB over `dir`, which then starts empty. Fill() leaves
// about `free_bytes` of it free.
class TinyDisk {
 public:
  TinyDisk(const std::filesystem::path& dir, int kib) : dir_(dir) {
    reason_ = EnterPrivateMounts();
    if (!reason_.empty()) return;
    const std::string options = "size=" + std::to_string(kib) + "k";
    if (mount("tmpfs", dir.c_str(), "tmpfs", 0, options.c_str()) != 0) {
      reason_ = std::string("tmpfs: ") + std::strerror(errno);
      return;
    }
    mounted_ = true;
  }
  ~TinyDisk() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
  }
  TinyDisk(const TinyDisk&) = delete;
  TinyDisk& operator=(const TinyDisk&) = delete;

  const std::string& reason() const { return reason_; }

  // Writes a filler file until the disk is full, then gives back
  // `free_bytes` (rounded up to whole pages, as tmpfs counts).
  void Fill(size_t free_bytes) {
    const std::filesystem::path filler = dir_ / "filler";
    {
      std::ofstream out(filler, std::ios::binary);
      const std::string block(4096, 'f');
      while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) {
      }
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(filler, ec);
    const size_t pages = (free_bytes + 4095) / 4096;
    if (!ec)
      std::filesystem::resize_file(filler, size > pages * 4096 ? size - pages * 4096 : 0, ec);
  }

 private:
  std::filesystem::path dir_;
  std::string reason_;
  bool mounted_ = false;
};

// Makes `dir` refuse every new file and every change of a name in it: a
// read-only bind mount when root (root writes through any permission), else
// the permissions.
class ReadOnlyFolder {
 public:
  explicit ReadOnlyFolder(const std::filesystem::path& dir) : dir_(dir) {
    if (geteuid() != 0) {
      chmod(dir.c_str(), 0555);
      by_mode_ = true;
      return;
    }
    reason_ = EnterPrivateMounts();
    if (!reason_.empty()) return;
    if (mount(dir.c_str(), dir.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
        mount(nullptr, dir.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
      reason_ = std::string("read-only bind mount: ") + std::strerror(errno);
      umount2(dir.c_str(), MNT_DETACH);
      return;
    }
    mounted_ = true;
  }
  ~ReadOnlyFolder() { Lift(); }
  ReadOnlyFolder(const ReadOnlyFolder&) = delete;
  ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

  const std::string& reason() const { return reason_; }
  // Makes the folder writable again.
  void Lift() {
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    if (by_mode_) chmod(dir_.c_str(), 0755);
    mounted_ = by_mode_ = false;
  }

 private:
  std::filesystem::path dir_;
  std::string reason_;
  bool mounted_ = false;
  bool by_mode_ = false;
};

// Lowers the process's file-size limit for as long as it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    if (getrlimit(RLIMIT_FSIZE, &old_) != 0) {
      reason_ = std::string("getrlimit: ") + std::strerror(errno);
      return;
    }
    rlimit lower = old_;
    lower.rlim_cur = bytes;
    if (setrlimit(RLIMIT_FSIZE, &lower) != 0) {
      reason_ = std::string("setrlimit: ") + std::strerror(errno);
      return;
    }
    set_ = true;
  }
  ~FileSizeLimit() {
    if (set_) setrlimit(RLIMIT_FSIZE, &old_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  const std::string& reason() const { return reason_; }

 private:
  rlimit old_{};
  std::string reason_;
  bool set_ = false;
};

#define WKALV_SKIP_UNLESS_READY(fault) \
  if (!(fault).reason().empty()) GTEST_SKIP() << (fault).reason()

}  // namespace wkalv::test
