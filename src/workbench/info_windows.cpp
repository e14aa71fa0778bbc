#include "workbench/info_windows.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <climits>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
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

std::vector<std::string> TextWindowLines(const std::filesystem::path& source, int first_line,
                                         int rows, int* line_count) {
  std::vector<std::string> lines;
  if (line_count) *line_count = 0;
  if (rows <= 0 && !line_count) return lines;
  // Always a work file: a link in its place is not followed.
  TextReader in(source, false);
  if (!in.is_open()) return lines;
  const long last = static_cast<long>(first_line) + std::max(0, rows);  // one past the last row
  std::string line;
  long n = 0;
  bool ends_on_line_end = false;
  for (bool more = true; more && (line_count || n < last); ++n) {
    more = in.ReadLine(line);
    ends_on_line_end = !more && line.empty();
    if (n < first_line || n >= last) continue;
    // Text beyond the buffer is not shown; the next row is the next line.
    if (line.size() > kTextLineLimit) line.resize(kTextLineLimit);
    lines.push_back(line);
  }
  // The empty row after a final line end is shown but is no line of the
  // text: the last page ends on the last line written.
  if (ends_on_line_end) --n;
  if (line_count) *line_count = static_cast<int>(std::min<long>(n, INT_MAX));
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
