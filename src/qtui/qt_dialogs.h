// Real windows for the dialog objects: a modal dialog runs its own event loop
// until the object ends it; a modeless one lives until its close box.
#pragma once

#include <QDialog>
#include <functional>

#include "qtui/qt_controls.h"
#include "ui/dialog.h"
#include "ui/templates.h"

namespace wkalv {

// The dialog font's character size, which the dialog units scale by.
DialogUnits DialogUnitsOf(const QWidget* w);

// Size and position of a template's dialog in pixels. The position is taken
// from the owner's client origin; templates without a size are as large as
// their controls.
QRect DialogRect(const DialogTemplate& t, const DialogUnits& units);

// The buttons the keyboard stands for: Enter presses the dialog's Ok,
// Escape its Cancel. 0 where the dialog has none (Escape then closes it as
// its close box would, and Enter does nothing).
int OkButtonOf(const DialogTemplate& t);
int CancelButtonOf(const DialogTemplate& t);

// The width a caption needs to be read whole in a title bar: its text in the
// title font with room for the frame's buttons.
int CaptionWidth(const QString& caption, const QWidget* w);

// The width in pixels a button, check box or radio button of the template
// needs to show its label whole in `w`'s font and style, a label its longest
// word; 0 for other kinds.
int TextWidthNeeded(const ControlTemplate& c, const QWidget* w);

class DialogWindow : public QDialog {
 public:
  DialogWindow(QWidget* owner, const DialogTemplate& t);
  QtControls& controls() { return controls_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // Enter and Escape press the dialog's Ok and Cancel buttons, so that the
  // dialog hears them as the clicks it knows.
  void keyPressEvent(QKeyEvent* event) override;
  // A template too narrow for its caption or a button's label in today's
  // fonts and the user's language is widened, its controls spread in
  // proportion.
  DialogTemplate FitToTexts(const DialogTemplate& t) const;
  // Only the Ok button looks and acts as the default one: a focused button
  // marked default would take Enter for itself.
  void MarkDefaultButton();
  // Places the dialog at its template position on the owner.
  void Place(QWidget* owner);
  DialogTemplate template_;
  QtControls controls_;
};

class ModalDialogWindow : public DialogWindow {
 public:
  ModalDialogWindow(QWidget* owner, DialogObject& dialog, const DialogTemplate& t);
  // Initialises the dialog and runs it until EndDialog; returns its result.
  int Run();

 protected:
  void closeEvent(QCloseEvent* event) override;
  // Escape: the cancel command, which the object may or may not honour.
  void reject() override;

 private:
  DialogObject& dialog_;
};

class ModelessDialogWindow : public DialogWindow {
 public:
  ModelessDialogWindow(QWidget* owner, ModelessDialog& dialog, const DialogTemplate& t);
  void Init();
  // Called once the close has been handled and the window is to go.
  std::function<void()> on_closed;
  // The close box, as the user would press it.
  void CloseFromSystemMenu();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  ModelessDialog& dialog_;
  bool closing_ = false;
};

}  // namespace wkalv
