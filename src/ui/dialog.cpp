/*
 * Routes window messages to handlers that subclasses override. The modal object leaves ending the
 * dialog to its handlers, while the modeless one ends its window in DialogProc itself, so an
 * OnClose override there need not do it.
 */
#include "ui/dialog.h"

#include "ui/ids.h"

namespace wkalv {

void DialogObject::OnClose(Controls& dlg) { dlg.EndDialog(1); }

void DialogObject::OnCommand(int id, int /*code*/, Controls& dlg) {
  // OK and Cancel both end with 1, so the result alone does not tell them apart.
  if (id == kDlgCancel || id == kDlgOk) dlg.EndDialog(1);
}

void DialogObject::OnHScroll(int /*id*/, int /*code*/, int /*pos*/, Controls& /*dlg*/) {}

void DialogObject::OnInitDialog(Controls& /*dlg*/) {}

int DialogObject::DialogProc(Controls& dlg, DialogMessage message, int id, int code, int pos) {
  switch (message) {
    case DialogMessage::kClose:
      OnClose(dlg);
      break;
    case DialogMessage::kInitDialog:
      OnInitDialog(dlg);
      break;
    case DialogMessage::kCommand:
      OnCommand(id, code, dlg);
      break;
    case DialogMessage::kHScroll:
      OnHScroll(id, code, pos, dlg);
      break;
  }
  return 0;
}

void ModelessDialog::OnClose(Controls& /*dlg*/) {}
void ModelessDialog::OnCommand(int /*id*/, int /*code*/, Controls& /*dlg*/) {}
void ModelessDialog::OnInitDialog(Controls& /*dlg*/) {}

int ModelessDialog::DialogProc(Controls& dlg, DialogMessage message, int id, int code) {
  switch (message) {
    case DialogMessage::kClose:
      // OnClose runs while is_open() is still true and the window has not been ended.
      OnClose(dlg);
      open_ = 0;
      dlg.EndDialog(0);
      return 1;
    case DialogMessage::kInitDialog:
      OnInitDialog(dlg);
      // Set after the handler, so is_open() is still false inside OnInitDialog on a first opening.
      open_ = 1;
      return 0;
    case DialogMessage::kCommand:
      OnCommand(id, code, dlg);
      return 0;
    case DialogMessage::kHScroll:
      return 0;
  }
  return 0;
}

}  // namespace wkalv
