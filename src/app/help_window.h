// The help window: the bundled HTML pages (an index of every command and
// gesture, a tutorial, and how to use the help itself) in a browser with
// Back, Forward and buttons for the three starting pages.
#pragma once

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

class HelpWindow : public QWidget {
 public:
  explicit HelpWindow(QWidget* parent = nullptr);

  void ShowPage(const QUrl& page);
  QTextBrowser* browser() const { return browser_; }

 protected:
  // Escape closes the window, as it does a dialog.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QTextBrowser* browser_;
  QPushButton* back_;
  QPushButton* forward_;
};

}  // namespace wkalv
