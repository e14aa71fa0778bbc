/*
 * Keeps the ambient, atom size and shadow settings, lets a modal dialog change them, and makes a
 * shaded picture of the model with them. The dialog's events write settings_ at once and set the
 * control from the stored value, so there is no apply step. A later Shade call reads the same
 * settings_: it prepares a scene, renders it, shows the image and copies it to the clipboard if
 * asked.
 */
#include "display/shade.h"

#include <algorithm>
#include <memory>

#include "display/shade_render.h"
#include "model/display_model.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/scroll_step.h"
#include "ui/translate.h"

namespace wkalv {

namespace {

// These limits serve both the scroll bar ranges and the clamps on stored values, so a change here
// moves both together.
constexpr int kAmbientMin = 0, kAmbientMax = 100;
constexpr int kSizeMin = 100, kSizeMax = 170;

// Both bars step by 10 a page.
constexpr int kShadePage = 10;

}  // namespace

DialogTemplate ShadeDialogTemplate() {
  DialogTemplate t =
      DialogFrame(kShadeTemplate, "", WKALV_TR_NOOP("Dialog", "Shade"), 40, 40, 160, 92);
  t.controls = {
      {ControlKind::kStatic, kShAmbientText, "", 10, 8, 140, 10, kFlagLeft},
      {ControlKind::kScrollBar, kShAmbientBar, "", 10, 20, 140, 10},
      {ControlKind::kStatic, kShAtomSizeText, "", 10, 36, 140, 10, kFlagLeft},
      {ControlKind::kScrollBar, kShAtomSizeBar, "", 10, 48, 140, 10},
      {ControlKind::kCheckBox, kShShadows, WKALV_TR_NOOP("Dialog", "Shadows"), 10, 68, 60, 12},
      {ControlKind::kDefPushButton, kShOk, "OK", 110, 66, 40, 14},
  };
  return t;
}

ShadeDialog::ShadeDialog(DisplayModel& model, Ui& ui)
    : model_(model), ui_(ui), own_cursors_(ui), cursors_(own_cursors_) {}

ShadeDialog::ShadeDialog(DisplayModel& model, Ui& ui, CursorSet& cursors)
    : model_(model), ui_(ui), own_cursors_(ui), cursors_(cursors) {}

// Out-of-range values are pulled in, not refused: ambient 130 becomes 100, size 90 becomes 100,
// and any non-zero shadows becomes 1.
void ShadeDialog::set_settings(const ShadeSettings& s) {
  settings_.ambient = static_cast<int16_t>(std::clamp<int>(s.ambient, kAmbientMin, kAmbientMax));
  settings_.atom_size = static_cast<int16_t>(std::clamp<int>(s.atom_size, kSizeMin, kSizeMax));
  settings_.shadows = s.shadows ? 1 : 0;
}

void ShadeDialog::Shade(int to_clipboard) {
  Shade(to_clipboard, view_client_size ? view_client_size() : PixelSize{});
}

void ShadeDialog::Shade(int to_clipboard, PixelSize client) {
  // Record 1 stands for the whole model here. This return comes before the wait cursor is shown,
  // so it has nothing to restore.
  if (!model_.InUse(1)) {
    ui_.MessageBox(Window::kDisplay,
                   WKALV_TR_NOOP("Message", "No Objects to Shade - use Matter command"),
                   WKALV_TR_NOOP("Message", "Selection Error"), kMbOk);
    return;
  }
  cursors_.ShowWaitCursor();
  auto scene = std::make_unique<ShadeScene>();
  // If preparation fails, palette_, the view and the clipboard are left as they were; the cursor
  // is restored either way.
  if (PrepareShadeScene(model_, settings_, client.width, client.height, scene.get())) {
    palette_ = scene->palette;
    Image image;
    RenderShaded(*scene, settings_, &image, threads);
    ui_.ShowImageInView(image);
    if (to_clipboard) ui_.SetClipboardImage(image);
  }
  cursors_.RestoreCursor();
}

int ShadeDialog::RunSetup(Window owner) {
  return ui_.RunModal(*this, ShadeDialogTemplate(), owner);
}

void ShadeDialog::ShowAmbient(Controls& dlg) const {
  dlg.SetText(kShAmbientText,
              Fill(Tr("Shade", "Ambient Light = %1%"), {std::to_string(settings_.ambient)}));
}

void ShadeDialog::ShowAtomSize(Controls& dlg) const {
  dlg.SetText(kShAtomSizeText,
              Fill(Tr("Shade", "Atom Size = %1%"), {std::to_string(settings_.atom_size)}));
}

void ShadeDialog::OnInitDialog(Controls& dlg) {
  dlg.SetScrollRange(kShAmbientBar, kAmbientMin, kAmbientMax);
  dlg.SetScrollPos(kShAmbientBar, settings_.ambient);
  dlg.SetScrollRange(kShAtomSizeBar, kSizeMin, kSizeMax);
  dlg.SetScrollPos(kShAtomSizeBar, settings_.atom_size);
  ShowAmbient(dlg);
  ShowAtomSize(dlg);
  dlg.SetCheck(kShShadows, settings_.shadows);
}

void ShadeDialog::OnHScroll(int id, int code, int pos, Controls& dlg) {
  if (id == kShAmbientBar) {
    // The clamp works on the int result before it is narrowed to 16 bits, so a step to 105 is
    // stored, and shown by the bar, as 100.
    settings_.ambient = static_cast<int16_t>(std::clamp(
        ScrolledValue(settings_.ambient, code, pos, kShadePage), kAmbientMin, kAmbientMax));
    dlg.SetScrollPos(kShAmbientBar, settings_.ambient);
    ShowAmbient(dlg);
  } else if (id == kShAtomSizeBar) {
    settings_.atom_size = static_cast<int16_t>(
        std::clamp(ScrolledValue(settings_.atom_size, code, pos, kShadePage), kSizeMin, kSizeMax));
    dlg.SetScrollPos(kShAtomSizeBar, settings_.atom_size);
    ShowAtomSize(dlg);
  }
}

void ShadeDialog::OnCommand(int id, int /*code*/, Controls& dlg) {
  // Cancel ends the dialog just as OK does, with result 1, and undoes nothing, because the
  // settings have already been changed.
  if (id == kShOk || id == kDlgCancel) {
    dlg.EndDialog(1);
  } else if (id == kShShadows) {
    // The stored flag is flipped and the box then set from it; the box's own state is not read.
    settings_.shadows = settings_.shadows ? 0 : 1;
    dlg.SetCheck(kShShadows, settings_.shadows);
  }
}

void ShadeDialog::OnClose(Controls& dlg) { dlg.EndDialog(1); }

}  // namespace wkalv
