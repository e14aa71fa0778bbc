#include "qtui/qt_dialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "qtui/qt_text.h"
#include "qtui/translations.h"
#include "ui/ids.h"

namespace wkalv {

DialogUnits DialogUnitsOf(const QWidget* w) {
  const QFontMetrics fm(w ? w->font() : QApplication::font());
  DialogUnits u;
  u.char_width = std::max(1, fm.averageCharWidth());
  u.char_height = std::max(1, fm.height());
  return u;
}

QRect DialogRect(const DialogTemplate& t, const DialogUnits& units) {
  int width = t.in_pixels ? t.width : units.X(t.width);
  int height = t.in_pixels ? t.height : units.Y(t.height);
  if (width <= 0 || height <= 0) {
    // No size given: enclose every control with a small margin.
    QRect all;
    for (const ControlTemplate& c : t.controls) all |= ControlRect(c, t.in_pixels, units);
    if (width <= 0) width = all.right() + 1 + units.X(4);
    if (height <= 0) height = all.bottom() + 1 + units.Y(4);
  }
  const int x = t.in_pixels ? t.x : units.X(t.x);
  const int y = t.in_pixels ? t.y : units.Y(t.y);
  return QRect(x, y, width, height);
}

namespace {

bool IsPushButton(const ControlTemplate& c) {
  return c.kind == ControlKind::kPushButton || c.kind == ControlKind::kDefPushButton;
}

}  // namespace

int OkButtonOf(const DialogTemplate& t) {
  // The default button stands for Ok; where several are marked, the one
  // that is an Ok; without one, the button named Ok by its id.
  int first_default = 0;
  for (const ControlTemplate& c : t.controls) {
    if (c.kind != ControlKind::kDefPushButton) continue;
    if (c.id == kDlgOk || c.id == kPtOk) return c.id;
    if (first_default == 0) first_default = c.id;
  }
  if (first_default != 0) return first_default;
  for (const ControlTemplate& c : t.controls) {
    if (IsPushButton(c) && (c.id == kDlgOk || c.id == kPtOk)) return c.id;
  }
  return 0;
}

int CancelButtonOf(const DialogTemplate& t) {
  for (const ControlTemplate& c : t.controls) {
    if (IsPushButton(c) && (c.id == kDlgCancel || c.id == kIdCancel)) return c.id;
  }
  return 0;
}

int CaptionWidth(const QString& caption, const QWidget* w) {
  QFont font = w ? w->font() : QApplication::font();
  font.setBold(true);
  const QFontMetrics fm(font);
  const QStyle* style = w ? w->style() : QApplication::style();
  const int bar = std::max(fm.height(), style->pixelMetric(QStyle::PM_TitleBarHeight));
  // The window's icon and up to three buttons share the bar with the text.
  return fm.horizontalAdvance(caption) + 4 * bar + 16;
}

DialogWindow::DialogWindow(QWidget* owner, const DialogTemplate& t)
    : QDialog(owner ? owner->window() : nullptr), template_(FitToTexts(t)) {
  setObjectName(t.name.empty() ? QString::number(t.id) : QString::fromStdString(t.name));
  setWindowTitle(ShownTemplateText("Dialog", t.caption));
  setWindowIcon(QApplication::windowIcon());
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint |
                          Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  // A dialog without a caption has a frame only.
  if (t.caption.empty()) flags = Qt::Dialog | Qt::FramelessWindowHint;
  setWindowFlags(flags);
  setAutoFillBackground(true);
}

void DialogWindow::Place(QWidget* owner) {
  const DialogUnits units = DialogUnitsOf(this);
  const QRect r = DialogRect(template_, units);
  setFixedSize(r.size());
  QWidget* anchor = owner ? owner->window() : nullptr;
  QPoint origin;
  if (anchor) {
    origin = anchor->mapToGlobal(QPoint(0, 0)) + r.topLeft();
  } else if (const QScreen* s = QApplication::primaryScreen()) {
    origin = s->availableGeometry().center() - QPoint(r.width() / 2, r.height() / 2);
  }
  // Keep the dialog on the screen whatever the template says.
  if (const QScreen* s = QApplication::primaryScreen()) {
    const QRect avail = s->availableGeometry();
    origin.setX(
        std::clamp(origin.x(), avail.left(), std::max(avail.left(), avail.right() - r.width())));
    origin.setY(
        std::clamp(origin.y(), avail.top(), std::max(avail.top(), avail.bottom() - r.height())));
  }
  move(origin);
}

int TextWidthNeeded(const ControlTemplate& c, const QWidget* w) {
  QStyle::SubElement contents;
  switch (c.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
      contents = QStyle::SE_PushButtonContents;
      break;
    case ControlKind::kCheckBox:
      contents = QStyle::SE_CheckBoxContents;
      break;
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
      contents = QStyle::SE_RadioButtonContents;
      break;
    case ControlKind::kStatic: {
      // A label wraps at its spaces: its longest word must fit on a line.
      const QFontMetrics fm(w ? w->font() : QApplication::font());
      int widest = 0;
      for (const QString& word : ShownTemplateText("Dialog", c.text)
                                     .split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
        widest = std::max(widest, fm.size(Qt::TextShowMnemonic, word).width());
      return widest == 0 ? 0 : widest + 2;
    }
    default:
      return 0;
  }
  const QString text = ShownTemplateText("Dialog", c.text);
  if (text.isEmpty()) return 0;
  const QFontMetrics fm(w ? w->font() : QApplication::font());
  const QStyle* style = w ? w->style() : QApplication::style();
  // What the style takes off a control's width for its frame, or for the box
  // and the gap before the text, whatever the width.
  QStyleOptionButton option;
  option.rect = QRect(0, 0, 1000, 100);
  option.fontMetrics = fm;
  option.text = text;
  const int taken = option.rect.width() - style->subElementRect(contents, &option, w).width();
  // Half a character of air on either side of a button's text.
  const int air = contents == QStyle::SE_PushButtonContents ? fm.averageCharWidth() : 2;
  return fm.size(Qt::TextShowMnemonic, text).width() + taken + air;
}

DialogTemplate DialogWindow::FitToTexts(const DialogTemplate& t) const {
  if (t.width <= 0) return t;
  const DialogUnits units = DialogUnitsOf(this);
  const auto pixels = [&](int x) { return t.in_pixels ? x : units.X(x); };
  // The dialog's width that gives every caption and button label the room it
  // needs when the whole dialog is spread in proportion.
  int need_units = t.width;
  const auto need = [&](int need_px, int have_px) {
    if (have_px <= 0 || need_px <= have_px) return;
    need_units = std::max(need_units, (t.width * need_px + have_px - 1) / have_px);
  };
  if (!t.caption.empty()) need(CaptionWidth(TextToQt(t.caption), this), pixels(t.width));
  for (const ControlTemplate& c : t.controls) need(TextWidthNeeded(c, this), pixels(c.width));
  if (need_units == t.width) return t;
  DialogTemplate wide = t;
  for (ControlTemplate& c : wide.controls) {
    c.x = c.x * need_units / t.width;
    c.width = c.width * need_units / t.width;
  }
  wide.width = need_units;
  // Rounding down the places may have taken a pixel from a label again.
  for (ControlTemplate& c : wide.controls)
    while (pixels(c.width) < TextWidthNeeded(c, this) && c.x + c.width < wide.width) ++c.width;
  return wide;
}

void DialogWindow::MarkDefaultButton() {
  const int ok = OkButtonOf(template_);
  for (const ControlTemplate& c : template_.controls) {
    if (c.kind != ControlKind::kDefPushButton || c.id == ok) continue;
    if (auto* b = qobject_cast<QPushButton*>(controls_.Widget(c.id))) b->setDefault(false);
  }
}

void DialogWindow::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  const int key = event->key();
  const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (mods != Qt::NoModifier || (!enter && key != Qt::Key_Escape)) {
    QDialog::keyPressEvent(event);
    return;
  }
  event->accept();
  auto press = [this](int id) {
    auto* b = qobject_cast<QPushButton*>(controls_.Widget(id));
    if (!b || !b->isEnabled() || !b->isVisible()) return false;
    b->click();
    return true;
  };
  if (key == Qt::Key_Escape) {
    const int cancel = CancelButtonOf(template_);
    if (cancel == 0 || !press(cancel)) close();
    return;
  }
  // Enter is Ok wherever the focus is: the first button a dialog focuses
  // may be Delete. Space presses the button that has the focus.
  if (const int ok = OkButtonOf(template_)) press(ok);
}

void DialogWindow::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  if (!template_.caption.empty()) return;
  QPainter p(this);
  p.setPen(QPen(palette().color(QPalette::WindowText), 2));
  p.drawRect(rect().adjusted(1, 1, -1, -1));
}

