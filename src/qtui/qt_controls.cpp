/*
 * Builds Qt widgets from a dialog template and lets the program read and change them by control
 * id. Build creates each widget, records it with its template entry and connects its signals; from
 * then on the accessors look the entry up with Find. What the user does travels from the Qt signal
 * through Notify, or the scroll bar's own callback, to the functions given to Build. The program's
 * own changes raise the shared counter quiet_ through a Quiet object, and while it is above zero
 * nothing is reported. Texts are held as bytes beside what the widget shows, so a translated label
 * still reads back as the program set it.
 */
#include "qtui/qt_controls.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>

#include "qtui/accessibility.h"
#include "qtui/qt_text.h"
#include "qtui/scroll_codes.h"
#include "qtui/translations.h"
#include "ui/ids.h"
#include "ui/text_compare.h"

namespace wkalv {
namespace {

// Ctrl+Z and Ctrl+Y are the program's Undo and Redo wherever the focus is,
// as the help says: a one-line edit outside a modal dialog does not take them
// for its own text.
class HistoryKeysPassThrough : public QObject {
 public:
  using QObject::QObject;
  // Qt sends ShortcutOverride to the focused widget before it looks for a shortcut, and an edit
  // that accepts the event keeps the key for itself. The event is left ignored and withheld from
  // the edit, so the key goes on to the shortcut. While a modal dialog is open the edit handles
  // its own undo.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ShortcutOverride || QApplication::activeModalWidget())
      return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

// A radio button that the program checks: a click reports, it does not toggle.
class PlainRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  // QAbstractButton calls this on a click to change the check mark and emits clicked afterwards.
  // With nothing done here the mark changes only through SetCheck, while the click is still
  // reported.
  void nextCheckState() override {}
};

QString Q(std::string_view s) { return TextToQt(s); }

// Item data that keeps a list item's bytes.
constexpr int kBytesRole = Qt::UserRole + 1;

// A list box as a dialog expects it. The first click of a double click may
// rebuild the list (a directory entered): the double click then ends there,
// without picking the entry that has moved under the pointer.
class ListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;
  // Has to be called whenever the list is emptied for new contents; ListReset does so.
  void Rebuilt() { ++generation_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    // Recorded before the base class handles the press, because that may change the selection, and
    // the dialog may answer by rebuilding the list. If the press records 4 and the rebuild makes
    // it 5, the double click finds them different and is dropped. Recorded afterwards, both would
    // be 5.
    pressed_generation_ = generation_;
    QListWidget::mousePressEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (pressed_generation_ != generation_) {
      event->accept();
      return;
    }
    QListWidget::mouseDoubleClickEvent(event);
  }

 private:
  int generation_ = 0;
  int pressed_generation_ = 0;
};

bool IsButton(ControlKind k) {
  return k == ControlKind::kCheckBox || k == ControlKind::kRadioButton ||
         k == ControlKind::kAutoRadioButton || k == ControlKind::kPushButton ||
         k == ControlKind::kDefPushButton;
}

// These kinds keep bytes with each item and not with the widget, and their contents are never
// translated.
bool IsList(ControlKind k) { return k == ControlKind::kListBox || k == ControlKind::kComboBox; }

// Labels, buttons and frames speak the user's language; edits and lists hold data.
QString Shown(ControlKind k, const std::string& text) {
  if (k == ControlKind::kEdit || IsList(k)) return Q(text);
  return ShownTemplateText("Dialog", text);
}

// Keeps the program's own changes from reaching the dialog as the user's.
class Quiet {
 public:
  // A count and not a flag, since these scopes nest: when an inner one ends, the outer one still
  // keeps things quiet. The counter has to outlive the object.
  explicit Quiet(int& counter) : counter_(counter) { ++counter_; }
  ~Quiet() { --counter_; }
  Quiet(const Quiet&) = delete;
  Quiet& operator=(const Quiet&) = delete;

 private:
  int& counter_;
};

}  // namespace

