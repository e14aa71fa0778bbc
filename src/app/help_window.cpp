/*
 * Shows the HTML help pages built into the program's Qt resources in a window of their own.
 * HelpPageFor turns a help request, a file name plus a command, into a page URL; ShowPage loads
 * such a URL and brings the window forward. The page buttons go through ShowPage too, while Back
 * and Forward drive the browser's own history.
 */
#include "app/help_window.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <cctype>
#include <string>

#include "ui/ids.h"

namespace wkalv {

namespace {

const char kIndexPage[] = "qrc:/help/index.html";
const char kTutorialPage[] = "qrc:/help/tutorial.html";
const char kHelpOnHelpPage[] = "qrc:/help/helponhelp.html";

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // The cast matters: std::tolower is undefined for a negative char other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

}  // namespace

// The command is tested before the file, so help on help wins even with KALVT.HLP. The whole name
// must match: "kalvt.hlp" gives the tutorial, "dir/kalvt.hlp" the index.
QUrl HelpPageFor(std::string_view file, int command) {
  if (command == kHelpHelpOnHelp) return QUrl(kHelpOnHelpPage);
  if (SameNameIgnoringCase(file, "KALVT.HLP")) return QUrl(kTutorialPage);
  return QUrl(kIndexPage);
}

// Qt::Window keeps this a top-level window even with a parent, which still owns it.
HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle("WKalv Help");
  setWindowIcon(QApplication::windowIcon());
  setObjectName("help");
  resize(720, 560);

  auto* contents = new QPushButton("&Contents", this);
  auto* tutorial = new QPushButton("&Tutorial", this);
  auto* on_help = new QPushButton("Help on &Help", this);
  back_ = new QPushButton("&Back", this);
  forward_ = new QPushButton("&Forward", this);
  auto* close = new QPushButton("C&lose", this);
  close->setObjectName("help_close");
  browser_ = new QTextBrowser(this);
  browser_->setOpenExternalLinks(true);
  browser_->setObjectName("help_browser");

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {contents, tutorial, on_help, back_, forward_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  connect(contents, &QPushButton::clicked, this, [this] { ShowPage(QUrl(kIndexPage)); });
  connect(tutorial, &QPushButton::clicked, this, [this] { ShowPage(QUrl(kTutorialPage)); });
  connect(on_help, &QPushButton::clicked, this, [this] { ShowPage(QUrl(kHelpOnHelpPage)); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  // No history exists yet; the browser's signals enable these buttons later.
  back_->setEnabled(false);
  forward_->setEnabled(false);
}

// A plain QWidget, unlike QDialog, does not close on Escape by itself.
void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

void HelpWindow::ShowPage(const QUrl& page) {
  browser_->setSource(page);
  // show() alone would not bring forward a window already open behind others.
  show();
  raise();
  activateWindow();
}

}  // namespace wkalv
