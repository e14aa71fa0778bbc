// Byte streams for the text files: CR is dropped on reading, every line end is
// written as CR LF, every other byte passes through unchanged.
#pragma once

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <string>
#include <string_view>

namespace wkalv {

// Lines longer than this are cut when a pass reads them whole; the program
// itself never writes a line of more than a few dozen characters.
inline constexpr size_t kMaxPassLine = 1 << 20;

// Reads a file, a string or what a stream holds: the passes read through it,
// so tests and fuzzers can run them in memory.
class TextReader {
 public:
  // Opens only regular files, so a device or pipe chosen by name cannot block
  // a pass. Without `follow_links` a symbolic link is not opened either: the
  // work files are read that way, so a link planted in a shared folder cannot
  // make the program read what it names.
  explicit TextReader(const std::filesystem::path& path, bool follow_links = true);
  // Reads the bytes of `text`, which must outlive the reader.
  struct FromText {};
  static constexpr FromText kFromText{};
  TextReader(FromText, std::string_view text) : text_(text), in_memory_(true) {}
  // Reads the rest of `stream`, taken whole at once.
  explicit TextReader(std::istream& stream);
  ~TextReader();
  TextReader(const TextReader&) = delete;
  TextReader& operator=(const TextReader&) = delete;

  bool is_open() const { return file_ != nullptr || in_memory_; }
  // The next byte with CR skipped, or EOF.
  int Get();
  // Reads through the next LF or to the end of the file into `line` (without
  // the LF; beyond kMaxPassLine the rest of the line is skipped). False when
  // the end of the file ended the line: a file that ends with a line end thus
  // gives one final empty line.
  bool ReadLine(std::string& line);
  // Reads at most `max` bytes, stopping after an LF, into `piece` without the
  // LF. False when nothing was left to read.
  bool ReadPiece(std::string& piece, size_t max);
  void Rewind();
  // Up to `n` bytes as they are in the file, CR included; 0 at the end.
  size_t ReadBytes(char* buffer, size_t n);

 private:
  // The next byte as it is, or EOF.
  int RawGet() {
    if (pos_ == text_.size() && !Refill()) return EOF;
    return static_cast<unsigned char>(text_[pos_++]);
  }
  // A file is read in blocks into buffer_, which text_ then views; false at
  // the end of the file (or of the text).
  bool Refill();

  std::FILE* file_ = nullptr;
  std::string owned_;  // what a stream held
  std::string buffer_;
  std::string_view text_;
  size_t pos_ = 0;
  bool in_memory_ = false;
};

// Writes a file, or appends to a string so a pass can run in memory.
class TextWriter {
 public:
  enum class Mode { kTruncate, kAppend };
  TextWriter(const std::filesystem::path& path, Mode mode);
  // Appends to `sink`, which must outlive the writer.
  explicit TextWriter(std::string& sink) : sink_(&sink) {}
  ~TextWriter();
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  bool is_open() const { return file_ != nullptr || sink_ != nullptr; }
  // Writes the text with every LF as CR LF.
  void Write(std::string_view text);
  void Put(int c);
  void WriteLine(std::string_view text) {
    Write(text);
    Put('\n');
  }
  // Writes the bytes as they are (pictures and other binary content).
  void WriteBytes(std::string_view bytes);
  // Flushes and closes; false when any write failed or the writer was failed.
  [[nodiscard]] bool Close();
  // Marks what is being written as incomplete: Close, Finish and Commit
  // then fail, and a replacing writer leaves its target as it was.
  void Fail() { failed_ = true; }

 protected:
  TextWriter() = default;
  std::FILE* file_ = nullptr;
  bool failed_ = false;

