#include "workbench/info_windows.h"

#include <QFontMetrics>
#include <QPainter>
#include <QString>

#include "model/display_model.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
#include "ui/ids.h"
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
                                         int rows) {
  std::vector<std::string> lines;
  if (rows <= 0) return lines;
  // Always a work file: a link in its place is not followed.
  TextReader in(source, false);
  if (!in.is_open()) return lines;
  const long last = static_cast<long>(first_line) + rows;  // one past the last row
  std::string line;
  long n = 0;
  for (bool more = true; more && n < last; ++n) {
    more = in.ReadLine(line);
    if (n < first_line) continue;
    // Text beyond the buffer is not shown; the next row is the next line.
    if (line.size() > kTextLineLimit) line.resize(kTextLineLimit);
    lines.push_back(line);
  }
  return lines;
}

void PaintTextWindow(QPainter& painter, const DataFile& data_file, int h_pos, int v_pos,
                     int char_width, int line_height, int client_height) {
  if (line_height <= 0) return;
  const int rows = client_height / line_height + 1;
  const std::vector<std::string> lines = TextWindowLines(data_file.TextSourcePath(), v_pos, rows);
  const int ascent = QFontMetrics(painter.font()).ascent();
  const int x = -(h_pos * char_width);
  for (size_t r = 0; r < lines.size(); ++r) {
    const QString text =
        QString::fromLatin1(lines[r].data(), static_cast<qsizetype>(lines[r].size()));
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
