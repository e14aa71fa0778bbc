/*
 * Shows the bundled help pages in a browser window and decides where that window goes. HelpPageFor
 * turns a request into an address, ShowPage loads it, and HelpBrowser fills in the file formats
 * table on the way. For the position, RestorePlace tries the remembered geometry, while HelpPlace
 * computes a frame that PlaceFrame can apply. Moving, resizing or closing the visible window
 * stores its geometry again through SavePlace.
 */
#include "screen/help_window.h"

#include <QApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <algorithm>
#include <string>

#include "interchange/formats.h"
#include "qtui/translations.h"
#include "ui/ids.h"
#include "ui/text_compare.h"

namespace wkalv {

namespace {

const char kIndexPage[] = "index.html";
const char kTutorialPage[] = "tutorial.html";
const char kHelpOnHelpPage[] = "helponhelp.html";

// A help page in the language the program speaks, where the help has it.
QUrl Page(const char* name) {
  // With "de" and index.html this gives qrc:/help/de/index.html if that page is bundled, else
  // qrc:/help/index.html. QFile names a resource with ":/" and QUrl names the same one with
  // "qrc:/", so the two paths must be kept in step.
  const QString language = TranslationLanguage();
  if (!language.isEmpty() && QFile::exists(QString(":/help/%1/%2").arg(language, name)))
    return QUrl(QString("qrc:/help/%1/%2").arg(language, name));
  return QUrl(QString("qrc:/help/%1").arg(name));
}

// The settings that remember the help window's place.
constexpr char kSettingsOrganization[] = "WKalv";
constexpr char kSettingsApplication[] = "WKalv";
constexpr char kHelpPlaceKey[] = "help/geometry";

// Narrower than this, a help page is more scrolling than reading.
constexpr int kHelpMinimumWidth = 420;
// The window gets no wider than this beside the main window, even where there is more room.
constexpr int kHelpPreferredWidth = 720;

// Pages whose lists come from the program's own tables are completed as they load.
class HelpBrowser : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override {
    QVariant page = QTextBrowser::loadResource(type, name);
    if (type != QTextDocument::HtmlResource) return page;
    // The page may arrive as raw bytes or as a string; the bytes are read as UTF-8 so that the
    // marker can be searched for.
    QString html = page.typeId() == QMetaType::QByteArray ? QString::fromUtf8(page.toByteArray())
                                                          : page.toString();
    if (!html.contains(kFormatsMarker)) return page;
    html.replace(kFormatsMarker, QString::fromStdString(FormatsHtml()));
    return html;
  }
};

}  // namespace

QUrl HelpPageFor(std::string_view file, int command) {
  // The command is looked at first, so help on help wins whatever file is named; an unknown file
  // falls through to the index.
  if (command == kHelpHelpOnHelp) return Page(kHelpOnHelpPage);
  if (EqualsNoCase(file, "KALVT.HLP")) return Page(kTutorialPage);
  return Page(kIndexPage);
}

