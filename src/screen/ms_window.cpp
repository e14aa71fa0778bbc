/*
 * Provides the common base of the program's windows: a frame holding an optional menu, status line
 * and scroll bars around one client area. ClientArea turns Qt's mouse, key and paint events into
 * calls on its owner, whose handlers here are mostly empty defaults. Scroll bar actions come
 * through RouteScrollBar to HScroll and VScroll, which work out the position and set it on the
 * bar. The first Show runs Create, which measures the font those two divide by. After input that
 * may change the document, the top window's modified mark is brought up to date.
 */
#include "screen/ms_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include "qtui/accessibility.h"
#include "qtui/scroll_codes.h"
#include "workbench/workbench.h"

namespace wkalv {

ClientArea::ClientArea(MSWindow& owner) : QWidget(&owner), owner_(owner) {
  setObjectName("client");
  // Every window erases to its page colour before it paints.
  FollowPalette();
  setAutoFillBackground(true);
}

void ClientArea::FollowPalette() {
  // setPalette below sends a PaletteChange back to changeEvent, which calls this method again; the
  // flag stops that recursion.
  if (following_) return;
  following_ = true;
  // The colours are read from the parent, since this widget's own palette already holds the ones
  // set here earlier.
  const QPalette inherited = parentWidget() ? parentWidget()->palette() : QApplication::palette();
  QPalette pal = palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    // The automatic background fill paints with the Window role, so a page's Base and Text colours
    // are stored under Window and WindowText.
    pal.setColor(g, QPalette::Window,
                 inherited.color(g, page_ ? QPalette::Base : QPalette::Window));
    pal.setColor(g, QPalette::WindowText,
                 inherited.color(g, page_ ? QPalette::Text : QPalette::WindowText));
  }
  if (pal != palette()) setPalette(pal);
  following_ = false;
}

void ClientArea::set_page(bool page) {
  page_ = page;
  FollowPalette();
}

void ClientArea::changeEvent(QEvent* event) {
  // A theme switched while the program runs.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange ||
      event->type() == QEvent::StyleChange)
    FollowPalette();
  QWidget::changeEvent(event);
}

void ClientArea::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  owner_.Paint(painter);
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  // The button handlers receive just the point, so the modifiers are handed over before they run.
  owner_.set_press_modifiers(event->modifiers());
  if (event->button() == Qt::LeftButton) owner_.LButtonDown(p);
  if (event->button() == Qt::RightButton) owner_.RButtonDown(p);
  if (event->button() == Qt::MiddleButton) owner_.MButtonDown(p);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) owner_.LButtonUp(p);
  if (event->button() == Qt::RightButton) owner_.RButtonUp(p);
  if (event->button() == Qt::MiddleButton) owner_.MButtonUp(p);
  // A bond or a deletion changes the model.
  if (auto* top = dynamic_cast<MSWindow*>(window())) top->SyncModifiedMark();
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  // Movement with a button held is a drag; without one it is hovering, which has its own handler.
  if (event->buttons() != Qt::NoButton) {
    owner_.MouseMove(event->position().toPoint(), event->buttons());
  } else {
    owner_.MouseHover(event->position().toPoint());
  }
}

void ClientArea::wheelEvent(QWheelEvent* event) {
  const int delta = event->angleDelta().y();
  // A purely sideways turn is left for the parent widget.
  if (delta == 0) {
    event->ignore();
    return;
  }
  // Qt reports 120 for one notch of a common wheel: 60 becomes half a notch, -240 two notches the
  // other way.
  owner_.MouseWheel(event->position().toPoint(), delta / 120.0);
  event->accept();
}

bool ClientArea::event(QEvent* event) {
  // Qt asks the focused widget with this event before it tries shortcuts. Accepting it makes the
  // key arrive in keyPressEvent instead of setting off a menu command.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (owner_.TakesKeyFirst(key->key(), key->modifiers())) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void ClientArea::keyPressEvent(QKeyEvent* event) {
  // A key the owner does not want goes to QWidget, which passes it on to the parent.
  if (!owner_.KeyDown(event->key(), event->modifiers())) {
    QWidget::keyPressEvent(event);
    return;
  }
  // A key may build, bond or delete as a mouse action does.
  if (auto* top = dynamic_cast<MSWindow*>(window())) top->SyncModifiedMark();
}

bool ClientArea::focusNextPrevChild(bool next) {
  // Only the focused widget is asked; its window may not be the active one.
  if (owner_.FocusNextPrev(next)) return true;
  return QWidget::focusNextPrevChild(next);
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click is the double click alone; a right
  // double click means nothing to the program.
  if (event->button() == Qt::LeftButton) owner_.LButtonDblClk(event->position().toPoint());
  // The cast gives null when the top window is of another class; there is then no mark to update.
  if (auto* top = dynamic_cast<MSWindow*>(window())) top->SyncModifiedMark();
}

