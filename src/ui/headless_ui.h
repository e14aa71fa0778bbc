// The headless window system: the program runs on it without a screen (the
// command line's --export and --picture) and so do the tests. Message boxes
// are recorded and answered from a queue, modal dialogs are played from
// scripts of user actions, and repaints, cursors, titles, clipboard and help
// are recorded.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/headless_controls.h"
#include "ui/ui.h"

namespace wkalv {

// One user action in a scripted dialog.
struct DialogStep {
  enum class Kind {
    kPress,        // click a button (auto check boxes toggle first)
    kSelect,       // select list item `index` (notifies when the list notifies)
    kSelectText,   // select the list item whose text is `text`
    kDoubleClick,  // select item `index` and double-click it
    kSetText,      // type `text` into an edit (sends a change notification)
    kScroll,       // scroll bar `id` with scroll code `code` and thumb `index`
    kClose,        // the close box
    kInspect,      // run `inspect` on the controls (for checks mid-dialog)
  };
  Kind kind;
  int id = 0;
  int index = 0;
  int code = 0;
  std::string text;
  std::function<void(HeadlessControls&)> inspect;
};

class DialogScript {
 public:
  DialogScript& Press(int id);
  DialogScript& Select(int id, int index);
  DialogScript& SelectText(int id, std::string text);
  DialogScript& DoubleClick(int id, int index);
  DialogScript& SetText(int id, std::string text);
  DialogScript& Scroll(int id, int code, int pos = 0);
  DialogScript& Close();
  DialogScript& Inspect(std::function<void(HeadlessControls&)> fn);

  const std::vector<DialogStep>& steps() const { return steps_; }

 private:
  std::vector<DialogStep> steps_;
};

struct RecordedMessage {
  Window owner;
  std::string text;
  std::string caption;
  unsigned style;
  int answer;
};

struct RecordedDialog {
  int template_id;
  std::string caption;
  int result;
  bool scripted;  // false: no script was queued and the dialog was cancelled
};

class HeadlessUi : public Ui {
 public:
  // Panels are built from the control and colour panel templates of a 640 x 480 screen.
  HeadlessUi();

  int MessageBox(Window owner, std::string_view text, std::string_view caption,
                 unsigned style) override;
  int RunModal(DialogObject& dialog, const DialogTemplate& t, Window owner) override;
  std::optional<DesktopFileAnswer> ChooseDesktopFile(Window owner,
                                                     const DesktopFileQuestion& q) override;
  int CreateModeless(ModelessDialog& dialog, const DialogTemplate& t, Window owner) override;
  Controls* ModelessControls(int handle) override;
  CursorKind SetCursor(CursorKind cursor) override;
  Controls& Panel() override { return *panel_; }
  Controls& ColorPanel() override { return *color_panel_; }
  void RepaintView() override { ++view_repaints; }
  void InvalidateView() override { ++view_invalidations; }
  void RepaintText() override { ++text_repaints; }
  void InvalidateText() override { ++text_invalidations; }
  void ScrollText(int position) override;
  void ShowImageInView(const Image& image) override;
  void SetClipboardImage(const Image& image) override;
  void SetTitle(Window window, std::string_view title) override;
  void SetStatusText(std::string_view text) override { status_text = std::string(text); }
  void CheckMenuItem(int id, bool checked) override { menu_checks[id] = checked; }
  void ShowHelp(Window owner, std::string_view file, int command) override;
  // Runs the work at once, unless a cancel was queued: then the user pressed
  // Cancel before it ended, and it does not run at all.
  bool RunBeside(std::string_view text, std::function<void()> work) override;

  // Answers for the next message boxes, in order; with the queue empty a box
  // is answered with its first button (OK or Yes).
  void QueueAnswer(int answer) { answers_.push_back(answer); }
  // Script for the next modal dialog. A dialog without a script is closed
  // through its close box; a script that ends with the dialog still open
  // closes it the same way.
  void QueueDialog(DialogScript script) { scripts_.push_back(std::move(script)); }
  // The next RunBeside is cancelled.
  void QueueCancel() { cancel_next_ = true; }
  // The answer of the next desktop file dialog; with none queued it is cancelled.
  void QueueDesktopFile(std::string path, int type = 0) {
    desktop_answers_.push_back(DesktopFileAnswer{std::move(path), type});
  }
  // Sends a command to an open modeless window as a click would.
  void ClickModeless(int handle, int id);
  // Closes an open modeless window through its close box.
  void CloseModeless(int handle);

  HeadlessControls& panel() { return *panel_; }
  HeadlessControls& color_panel() { return *color_panel_; }

  std::vector<RecordedMessage> messages;
  std::vector<RecordedDialog> dialogs;
  // What each desktop file dialog was asked.
  std::vector<DesktopFileQuestion> desktop_questions;
  // Controls of the last modal dialog, as they were when it ended.
  std::unique_ptr<HeadlessControls> last_dialog;
  std::vector<CursorKind> cursor_history;
  CursorKind cursor = CursorKind::kArrow;
  int view_repaints = 0;
  int view_invalidations = 0;
  int text_repaints = 0;
  int text_invalidations = 0;
  int text_scroll = 0;
  Image view_image;
  Image clipboard;
  int clipboard_sets = 0;
  std::map<Window, std::string> titles;
  std::string status_text;
  std::map<int, bool> menu_checks;
  std::vector<std::pair<std::string, int>> help_calls;
  // The texts RunBeside showed, in order.
  std::vector<std::string> busy_texts;

 private:
  struct Modeless {
    ModelessDialog* dialog;
    std::unique_ptr<HeadlessControls> controls;
  };
  std::unique_ptr<HeadlessControls> panel_;
  std::unique_ptr<HeadlessControls> color_panel_;
  bool cancel_next_ = false;
  std::deque<int> answers_;
  std::deque<DesktopFileAnswer> desktop_answers_;
  std::deque<DialogScript> scripts_;
  std::map<int, Modeless> modeless_;
  int next_handle_ = 1;
};

// Plays one scripted action on a dialog: what a click, selection or typing
// does to the control, then the notification to the dialog object.
void PlayDialogStep(const DialogStep& step, DialogObject& dialog, HeadlessControls& controls);

}  // namespace wkalv
