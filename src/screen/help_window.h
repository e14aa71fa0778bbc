// The help window: the bundled HTML pages (an index of every command and
// gesture, a tutorial, and how to use the help itself) in a browser with
// Back, Forward and buttons for the three starting pages.
#pragma once

#include <QRect>
#include <QUrl>
#include <QWidget>
#include <string_view>

class QPushButton;
class QTextBrowser;

class QKeyEvent;

namespace wkalv {

// The page for a help request: the help file the program names and the help
// command (index or help on help).
QUrl HelpPageFor(std::string_view file, int command);

// Where the help window goes when the user has not put it anywhere yet: in
// the free part of the screen beside the main window where there is room
// for it, else over the text window, so that it covers neither the 3-D view
// nor the panels (unless the text window is smaller than `least`, the
// smallest the help window can be). Rectangles are frames in screen
// coordinates.
QRect HelpPlace(const QRect& screen, const QRect& main_frame, const QRect& text_window,
                const QSize& least);

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowPage(const QUrl& page);
  QTextBrowser* browser() const { return browser_; }

  // Puts the window where the user last left it; false when there is no
  // such place (or it is on no screen now).
  bool RestorePlace();
  // Puts the window's frame at `frame` (screen coordinates).
  void PlaceFrame(const QRect& frame);
  // The smallest frame the window can have.
  QSize LeastFrame() const;

 protected:
  // Escape closes the window, as it does a dialog.
  void keyPressEvent(QKeyEvent* event) override;
  // Where the user puts the window is kept for the next time.
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void SavePlace();
  // Thickness of the frame: its title bar at the top, its border elsewhere.
  void FrameMargins(int* top, int* side) const;

  QTextBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
};

}  // namespace wkalv
