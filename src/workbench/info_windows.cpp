#include "workbench/info_windows.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstring>
#include <mutex>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "ui/ids.h"
#include "ui/scroll_step.h"
#include "ui/translate.h"
#include "workbench/version.h"

namespace wkalv {

const DialogTemplate& MassDensityTemplate() {
  using K = ControlKind;
  static const DialogTemplate t = [] {
    // Each density says which volume it divides by.
    DialogTemplate d = DialogFrame(
        kMassDensityTemplate, "MASSDENSITY",
        WKALV_TR_NOOP("Dialog", "Mass - grams      Density of the atoms' spheres - g/cm^3"), 110,
        13, 200, 25);
    d.controls = {
        {K::kStatic, kMdMass, "0", 8, 1, 80, 12, kFlagCenter},
        {K::kStatic, kMdDensity, "0", 100, 1, 96, 12, kFlagCenter},
        // Empty unless the model on screen is a cell the Crystal dialog built.
        {K::kStatic, kMdCrystal, "", 2, 13, 196, 10, kFlagCenter},
    };
    return d;
  }();
  return t;
}

const DialogTemplate& ViewWindowTemplate() {
  using K = ControlKind;
  static const DialogTemplate t = [] {
    // A little wider than the old layout, so that "Bottom" fits today's fonts.
    DialogTemplate d = DialogFrame(kViewWindowTemplate, "VIEWDIALOGBOX",
                                   WKALV_TR_NOOP("Dialog", "View"), 19, 18, 54, 82);
    d.controls = {
        {K::kAutoRadioButton, kViewFront, WKALV_TR_NOOP("Dialog", "Front"), 4, 8, 46, 12,
         kFlagGroupStart},
        {K::kAutoRadioButton, kViewBack, WKALV_TR_NOOP("Dialog", "Back"), 4, 20, 46, 12},
        {K::kAutoRadioButton, kViewLeft, WKALV_TR_NOOP("Dialog", "Left"), 4, 32, 46, 12},
        {K::kAutoRadioButton, kViewRight, WKALV_TR_NOOP("Dialog", "Right"), 4, 44, 46, 12},
        {K::kAutoRadioButton, kViewBottom, WKALV_TR_NOOP("Dialog", "Bottom"), 4, 56, 46, 12},
        {K::kAutoRadioButton, kViewTop, WKALV_TR_NOOP("Dialog", "Top"), 4, 68, 46, 12},
    };
    return d;
  }();
  return t;
}

const DialogTemplate& AboutTemplate() {
  using K = ControlKind;
  static const DialogTemplate t = [] {
    DialogTemplate d = DialogFrame(kAboutTemplate, "", "", 86, 24, 150, 84);
    d.controls = {
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "KALVERON for Windows"), 7, 6, 137, 8,
         kFlagCenter},
        {K::kStatic, -1, Fill(Tr("Dialog", "Version %1"), {kVersion}), 7, 16, 137, 8, kFlagCenter},
        {K::kIcon, -1, WKALV_TR_NOOP("Dialog", "KalvIcon"), 20, 50, 20, 20},
        // Wider than the old layout, which today's fonts would wrap.
        {K::kStatic, -1, "5/16/92", 104, 72, 42, 8, kFlagCenter},
        {K::kDefPushButton, kDlgOk, WKALV_TR_NOOP("Dialog", "&Ok"), 54, 60, 40, 16},
    };
    return d;
  }();
  return t;
}