// Example: on a screen 1920 wide with the main window at 0 and 1200 wide, 720 pixels are free on
// the right, so the help starts at x 1200 and is 720 wide. With a main window 1600 wide only 320
// are left, less than the minimum of 420, and the text window's place is used.
QRect HelpPlace(const QRect& screen, const QRect& main_frame, const QRect& text_window,
                const QSize& least) {
  const int right = screen.right() - main_frame.right();
  const int left = main_frame.left() - screen.left();
  const int room = std::max(right, left);
  if (room >= std::max(kHelpMinimumWidth, least.width()) && screen.height() >= least.height()) {
    const int width = std::min(room, kHelpPreferredWidth);
    // QRect::right() is the last column inside the rectangle, hence the + 1 to start just beyond
    // it. Equal room on both sides goes to the right.
    const int x = right >= left ? main_frame.right() + 1 : main_frame.left() - width;
    return QRect(x, screen.top(), width, screen.height());
  }
  QRect place = text_window;
  place.setSize(place.size().expandedTo(least));
  // Grown, it stays on the screen.
  if (place.right() > screen.right()) place.moveRight(std::max(screen.left(), screen.right()));
  // Left and top are corrected after right and bottom, so a window larger than the screen keeps
  // its upper left corner visible and runs over at the other edges.
  if (place.left() < screen.left()) place.moveLeft(screen.left());
  if (place.bottom() > screen.bottom()) place.moveBottom(screen.bottom());
  if (place.top() < screen.top()) place.moveTop(screen.top());
  return place;
}

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setWindowTitle(tr("WKalv Help"));
  setWindowIcon(QApplication::windowIcon());
  setObjectName("help");
  resize(720, 560);

  auto* contents = new QPushButton(tr("&Contents"), this);
  auto* tutorial = new QPushButton(tr("&Tutorial"), this);
  auto* on_help = new QPushButton(tr("Help on &Help"), this);
  back_ = new QPushButton(tr("&Back"), this);
  forward_ = new QPushButton(tr("&Forward"), this);
  auto* close = new QPushButton(tr("C&lose"), this);
  close->setObjectName("help_close");
  browser_ = new HelpBrowser(this);
  // Web links open in the desktop's browser; the qrc pages still open in this one.
  browser_->setOpenExternalLinks(true);
  browser_->setObjectName("help_browser");
  browser_->setAccessibleName(tr("Help page"));
  browser_->verticalScrollBar()->setAccessibleName(tr("Scroll the page up and down"));
  browser_->horizontalScrollBar()->setAccessibleName(tr("Scroll the page sideways"));

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {contents, tutorial, on_help, back_, forward_}) buttons->addWidget(b);
  buttons->addStretch(1);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(browser_, 1);

  connect(contents, &QPushButton::clicked, this, [this] { ShowPage(Page(kIndexPage)); });
  connect(tutorial, &QPushButton::clicked, this, [this] { ShowPage(Page(kTutorialPage)); });
  connect(on_help, &QPushButton::clicked, this, [this] { ShowPage(Page(kHelpOnHelpPage)); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
  // No page has been visited yet; from here on the browser's signals switch the two buttons.
  back_->setEnabled(false);
  forward_->setEnabled(false);
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

// A false result can come after restoreGeometry has already changed the window, so the caller has
// to place it anew. Overlapping one screen's free area is enough for true.
bool HelpWindow::RestorePlace() {
  const QSettings settings(kSettingsOrganization, kSettingsApplication);
  const QByteArray place = settings.value(kHelpPlaceKey).toByteArray();
  if (place.isEmpty() || !restoreGeometry(place)) return false;
  // A place on a screen that has gone is no place.
  for (const QScreen* s : QGuiApplication::screens()) {
    if (s->availableGeometry().intersects(geometry())) return true;
  }
  return false;
}

void HelpWindow::FrameMargins(int* top, int* side) const {
  const QRect client = geometry();
  const QRect outer = frameGeometry();
  *top = client.top() - outer.top();
  *side = client.left() - outer.left();
  // Before the window is shown its frame is not known; the title bar and
  // border are taken as the style draws them.
  if (!isVisible() && *top == 0) {
    *top = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 4;
    *side = 4;
  }
}

QSize HelpWindow::LeastFrame() const {
  int top = 0, side = 0;
  FrameMargins(&top, &side);
  // The bottom border counts as thick as the side: with a top of 30 and a side of 4, a hint of 300
  // x 200 becomes 308 x 234.
  return minimumSizeHint() + QSize(2 * side, top + side);
}

void HelpWindow::PlaceFrame(const QRect& frame) {
  int top = 0, side = 0;
  FrameMargins(&top, &side);
  // In Qt resize sets the size without the frame while move places the frame itself, so the
  // margins come off the size alone. A frame of 800 x 600 with a top of 30 and a side of 4 leaves
  // 792 x 566.
  resize(std::max(1, frame.width() - 2 * side), std::max(1, frame.height() - top - side));
  move(frame.topLeft());
}

void HelpWindow::SavePlace() {
  // Geometry set while the window is hidden is not the user's choice and must not replace the
  // stored place.
  if (!isVisible()) return;
  QSettings settings(kSettingsOrganization, kSettingsApplication);
  settings.setValue(kHelpPlaceKey, saveGeometry());
}

void HelpWindow::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  SavePlace();
}

void HelpWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SavePlace();
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  SavePlace();
  QWidget::closeEvent(event);
}

void HelpWindow::ShowPage(const QUrl& page) {
  // The page is set before the window is shown, so that a reopened window does not first show the
  // previous page.
  browser_->setSource(page);
  show();
  raise();
  activateWindow();
}

}  // namespace wkalv
