// The Ui port on Qt: message boxes, modal and modeless dialogs as real
// windows, cursors, repaints of the view and the text window, the clipboard
// and the help window.
#pragma once

#include <QPointer>
#include <map>

#include "qtui/qt_controls.h"
#include "qtui/qt_dialogs.h"
#include "ui/ui.h"

class QWidget;

namespace wkalv {

class ControlWindow;
class HelpWindow;
class DisplayWindow;
class MainWindow;
class TextWindow;

struct ShellWindows {
  MainWindow* main = nullptr;
  DisplayWindow* display = nullptr;
  TextWindow* text = nullptr;
  ControlWindow* control = nullptr;
  ControlWindow* color = nullptr;
};

class QtUi : public Ui {
 public:
  QtUi();
  ~QtUi() override;

  // The windows exist from here on; before, panel operations find no control.
  void AttachWindows(const ShellWindows& windows);
  QWidget* WidgetOf(Window window) const;

  // True while a message box or a modal dialog runs its own event loop.
  bool InModalLoop() const;

  // While held, cursor changes are only noted; the cursor last asked for
  // reaches the window system when the hold ends (or a window opens), so a
  // tick with thousands of touches changes the cursor once at most.
  void HoldCursor(bool hold);

  int MessageBox(Window owner, std::string_view text, std::string_view caption,
                 unsigned style) override;
  int RunModal(DialogObject& dialog, const DialogTemplate& t, Window owner) override;
  std::optional<DesktopFileAnswer> ChooseDesktopFile(Window owner,
                                                     const DesktopFileQuestion& q) override;
  int CreateModeless(ModelessDialog& dialog, const DialogTemplate& t, Window owner) override;
  Controls* ModelessControls(int handle) override;
  CursorKind SetCursor(CursorKind cursor) override;
  Controls& Panel() override;
  Controls& ColorPanel() override;
  void RepaintView() override;
  void InvalidateView() override;
  void RepaintText() override;
  void InvalidateText() override;
  void ScrollText(int position) override;
  void ShowImageInView(const Image& image) override;
  void SetClipboardImage(const Image& image) override;
  void SetTitle(Window window, std::string_view title) override;
  void SetStatusText(std::string_view text) override;
  bool RunBeside(std::string_view text, std::function<void()> work) override;
  void CheckMenuItem(int id, bool checked) override;
  void ShowHelp(Window owner, std::string_view file, int command) override;

  // The open modeless window of a handle, nullptr once it is closed.
  ModelessDialogWindow* ModelessWindow(int handle) const;

 private:
  ShellWindows windows_;
  // Stand-ins for the panels before they exist: every lookup finds nothing.
  QtControls no_panel_;
  QtControls no_color_panel_;
  std::map<int, QPointer<ModelessDialogWindow>> modeless_;
  int next_handle_ = 1;
  int modal_depth_ = 0;
  // Apply the cursor asked for, if the window system shows another.
  void ShowCursor();

  CursorKind cursor_ = CursorKind::kArrow;
  CursorKind shown_cursor_ = CursorKind::kArrow;
  bool cursor_held_ = false;
  QPointer<HelpWindow> help_;
};

}  // namespace wkalv
