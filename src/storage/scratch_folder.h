// Work folders of their own for the runs without a window (a conversion, a
// picture), made in the temporary folder and removed with everything in
// them when the run ends. A run that is killed cannot remove its folder; the
// next one, and the window program at start-up, do.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace wkalv {

// The names our folders start with in the temporary folder.
inline constexpr char kExportScratchPrefix[] = "wkalv-export-";
inline constexpr char kPictureScratchPrefix[] = "wkalv-picture-";
inline constexpr char kStreamScratchPrefix[] = "wkalv-stream-";

class ScratchFolder {
 public:
  // Makes <temporary folder>/<prefix>XXXXXX after removing the folders that
  // killed runs left there.
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // Empty when it could not be made; failure() then says why, error() is
  // the system's error number.
  const std::filesystem::path& path() const { return path_; }
  const std::string& failure() const { return failure_; }
  int error() const { return error_; }

 private:
  std::filesystem::path path_;
  std::string failure_;
  int error_ = 0;
  int lock_fd_ = -1;  // held while the folder is in use
};

// The temporary folder: $TMPDIR, else /tmp.
std::filesystem::path TemporaryFolder();

// Removes our scratch folders in `dir` that no live run holds: at once those
// of killed runs, others once they are old enough to be no starting run's;
// only folders of this user go, never through a link.
void RemoveStaleScratchFolders(const std::filesystem::path& dir);

// The message for work files that could not be written in a scratch folder
// (a full temporary folder, the file-size limit), with the system's reason.
std::string ScratchWriteFailureText(const std::filesystem::path& folder, int error);

}  // namespace wkalv
