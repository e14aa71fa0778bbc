// Dialog logic objects. A dialog acts only through the Controls of its window,
// so the same object drives a real Qt dialog and a headless one (tests, the command line).
#pragma once

#include "ui/controls.h"

namespace wkalv {

enum class DialogMessage { kClose, kInitDialog, kCommand, kHScroll };

// A modal dialog object. `id` is the control, `code` the notification (commands)
// or the scroll code (scrolls), `pos` the thumb position of a scroll.
class DialogObject {
 public:
  virtual ~DialogObject() = default;

  virtual void OnClose(Controls& dlg);
  virtual void OnCommand(int id, int code, Controls& dlg);
  virtual void OnHScroll(int id, int code, int pos, Controls& dlg);
  virtual void OnInitDialog(Controls& dlg);

  // Hands one message to the matching handler; returns 0 so that the window
  // system never sets the initial focus itself.
  virtual int DialogProc(Controls& dlg, DialogMessage message, int id = 0, int code = 0,
                         int pos = 0);
};

// A modeless window object; open from its init message to its close message.
class ModelessDialog {
 public:
  virtual ~ModelessDialog() = default;

  virtual void OnClose(Controls& dlg);
  virtual void OnCommand(int id, int code, Controls& dlg);
  virtual void OnInitDialog(Controls& dlg);

  // Returns 1 for a handled close (the window is then ended with result 0), else 0.
  virtual int DialogProc(Controls& dlg, DialogMessage message, int id = 0, int code = 0);

  bool is_open() const { return open_ != 0; }

 private:
  int open_ = 0;
};

}  // namespace wkalv