void ClientArea::leaveEvent(QEvent* event) {
  owner_.MouseLeave();
  QWidget::leaveEvent(event);
}

MSWindow::MSWindow(Workbench& workbench, Window kind, const QString& title, unsigned style,
                   QWidget* parent)
    : QWidget(parent), workbench_(workbench), kind_(kind), style_(style) {
  setWindowTitle(title);
  setWindowIcon(QApplication::windowIcon());
  MarkPane(this);
  // Made before NameParts and LayoutParts, which both use it.
  client_ = new ClientArea(*this);
  NameParts();
  if (style_ & kHScrollBar) {
    hbar_ = new QScrollBar(Qt::Horizontal, this);
    hbar_->setObjectName("hscroll");
    hbar_->setAccessibleName(tr("Scroll sideways"));
    // The same range to which WindowScrollPosition limits its results.
    hbar_->setRange(0, 100);
    RouteScrollBar(hbar_, this, [this](int code, int thumb) { HScroll(code, thumb, 0); });
  }
  if (style_ & kVScrollBar) {
    vbar_ = new QScrollBar(Qt::Vertical, this);
    vbar_->setObjectName("vscroll");
    vbar_->setAccessibleName(tr("Scroll up and down"));
    vbar_->setRange(0, 100);
    RouteScrollBar(vbar_, this, [this](int code, int thumb) { VScroll(code, thumb); });
  }
  LayoutParts();
}

MSWindow::~MSWindow() = default;

void MSWindow::NameParts() {
  QString name;
  switch (kind_) {
    case Window::kMain:
      return;
    case Window::kDisplay:
      name = tr("3-D view");
      break;
    case Window::kText:
      name = tr("Text window");
      break;
    case Window::kControl:
      name = tr("Control panel");
      break;
    case Window::kColor:
      name = tr("Colour panel");
      break;
  }
  setAccessibleName(name);
  client_->setAccessibleName(name);
}

bool MSWindow::Show(bool maximized) {
  // Create runs once, just before the window first appears; later calls merely show it again and
  // leave the scroll positions alone.
  if (!created_) {
    created_ = true;
    Create();
  }
  if (maximized) {
    showMaximized();
  } else {
    show();
  }
  return true;
}

void MSWindow::SetMenu(QMenuBar* menu) {
  menu_ = menu;
  if (menu_) menu_->setParent(this);
  LayoutParts();
}

void MSWindow::AddStatusLine() {
  if (status_) return;
  status_ = new QLabel(this);
  status_->setObjectName("status");
  status_->setAccessibleName(tr("Status line"));
  status_->setTextFormat(Qt::PlainText);
  status_->setContentsMargins(4, 1, 4, 1);
  status_->setFrameShape(QFrame::StyledPanel);
  LayoutParts();
}

void MSWindow::SetStatusText(const QString& text) {
  status_text_ = text;
  // What a click just said stands until the pointer moves to something else.
  hover_text_.clear();
  ShowStatus();
}

void MSWindow::SetHoverText(const QString& text) {
  // Compared with the last hover text, not with the one on show, which SetStatusText clears. If
  // the pointer rests on an atom and a click sets a message, further moves over that atom bring
  // the same text and return here, so the message stays.
  if (text == last_hover_) return;
  last_hover_ = text;
  hover_text_ = text;
  ShowStatus();
}

void MSWindow::ShowStatus() {
  if (!status_) return;
  // An empty hover text uncovers the status text again.
  const QString& shown = hover_text_.isEmpty() ? status_text_ : hover_text_;
  if (status_->text() != shown) {
    status_->setText(shown);
    // A named label keeps its text out of its name; the description carries it.
    status_->setAccessibleDescription(shown);
  }
}

int MSWindow::client_width() const { return client_->width(); }
int MSWindow::client_height() const { return client_->height(); }

void MSWindow::SetHScrollPos(int pos) {
  h_pos_ = pos;
  if (hbar_) {
    // A position set by the program is no user action; with signals blocked it cannot come back
    // through RouteScrollBar as another scroll code.
    const QSignalBlocker block(hbar_);
    hbar_->setValue(pos);
  }
}

void MSWindow::SetVScrollPos(int pos) {
  v_pos_ = pos;
  if (vbar_) {
    const QSignalBlocker block(vbar_);
    vbar_->setValue(pos);
  }
}

// Repaint draws before it returns, while Invalidate leaves the drawing to the event loop, which
// merges several requests into one.
void MSWindow::Repaint() { client_->repaint(); }
void MSWindow::Invalidate() { client_->update(); }

bool MSWindow::FocusNextPrev(bool /*next*/) { return false; }

void MSWindow::Command(int id, int code) {
  workbench_.DispatchCommand(kind_, id, code);
  if (auto* top = dynamic_cast<MSWindow*>(window())) top->SyncModifiedMark();
}

void MSWindow::SyncModifiedMark() {
  // Only a top-level window has a title bar for the mark, so a pane inside another window does
  // nothing.
  if (!isWindow()) return;
  const bool modified = workbench_.document().modified;
  if (isWindowModified() != modified) setWindowModified(modified);
}

