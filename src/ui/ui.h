// The port to the window system for everything that is not a control:
// message boxes, dialogs, cursors, repaints, the clipboard and help. The Qt
// backend shows real windows; HeadlessUi records and scripts them for tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/controls.h"
#include "ui/dialog.h"
#include "ui/templates.h"

namespace wkalv {

// The program's fixed windows, used as owners and repaint targets.
enum class Window { kMain, kDisplay, kText, kControl, kColor };

enum class CursorKind { kArrow, kWait, kCross };

// A picture in 0xAARRGGBB pixels, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// A question for the desktop's own file dialog, with its places, recent
// files and bookmarks.
struct DesktopFileQuestion {
  std::string caption;
  bool for_saving = false;
  // The folder it opens in, and for saving the name it offers.
  std::string folder;
  std::string name;
  // "Molecules (*.mol *.sdf)", one entry a type; the first is chosen first.
  std::vector<std::string> types;
};

struct DesktopFileAnswer {
  std::string path;  // whole
  int type = 0;      // the index of the type chosen
};

class Ui {
 public:
  virtual ~Ui() = default;

  // Runs the desktop's file dialog; nothing after Cancel. For saving, the
  // dialog itself asks before an existing file is replaced.
  virtual std::optional<DesktopFileAnswer> ChooseDesktopFile(Window owner,
                                                             const DesktopFileQuestion& q) = 0;

  // Shows a message box; `style` combines the kMb* flags. Returns kIdOk,
  // kIdCancel, kIdYes or kIdNo.
  virtual int MessageBox(Window owner, std::string_view text, std::string_view caption,
                         unsigned style) = 0;

  // Runs a modal dialog to its end and returns the EndDialog result.
  virtual int RunModal(DialogObject& dialog, const DialogTemplate& t, Window owner) = 0;

  // Creates a modeless window; returns its handle (> 0), or 0 on failure.
  virtual int CreateModeless(ModelessDialog& dialog, const DialogTemplate& t, Window owner) = 0;
  // The controls of an open modeless window, nullptr once it is closed.
  virtual Controls* ModelessControls(int handle) = 0;

  // Sets the cursor and returns the previous one.
  virtual CursorKind SetCursor(CursorKind cursor) = 0;

  // The control panel ("Control") and the colour panel ("Color").
  virtual Controls& Panel() = 0;
  virtual Controls& ColorPanel() = 0;

  // Repaint: invalidate and paint before returning. Invalidate: paint later.
  virtual void RepaintView() = 0;
  virtual void InvalidateView() = 0;
  virtual void RepaintText() = 0;
  virtual void InvalidateText() = 0;
  // Puts line `position` of the text window at its top (the window keeps it
  // within its text) and repaints it.
  virtual void ScrollText(int position) = 0;

  // Shows a finished picture in the 3-D view until its next repaint.
  virtual void ShowImageInView(const Image& image) = 0;
  virtual void SetClipboardImage(const Image& image) = 0;

  virtual void SetTitle(Window window, std::string_view title) = 0;

  // The one line at the foot of the main window: what the pointer is over,
  // a selection, a measurement. An empty text clears it.
  virtual void SetStatusText(std::string_view text) = 0;

  // Sets or clears the check mark of a menu item of the main window.
  virtual void CheckMenuItem(int id, bool checked) = 0;

  // Opens help: `file` is the help file's name, `command` kHelpIndex or kHelpHelpOnHelp.
  virtual void ShowHelp(Window owner, std::string_view file, int command) = 0;

  // Runs `work` on a thread of its own while the windows go on repainting,
  // showing `text` with a busy bar and Cancel. True when the work ended;
  // false when the user cancelled first: the work then finishes on its own
  // and its result is dropped, so it must own all it touches and touch
  // neither the model nor the work files.
  virtual bool RunBeside(std::string_view text, std::function<void()> work) = 0;
};

// The cross and wait cursors with the one saved slot: a nested show overwrites it.
class CursorSet {
 public:
  explicit CursorSet(Ui& ui) : ui_(ui) {}
  void ShowWaitCursor() { saved_cursor_ = ui_.SetCursor(CursorKind::kWait); }
  void ShowCrossCursor() { saved_cursor_ = ui_.SetCursor(CursorKind::kCross); }
  void RestoreCursor() { ui_.SetCursor(saved_cursor_); }

 private:
  Ui& ui_;
  CursorKind saved_cursor_ = CursorKind::kArrow;
};

}  // namespace wkalv