ModalDialogWindow::ModalDialogWindow(QWidget* owner, DialogObject& dialog, const DialogTemplate& t)
    : DialogWindow(owner, t), dialog_(dialog) {
  const DialogUnits units = DialogUnitsOf(this);
  controls_.end_dialog = [this](int result) { done(result); };
  controls_.Build(template_, this, units,
                  {[this](int id, int code) {
                     dialog_.DialogProc(controls_, DialogMessage::kCommand, id, code);
                   },
                   [this](int id, int code, int thumb) {
                     dialog_.DialogProc(controls_, DialogMessage::kHScroll, id, code, thumb);
                   }});
  MarkDefaultButton();
  Place(owner);
}

int ModalDialogWindow::Run() {
  dialog_.DialogProc(controls_, DialogMessage::kInitDialog);
  // A dialog may decide at once (the bond offer while time runs).
  if (!controls_.ended()) exec();
  return controls_.ended() ? controls_.result() : kIdCancel;
}

void ModalDialogWindow::closeEvent(QCloseEvent* event) {
  if (controls_.ended()) {
    event->accept();
    return;
  }
  event->ignore();
  dialog_.DialogProc(controls_, DialogMessage::kClose);
}

void ModalDialogWindow::reject() {
  if (controls_.ended()) return;
  dialog_.DialogProc(controls_, DialogMessage::kCommand, kIdCancel, kBnClicked);
}

