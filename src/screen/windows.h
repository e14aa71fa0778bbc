// The window kinds of the main screen: the frame with the menu, the text
// window, the two panels and the 3-D view.
#pragma once

#include <QImage>
#include <QKeySequence>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/view_mapping.h"
#include "qtui/qt_controls.h"
#include "screen/ms_window.h"
#include "ui/templates.h"

class QMenu;
class QMimeData;

namespace wkalv {

class DisplayModel;

// A menu item's shortcuts as this platform spells them, the one shown first.
QList<QKeySequence> KeySequencesOf(const MenuKey& key);

// The top-level frame: the menu and the client area the children tile.
class MainWindow : public MSWindow {
 public:
  MainWindow(Workbench& workbench, const QString& title);
  // Builds the menu bar from the menu template; every item sends its id.
  void LoadMenu(const std::vector<MenuTemplate>& menu);
  // The title, with the platform's mark while the model has unsaved changes.
  // The mark is brought up to date after every command and mouse action and
  // whenever the program is about to wait for the user, so every way the
  // model changes is covered.
  void SetTitle(const QString& title);
  // Fills the File menu's recent-files submenu with these entries, newest first.
  void SetRecentFiles(const std::vector<std::string>& texts);

 protected:
  // Model files dropped from a file manager are opened (the first) and
  // appended (the others), with the question about unsaved changes first.
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  QMenu* recent_ = nullptr;
};

// The local files a drag carries.
std::vector<std::filesystem::path> DroppedFiles(const QMimeData* data);

// The text window shows a text file; what it paints is filled in by the
// file's owner.
class TextWindow : public MSWindow {
 public:
  TextWindow(Workbench& workbench, const QString& title, QWidget* parent);
  // Paints the file, and tells a screen reader its newest line when it changed.
  // The bar's range follows the file's length.
  void Paint(QPainter& painter) override;
  // Moves whole lines, over the whole text however long it grows.
  void VScroll(int code, int thumb) override;
  // Puts `line` at the top as far as the text allows, and paints at once.
  void ScrollTo(int line);
  // Arrows, pages, Home and End scroll the text.
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  // Home and End scroll the text rather than fit the view.
  bool TakesKeyFirst(int key, Qt::KeyboardModifiers modifiers) const override;

 private:
  // Whole lines in the client area, at least one.
  int Rows() const;
  void FitBar(int limit);
  QString last_line_;
};

// A panel of controls: the control panel or the colour panel. Edits are drawn
// on cyan, the colour bars in red, green and blue.
class ControlWindow : public MSWindow {
 public:
  ControlWindow(Workbench& workbench, Window kind, const QString& title, QWidget* parent);
  // Creates the template's controls (pixels) on the client area.
  void CreateControls(const DialogTemplate& t);
  // Moves the controls to the places of the same template laid out anew.
  void MoveControls(const DialogTemplate& t);
  QtControls& controls() { return controls_; }
  void HScroll(int code, int thumb, int bar) override;

 private:
  QtControls controls_;
};

// What the status line says while the pointer is over atom `atom`: its
// number, symbol and group, in a few words.
QString HoverText(const DisplayModel& model, int atom);

// The 3-D view: paints the model, turns mouse points into logical view
// points for the gestures, and can show a finished picture (the shaded
// spheres) until the view is next repainted.
class DisplayWindow : public MSWindow {
 public:
  DisplayWindow(Workbench& workbench, const QString& title, QWidget* parent);

  // The mapping as it stands: client size, DPI and the scroll bars.
  ViewGeometry Geometry() const;
  LogicalPoint ToLogical(QPoint point) const;

  // Draws `image` over the view at once. It lives for that one paint: the
  // next repaint of the view on the screen, whoever asks for it (a command,
  // a scroll, a move or resize, the view shown again, the idle loop), paints
  // the model and stores the visible bounds afresh. Copies of the view
  // (grab) show the picture while it is on the screen.
  void ShowImage(const QImage& image);
  // The picture on the screen; null once the disc view has replaced it.
  const QImage& shown_image() const { return image_; }
  // A repaint the program asks for ends the picture even before the paint
  // arrives (a window not yet on the screen gets none).
  void DropImage() { image_ = QImage(); }

  void Create() override;
  void Paint(QPainter& painter) override;
  void LButtonDblClk(QPoint point) override;
  void LButtonDown(QPoint point) override;
  void LButtonUp(QPoint point) override;
  void RButtonDown(QPoint point) override;
  void RButtonUp(QPoint point) override;
  void MouseMove(QPoint point, Qt::MouseButtons buttons) override;
  void MButtonDown(QPoint point) override;
  void MButtonUp(QPoint point) override;
  void MouseWheel(QPoint point, double notches) override;
  // Arrow keys turn as the U, D, L, R buttons do, + and - zoom, Home fits.
  // The keys of building work on the atom under the keyboard focus: Insert
  // adds atoms, Space selects the atom's molecule, B bonds the selected atom
  // to it, M picks it for measuring, Shift+arrows move its molecule, Enter
  // and Delete open its Atom Information (which deletes it).
  bool KeyDown(int key, Qt::KeyboardModifiers modifiers) override;
  // Tab and Shift+Tab go from atom to atom; past the last they leave the view.
  bool FocusNextPrev(bool next) override;
  // The atom under the keyboard focus, 0 for none.
  int focus_atom();
  // Brings the view's description up to date with the model.
  void UpdateDescription();

  // Puts the picture where the geometry's scroll positions and pan say; the
  // next paint shows it there.
  void Place(const ViewGeometry& g);

  // Zooming lives with the commands; the program wires these.
  std::function<void(double notches, double x, double y)> zoom_at;
  std::function<void(double notches)> zoom_at_centre;

  // A page of either bar moves the picture by about a tenth of the view.
  void HScroll(int code, int thumb, int bar) override;
  void VScroll(int code, int thumb) override;
  // The status line names the atom under the pointer.
  void MouseHover(QPoint point) override;
  void MouseLeave() override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Whether the paint running now goes to the window on the screen rather
  // than into a copy of it.
  bool PaintingToScreen(QPainter& painter) const;
  // Names the atom under the pointer's last place, or clears the name.
  void UpdateHover();

  // The device pixel of atom `atom`'s centre.
  QPoint AtomPixel(int atom);
  // The keys that act on the focused atom; false for other keys.
  bool AtomKey(int key, Qt::KeyboardModifiers modifiers);
  void PaintFocusRing(QPainter& painter);

  QImage image_;
  int focus_atom_ = 0;
  bool image_drawn_ = false;  // the picture has had its one paint on the screen
  bool measuring_click_ = false;
  int pan_x_ = 0;
  int pan_y_ = 0;
  bool panning_ = false;
  QPoint pan_from_;
  QPoint pointer_;
  bool pointer_inside_ = false;
};

}  // namespace wkalv
