// Byte streams for the text files: CR is dropped on reading, every line end is
// written as CR LF, every other byte passes through unchanged.
#pragma once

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
  // Opens only regular files, so a device or pipe chosen by name cannot block a pass.
  explicit TextReader(const std::filesystem::path& path);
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

 private:
  // The next byte as it is, or EOF.
  int RawGet() {
    if (file_) return std::getc(file_);
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_++]) : EOF;
  }

  std::FILE* file_ = nullptr;
  std::string owned_;  // what a stream held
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
  // Flushes and closes; false when any write failed.
  bool Close();

 protected:
  TextWriter() = default;
  std::FILE* file_ = nullptr;

 private:
  std::string* sink_ = nullptr;
};

// Writes a user's file through a temporary file in the same directory that
// replaces the target only when Commit has flushed and synced it, so a failed
// save leaves the old file as it was. A target that exists and is not a
// regular file is refused.
class ReplacingWriter : public TextWriter {
 public:
  explicit ReplacingWriter(const std::filesystem::path& target);
  ~ReplacingWriter();

  bool Commit();

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
};

// Replaces the file with exactly these bytes, as safely as a save of the
// model: written beside it, synced and renamed over it. False on any failure,
// with the old file untouched.
bool ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// Opens the file for writing and closes it at once: it is then empty, or created.
bool EmptyFile(const std::filesystem::path& path);

}  // namespace wkalv
