/*
 * Prepares imports beside the event loop, words the hint about export file names, and runs the
 * dialog that asks for a SMILES. The dialog ends with 1 only when it holds some text, which the
 * caller then reads through smiles() and hands to PrepareBeside inside its prepare function. What
 * comes back is only prepared: putting it into the model is left to the caller.
 */
#include "commands/molecule_commands.h"

#include <memory>

#include "interchange/formats.h"
#include "ui/controls.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "ui/ui.h"

namespace wkalv {

std::optional<PreparedImport> PrepareBeside(Ui& ui, std::string_view text,
                                            std::function<PreparedImport()> prepare) {
  // Shared with the thread, which a cancel leaves running to its end.
  auto result = std::make_shared<PreparedImport>();
  // The lambda owns both result and prepare, so a cancelled run never touches this call's ended
  // frame. Whatever prepare uses must likewise be held by value.
  if (!ui.RunBeside(text, [result, prepare = std::move(prepare)] { *result = prepare(); })) {
    ui.SetStatusText(Tr("Message", kImportCancelledText));
    return std::nullopt;
  }
  return std::move(*result);
}

std::string ExportTypeText() {
  std::string list = ExportExtensions();
  // ".mol .sdf .xyz" becomes ".mol, .sdf, .xyz" here and ".mol, .sdf or .xyz" below. The search
  // resumes at p + 2, past the blank just put in, or it would find that one again without end.
  for (size_t p = list.find(' '); p != std::string::npos; p = list.find(' ', p + 2))
    list.replace(p, 1, ", ");
  const size_t last = list.rfind(", ");
  if (last != std::string::npos)
    list = Fill(Tr("Message", "%1 or %2"), {list.substr(0, last), list.substr(last + 2)});
  return Fill(Tr("Message", "Choose a name ending in %1."), {list});
}

const DialogTemplate& SmilesTemplate() {
  using K = ControlKind;
  static const DialogTemplate t = [] {
    DialogTemplate d = DialogFrame(kSmilesTemplate, "SMILES",
                                   WKALV_TR_NOOP("Dialog", "From SMILES"), 20, 20, 220, 62);
    d.controls = {
        {K::kStatic, -1, WKALV_TR_NOOP("Dialog", "&SMILES (CCO is ethanol):"), 6, 6, 208, 10,
         kFlagLeft},
        {K::kEdit, kSmilesEdit, "", 6, 18, 208, 12, kFlagBorder | kFlagAutoHScroll},
        {K::kDefPushButton, kDlgOk, WKALV_TR_NOOP("Dialog", "&OK"), 110, 40, 50, 14},
        {K::kPushButton, kDlgCancel, WKALV_TR_NOOP("Dialog", "Cancel"), 164, 40, 50, 14},
    };
    return d;
  }();
  return t;
}

void SmilesDialog::OnInitDialog(Controls& dlg) {
  dlg.SetText(kSmilesEdit, smiles_);
  dlg.SetFocus(kSmilesEdit);
}

void SmilesDialog::OnCommand(int id, int /*code*/, Controls& dlg) {
  if (id == kDlgOk) {
    std::string text = dlg.GetText(kSmilesEdit);
    // Pasted text may bring its blanks and line ends along.
    const size_t first = text.find_first_not_of(" \t\r\n");
    const size_t last = text.find_last_not_of(" \t\r\n");
    // "  CCO\n" has first 2 and last 4, which leaves the 3 characters "CCO". Text of blanks alone
    // becomes empty.
    text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
    smiles_ = text;
    // OK on an empty edit ends like Cancel, but smiles_ has been emptied by then, while Cancel
    // keeps the earlier text.
    dlg.EndDialog(text.empty() ? 0 : 1);
  } else if (id == kDlgCancel) {
    dlg.EndDialog(0);
  }
}

void SmilesDialog::OnClose(Controls& dlg) { dlg.EndDialog(0); }

}  // namespace wkalv