 private:
  std::string* sink_ = nullptr;
};

// Holds a regular file locked as a live writer holds its temporary file, so
// that no sweep of leftovers takes it while it lives: for old content kept
// under a temporary name until a change ends.
class HeldFile {
 public:
  HeldFile() = default;
  // Nothing is held when `path` is no regular file (a link is not followed).
  explicit HeldFile(const std::filesystem::path& path);
  HeldFile(HeldFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  HeldFile& operator=(HeldFile&& other) noexcept;
  ~HeldFile();

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

// Writes a file through a temporary file in the same directory that replaces
// the target only when it is complete, so a failed write leaves the old file
// as it was. A target that exists and is neither a regular file nor a link is
// refused.
// User's saves do not use QSaveFile: besides keeping this layer free of Qt,
// its commit ignores a failing fsync, and then a full or failing disk would
// pass for a saved file.
class ReplacingWriter : public TextWriter {
 public:
  struct Options {
    // A user's file reached through a link is replaced where the link points;
    // a work file that is a link is replaced itself, and what it named is
    // left alone.
    bool follow_link = true;
    // Flush to the disk before the rename: a user's file must survive a
    // crash. The work files are rewritten many times a minute and only
    // need to be whole.
    bool sync = true;
    // Remove what killed writers of ours left in the target's folder first.
    // The work folder is cleaned at start-up instead of at every write.
    bool remove_leftovers = true;
  };
  explicit ReplacingWriter(const std::filesystem::path& target) : ReplacingWriter(target, {}) {}
  ReplacingWriter(const std::filesystem::path& target, Options options);
  ~ReplacingWriter();

  // Finish, then Install.
  [[nodiscard]] bool Commit() { return Finish() && Install(); }
  // Flushes (and syncs) and closes the temporary file; false when any write
  // failed, a short one included.
  [[nodiscard]] bool Finish();
  // Puts the finished file in place of the target.
  [[nodiscard]] bool Install();
  // The same by exchanging the two names, where the file system can: the
  // temporary name then holds the old content, `*kept` names it, and the
  // caller removes it; `*held` holds it until then. False, with nothing
  // changed, where it cannot (no target yet, or no exchange there); Install
  // still can.
  [[nodiscard]] bool InstallKeepingOld(std::filesystem::path* kept, HeldFile* held);
  const std::filesystem::path& target() const { return target_; }
  // The system's error number of the first step that failed; 0 while none
  // has, and ENOTSUP for a target that is no regular file.
  int error() const { return error_; }
  // Whether a file was at the target when the writer began.
  bool target_existed() const { return target_existed_; }

 private:
  void NoteError(int error) {
    if (error_ == 0) error_ = error ? error : EIO;
  }

  Options options_;
  bool finished_ = false;
  bool target_existed_ = false;
  int error_ = 0;
  // A second descriptor of the temporary file that holds its lock until the
  // file is in place, so no cleaner takes it for a leftover meanwhile.
  int lock_fd_ = -1;
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

// Replaces the file with exactly these bytes, as safely as a save of the
// model: written beside it, synced and renamed over it. False on any failure,
// with the old file untouched.
[[nodiscard]] bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);
// The same with the reason: empty on success, else WriteFailureText.
[[nodiscard]] std::string SaveFileContents(const std::filesystem::path& target,
                                           std::string_view bytes);

// The message for a user's file that could not be written: which file in
// which folder, the system's reason (the file-size limit named as such), and
// whether a file that was there is unchanged.
std::string WriteFailureText(const std::filesystem::path& target, int error, bool existed);
// The system's reason for `error` as one phrase.
std::string SystemReason(int error);
// The message for an input file that cannot be read, with the system's reason.
std::string ReadFailureText(const std::filesystem::path& path);

// Our temporary files are named with this prefix and six more characters:
// short, so that a name that fits the file system still fits with it.
inline constexpr char kTempPrefix[] = ".wkalv-";
// Creates a new temporary file of ours in `dir`; -1 when that is impossible.
[[nodiscard]] int CreateTempFile(const std::filesystem::path& dir, std::filesystem::path* created);
// A name of our temporary files' pattern in `dir`, not made: for a link of
// an existing file, which fails rather than replace a file of that name.
std::filesystem::path TempName(const std::filesystem::path& dir);
// Removes the temporary files of ours in `dir` that are stale (IsStale;
// an empty one only by the grace) (files of a save or a change that was
// killed before it was done). Only regular files of our name pattern owned
// by this user go, and none that a live writer still holds locked.
void RemoveStaleTempFiles(const std::filesystem::path& dir, std::filesystem::file_time_type since);
// When this process began.
std::filesystem::file_time_type ProcessStartTime();
// Whether a leftover of ours last written at `written` is old enough to be
// no live writer's, even before that writer has locked it: older than
// `since`, or than a few seconds.
bool IsStale(std::filesystem::file_time_type written, std::filesystem::file_time_type since);

// Writes every byte of the readable file `from` to `out`. A file that is
// there but cannot be read fails the writer, so the file it writes is never
// put in place with the copy missing; one that is not there at all copies
// as empty, or fails the writer too with kMustExist.
enum class CopySource { kMayBeMissing, kMustExist };
void CopyInto(TextWriter& out, const std::filesystem::path& from, bool follow_links,
              CopySource source = CopySource::kMayBeMissing);

// How many times this process has opened a file for writing or moved one
// into place. Whatever keeps a file's contents parsed in memory compares it
// to know that nothing can have been written since. The writers of this
// header count themselves; code that writes a file any other way calls
// CountFileWrite before it writes and before it renames.
uint64_t FileWriteCount();
void CountFileWrite();

// Writes the text of `in` to `out` as lines: CR dropped, each LF written as
// CR LF, a last line without a line end kept as it is.
void CopyText(TextReader& in, TextWriter& out);

// Whether `path` is a file that its permissions keep from being written, for
// this user or (for root, whom no permission stops) for anyone. Replacing it
// through its folder would still work, so a writer asks first.
bool IsReadOnlyFile(const std::filesystem::path& path);

// Opens the file for writing and closes it at once: it is then empty, or created.
[[nodiscard]] bool EmptyFile(const std::filesystem::path& path);

}  // namespace wkalv
