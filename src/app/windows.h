// The window kinds of the main screen: the frame with the menu, the text
// window, the two panels and the 3-D view.
#pragma once

#include <QImage>
#include <memory>

#include "app/ms_window.h"
#include "app/qt_controls.h"
#include "display/view_mapping.h"
#include "ui/templates.h"

namespace wkalv {

// The top-level frame: the menu and the client area the children tile.
class MainWindow : public MSWindow {
 public:
  MainWindow(Workbench& workbench, const QString& title);
  // Builds the menu bar from the menu template; every item sends its id.
  void LoadMenu(const std::vector<MenuTemplate>& menu);
};

// The text window shows a text file; what it paints is filled in by the
// file's owner.
class TextWindow : public MSWindow {
 public:
  TextWindow(Workbench& workbench, const QString& title, QWidget* parent);
  void Paint(QPainter& painter) override;
};

// A panel of controls: the control panel or the colour panel. Edits are drawn
// on cyan, the colour bars in red, green and blue.
class ControlWindow : public MSWindow {
 public:
  ControlWindow(Workbench& workbench, Window kind, const QString& title, QWidget* parent);
  // Creates the template's controls (pixels) on the client area.
  void CreateControls(const DialogTemplate& t);
  QtControls& controls() { return controls_; }
  void HScroll(int code, int thumb, int bar) override;

 private:
  QtControls controls_;
};

// The 3-D view: paints the model, turns mouse points into logical view
// points for the gestures, and can show a finished picture until the program
// next repaints it.
class DisplayWindow : public MSWindow {
 public:
  DisplayWindow(Workbench& workbench, const QString& title, QWidget* parent);

  // The mapping as it stands: client size, DPI and the scroll bars.
  ViewGeometry Geometry() const;
  LogicalPoint ToLogical(QPoint point) const;

  void ShowImage(const QImage& image);
  // A repaint the program asked for ends the shown picture.
  void DropImage() { image_ = QImage(); }
  const QImage& shown_image() const { return image_; }

  void Create() override;
  void Paint(QPainter& painter) override;
  void LButtonDblClk(QPoint point) override;
  void LButtonDown(QPoint point) override;
  void LButtonUp(QPoint point) override;
  void RButtonDown(QPoint point) override;
  void RButtonUp(QPoint point) override;

 private:
  QImage image_;
};

}  // namespace wkalv