// Positions and sizes are scaled alike, horizontal values with X and vertical ones with Y; a
// template in pixels is used unscaled.
QRect ControlRect(const ControlTemplate& c, bool in_pixels, const DialogUnits& units) {
  if (in_pixels) return QRect(c.x, c.y, c.width, c.height);
  return QRect(units.X(c.x), units.Y(c.y), units.X(c.width), units.Y(c.height));
}

QtControls::~QtControls() {
  // The widgets may outlive this object inside their window; they must not
  // report to it any more.
  for (QWidget* w : widgets_) {
    // The null arguments are wildcards: every connection from the widget to this object goes, and
    // connections to others stay.
    if (w) QObject::disconnect(w, nullptr, this, nullptr);
  }
}

void QtControls::Build(const DialogTemplate& t, QWidget* parent, const DialogUnits& units,
                       ControlNotify notify) {
  // Stored before any widget is connected. The Quiet below keeps signals raised during the build
  // from reaching these callbacks.
  notify_ = std::move(notify);
  Quiet quiet(quiet_);
  QButtonGroup* group = nullptr;
  // A static text with a mnemonic ("File &Name:") leads to the control after it.
  QLabel* label_with_mnemonic = nullptr;
  for (const ControlTemplate& c : t.controls) {
    QWidget* w = Create(c, parent);
    // Reading a control back gives the template's bytes, whatever language shows them.
    if (!IsList(c.kind)) KeepBytes(w, c.text, Shown(c.kind, c.text));
    // The mnemonic moves the focus, so it leads past other labels.
    if (label_with_mnemonic && c.kind != ControlKind::kStatic) {
      // The first control after the label that isn't a static text takes the mnemonic, and the
      // pending label is then cleared so that it leads to one control only.
      label_with_mnemonic->setBuddy(w);
      label_with_mnemonic = nullptr;
    }
    if (c.kind == ControlKind::kStatic && c.text.find('&') != std::string::npos)
      label_with_mnemonic = qobject_cast<QLabel*>(w);
    w->setObjectName(QString::number(c.id));
    w->setGeometry(ControlRect(c, t.in_pixels, units));
    if (c.flags & kFlagDisabled) w->setEnabled(false);
    if (!c.tooltip.empty()) w->setToolTip(ShownTemplateText("Tooltip", c.tooltip));
    // Automatic radio buttons exclude each other within one run of the
    // template, a group mark starting a new run.
    if (c.kind == ControlKind::kAutoRadioButton) {
      // Radio buttons A and B, a label, then C make two groups, A with B and C alone, because any
      // other kind of control resets the group below. A group mark on B would split A from B as
      // well.
      if (!group || (c.flags & kFlagGroupStart)) {
        group = new QButtonGroup(this);
        group->setExclusive(true);
        radio_groups_.push_back(group);
      }
      group->addButton(static_cast<QAbstractButton*>(w));
    } else {
      group = nullptr;
    }
    // Both lists grow by one for every template control. Relayout and NameControls pair widgets
    // with controls by index, so a control must not be skipped here and the lists have to be empty
    // at the start.
    entries_.push_back({c, w});
    widgets_.push_back(w);
    Connect(c, w);
    // A child added to a window already on screen stays hidden until shown, and OrderTabs leaves
    // hidden widgets out of the chain.
    w->show();
  }
  // Group boxes are frames drawn behind the controls they enclose.
  for (const Entry& e : entries_) {
    // Done when all widgets exist, since Qt stacks a later sibling above the earlier ones and a
    // frame could otherwise lie over its controls.
    if (e.tmpl.kind == ControlKind::kGroupBox) e.widget->lower();
  }
  // The order matters: the colour bars get their special names after the general ones, which would
  // otherwise overwrite them, and the Tab order needs every control placed and shown.
  NameControls(t, widgets_);
  NameColourBars();
  OrderTabs(parent);
}

