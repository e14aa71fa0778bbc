#include "storage/text_stream.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <iterator>
#include <system_error>

#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

// A missing file is not refused here: fopen reports it.
bool IsNotRegular(const fs::path& path) {
  std::error_code ec;
  const fs::file_status st = fs::status(path, ec);
  return fs::exists(st) && !fs::is_regular_file(st);
}

std::atomic<uint64_t> file_writes{0};

const fs::file_time_type process_start = fs::file_time_type::clock::now();

}  // namespace

uint64_t FileWriteCount() { return file_writes.load(std::memory_order_relaxed); }

void CountFileWrite() { file_writes.fetch_add(1, std::memory_order_relaxed); }

TextReader::TextReader(const fs::path& path, bool follow_links) {
  // Non-blocking, so that opening a pipe cannot hang before it is refused.
  int flags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
  if (!follow_links) flags |= O_NOFOLLOW;
  const int fd = ::open(path.c_str(), flags);
  if (fd < 0) return;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  file_ = fdopen(fd, "rb");
  if (!file_) ::close(fd);
}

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

bool TextReader::Refill() {
  if (!file_) return false;
  constexpr size_t kBlock = 1 << 16;
  buffer_.resize(kBlock);
  const size_t n = std::fread(buffer_.data(), 1, kBlock, file_);
  buffer_.resize(n);
  text_ = buffer_;
  pos_ = 0;
  return n > 0;
}

namespace {

// Appends the bytes of `text` to `out` with every CR left out.
void AppendWithoutCr(std::string_view text, std::string& out) {
  for (size_t start = 0; start < text.size();) {
    const size_t cr = text.find('\r', start);
    const size_t end = cr == std::string_view::npos ? text.size() : cr;
    out.append(text.data() + start, end - start);
    start = end + 1;
  }
}

}  // namespace

bool TextReader::ReadLine(std::string& line) {
  line.clear();
  // Whole runs up to the next LF at a time; bytes beyond kMaxPassLine are dropped.
  for (;;) {
    if (pos_ == text_.size() && !Refill()) return false;
    const std::string_view rest = text_.substr(pos_);
    const size_t lf = rest.find('\n');
    const std::string_view run = rest.substr(0, lf);
    pos_ += lf == std::string_view::npos ? rest.size() : lf + 1;
    if (line.size() < kMaxPassLine) {
      AppendWithoutCr(run, line);
      if (line.size() > kMaxPassLine) line.resize(kMaxPassLine);
    }
    if (lf != std::string_view::npos) return true;
  }
}

bool TextReader::ReadPiece(std::string& piece, size_t max) {
  piece.clear();
  // n counts the bytes taken, CR left out, the LF included.
  size_t n = 0;
  while (n < max) {
    if (pos_ == text_.size() && !Refill()) return n > 0;
    const std::string_view rest = text_.substr(pos_);
    size_t k = 0;
    bool line_end = false;
    while (k < rest.size() && n < max) {
      const char c = rest[k++];
      if (c == '\r') continue;
      ++n;
      if (c == '\n') {
        line_end = true;
        break;
      }
      piece.push_back(c);
    }
    pos_ += k;
    if (line_end) return true;
  }
  return true;
}

void TextReader::Rewind() {
  if (file_) {
    std::rewind(file_);
    text_ = {};
  }
  pos_ = 0;
}

size_t TextReader::ReadBytes(char* buffer, size_t n) {
  size_t done = 0;
  while (done < n) {
    if (pos_ == text_.size() && !Refill()) break;
    const size_t k = std::min(n - done, text_.size() - pos_);
    std::copy_n(text_.data() + pos_, k, buffer + done);
    pos_ += k;
    done += k;
  }
  return done;
}

TextWriter::TextWriter(const fs::path& path, Mode mode) {
  CountFileWrite();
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
    return !failed_;
  }
  if (!file_) return false;
  bool ok = !failed_ && std::fflush(file_) == 0 && !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

HeldFile::HeldFile(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st;
  // Shared: a descriptor opened for reading can take it on every file
  // system, and the sweep's exclusive lock still fails against it.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || flock(fd, LOCK_SH | LOCK_NB) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

HeldFile& HeldFile::operator=(HeldFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

HeldFile::~HeldFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ReplacingWriter::InstallKeepingOld(fs::path* kept, HeldFile* held) {
  if (!finished_ || temp_.empty() || options_.sync) return false;
  // The old content is held before it takes the temporary name, so it never
  // has that name unheld.
  HeldFile old(target_);
  if (!old.held()) return false;
  CountFileWrite();
  // Both names stay whole throughout, and the old content needs no second
  // name of its own (nor does ext4 write the new one out at once, as it
  // does when a rename replaces a file).
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_EXCHANGE) != 0)
    return false;
  *kept = std::move(temp_);
  *held = std::move(old);
  temp_.clear();
  if (lock_fd_ >= 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
  }
  return true;
}