void MSWindow::Create() {
  const QFontMetrics fm(font());
  // At least 1, because HScroll and VScroll divide by these values.
  char_width_ = std::max(1, fm.averageCharWidth());
  line_height_ = std::max(1, fm.lineSpacing());
  for (QScrollBar* bar : {hbar_, vbar_}) {
    if (bar) bar->setRange(0, 100);
  }
  // The positions are applied after the range, since a bar clips its value to the range it has at
  // that moment.
  SetHScrollPos(h_pos_);
  SetVScrollPos(v_pos_);
}

void MSWindow::HScroll(int code, int thumb, int /*bar*/) {
  if (!hbar_) return;
  // A page is the number of average characters that fit: 640 pixels at 8 each make 80, so a page
  // step from 30 would reach 110 and ends at 100.
  const int pos = WindowScrollPosition(h_pos_, code, thumb, client_width() / char_width_);
  // Both the bar and the stored position must already agree. While the thumb is dragged the
  // position stays as it was, so the window is normally not redrawn until release.
  if (pos == hbar_->value() && pos == h_pos_) return;
  SetHScrollPos(pos);
  Invalidate();
}

void MSWindow::VScroll(int code, int thumb) {
  if (!vbar_) return;
  const int pos = WindowScrollPosition(v_pos_, code, thumb, client_height() / line_height_);
  if (pos == vbar_->value() && pos == v_pos_) return;
  SetVScrollPos(pos);
  Invalidate();
}

void MSWindow::LButtonDblClk(QPoint /*point*/) {}
void MSWindow::LButtonDown(QPoint /*point*/) {}
void MSWindow::LButtonUp(QPoint /*point*/) {}
void MSWindow::Paint(QPainter& /*painter*/) {}
void MSWindow::RButtonDown(QPoint /*point*/) {}
void MSWindow::RButtonUp(QPoint /*point*/) {}
void MSWindow::MouseMove(QPoint /*point*/, Qt::MouseButtons /*buttons*/) {}
void MSWindow::MouseHover(QPoint /*point*/) {}
void MSWindow::MouseLeave() {}
void MSWindow::MButtonDown(QPoint /*point*/) {}
void MSWindow::MButtonUp(QPoint /*point*/) {}
void MSWindow::MouseWheel(QPoint /*point*/, double /*notches*/) {}
bool MSWindow::KeyDown(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) { return false; }
// By default no key is claimed ahead of the shortcuts.
bool MSWindow::TakesKeyFirst(int /*key*/, Qt::KeyboardModifiers /*modifiers*/) const {
  return false;
}

void MSWindow::closeEvent(QCloseEvent* event) {
  // The window goes only when the user agrees to lose or save the changes.
  if (workbench_.AskSaveChanges(kind_) == 0) {
    event->ignore();
    return;
  }
  event->accept();
  // The window's end is the program's end.
  workbench_.PostQuit(0);
}

void MSWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayoutParts();
}

void MSWindow::paintEvent(QPaintEvent* /*event*/) {
  if (!(style_ & kBorder)) return;
  QPainter p(this);
  p.setPen(palette().color(QPalette::WindowText));
  // A one-pixel outline reaches one pixel beyond the given width and height, so the rectangle is
  // made smaller to keep the right and bottom lines visible.
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

// The order matters: the border, the menu and the status line each shrink the rectangle, and the
// bars and the client area share what is left. It has to run again whenever a part is added or the
// size changes.
void MSWindow::LayoutParts() {
  QRect r = rect();
  if (style_ & kBorder) r.adjust(1, 1, -1, -1);
  if (menu_) {
    const int h = menu_->sizeHint().height();
    menu_->setGeometry(r.left(), r.top(), r.width(), h);
    r.setTop(r.top() + h);
  }
  if (status_) {
    const int h = status_->sizeHint().height();
    // QRect::bottom() is the last row inside: with rows 0 to 299 and a height of 20, the line
    // starts at 280 and the rest ends at 279.
    status_->setGeometry(r.left(), r.bottom() + 1 - h, r.width(), h);
    r.setBottom(r.bottom() - h);
  }
  const int extent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  const int vw = vbar_ ? extent : 0;
  const int hh = hbar_ ? extent : 0;
  // Each bar stops short of the other, leaving the corner free. With 400 x 300 left and bars 16
  // thick, the client area gets 384 x 284; the limit of 0 covers windows smaller than their bars.
  if (vbar_) vbar_->setGeometry(r.right() + 1 - vw, r.top(), vw, std::max(0, r.height() - hh));
  if (hbar_) hbar_->setGeometry(r.left(), r.bottom() + 1 - hh, std::max(0, r.width() - vw), hh);
  client_->setGeometry(r.left(), r.top(), std::max(0, r.width() - vw),
                       std::max(0, r.height() - hh));
}

}  // namespace wkalv