// Names the three bars after the element picked in the symbol list, such as "Red part of the
// colour of Fe". It has to run after each change of the selection or the names go stale; Notify,
// ListReset and ListSetSelection call it.
void QtControls::NameColourBars() {
  if (!Has(kSymbolList)) return;
  const int row = ListSelection(kSymbolList);
  // With no row picked the symbol is empty, and the wording without a symbol is used.
  const QString symbol = row < 0 ? QString() : PlainName(TextToQt(ListText(kSymbolList, row)));
  const struct {
    int id;
    const char* picked;
    const char* none;
  } bars[] = {
      {kRedBar, QT_TRANSLATE_NOOP("Accessibility", "Red part of the colour of %1"),
       QT_TRANSLATE_NOOP("Accessibility", "Red part of the picked element's colour")},
      {kGreenBar, QT_TRANSLATE_NOOP("Accessibility", "Green part of the colour of %1"),
       QT_TRANSLATE_NOOP("Accessibility", "Green part of the picked element's colour")},
      {kBlueBar, QT_TRANSLATE_NOOP("Accessibility", "Blue part of the colour of %1"),
       QT_TRANSLATE_NOOP("Accessibility", "Blue part of the picked element's colour")},
  };
  for (const auto& bar : bars) {
    QWidget* w = Widget(bar.id);
    // A template may have the list without all of the bars.
    if (!w) continue;
    w->setAccessibleName(
        symbol.isEmpty() ? QCoreApplication::translate("Accessibility", bar.none)
                         : QCoreApplication::translate("Accessibility", bar.picked).arg(symbol));
  }
}

// Moves the existing widgets to the places of another template, paired by index. That template has
// to list the same controls in the same order with the same ids: the entries take over its ids,
// while the signal handlers keep the ones they were built with. Texts, enabled states and styles
// are not applied again.
void QtControls::Relayout(const DialogTemplate& t, const DialogUnits& units) {
  const size_t n = std::min(entries_.size(), t.controls.size());
  for (size_t i = 0; i < n; ++i) {
    entries_[i].tmpl = t.controls[i];
    entries_[i].widget->setGeometry(ControlRect(t.controls[i], t.in_pixels, units));
  }
}

