#include "workbench/measure_tool.h"

#include "model/display_model.h"
#include "ui/ids.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

// The window shows its static texts through the translation.
constexpr char kHint[] = WKALV_TR_NOOP("Dialog", "Ctrl+click atoms to measure");

}  // namespace

const DialogTemplate& MeasureTemplate() {
  using K = ControlKind;
  static const DialogTemplate t = [] {
    DialogTemplate d = DialogFrame(kMeasureTemplate, "MEASURE", WKALV_TR_NOOP("Dialog", "Measure"),
                                   330, 30, 150, 42);
    d.controls = {
        {K::kStatic, kMsText, "", 4, 4, 142, 18, kFlagLeft},
        {K::kPushButton, kMsClear, WKALV_TR_NOOP("Dialog", "Clear"), 54, 25, 40, 13},
    };
    return d;
  }();
  return t;
}

MeasureTool::MeasureTool(DisplayModel& model, Ui& ui) : model_(model), ui_(ui) {}

std::string MeasureTool::Text() const {
  const std::string text = picks_.Describe(model_);
  return text.empty() ? kHint : text;
}

void MeasureTool::Click(int atom) {
  if (atom < 1) {
    picks_.Clear();
  } else {
    picks_.Pick(atom);
    Open();
  }
  Show();
  ui_.RepaintView();
}

void MeasureTool::Clear() {
  const bool had = !picks_.empty();
  picks_.Clear();
  Show();
  if (had) ui_.RepaintView();
}

void MeasureTool::Open() {
  if (!window_.is_open()) handle_ = ui_.CreateModeless(window_, MeasureTemplate(), Window::kMain);
  Show();
}

void MeasureTool::AtomDeleted(int deleted) {
  picks_.AtomDeleted(deleted);
  Show();
}

void MeasureTool::ModelReplaced() {
  if (picks_.empty()) return;
  picks_.Clear();
  Show();
  // The view painted the new model before its picks went: their rings go now.
  ui_.RepaintView();
}

void MeasureTool::Refresh() {
  picks_.Validate(model_);
  Show();
}

std::vector<AtomMark> MeasureTool::Marks() const {
  std::vector<AtomMark> marks;
  // Each ring carries the atom's number, the one the read-out names (C1-H2).
  for (int atom : picks_.atoms()) marks.push_back({atom, atom});
  return marks;
}

void MeasureTool::ShowStatus() {
  // The status line says what the window says, from the same picks, as the
  // atoms move and the view size changes; it is left to others once empty.
  const std::string line =
      picks_.empty() ? std::string() : Fill(Tr("Message", "Measure: %1"), {Text()});
  if (line == status_) return;
  status_ = line;
  ui_.SetStatusText(line);
}

void MeasureTool::Show() {
  ShowStatus();
  Controls* c = window_.is_open() ? ui_.ModelessControls(handle_) : nullptr;
  if (!c) return;
  const std::string text = Text();
  // The window is rewritten at every repaint; only a change reaches it.
  if (text == shown_ && c->GetText(kMsText) == text) return;
  shown_ = text;
  c->SetText(kMsText, text);
}

void MeasureTool::MeasureWindow::OnInitDialog(Controls& dlg) {
  tool_.shown_.clear();
  dlg.SetText(kMsText, tool_.Text());
}

void MeasureTool::MeasureWindow::OnCommand(int id, int /*code*/, Controls& /*dlg*/) {
  if (id == kMsClear) tool_.Clear();
}

}  // namespace wkalv
