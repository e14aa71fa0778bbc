// The program's windows: one base with the nine handlers that the window
// kinds override, fed from Qt's events. A window has an optional border and
// its own scroll bars around a client area; painting and mouse points are in
// client coordinates.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include "ui/ui.h"

class QLabel;
class QMenuBar;
class QPainter;
class QScrollBar;

namespace wkalv {

class Workbench;
class MSWindow;

// The client area: the part of the window that is painted and clicked.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(MSWindow& owner);
  // A page (the text, the 3-D view) shows the palette's base colour, white
  // in a light theme; a panel of controls the window colour, as a dialog
  // does, so that the style's marks on its buttons stand out in any theme.
  void set_page(bool page);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // The colours of the theme as it is now, light or dark.
  void FollowPalette();
  MSWindow& owner_;
  bool page_ = true;
  bool following_ = false;
};

class MSWindow : public QWidget {
  Q_OBJECT

 public:
  enum StyleBits : unsigned {
    kNoStyle = 0,
    kBorder = 1u << 0,
    kHScrollBar = 1u << 1,
    kVScrollBar = 1u << 2,
  };

  // `kind` names the window for the dispatcher and the Ui port.
  MSWindow(Workbench& workbench, Window kind, const QString& title, unsigned style,
           QWidget* parent);
  ~MSWindow() override;

  Window kind() const { return kind_; }
  Workbench& workbench() { return workbench_; }

  // Creates the window on first use (calling Create), then shows it.
  // `maximized` shows a top-level window maximised.
  bool Show(bool maximized = false);

  void SetMenu(QMenuBar* menu);
  QMenuBar* menu() const { return menu_; }

  // A one-line status text at the foot of the window, below the client area.
  void AddStatusLine();
  QLabel* status_line() const { return status_; }
  // The status line's lasting text, and a passing one that stands in front
  // of it while it is not empty (what the pointer is over). A new lasting
  // text stands in front until the passing one changes.
  void SetStatusText(const QString& text);
  void SetHoverText(const QString& text);

  ClientArea* client() const { return client_; }
  // The keyboard modifiers held at the last mouse press in the client area.
  Qt::KeyboardModifiers press_modifiers() const { return press_modifiers_; }
  void set_press_modifiers(Qt::KeyboardModifiers m) { press_modifiers_ = m; }
  int client_width() const;
  int client_height() const;
  int char_width() const { return char_width_; }
  int line_height() const { return line_height_; }

  // The window's own scroll bars (nullptr when it has none).
  QScrollBar* horizontal_bar() const { return hbar_; }
  QScrollBar* vertical_bar() const { return vbar_; }
  int h_scroll_pos() const { return h_pos_; }
  int v_scroll_pos() const { return v_pos_; }
  // Stores the position and moves the bar to it.
  void SetHScrollPos(int pos);
  void SetVScrollPos(int pos);

  // Paint now / paint when the event loop gets to it.
  void Repaint();
  void Invalidate();

  // A notification of a child control (WM_COMMAND).
  void Command(int id, int code);

  // A top-level window shows the platform's unsaved-changes mark exactly
  // while the model has unsaved changes (its title holds the "[*]").
  void SyncModifiedMark();

  // --- the nine handlers ------------------------------------------------------
  virtual void Create();
  // `bar` is 0 for the window's own bar, else the id of the scroll-bar control.
  virtual void HScroll(int code, int thumb, int bar);
  virtual void LButtonDblClk(QPoint point);
  virtual void LButtonDown(QPoint point);
  virtual void LButtonUp(QPoint point);
  // The client area has been erased to white when this runs.
  virtual void Paint(QPainter& painter);
  virtual void RButtonDown(QPoint point);
  virtual void RButtonUp(QPoint point);
  virtual void VScroll(int code, int thumb);

  // --- what the first window system had no message for ----------------------
  // The pointer moved while a button was down.
  virtual void MouseMove(QPoint point, Qt::MouseButtons buttons);
  // The pointer moved over the client area with no button down, or left it.
  virtual void MouseHover(QPoint point);
  virtual void MouseLeave();
  virtual void MButtonDown(QPoint point);
  virtual void MButtonUp(QPoint point);
  // `notches` wheel notches, positive away from the user.
  virtual void MouseWheel(QPoint point, double notches);
  // True when the window used the key.
  virtual bool KeyDown(int key, Qt::KeyboardModifiers modifiers);
  // True for a key that the focused window uses before any menu shortcut
  // bound to it.
  virtual bool TakesKeyFirst(int key, Qt::KeyboardModifiers modifiers) const;
  // Tab inside the client area: true when the window moved a focus of its
  // own (the view's atoms), false to let the keyboard focus leave.
  virtual bool FocusNextPrev(bool next);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LayoutParts();
  // What a screen reader calls the window and its client area.
  void NameParts();
  void ShowStatus();

  Workbench& workbench_;
  Window kind_;
  unsigned style_;
  bool created_ = false;
  QMenuBar* menu_ = nullptr;
  QLabel* status_ = nullptr;
  QString status_text_;
  QString hover_text_;
  QString last_hover_;
  ClientArea* client_ = nullptr;
  QScrollBar* hbar_ = nullptr;
  QScrollBar* vbar_ = nullptr;
  Qt::KeyboardModifiers press_modifiers_;
  int h_pos_ = 0;
  int v_pos_ = 0;
  int char_width_ = 8;
  int line_height_ = 16;
};

}  // namespace wkalv