ReplacingWriter::ReplacingWriter(const fs::path& target, Options options) : options_(options) {
  CountFileWrite();
  std::error_code ec;
  target_ = target;
  const fs::file_status link = fs::symlink_status(target_, ec);
  target_existed_ = fs::exists(link);
  if (fs::is_symlink(link)) {
    if (options_.follow_link) {
      // Replace the file the link names, not the link.
      const fs::path resolved = fs::canonical(target_, ec);
      if (ec) {
        // A dangling link names nothing to keep.
        target_existed_ = false;
        NoteError(ec.value());
        return;
      }
      target_ = resolved;
    }
  } else if (fs::exists(link) && !fs::is_regular_file(link)) {
    NoteError(ENOTSUP);
    return;
  }
  if (options_.follow_link && IsNotRegular(target_)) {
    NoteError(ENOTSUP);
    return;
  }

  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  if (options_.remove_leftovers) RemoveStaleTempFiles(dir, ProcessStartTime());
  const int fd = CreateTempFile(dir, &temp_);
  if (fd < 0) {
    NoteError(errno);
    return;
  }
  lock_fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (lock_fd_ >= 0) flock(lock_fd_, LOCK_EX | LOCK_NB);

  // The new file keeps the old one's permissions; a new one gets the usual ones.
  struct stat st;
  mode_t mode;
  if (::stat(target_.c_str(), &st) == 0 && options_.follow_link) {
    mode = st.st_mode & 07777;
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    mode = 0666 & ~mask;
  }
  fchmod(fd, mode);

  file_ = fdopen(fd, "wb");
  if (!file_) {
    NoteError(errno);
    ::close(fd);
    fs::remove(temp_, ec);
    temp_.clear();
  }
}

ReplacingWriter::~ReplacingWriter() {
  if (file_) {
    std::fclose(file_);
    file_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    fs::remove(temp_, ec);
  }
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

bool ReplacingWriter::Finish() {
  if (!file_) return false;
  errno = 0;
  bool ok = std::fflush(file_) == 0 && !std::ferror(file_);
  if (!ok) NoteError(errno);
  // A writer failed on purpose (a source that could not be read) has no system error of its own.
  if (failed_) {
    NoteError(EIO);
    ok = false;
  }
  if (ok && options_.sync && fsync(fileno(file_)) != 0) {
    NoteError(errno);
    ok = false;
  }
  if (std::fclose(file_) != 0) {
    NoteError(errno);
    ok = false;
  }
  file_ = nullptr;
  finished_ = ok;
  return ok;
}

bool ReplacingWriter::Install() {
  if (!finished_ || temp_.empty()) return false;
  CountFileWrite();
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) {
    NoteError(errno);
    return false;
  }
  temp_.clear();
  if (lock_fd_ >= 0) {
    ::close(lock_fd_);
    lock_fd_ = -1;
  }
  if (!options_.sync) return true;
  // Make the rename itself durable; a failure here no longer loses data.
  fs::path dir = target_.parent_path();
  if (dir.empty()) dir = ".";
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool ReplaceFileContents(const fs::path& target, std::string_view bytes) {
  return SaveFileContents(target, bytes).empty();
}

std::string SaveFileContents(const fs::path& target, std::string_view bytes) {
  ReplacingWriter out(target);
  if (out.is_open()) {
    out.WriteBytes(bytes);
    if (out.Commit()) return {};
  }
  return WriteFailureText(out.target(), out.error(), out.target_existed());
}

std::string SystemReason(int error) {
  if (error == EFBIG)
    return Fill(Tr("Message", "the file-size limit of this session was reached (%1)"),
                {std::strerror(EFBIG)});
  if (error == ENOTSUP) return Tr("Message", "it is not a regular file");
  return std::strerror(error ? error : EIO);
}

std::string ReadFailureText(const fs::path& path) {
  int error = 0;
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode)) {
    error = S_ISDIR(st.st_mode) ? EISDIR : ENOTSUP;
  } else {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) error = errno;
    if (fd >= 0) ::close(fd);
  }
  return Fill(Tr("Message", "Cannot read %1: %2."),
              {EscapeControls(path.string()),
               error ? SystemReason(error) : Tr("Message", "it could not be opened")});
}

