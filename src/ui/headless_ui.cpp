#include "ui/headless_ui.h"

#include <algorithm>

#include "ui/format.h"
#include "ui/ids.h"
#include "ui/panel_templates.h"

namespace wkalv {

DialogScript& DialogScript::Press(int id) {
  steps_.push_back({DialogStep::Kind::kPress, id});
  return *this;
}
DialogScript& DialogScript::Select(int id, int index) {
  steps_.push_back({DialogStep::Kind::kSelect, id, index});
  return *this;
}
DialogScript& DialogScript::SelectText(int id, std::string text) {
  steps_.push_back({DialogStep::Kind::kSelectText, id, 0, 0, std::move(text)});
  return *this;
}
DialogScript& DialogScript::DoubleClick(int id, int index) {
  steps_.push_back({DialogStep::Kind::kDoubleClick, id, index});
  return *this;
}
DialogScript& DialogScript::SetText(int id, std::string text) {
  steps_.push_back({DialogStep::Kind::kSetText, id, 0, 0, std::move(text)});
  return *this;
}
DialogScript& DialogScript::Scroll(int id, int code, int pos) {
  steps_.push_back({DialogStep::Kind::kScroll, id, pos, code});
  return *this;
}
DialogScript& DialogScript::Close() {
  steps_.push_back({DialogStep::Kind::kClose});
  return *this;
}
DialogScript& DialogScript::Inspect(std::function<void(HeadlessControls&)> fn) {
  DialogStep s{DialogStep::Kind::kInspect};
  s.inspect = std::move(fn);
  steps_.push_back(std::move(s));
  return *this;
}

HeadlessUi::HeadlessUi() {
  const MainLayout layout = ComputeMainLayout(ScreenMetrics{});
  panel_ = std::make_unique<HeadlessControls>(ControlPanelTemplate(layout));
  color_panel_ = std::make_unique<HeadlessControls>(ColorPanelTemplate(layout));
  InitPanelStates(*panel_, *color_panel_);
}

int HeadlessUi::MessageBox(Window owner, std::string_view text, std::string_view caption,
                           unsigned style) {
  int answer;
  if (!answers_.empty()) {
    answer = answers_.front();
    answers_.pop_front();
  } else {
    const unsigned buttons = style & kMbButtonMask;
    answer = (buttons == kMbYesNo || buttons == kMbYesNoCancel) ? kIdYes : kIdOk;
  }
  // As the window shows it: names and text from files with their control characters escaped.
  messages.push_back({owner, EscapeControls(text, true), EscapeControls(caption), style, answer});
  return answer;
}

void PlayDialogStep(const DialogStep& step, DialogObject& dialog, HeadlessControls& controls) {
  using K = DialogStep::Kind;
  switch (step.kind) {
    case K::kPress:
      if (controls.Click(step.id) || step.id == kIdCancel || step.id == kIdOk)
        dialog.DialogProc(controls, DialogMessage::kCommand, step.id, kBnClicked);
      break;
    case K::kSelect:
    case K::kSelectText:
    case K::kDoubleClick: {
      const HeadlessControl* c = controls.Find(step.id);
      if (!c) break;
      const int index =
          step.kind == K::kSelectText ? controls.ListFind(step.id, step.text) : step.index;
      controls.ListSetSelection(step.id, index);
      const bool combo = c->kind == ControlKind::kComboBox;
      if (combo || (c->flags & kFlagNotify)) {
        dialog.DialogProc(controls, DialogMessage::kCommand, step.id,
                          combo ? kCbnSelChange : kLbnSelChange);
        if (step.kind == K::kDoubleClick && !controls.ended())
          dialog.DialogProc(controls, DialogMessage::kCommand, step.id, kLbnDblClk);
      }
      break;
    }
    case K::kSetText:
      controls.SetText(step.id, step.text);
      dialog.DialogProc(controls, DialogMessage::kCommand, step.id, kEnChange);
      break;
    case K::kScroll:
      dialog.DialogProc(controls, DialogMessage::kHScroll, step.id, step.code, step.index);
      break;
    case K::kClose:
      dialog.DialogProc(controls, DialogMessage::kClose);
      break;
    case K::kInspect:
      if (step.inspect) step.inspect(controls);
      break;
  }
}

std::optional<DesktopFileAnswer> HeadlessUi::ChooseDesktopFile(Window /*owner*/,
                                                               const DesktopFileQuestion& q) {
  desktop_questions.push_back(q);
  if (desktop_answers_.empty()) return std::nullopt;
  DesktopFileAnswer a = std::move(desktop_answers_.front());
  desktop_answers_.pop_front();
  return a;
}

int HeadlessUi::RunModal(DialogObject& dialog, const DialogTemplate& t, Window /*owner*/) {
  auto controls = std::make_unique<HeadlessControls>(t);
  dialog.DialogProc(*controls, DialogMessage::kInitDialog);
  bool scripted = false;
  if (!scripts_.empty()) {
    scripted = true;
    DialogScript script = std::move(scripts_.front());
    scripts_.pop_front();
    for (const DialogStep& step : script.steps()) {
      if (controls->ended()) break;
      PlayDialogStep(step, dialog, *controls);
    }
  }
  // Guard against a dialog that ignores its close box.
  for (int tries = 0; !controls->ended() && tries < 2; ++tries)
    dialog.DialogProc(*controls, DialogMessage::kClose);
  if (!controls->ended()) controls->EndDialog(kIdCancel);
  const int result = controls->result();
  dialogs.push_back({t.id, t.caption, result, scripted});
  last_dialog = std::move(controls);
  return result;
}

int HeadlessUi::CreateModeless(ModelessDialog& dialog, const DialogTemplate& t, Window /*owner*/) {
  const int handle = next_handle_++;
  Modeless m{&dialog, std::make_unique<HeadlessControls>(t)};
  dialog.DialogProc(*m.controls, DialogMessage::kInitDialog);
  modeless_.emplace(handle, std::move(m));
  return handle;
}

Controls* HeadlessUi::ModelessControls(int handle) {
  auto it = modeless_.find(handle);
  return it == modeless_.end() ? nullptr : it->second.controls.get();
}

void HeadlessUi::ClickModeless(int handle, int id) {
  auto it = modeless_.find(handle);
  if (it == modeless_.end()) return;
  it->second.controls->Click(id);
  it->second.dialog->DialogProc(*it->second.controls, DialogMessage::kCommand, id, kBnClicked);
}

void HeadlessUi::CloseModeless(int handle) {
  auto it = modeless_.find(handle);
  if (it == modeless_.end()) return;
  it->second.dialog->DialogProc(*it->second.controls, DialogMessage::kClose);
  modeless_.erase(it);
}

CursorKind HeadlessUi::SetCursor(CursorKind c) {
  const CursorKind previous = cursor;
  cursor = c;
  cursor_history.push_back(c);
  return previous;
}

void HeadlessUi::ScrollText(int position) {
  // The bar starts at the first line; its far end is as long as the text,
  // which the callers scroll to.
  text_scroll = std::max(0, position);
  ++text_repaints;
}

void HeadlessUi::ShowImageInView(const Image& image) { view_image = image; }

void HeadlessUi::SetClipboardImage(const Image& image) {
  clipboard = image;
  ++clipboard_sets;
}

void HeadlessUi::SetTitle(Window window, std::string_view title) {
  titles[window] = std::string(title);
}

void HeadlessUi::ShowHelp(Window /*owner*/, std::string_view file, int command) {
  help_calls.emplace_back(std::string(file), command);
}

bool HeadlessUi::RunBeside(std::string_view text, std::function<void()> work) {
  busy_texts.emplace_back(text);
  if (cancel_next_) {
    cancel_next_ = false;
    return false;
  }
  work();
  return true;
}

}  // namespace wkalv
