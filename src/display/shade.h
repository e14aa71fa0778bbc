// Shaded rendering of the model: spheres lit by one fixed light from the
// right, above and front, with an ambient share, a chosen atom size and
// optional cast shadows. The picture is shown in the 3-D view until its next
// repaint and, on request, put on the clipboard. The same object is the
// Shade set-up dialog, whose settings last for the run.
//
// The picture has the size of the 3-D view's client area in pixels. The
// command passes it in (Shade(to_clipboard, size)), or Shade(to_clipboard)
// asks `view_client_size`, which the workbench wires to the view.
#pragma once

#include <functional>

#include "display/shade_scene.h"
#include "ui/templates.h"
#include "ui/ui.h"

namespace wkalv {

class DisplayModel;

struct PixelSize {
  int width = 0;
  int height = 0;
};

// Dialog 2500 "Shade", in dialog units.
DialogTemplate ShadeDialogTemplate();

class ShadeDialog : public DialogObject {
 public:
  // With its own cursor slot.
  ShadeDialog(DisplayModel& model, Ui& ui);
  // Sharing the program's one saved-cursor slot.
  ShadeDialog(DisplayModel& model, Ui& ui, CursorSet& cursors);

  // Client size of the 3-D view in pixels; unwired, nothing is shaded.
  std::function<PixelSize()> view_client_size;

  // to_clipboard 0: to the view only; 1: to the view and the clipboard.
  void Shade(int to_clipboard);
  void Shade(int to_clipboard, PixelSize client);

  // Runs the set-up dialog modally; returns its result.
  int RunSetup(Window owner = Window::kMain);

  void OnClose(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;
  void OnHScroll(int id, int code, int pos, Controls& dlg) override;
  void OnInitDialog(Controls& dlg) override;

  int16_t ambient() const { return settings_.ambient; }
  int16_t atom_size() const { return settings_.atom_size; }
  int16_t shadows() const { return settings_.shadows; }
  const ShadeSettings& settings() const { return settings_; }
  // Takes the settings into their ranges (ambient 0..100, size 100..170, shadows 0 or 1).
  void set_settings(const ShadeSettings& s);

  // The palette of the last picture.
  const ShadePalette& palette() const { return palette_; }

  // Threads the renderer uses; 0 for every core.
  unsigned threads = 0;

 private:
  void ShowAmbient(Controls& dlg) const;
  void ShowAtomSize(Controls& dlg) const;

  DisplayModel& model_;
  Ui& ui_;
  CursorSet own_cursors_;
  CursorSet& cursors_;
  ShadeSettings settings_;
  ShadePalette palette_;
};

}  // namespace wkalv