QWidget* QtControls::Create(const ControlTemplate& c, QWidget* parent) {
  const QString text = Shown(c.kind, c.text);
  switch (c.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton: {
      auto* b = new QPushButton(text, parent);
      // In a dialog Qt makes every push button a candidate for the Enter key. Turning that off
      // leaves Enter to the one button marked as default.
      b->setAutoDefault(false);
      b->setDefault(c.kind == ControlKind::kDefPushButton);
      // Reached by Tab but not focused by a click, so a click on a button leaves the focus in the
      // edit being typed in.
      b->setFocusPolicy(Qt::TabFocus);
      return b;
    }
    case ControlKind::kCheckBox:
      return new QCheckBox(text, parent);
    case ControlKind::kRadioButton: {
      auto* b = new PlainRadioButton(text, parent);
      // Qt would otherwise uncheck the other radio buttons of the same parent on its own, while
      // here the program decides which are checked.
      b->setAutoExclusive(false);
      return b;
    }
    case ControlKind::kAutoRadioButton: {
      auto* b = new QRadioButton(text, parent);
      // All controls share one parent, so Qt's own rule would join every radio button into a
      // single set. Build's button groups keep the sets apart instead.
      b->setAutoExclusive(false);
      return b;
    }
    case ControlKind::kGroupBox: {
      auto* g = new QGroupBox(text, parent);
      // Clicks inside the frame go to what lies beneath it, so the frame can't take them from the
      // controls it surrounds.
      g->setAttribute(Qt::WA_TransparentForMouseEvents);
      g->setFocusPolicy(Qt::NoFocus);
      return g;
    }
    case ControlKind::kEdit: {
      if (c.flags & kFlagMultiline) {
        auto* e = new QPlainTextEdit(text, parent);
        if (!(c.flags & kFlagBorder)) e->setFrameShape(QFrame::NoFrame);
        return e;
      }
      auto* e = new QLineEdit(text, parent);
      // The filter is a child of the edit and is deleted with it.
      e->installEventFilter(new HistoryKeysPassThrough(e));
      e->setFrame((c.flags & kFlagBorder) != 0);
      e->setAlignment((c.flags & kFlagCenter) ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
      // Long texts scroll inside the edit as typed; nothing caps their length.
      e->setMaxLength(32767);
      // Shows the beginning of a long text; the cursor would otherwise stand at its end and scroll
      // the start out of view.
      e->setCursorPosition(0);
      return e;
    }
    case ControlKind::kStatic: {
      auto* l = new QLabel(text, parent);
      // Keeps a text that contains angle brackets from being read as rich text.
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(true);
      l->setAlignment(((c.flags & kFlagCenter) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
      return l;
    }
    case ControlKind::kListBox: {
      // Has to be a ListBox and not a bare QListWidget, or ListReset could not tell it of a
      // rebuild.
      auto* l = new ListBox(parent);
      l->setSelectionMode(QAbstractItemView::SingleSelection);
      l->setVerticalScrollBarPolicy((c.flags & kFlagVScroll) ? Qt::ScrollBarAsNeeded
                                                             : Qt::ScrollBarAlwaysOff);
      l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      if (!(c.flags & kFlagBorder)) l->setFrameShape(QFrame::NoFrame);
      return l;
    }
    case ControlKind::kComboBox:
      return new QComboBox(parent);
    case ControlKind::kScrollBar: {
      auto* s = new QScrollBar(Qt::Horizontal, parent);
      // Starting values until SetScrollRange is called; the page step is a tenth of the range, as
      // it is there.
      s->setRange(0, 100);
      s->setValue(0);
      s->setPageStep(10);
      // The keyboard reaches the bars too; the arrow keys move them.
      s->setFocusPolicy(Qt::StrongFocus);
      return s;
    }
    case ControlKind::kIcon: {
      auto* l = new QLabel(parent);
      l->setPixmap(QApplication::windowIcon().pixmap(32, 32));
      return l;
    }
  }
  // A kind with no case still gives a widget, so that each template control has its entry.
  return new QWidget(parent);
}

void QtControls::Connect(const ControlTemplate& c, QWidget* w) {
  // Copied into the handlers below, so they don't depend on the template after the build.
  const int id = c.id;
  switch (c.kind) {
    case ControlKind::kPushButton:
    case ControlKind::kDefPushButton:
    case ControlKind::kCheckBox:
    case ControlKind::kRadioButton:
    case ControlKind::kAutoRadioButton:
      // clicked comes from the user's action and not from setChecked, so SetCheck raises no report
      // here.
      connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this,
              [this, id] { Notify(id, kBnClicked); });
      break;
    case ControlKind::kEdit:
      if (auto* e = qobject_cast<QLineEdit*>(w)) {
        // textEdited is emitted for the user's typing only. The multi-line edit has no such
        // signal: its textChanged also follows setPlainText, and only the Quiet in SetText holds
        // that back.
        connect(e, &QLineEdit::textEdited, this, [this, id] { Notify(id, kEnChange); });
      } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
        connect(p, &QPlainTextEdit::textChanged, this, [this, id] { Notify(id, kEnChange); });
      }
      break;
    case ControlKind::kListBox:
      // Without the notify flag a list is never heard, neither for a selection nor for a double
      // click.
      if (c.flags & kFlagNotify) {
        auto* l = static_cast<QListWidget*>(w);
        // Emitted for selections made by the program as well, so code that changes the selection
        // has to hold a Quiet.
        connect(l, &QListWidget::itemSelectionChanged, this,
                [this, id] { Notify(id, kLbnSelChange); });
        connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { Notify(id, kLbnDblClk); });
      }
      break;
    case ControlKind::kComboBox:
      // activated is emitted when the user picks an entry, even the one already shown, and not
      // when the program sets the index.
      connect(static_cast<QComboBox*>(w), &QComboBox::activated, this,
              [this, id] { Notify(id, kCbnSelChange); });
      break;
    case ControlKind::kScrollBar:
      RouteScrollBar(static_cast<QScrollBar*>(w), this, [this, id](int code, int thumb) {
        // Scroll reports bypass Notify, so the quiet counter is tested here as well.
        if (!quiet_ && notify_.hscroll) notify_.hscroll(id, code, thumb);
      });
      break;
    default:
      break;
  }
}

