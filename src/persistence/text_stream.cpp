/*
 * Carries text between files or memory and the callers, with reading and writing as separate
 * paths. All reading goes through Get, which filters the raw bytes, so lines and pieces see the
 * same text whether the source is a file or a string. Writing goes either to a C stream or to a
 * string sink, and write errors are not reported call by call but collected when the writer is
 * closed or committed. ReplacingWriter points the inherited stream at a temporary file, so the
 * ordinary write calls fill that file and only Commit gives it the target's name.
 */
#include "persistence/text_stream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <system_error>

namespace wkalv {
namespace fs = std::filesystem;

namespace {

// A missing file is not refused here: fopen reports it.
bool IsNotRegular(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return fs::exists(st) && !fs::is_regular_file(st);
}

}  // namespace

TextReader::TextReader(const fs::path& path) {
  if (IsNotRegular(path)) return;
  file_ = std::fopen(path.c_str(), "rb");
}

// The view is taken of owned_, which is declared before text_ and so is already filled here.
TextReader::TextReader(std::istream& stream)
    : owned_(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()),
      text_(owned_),
      in_memory_(true) {}

TextReader::~TextReader() {
  if (file_) std::fclose(file_);
}

int TextReader::Get() {
  int c;
  do {
    c = RawGet();
  } while (c == '\r');
  return c;
}

// A last line without LF is still in `line` when this returns false, so callers must handle the
// line before they stop.
bool TextReader::ReadLine(std::string& line) {
  line.clear();
  for (;;) {
    const int c = Get();
    if (c == EOF) return false;
    if (c == '\n') return true;
    if (line.size() < kMaxPassLine) line.push_back(static_cast<char>(c));
  }
}

bool TextReader::ReadPiece(std::string& piece, size_t max) {
  piece.clear();
  size_t n = 0;
  while (n < max) {
    const int c = Get();
    if (c == EOF) return n > 0;
    // The LF counts towards `max` and makes an empty line return true. With max 4, "abcd" and its
    // LF come as "abcd", then as an empty piece.
    ++n;
    if (c == '\n') return true;
    piece.push_back(static_cast<char>(c));
  }
  return true;
}

void TextReader::Rewind() {
  if (file_) std::rewind(file_);
  pos_ = 0;
}

TextWriter::TextWriter(const fs::path& path, Mode mode) {
  if (IsNotRegular(path)) return;
  file_ = std::fopen(path.c_str(), mode == Mode::kAppend ? "ab" : "wb");
}

TextWriter::~TextWriter() {
  if (file_) std::fclose(file_);
}

void TextWriter::Put(int c) {
  if (sink_) {
    if (c == '\n') sink_->push_back('\r');
    sink_->push_back(static_cast<char>(c));
    return;
  }
  if (c == '\n') std::putc('\r', file_);
  std::putc(c, file_);
}

void TextWriter::Write(std::string_view text) {
  const auto write = [this](const char* data, size_t n) {
    if (sink_) {
      sink_->append(data, n);
    } else {
      std::fwrite(data, 1, n, file_);
    }
  };
  size_t start = 0;
  for (;;) {
    const size_t lf = text.find('\n', start);
    const size_t end = lf == std::string_view::npos ? text.size() : lf;
    if (end > start) write(text.data() + start, end - start);
    if (lf == std::string_view::npos) return;
    write("\r\n", 2);
    start = lf + 1;
  }
}

void TextWriter::WriteBytes(std::string_view bytes) {
  if (sink_) {
    sink_->append(bytes);
  } else if (file_) {
    std::fwrite(bytes.data(), 1, bytes.size(), file_);
  }
}

bool TextWriter::Close() {
  if (sink_) {
    sink_ = nullptr;
    return true;
  }
  if (!file_) return false;
  // The write calls ignore their results; the stream's error flag still remembers a failure from
  // any of them.
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

ReplacingWriter::ReplacingWriter(const fs::path& target) {
  std::error_code ec;
  target_ = target;
  if (fs::is_symlink(fs::symlink_status(target_, ec))) {
    // Replace the file the link names, not the link.
    const fs::path resolved = fs::canonical(target_, ec);
    if (ec) return;
    target_ = resolved;
  }
  if (IsNotRegular(target_)) return;

  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ("." + target_.filename().string() + ".XXXXXX")).string();
  // mkstemp replaces the X's in `pattern` with the name it chose, so temp_ is set only afterwards.
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return;
  temp_ = pattern;

  // The new file keeps the old one's permissions; a new one gets the usual ones.
  struct stat st;
  mode_t mode;
  if (::stat(target_.c_str(), &st) == 0) {
    mode = st.st_mode & 07777;
  } else {
    // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
    // 0644.
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);

  file_ = fdopen(fd, "wb");
  if (!file_) {
    ::close(fd);
    fs::remove(temp_, ec);
    temp_.clear();
  }
}

ReplacingWriter::~ReplacingWriter() {
  if (file_) {
    std::fclose(file_);
    // The base destructor runs next and would close the stream again if this were not null.
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    fs::remove(temp_, ec);
  }
}

bool ReplacingWriter::Commit() {
  if (!file_) return false;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  ok = ok && fsync(fileno(file_)) == 0;
  // fclose stands first so that the stream is closed even after an earlier failure.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok) return false;
  // On failure temp_ stays set, and the destructor removes the temporary file.
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) return false;
  temp_.clear();
  // Make the rename itself durable; a failure here no longer loses data.
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReplaceFileContents(const fs::path& target, std::string_view bytes) {
  ReplacingWriter out(target);
  if (!out.is_open()) return false;
  out.WriteBytes(bytes);
  return out.Commit();
}

bool EmptyFile(const fs::path& path) {
  TextWriter out(path, TextWriter::Mode::kTruncate);
  return out.Close();
}

}  // namespace wkalv