std::string WriteFailureText(const fs::path& target, int error, bool existed) {
  fs::path folder = target.parent_path();
  if (folder.empty()) folder = ".";
  const std::string name = EscapeControls(target.filename().string());
  std::error_code ec;
  const bool folder_there = error == ENOTSUP && fs::is_directory(target, ec);
  const std::string folder_text = EscapeControls(folder.string());
  const std::string reason =
      folder_there ? Tr("Message", "it is a folder, not a file") : SystemReason(error);
  // Only a file that was there and could have been replaced is worth a word.
  if (existed && error != ENOTSUP)
    return Fill(Tr("Message",
                   "Could not write %1 in the folder %2: %3. The %1 that was there is unchanged."),
                {name, folder_text, reason});
  return Fill(Tr("Message", "Could not write %1 in the folder %2: %3. Nothing was written."),
              {name, folder_text, reason});
}

int CreateTempFile(const fs::path& dir, fs::path* created) {
  std::string pattern = (dir / (std::string(kTempPrefix) + "XXXXXX")).string();
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd >= 0 && created) *created = pattern;
  return fd;
}

fs::path TempName(const fs::path& dir) {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  static std::atomic<uint64_t> counter{0};
  // Different in every process and at every call; a name taken is tried again.
  uint64_t v = (static_cast<uint64_t>(getpid()) << 32) ^ counter.fetch_add(0x9E3779B97F4A7C15u) ^
               static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::string name = kTempPrefix;
  for (int i = 0; i < 6; ++i) {
    name += kLetters[v % 62];
    v /= 62;
  }
  return dir / name;
}

namespace {

bool IsTempName(const std::string& name) {
  const std::string_view prefix = kTempPrefix;
  if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) return false;
  for (size_t i = prefix.size(); i < name.size(); ++i) {
    const char c = name[i];
    const bool alnum = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!alnum) return false;
  }
  return true;
}

}  // namespace

void RemoveStaleTempFiles(const fs::path& dir, fs::file_time_type since) {
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!IsTempName(it->path().filename().string())) continue;
    struct stat st;
    if (::lstat(it->path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    if (st.st_uid != getuid()) continue;
    std::error_code tec;
    const fs::file_time_type written = fs::last_write_time(it->path(), tec);
    // An empty file may be a writer's that has made it and not yet locked it
    // (a stall under load, even from before this process began): only the
    // grace says it was left behind. One with bytes in it is a killed writer's.
    if (tec || !IsStale(written, st.st_size == 0 ? fs::file_time_type::min() : since)) continue;
    // A writer that is alive holds its file locked.
    const int fd = ::open(it->path().c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) fs::remove(it->path(), tec);
    ::close(fd);
  }
}

fs::file_time_type ProcessStartTime() { return process_start; }

bool IsStale(fs::file_time_type written, fs::file_time_type since) {
  // A writer creates its file and locks it an instant later: a file unlocked
  // for this long is no live writer's.
  constexpr auto kGrace = std::chrono::seconds(10);
  return written < since || written < fs::file_time_type::clock::now() - kGrace;
}

void CopyInto(TextWriter& out, const fs::path& from, bool follow_links, CopySource source) {
  TextReader in(from, follow_links);
  if (!in.is_open()) {
    std::error_code ec;
    const bool missing = fs::symlink_status(from, ec).type() == fs::file_type::not_found;
    if (!missing || source == CopySource::kMustExist) out.Fail();
    return;
  }
  char buffer[1 << 16];
  while (const size_t n = in.ReadBytes(buffer, sizeof buffer)) out.WriteBytes({buffer, n});
}

void CopyText(TextReader& in, TextWriter& out) {
  char buffer[1 << 16];
  std::string text;
  while (const size_t n = in.ReadBytes(buffer, sizeof buffer)) {
    text.clear();
    AppendWithoutCr({buffer, n}, text);
    out.Write(text);
  }
}

bool IsReadOnlyFile(const fs::path& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & 0222) == 0) return true;
  // A read-only file system is the folder's refusal, not the file's: the
  // write itself reports it.
  return ::access(path.c_str(), W_OK) != 0 && errno == EACCES;
}

bool EmptyFile(const fs::path& path) {
  TextWriter out(path, TextWriter::Mode::kTruncate);
  return out.Close();
}

}  // namespace wkalv