// The command runs first, so the bars are named after the selection as the handler leaves it.
void QtControls::Notify(int id, int code) {
  if (quiet_ || !notify_.command) return;
  notify_.command(id, code);
  if (id == kSymbolList) NameColourBars();
}

// Ids need not be unique, since a label may carry its edit's id. The first entry in template order
// wins, and every accessor works on that one.
const QtControls::Entry* QtControls::Find(int id) const {
  for (const Entry& e : entries_) {
    if (e.tmpl.id == id) return &e;
  }
  return nullptr;
}

QWidget* QtControls::Widget(int id) const {
  const Entry* e = Find(id);
  return e ? e->widget : nullptr;
}

bool QtControls::Has(int id) const { return Find(id) != nullptr; }

// A list or combo box gives the bytes of its selected item, or an empty string when none is
// selected. The others pass what they now show to ShownBytes, the counterpart of the KeepBytes
// calls in Build and SetText. An unknown id gives an empty string.
std::string QtControls::GetText(int id) const {
  const Entry* e = Find(id);
  if (!e) return {};
  QWidget* w = e->widget;
  if (qobject_cast<QListWidget*>(w)) {
    const int row = ListSelection(id);
    return row < 0 ? std::string() : ListText(id, row);
  }
  if (auto* c = qobject_cast<QComboBox*>(w)) {
    return c->currentIndex() < 0 ? std::string() : ListText(id, c->currentIndex());
  }
  if (auto* x = qobject_cast<QLineEdit*>(w)) return ShownBytes(w, x->text());
  if (auto* x = qobject_cast<QPlainTextEdit*>(w)) return ShownBytes(w, x->toPlainText());
  if (auto* x = qobject_cast<QLabel*>(w)) return ShownBytes(w, x->text());
  if (auto* x = qobject_cast<QAbstractButton*>(w)) return ShownBytes(w, x->text());
  if (auto* x = qobject_cast<QGroupBox*>(w)) return ShownBytes(w, x->title());
  return {};
}

void QtControls::SetText(int id, std::string_view text) {
  const Entry* e = Find(id);
  if (!e) return;
  Quiet quiet(quiet_);
  QWidget* w = e->widget;
  // Labels, buttons and frames show the translation, edits the text itself. The original bytes are
  // noted for the widget together with the shown form, so that GetText can return them.
  const QString t = Shown(e->tmpl.kind, std::string(text));
  KeepBytes(w, text, t);
  if (auto* x = qobject_cast<QLineEdit*>(w)) {
    x->setText(t);
    x->setCursorPosition(0);
  } else if (auto* x = qobject_cast<QPlainTextEdit*>(w)) {
    x->setPlainText(t);
  } else if (auto* x = qobject_cast<QLabel*>(w)) {
    x->setText(t);
  } else if (auto* x = qobject_cast<QAbstractButton*>(w)) {
    x->setText(t);
  } else if (auto* x = qobject_cast<QGroupBox*>(w)) {
    x->setTitle(t);
  }
}

int QtControls::GetCheck(int id) const {
  const Entry* e = Find(id);
  // The kind test makes the cast below valid; an unknown id or another kind of control reads as
  // unchecked.
  if (!e || !IsButton(e->tmpl.kind)) return 0;
  return static_cast<QAbstractButton*>(e->widget)->isChecked() ? 1 : 0;
}