namespace {

// Where the lines of one source file start, kept between reads so that a
// page costs what it shows: the log only grows under Time, so a file that
// grew in place is indexed from its old end on; any other change recounts.
struct LineIndex {
  std::string path;
  dev_t dev = 0;
  ino_t ino = 0;
  off_t size = 0;
  timespec mtime{}, ctime{};
  std::string tail;            // the bytes just before `size`, to see a rewrite
  long line_ends = 0;          // LFs in the first `size` bytes
  bool last_has_text = false;  // a byte other than CR after the last LF
  std::vector<off_t> marks;    // marks[j]: where line j * kMarkStride starts
  unsigned long used = 0;      // for dropping the least recently used
};

// One offset per this many lines: a page scans at most this many lines more
// than it shows, and a long log's index stays small.
constexpr long kMarkStride = 64;
constexpr size_t kTailCheck = 256;
constexpr size_t kBlock = 1 << 16;

bool ReadAt(int fd, off_t at, char* buffer, size_t n, size_t* got) {
  *got = 0;
  while (*got < n) {
    const ssize_t r = ::pread(fd, buffer + *got, n - *got, at + static_cast<off_t>(*got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return false;
    if (r == 0) break;
    *got += static_cast<size_t>(r);
  }
  return true;
}

bool SameTime(const timespec& a, const timespec& b) {
  return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// Indexes the bytes [from, to) of the file; false if they cannot be read.
bool Scan(int fd, off_t from, off_t to, LineIndex& index) {
  std::string buffer(kBlock, '\0');
  for (off_t at = from; at < to;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(to - at, kBlock));
    size_t got = 0;
    if (!ReadAt(fd, at, buffer.data(), want, &got) || got < want) return false;
    const char* p = buffer.data();
    const char* end = p + got;
    for (;;) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* run_end = lf ? lf : end;
      if (!index.last_has_text)
        index.last_has_text = std::any_of(p, run_end, [](char c) { return c != '\r'; });
      if (!lf) break;
      ++index.line_ends;
      index.last_has_text = false;
      if (index.line_ends % kMarkStride == 0)
        index.marks.push_back(at + static_cast<off_t>(lf + 1 - buffer.data()));
      p = lf + 1;
    }
    at += static_cast<off_t>(got);
  }
  return true;
}

std::string TailBefore(int fd, off_t end) {
  const off_t start = std::max<off_t>(0, end - static_cast<off_t>(kTailCheck));
  std::string tail(static_cast<size_t>(end - start), '\0');
  size_t got = 0;
  if (!ReadAt(fd, start, tail.data(), tail.size(), &got)) return {};
  tail.resize(got);
  return tail;
}

// Brings `index` up to the file open on `fd`: extended when the file grew
// in place, kept when nothing changed, otherwise counted afresh.
bool Refresh(int fd, const struct stat& st, LineIndex& index) {
  const bool same_file = index.dev == st.st_dev && index.ino == st.st_ino;
  if (same_file && st.st_size >= index.size && TailBefore(fd, index.size) == index.tail) {
    if (st.st_size == index.size && SameTime(index.mtime, st.st_mtim) &&
        SameTime(index.ctime, st.st_ctim))
      return true;
    if (st.st_size > index.size) {
      if (!Scan(fd, index.size, st.st_size, index)) return false;
      index.size = st.st_size;
      index.mtime = st.st_mtim;
      index.ctime = st.st_ctim;
      index.tail = TailBefore(fd, index.size);
      return true;
    }
  }
  // Replaced, shorter or changed: nothing of the old count is trusted.
  const std::string path = std::move(index.path);
  const unsigned long used = index.used;
  index = LineIndex{};
  index.path = path;
  index.used = used;
  index.marks.push_back(0);
  if (!Scan(fd, 0, st.st_size, index)) return false;
  index.dev = st.st_dev;
  index.ino = st.st_ino;
  index.size = st.st_size;
  index.mtime = st.st_mtim;
  index.ctime = st.st_ctim;
  index.tail = TailBefore(fd, index.size);
  return true;
}

// The lines [first, first + rows) from the indexed bytes, CR dropped and
// each cut to kTextLineLimit.
std::vector<std::string> ReadRows(int fd, const LineIndex& index, long first, long rows) {
  std::vector<std::string> lines;
  const size_t mark = static_cast<size_t>(first / kMarkStride);
  long line = static_cast<long>(mark) * kMarkStride;
  std::string buffer(kBlock, '\0');
  std::string current;
  for (off_t at = index.marks[mark]; at < index.size;) {
    const size_t want = static_cast<size_t>(std::min<off_t>(index.size - at, kBlock));
    size_t got = 0;
    if (!ReadAt(fd, at, buffer.data(), want, &got) || got == 0) break;
    const char* p = buffer.data();
    const char* end = p + got;
    while (p < end) {
      const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
      const char* run_end = lf ? lf : end;
      if (line >= first) {
        for (const char* c = p; c < run_end && current.size() < kTextLineLimit; ++c)
          if (*c != '\r') current.push_back(*c);
      }
      if (!lf) break;
      if (line >= first) lines.push_back(std::move(current));
      current.clear();
      if (++line >= first + rows) return lines;
      p = lf + 1;
    }
    at += static_cast<off_t>(got);
  }
  // The part after the last line end is a row too (empty after a final LF).
  if (line >= first && line < first + rows) lines.push_back(std::move(current));
  return lines;
}

}  // namespace

std::vector<std::string> TextWindowLines(const std::filesystem::path& source, int first_line,
                                         int rows, int* line_count) {
  std::vector<std::string> lines;
  if (line_count) *line_count = 0;
  if (rows <= 0 && !line_count) return lines;
  // Always a work file: a link in its place is not followed, and only a
  // regular file is read (a pipe chosen by name cannot block the paint).
  const int fd = ::open(source.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return lines;
  struct stat st;
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return lines;
  }
  // A few sources at once: the log, the work file, the comments.
  static std::mutex mutex;
  static std::array<LineIndex, 4> cache;
  static unsigned long uses = 0;
  const std::lock_guard lock(mutex);
  LineIndex* index = nullptr;
  for (LineIndex& entry : cache)
    if (!entry.path.empty() && entry.path == source.native()) index = &entry;
  if (!index) {
    index =
        &*std::min_element(cache.begin(), cache.end(),
                           [](const LineIndex& a, const LineIndex& b) { return a.used < b.used; });
    *index = LineIndex{};
    index->path = source.native();
  }
  index->used = ++uses;
  if (!Refresh(fd, st, *index)) {
    *index = LineIndex{};
    ::close(fd);
    return lines;
  }
  // Lines 0 .. line_ends are rows; the empty row after a final line end is
  // shown but is no line of the text.
  if (line_count) {
    const long count = index->line_ends + (index->last_has_text ? 1 : 0);
    *line_count = static_cast<int>(std::min<long>(count, INT_MAX));
  }
  // A position above the text counts its rows from line 0.
  const long first = std::max(0, first_line);
  const long shown = static_cast<long>(first_line) + std::max(0, rows) - first;
  if (shown > 0 && first <= index->line_ends) lines = ReadRows(fd, *index, first, shown);
  ::close(fd);
  return lines;
}

int ScrolledTextLine(const DataFile& data_file, int position, int code, int thumb, int rows,
                     int* limit) {
  int count = 0;
  TextWindowLines(data_file.TextSourcePath(), 0, 0, &count);
  if (limit) *limit = TextScrollLimit(count, rows);
  return TextScrollPosition(position, code, thumb, rows, count);
}

TextWindowPage ReadTextWindowPage(const DataFile& data_file, int wanted_top, int rows,
                                  int painted_rows) {
  TextWindowPage page;
  page.top = std::max(0, wanted_top);
  int count = 0;
  page.lines = TextWindowLines(data_file.TextSourcePath(), page.top, painted_rows, &count);
  page.limit = TextScrollLimit(count, rows);
  // A position past the range (a log that was emptied, a shorter source
  // chosen, a taller window) shows the last page instead.
  if (page.top > page.limit) {
    page.top = page.limit;
    page.lines = TextWindowLines(data_file.TextSourcePath(), page.top, painted_rows);
  }
  return page;
}

void PaintTextWindow(QPainter& painter, const TextWindowPage& page, int h_pos, int char_width,
                     int line_height) {
  const int ascent = QFontMetrics(painter.font()).ascent();
  const int x = -(h_pos * char_width);
  for (size_t r = 0; r < page.lines.size(); ++r) {
    const QString text =
        QString::fromLatin1(page.lines[r].data(), static_cast<qsizetype>(page.lines[r].size()));
    painter.drawText(x, static_cast<int>(r) * line_height + ascent, text);
  }
}

void ViewDialog::OnInitDialog(Controls& dlg) {
  dlg.CheckRadioButton(kViewBack, kViewTop, model_.view_dir());
}

void ViewDialog::OnCommand(int id, int /*code*/, Controls& /*dlg*/) {
  if (id < kViewBack || id > kViewTop) return;
  ui_.Panel().CheckRadioButton(kViewBack, kViewTop, id);
  model_.set_view_dir(static_cast<int16_t>(id));
  ui_.RepaintView();
}

InfoWindows::InfoWindows(DisplayModel& model, Ui& ui) : model_(model), ui_(ui), view_(model, ui) {}

void InfoWindows::OpenMassDensity() {
  mass_density_handle_ = ui_.CreateModeless(mass_density_, MassDensityTemplate(), Window::kMain);
}

void InfoWindows::OpenViewWindow() {
  if (!view_.is_open())
    view_handle_ = ui_.CreateModeless(view_, ViewWindowTemplate(), Window::kMain);
  if (Controls* c = ui_.ModelessControls(view_handle_))
    c->CheckRadioButton(kViewBack, kViewTop, model_.view_dir());
}

void InfoWindows::ShowAbout(Window owner) { ui_.RunModal(about_, AboutTemplate(), owner); }

Controls* InfoWindows::MassDensityControls() {
  return mass_density_handle_ ? ui_.ModelessControls(mass_density_handle_) : nullptr;
}

}  // namespace wkalv