ModelessDialogWindow::ModelessDialogWindow(QWidget* owner, ModelessDialog& dialog,
                                           const DialogTemplate& t)
    : DialogWindow(owner, t), dialog_(dialog) {
  setModal(false);
  setAttribute(Qt::WA_DeleteOnClose);
  const DialogUnits units = DialogUnitsOf(this);
  controls_.Build(template_, this, units,
                  {[this](int id, int code) {
                     dialog_.DialogProc(controls_, DialogMessage::kCommand, id, code);
                   },
                   [this](int id, int code, int /*thumb*/) {
                     dialog_.DialogProc(controls_, DialogMessage::kHScroll, id, code);
                   }});
  MarkDefaultButton();
  Place(owner);
}

void ModelessDialogWindow::Init() { dialog_.DialogProc(controls_, DialogMessage::kInitDialog); }

void ModelessDialogWindow::CloseFromSystemMenu() { close(); }

void ModelessDialogWindow::closeEvent(QCloseEvent* event) {
  if (closing_) {
    event->accept();
    return;
  }
  if (dialog_.DialogProc(controls_, DialogMessage::kClose) != 0) {
    closing_ = true;
    if (on_closed) on_closed();
    event->accept();
  } else {
    event->ignore();
  }
}

// Escape closes the window (keyPressEvent); nothing else rejects it.
void ModelessDialogWindow::reject() {}

}  // namespace wkalv