void QtControls::SetCheck(int id, int state) {
  const Entry* e = Find(id);
  if (!e) return;
  // Push buttons are left out, because setCheckable would turn them into toggles.
  if (e->tmpl.kind != ControlKind::kCheckBox && e->tmpl.kind != ControlKind::kRadioButton &&
      e->tmpl.kind != ControlKind::kAutoRadioButton)
    return;
  Quiet quiet(quiet_);
  auto* b = static_cast<QAbstractButton*>(e->widget);
  // An exclusive group refuses to leave every button unchecked; the program may.
  QButtonGroup* g = b->group();
  const bool exclusive = g && g->exclusive();
  // While exclusivity is off, checking one button doesn't uncheck its neighbours, and turning it
  // back on doesn't either. A caller that wants just one checked has to clear the others, as
  // CheckRadioButton does.
  if (exclusive) g->setExclusive(false);
  b->setCheckable(true);
  b->setChecked(state != 0);
  if (exclusive) g->setExclusive(true);
}

// Both ends belong to the range and gaps in the ids are skipped. For 10 to 12 with id 11, buttons
// 10 and 12 are cleared and 11 is checked; an id outside the range clears them all.
void QtControls::CheckRadioButton(int first, int last, int id) {
  for (int i = first; i <= last; ++i) {
    if (Has(i)) SetCheck(i, i == id ? 1 : 0);
  }
}

void QtControls::ListReset(int id) {
  const Entry* e = Find(id);
  if (!e) return;
  Quiet quiet(quiet_);
  if (auto* l = qobject_cast<QListWidget*>(e->widget)) {
    l->clear();
    l->scrollToTop();
    // ListBox doesn't declare Q_OBJECT, so qobject_cast can't tell it from QListWidget;
    // dynamic_cast can.
    if (auto* box = dynamic_cast<ListBox*>(l)) box->Rebuilt();
  }
  if (auto* c = qobject_cast<QComboBox*>(e->widget)) c->clear();
  if (id == kSymbolList) NameColourBars();
}

// Returns the index at which the text was put, or -1 when the id is not a list. A sorted list
// chooses the place by comparing stored bytes, any other appends.
int QtControls::ListAdd(int id, std::string_view text) {
  const Entry* e = Find(id);
  if (!e || !IsList(e->tmpl.kind)) return -1;
  Quiet quiet(quiet_);
  const std::string s(text);
  const int n = ListCount(id);
  int index = n;
  if (e->tmpl.flags & kFlagSorted)
    index = SortedListPlace(s, n, [&](int i) { return ListText(id, i); });
  if (auto* l = qobject_cast<QListWidget*>(e->widget)) {
    auto* item = new QListWidgetItem(Q(s));
    // ListText reads these bytes back, so an item doesn't depend on its shown text converting back
    // exactly.
    item->setData(kBytesRole, ToByteArray(s));
    l->insertItem(index, item);
  }
  if (auto* c = qobject_cast<QComboBox*>(e->widget)) {
    // Read before the insertion, since Qt selects the first item put into an empty combo box. The
    // same entry stays selected: with row 2 picked, an insertion at 1 moves it to 3, one at 5
    // leaves it at 2, and no selection stays -1.
    const int current = c->currentIndex();
    c->insertItem(index, Q(s), ToByteArray(s));
    // A drop-down list gains no selection by an insertion.
    c->setCurrentIndex(current < 0 ? -1 : (current >= index ? current + 1 : current));
  }
  return index;
}

int QtControls::ListCount(int id) const {
  const Entry* e = Find(id);
  if (!e) return 0;
  if (auto* l = qobject_cast<QListWidget*>(e->widget)) return l->count();
  if (auto* c = qobject_cast<QComboBox*>(e->widget)) return c->count();
  return 0;
}

std::string QtControls::ListText(int id, int index) const {
  const Entry* e = Find(id);
  // An index out of range gives an empty string, the same as an empty item, so a caller that needs
  // the difference has to check ListCount.
  if (!e || index < 0 || index >= ListCount(id)) return {};
  if (auto* l = qobject_cast<QListWidget*>(e->widget)) {
    const QListWidgetItem* item = l->item(index);
    return ItemBytes(item->data(kBytesRole), item->text());
  }
  if (auto* c = qobject_cast<QComboBox*>(e->widget))
    return ItemBytes(c->itemData(index), c->itemText(index));
  return {};
}

int QtControls::ListSelection(int id) const {
  const Entry* e = Find(id);
  if (!e) return -1;
  if (auto* l = qobject_cast<QListWidget*>(e->widget)) {
    // Asks for the selected items and not the current row, because Qt keeps a current row after
    // clearSelection and would report an item that is no longer picked.
    const QList<QListWidgetItem*> selected = l->selectedItems();
    return selected.isEmpty() ? -1 : l->row(selected.front());
  }
  if (auto* c = qobject_cast<QComboBox*>(e->widget)) return c->currentIndex();
  return -1;
}

void QtControls::ListSetSelection(int id, int index) {
  const Entry* e = Find(id);
  if (!e) return;
  Quiet quiet(quiet_);
  // Any index outside the list, such as -1, means that nothing is to be selected.
  const bool valid = index >= 0 && index < ListCount(id);
  if (auto* l = qobject_cast<QListWidget*>(e->widget)) {
    if (valid) {
      l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    } else {
      l->clearSelection();
    }
  }
  if (auto* c = qobject_cast<QComboBox*>(e->widget)) c->setCurrentIndex(valid ? index : -1);
  if (id == kSymbolList) NameColourBars();
}

void QtControls::SetScrollRange(int id, int min, int max) {
  const Entry* e = Find(id);
  if (!e) return;
  if (auto* s = qobject_cast<QScrollBar*>(e->widget)) {
    Quiet quiet(quiet_);
    // A maximum below the minimum collapses the range to the minimum. The page step is a tenth of
    // the range but at least 1: 0 to 255 gives 25, and 0 to 5 gives 1 where the division gives 0.
    // Narrowing the range can move the value, hence the Quiet.
    s->setRange(min, std::max(min, max));
    s->setPageStep(std::max(1, (max - min) / 10));
  }
}

// Both pointers have to be valid; without such a scroll bar they receive 0.
void QtControls::GetScrollRange(int id, int* min, int* max) const {
  const Entry* e = Find(id);
  auto* s = e ? qobject_cast<QScrollBar*>(e->widget) : nullptr;
  *min = s ? s->minimum() : 0;
  *max = s ? s->maximum() : 0;
}

int QtControls::GetScrollPos(int id) const {
  const Entry* e = Find(id);
  auto* s = e ? qobject_cast<QScrollBar*>(e->widget) : nullptr;
  return s ? s->value() : 0;
}

void QtControls::SetScrollPos(int id, int pos) {
  const Entry* e = Find(id);
  if (!e) return;
  if (auto* s = qobject_cast<QScrollBar*>(e->widget)) {
    Quiet quiet(quiet_);
    // Qt limits the value to the present range, so a new range has to be set before a position
    // that needs it.
    s->setValue(pos);
  }
}

void QtControls::Enable(int id, bool enabled) {
  if (const Entry* e = Find(id)) e->widget->setEnabled(enabled);
}

bool QtControls::IsEnabled(int id) const {
  const Entry* e = Find(id);
  // False for an unknown id, and also while a parent of the widget is disabled.
  return e && e->widget->isEnabled();
}

void QtControls::SetFocus(int id) {
  const Entry* e = Find(id);
  if (!e) return;
  e->widget->setFocus(Qt::OtherFocusReason);
  // An edit given the focus has its text selected, so that typing replaces it.
  if (auto* edit = qobject_cast<QLineEdit*>(e->widget)) edit->selectAll();
}

void QtControls::EndDialog(int result) {
  // Without a callback the call has no effect and no result is recorded.
  if (!end_dialog) return;
  // The state is recorded before the callback runs, so code reached from it already finds the
  // dialog ended and its result in place.
  ended_ = true;
  result_ = result;
  end_dialog(result);
}

}  // namespace wkalv
