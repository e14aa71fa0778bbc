/*
 * Gives widgets built from dialog templates the names a screen reader speaks and chains them for
 * the Tab key. NameControls walks a template in order, takes each name from the control's id, a
 * label found by id, mnemonic or position, or the tooltip, and sets the names in a second pass.
 * OrderTabs sorts the focusable widgets below a root into panes and group frames and flattens
 * these through RowMajor, using the geometry they have at that moment. MarkPane therefore has to
 * be called on a pane before OrderTabs runs, and the controls have to be placed and shown first.
 */
#include "qtui/accessibility.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVariant>
#include <algorithm>
#include <map>

#include "qtui/qt_text.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// Element names, number 1 first; the buttons say "Hydrogen, H, 1".
constexpr const char* kElementNames[] = {
    QT_TRANSLATE_NOOP("Element", "Hydrogen"),     QT_TRANSLATE_NOOP("Element", "Helium"),
    QT_TRANSLATE_NOOP("Element", "Lithium"),      QT_TRANSLATE_NOOP("Element", "Beryllium"),
    QT_TRANSLATE_NOOP("Element", "Boron"),        QT_TRANSLATE_NOOP("Element", "Carbon"),
    QT_TRANSLATE_NOOP("Element", "Nitrogen"),     QT_TRANSLATE_NOOP("Element", "Oxygen"),
    QT_TRANSLATE_NOOP("Element", "Fluorine"),     QT_TRANSLATE_NOOP("Element", "Neon"),
    QT_TRANSLATE_NOOP("Element", "Sodium"),       QT_TRANSLATE_NOOP("Element", "Magnesium"),
    QT_TRANSLATE_NOOP("Element", "Aluminium"),    QT_TRANSLATE_NOOP("Element", "Silicon"),
    QT_TRANSLATE_NOOP("Element", "Phosphorus"),   QT_TRANSLATE_NOOP("Element", "Sulfur"),
    QT_TRANSLATE_NOOP("Element", "Chlorine"),     QT_TRANSLATE_NOOP("Element", "Argon"),
    QT_TRANSLATE_NOOP("Element", "Potassium"),    QT_TRANSLATE_NOOP("Element", "Calcium"),
    QT_TRANSLATE_NOOP("Element", "Scandium"),     QT_TRANSLATE_NOOP("Element", "Titanium"),
    QT_TRANSLATE_NOOP("Element", "Vanadium"),     QT_TRANSLATE_NOOP("Element", "Chromium"),
    QT_TRANSLATE_NOOP("Element", "Manganese"),    QT_TRANSLATE_NOOP("Element", "Iron"),
    QT_TRANSLATE_NOOP("Element", "Cobalt"),       QT_TRANSLATE_NOOP("Element", "Nickel"),
    QT_TRANSLATE_NOOP("Element", "Copper"),       QT_TRANSLATE_NOOP("Element", "Zinc"),
    QT_TRANSLATE_NOOP("Element", "Gallium"),      QT_TRANSLATE_NOOP("Element", "Germanium"),
    QT_TRANSLATE_NOOP("Element", "Arsenic"),      QT_TRANSLATE_NOOP("Element", "Selenium"),
    QT_TRANSLATE_NOOP("Element", "Bromine"),      QT_TRANSLATE_NOOP("Element", "Krypton"),
    QT_TRANSLATE_NOOP("Element", "Rubidium"),     QT_TRANSLATE_NOOP("Element", "Strontium"),
    QT_TRANSLATE_NOOP("Element", "Yttrium"),      QT_TRANSLATE_NOOP("Element", "Zirconium"),
    QT_TRANSLATE_NOOP("Element", "Niobium"),      QT_TRANSLATE_NOOP("Element", "Molybdenum"),
    QT_TRANSLATE_NOOP("Element", "Technetium"),   QT_TRANSLATE_NOOP("Element", "Ruthenium"),
    QT_TRANSLATE_NOOP("Element", "Rhodium"),      QT_TRANSLATE_NOOP("Element", "Palladium"),
    QT_TRANSLATE_NOOP("Element", "Silver"),       QT_TRANSLATE_NOOP("Element", "Cadmium"),
    QT_TRANSLATE_NOOP("Element", "Indium"),       QT_TRANSLATE_NOOP("Element", "Tin"),
    QT_TRANSLATE_NOOP("Element", "Antimony"),     QT_TRANSLATE_NOOP("Element", "Tellurium"),
    QT_TRANSLATE_NOOP("Element", "Iodine"),       QT_TRANSLATE_NOOP("Element", "Xenon"),
    QT_TRANSLATE_NOOP("Element", "Caesium"),      QT_TRANSLATE_NOOP("Element", "Barium"),
    QT_TRANSLATE_NOOP("Element", "Lanthanum"),    QT_TRANSLATE_NOOP("Element", "Cerium"),
    QT_TRANSLATE_NOOP("Element", "Praseodymium"), QT_TRANSLATE_NOOP("Element", "Neodymium"),
    QT_TRANSLATE_NOOP("Element", "Promethium"),   QT_TRANSLATE_NOOP("Element", "Samarium"),
    QT_TRANSLATE_NOOP("Element", "Europium"),     QT_TRANSLATE_NOOP("Element", "Gadolinium"),
    QT_TRANSLATE_NOOP("Element", "Terbium"),      QT_TRANSLATE_NOOP("Element", "Dysprosium"),
    QT_TRANSLATE_NOOP("Element", "Holmium"),      QT_TRANSLATE_NOOP("Element", "Erbium"),
    QT_TRANSLATE_NOOP("Element", "Thulium"),      QT_TRANSLATE_NOOP("Element", "Ytterbium"),
    QT_TRANSLATE_NOOP("Element", "Lutetium"),     QT_TRANSLATE_NOOP("Element", "Hafnium"),
    QT_TRANSLATE_NOOP("Element", "Tantalum"),     QT_TRANSLATE_NOOP("Element", "Tungsten"),
    QT_TRANSLATE_NOOP("Element", "Rhenium"),      QT_TRANSLATE_NOOP("Element", "Osmium"),
    QT_TRANSLATE_NOOP("Element", "Iridium"),      QT_TRANSLATE_NOOP("Element", "Platinum"),
    QT_TRANSLATE_NOOP("Element", "Gold"),         QT_TRANSLATE_NOOP("Element", "Mercury"),
    QT_TRANSLATE_NOOP("Element", "Thallium"),     QT_TRANSLATE_NOOP("Element", "Lead"),
    QT_TRANSLATE_NOOP("Element", "Bismuth"),      QT_TRANSLATE_NOOP("Element", "Polonium"),
    QT_TRANSLATE_NOOP("Element", "Astatine"),     QT_TRANSLATE_NOOP("Element", "Radon"),
    QT_TRANSLATE_NOOP("Element", "Francium"),     QT_TRANSLATE_NOOP("Element", "Radium"),
    QT_TRANSLATE_NOOP("Element", "Actinium"),     QT_TRANSLATE_NOOP("Element", "Thorium"),
    QT_TRANSLATE_NOOP("Element", "Protactinium"), QT_TRANSLATE_NOOP("Element", "Uranium"),
    QT_TRANSLATE_NOOP("Element", "Neptunium"),    QT_TRANSLATE_NOOP("Element", "Plutonium"),
    QT_TRANSLATE_NOOP("Element", "Americium"),    QT_TRANSLATE_NOOP("Element", "Curium"),
    QT_TRANSLATE_NOOP("Element", "Berkelium"),    QT_TRANSLATE_NOOP("Element", "Californium"),
    QT_TRANSLATE_NOOP("Element", "Einsteinium"),  QT_TRANSLATE_NOOP("Element", "Fermium"),
    QT_TRANSLATE_NOOP("Element", "Mendelevium"),  QT_TRANSLATE_NOOP("Element", "Nobelium"),
    QT_TRANSLATE_NOOP("Element", "Lawrencium"),
};
// Bounds both ElementName and the range of element button ids in NameControls. An entry's index is
// the atomic number less one, so the table can't be reordered or have gaps: carbon, number 6, is
// entry 5.
constexpr int kNamedElements = static_cast<int>(std::size(kElementNames));

// A radio button that the program checks itself is not exclusive by Qt's
// own rules, which would make it a check box to a screen reader.
class PlainRadioAccessible : public QAccessibleWidget {
 public:
  // The role is fixed here, so it no longer depends on whether the button is exclusive.
  explicit PlainRadioAccessible(QRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {}

  // A name set with setAccessibleName wins. Only without one does the button's own text serve,
  // stripped of its mnemonic mark; the other kinds of text come from the base class.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return PlainName(button()->text());
    return QAccessibleWidget::text(t);
  }
  // QAccessibleWidget knows nothing of buttons, so the two check flags have to be added to the
  // focus, enabled and visibility flags it reports.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    s.checked = button()->isChecked();
    return s;
  }
  // The press action stands first, ahead of what every widget offers, and doAction has to answer
  // to the same name.
  QStringList actionNames() const override {
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
  }
  // A press goes through click(), so it emits clicked and reaches the program as a mouse click
  // does. On a disabled button the press is taken but does nothing; it must not fall through to
  // the base class, which doesn't know the action.
  void doAction(const QString& name) override {
    if (name == pressAction()) {
      if (button()->isEnabled()) button()->click();
      return;
    }
    QAccessibleWidget::doAction(name);
  }

 private:
  // The cast holds because the constructor accepts nothing but a QRadioButton.
  QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt asks each factory with the class names of an object, from its own class up through its bases.
// Returning null leaves the object to the other factories, so this one must refuse every class but
// the radio button.
QAccessibleInterface* RadioFactory(const QString& class_name, QObject* object) {
  if (class_name != QLatin1String("QRadioButton")) return nullptr;
  // The interface may be asked for while the button is being built, before
  // it is made non-exclusive; every radio button gets this one.
  auto* b = qobject_cast<QRadioButton*>(object);
  return b ? new PlainRadioAccessible(b) : nullptr;
}

// True when the text has no letter or digit once the mnemonic marks are gone: "+" and "&-" are
// symbolic, "U" is not. An empty text counts as symbolic too, since none_of holds for an empty
// range; NameControls relies on this for the blank step buttons.
bool Symbolic(const QString& text) {
  const QString t = PlainName(text);
  return std::none_of(t.begin(), t.end(), [](QChar c) { return c.isLetterOrNumber(); });
}

// What some controls do where no label beside them says it.
QString NameById(const DialogTemplate& t, int id) {
  // A control id is matched together with its template's id, so the same number in another dialog
  // gets no such name.
  if (t.id == kPeriodicTableTemplate && id == kPtEdit)
    return QCoreApplication::translate("Accessibility", "Atoms to add");
  if (t.id == kBondSelectionTemplate && id == kBsList)
    return QCoreApplication::translate("Accessibility", "Bonds the two atoms can form");
  // The panels are templates without a resource number.
  if (t.id != 0) return {};
  // Reached only for templates with id 0. An id without a case gives an empty name, and the caller
  // goes on to labels and the tooltip.
  switch (id) {
    case kTemperatureEdit:
      return QCoreApplication::translate("Accessibility", "Temperature in kelvin");
    case kTimeStepEdit:
      return QCoreApplication::translate("Accessibility", "Time step in 1e-14 s");
    case kViewSizeEdit:
      return QCoreApplication::translate("Accessibility", "View size in 1e-10 m per mm");
    case kSymbolList:
      return QCoreApplication::translate("Accessibility", "Elements in the model");
    default:
      break;
  }
  return {};
}

bool IsLabel(const ControlTemplate& c) { return c.kind == ControlKind::kStatic; }

// The label on the control's row, left of it, nearest first.
int LeftLabel(const DialogTemplate& t, size_t index) {
  const ControlTemplate& c = t.controls[index];
  int best = -1;
  // Larger than any gap between controls, so the first label that passes the tests is taken.
  int best_gap = 1 << 30;
  for (size_t j = 0; j < t.controls.size(); ++j) {
    const ControlTemplate& l = t.controls[j];
    if (!IsLabel(l) || l.text.empty()) continue;
    const int l_mid = l.y + l.height / 2;
    const int c_mid = c.y + c.height / 2;
    // The label's middle has to lie within the control's height.
    if (l_mid < c.y || l_mid > c.y + c.height) continue;
    // The control's middle has to be near the label as well, from one label height above its top
    // to one below its bottom. With a label at y 10, height 8, that is 2 to 26: an edit with its
    // middle at 14 passes, while a list from 10 to 70, middle 40, is refused although the label
    // stands beside its top.
    if (c_mid < l.y - l.height || c_mid > l.y + 2 * l.height) continue;
    const int gap = c.x - (l.x + l.width);
    // An overlap of up to 2 units is let through, for labels whose box runs slightly into the
    // control. At equal gaps the label that comes first in the template stays.
    if (gap < -2 || gap >= best_gap) continue;
    best = static_cast<int>(j);
    best_gap = gap;
  }
  return best;
}

// The label above the control, overlapping it sideways, nearest first.
int AboveLabel(const DialogTemplate& t, size_t index, bool with_text = true) {
  const ControlTemplate& c = t.controls[index];
  int best = -1;
  int best_gap = 1 << 30;
  for (size_t j = 0; j < t.controls.size(); ++j) {
    const ControlTemplate& l = t.controls[j];
    // With with_text true the labels without text are skipped, with false the ones that have text,
    // so one function finds either sort.
    if (!IsLabel(l) || j == index || l.text.empty() == with_text) continue;
    // The two have to share some width; boxes that only touch at an edge don't overlap. There is
    // no limit on the distance upwards, only the preference for the nearest.
    if (l.x >= c.x + c.width || l.x + l.width <= c.x) continue;
    const int gap = c.y - (l.y + l.height);
    if (gap < -2 || gap >= best_gap) continue;
    best = static_cast<int>(j);
    best_gap = gap;
  }
  return best;
}

// A label's text, numbered where several rows carry the same one.
QString LabelText(const DialogTemplate& t, int label) {
  // Expects an index of a label. The count compares the template's own text, not the translation,
  // so two labels that merely translate alike are not numbered.
  const std::string& text = t.controls[label].text;
  int same = 0;
  int place = 0;
  for (int j = 0; j < static_cast<int>(t.controls.size()); ++j) {
    if (!IsLabel(t.controls[j]) || t.controls[j].text != text) continue;
    ++same;
    // The rank stops growing once the label itself has been passed, while the count goes on to the
    // end. For the second of three labels "Mass" this leaves place 2 and same 3, and the name
    // becomes "Mass 2".
    if (j <= label) place = same;
  }
  const QString shown = PlainName(QCoreApplication::translate("Dialog", text.c_str()));
  if (same < 2) return shown;
  return QCoreApplication::translate("Accessibility", "%1 %2",
                                     "a label that stands on several rows, and its row's number")
      .arg(shown)
      .arg(place);
}

}  // namespace

void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(RadioFactory);
}

QString ElementName(int number) {
  // Also what keeps the index number - 1 inside the table.
  if (number < 1 || number > kNamedElements) return {};
  return QCoreApplication::translate("Element", kElementNames[number - 1]);
}

// A doubled mark stands for one real ampersand, a single one is dropped: "File &Name:" gives "File
// Name:" and "Cut && &Paste" gives "Cut & Paste". A lone mark at the very end is dropped too.
QString PlainName(const QString& text) {
  QString s;
  s.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') s += '&', ++i;
      continue;
    }
    s += text[i] == '\n' ? QChar(' ') : text[i];
  }
  return s.simplified();
}

void NameControls(const DialogTemplate& t, const std::vector<QWidget*>& widgets) {
  // Widgets and controls are paired by index, so both have to be in template order; where one list
  // is longer, its surplus is left unnamed.
  const size_t n = std::min(widgets.size(), t.controls.size());
  // Names are gathered before any is set, because a step button further on reads the name found
  // for its edit. An empty entry means that the widget is left to speak for itself.
  std::vector<QString> names(n);
  for (size_t i = 0; i < n; ++i) {
    const ControlTemplate& c = t.controls[i];
    QWidget* w = widgets[i];
    if (c.kind == ControlKind::kStatic || c.kind == ControlKind::kGroupBox) continue;
    if (c.kind == ControlKind::kIcon) {
      names[i] = QCoreApplication::translate("Accessibility", "Program icon");
      continue;
    }
    const bool button = c.kind == ControlKind::kPushButton || c.kind == ControlKind::kDefPushButton;
    // Element buttons are recognised by id, the base plus the atomic number. With the text "C" and
    // an id 6 above the base the name is "Carbon, C, 6". The base itself and ids beyond the table
    // fall through to the ordinary button rules.
    if (button && t.id == kPeriodicTableTemplate && c.id > kPtElementBase &&
        c.id <= kPtElementBase + kNamedElements) {
      const int z = c.id - kPtElementBase;
      names[i] = QCoreApplication::translate("Accessibility", "%1, %2, %3",
                                             "an element's name, symbol and number")
                     .arg(ElementName(z), TextToQt(c.text))
                     .arg(z);
      continue;
    }
    if (button || c.kind == ControlKind::kCheckBox || c.kind == ControlKind::kRadioButton ||
        c.kind == ControlKind::kAutoRadioButton) {
      // A button says what it does by its text unless that is a sign or a
      // letter or two ("+", "U", "CCW").
      const QString shown = PlainName(QCoreApplication::translate("Dialog", c.text.c_str()));
      // The second test is for push buttons only and needs a tooltip to fall back on: "CCW" with a
      // tooltip takes the tooltip, while "OK" without one keeps its text. A check box or radio
      // button is terse only when its text is symbolic.
      const bool terse = Symbolic(shown) || (button && shown.size() <= 3 && !shown.isEmpty() &&
                                             shown == shown.toUpper() && !c.tooltip.empty());
      if (!terse) continue;
      if (!c.tooltip.empty()) {
        names[i] = QCoreApplication::translate("Tooltip", c.tooltip.c_str());
        continue;
      }
      // A + or - beside an edit steps that edit's value; the blank one
      // after a + is its -.
      for (size_t j = i; j-- > 0;) {
        const ControlTemplate& e = t.controls[j];
        // The edit is looked for before the row is compared, so an edit directly before the button
        // counts even if its top differs a little. Anything else at another height ends the walk.
        if (e.kind == ControlKind::kEdit) {
          // The edit precedes the button, so its name has been settled by now. If none was found,
          // the button stays unnamed too.
          if (!names[j].isEmpty()) {
            // Whatever is not a plus, the blank button included, counts as the step down.
            const bool up = shown == "+";
            names[i] =
                up ? QCoreApplication::translate("Accessibility", "Increase %1").arg(names[j])
                   : QCoreApplication::translate("Accessibility", "Decrease %1").arg(names[j]);
          }
          break;
        }
        if (e.y != c.y) break;
      }
      continue;
    }
    // A name by id outranks the labels, but the search below still runs, since a label found there
    // is also tied to the control.
    QString name = NameById(t, c.id);
    // The panel's labels carry their edit's id.
    int label = -1;
    // A negative id matches no label. The search covers the whole template, so the index may lie
    // beyond the widgets; that is why it is checked against n further down.
    for (size_t j = 0; j < t.controls.size(); ++j) {
      if (j != i && IsLabel(t.controls[j]) && c.id >= 0 && t.controls[j].id == c.id) {
        label = static_cast<int>(j);
        break;
      }
    }
    // A label with a mnemonic leads to the control after it.
    for (size_t j = i; label < 0 && j-- > 0 && IsLabel(t.controls[j]);) {
      // The walk goes back only over labels directly before the control and stops at the first one
      // with a mark; any other control in between breaks the link.
      if (t.controls[j].text.find('&') != std::string::npos) label = static_cast<int>(j);
    }
    QString from_labels;
    if (label >= 0) {
      from_labels = LabelText(t, label);
    } else {
      // Position decides only when neither id nor mnemonic has. With a label on both sides, as in
      // a grid, the two are joined: "Mass" at the left and "First atom" above give "Mass, First
      // atom", and the left one becomes the label to tie.
      const int left = LeftLabel(t, i);
      const int above = AboveLabel(t, i);
      if (left >= 0) label = left;
      if (left >= 0 && above >= 0) {
        from_labels = QCoreApplication::translate("Accessibility", "%1, %2",
                                                  "a row's label and a column's label")
                          .arg(LabelText(t, left), LabelText(t, above));
      } else if (left >= 0 || above >= 0) {
        label = left >= 0 ? left : above;
        from_labels = LabelText(t, label);
      }
    }
    if (label >= 0 && static_cast<size_t>(label) < n) {
      // A label that already leads to a control keeps it, so the first control to claim a label
      // wins and links made while the dialog was built are not undone.
      if (auto* l = qobject_cast<QLabel*>(widgets[label]); l && !l->buddy()) l->setBuddy(w);
    }
    // A label the dialog fills in later names the control as it reads then.
    if (label < 0) {
      // No label with text was found, so one that is still blank is tied to the control; its text
      // can't go into the name now because it isn't there yet.
      const int above = AboveLabel(t, i, /*with_text=*/false);
      if (above >= 0 && static_cast<size_t>(above) < n) {
        if (auto* l = qobject_cast<QLabel*>(widgets[above]); l && !l->buddy()) l->setBuddy(w);
      }
    }
    // The order of preference is the name by id, then the labels, then the tooltip.
    if (name.isEmpty()) name = from_labels;
    if (name.isEmpty() && !c.tooltip.empty())
      name = QCoreApplication::translate("Tooltip", c.tooltip.c_str());
    names[i] = name;
  }
  for (size_t i = 0; i < n; ++i) {
    // Setting an empty name is avoided so that names set elsewhere stay as they are.
    if (!names[i].isEmpty()) widgets[i]->setAccessibleName(names[i]);
  }
}

namespace {

// A rectangle and the widgets it stands for, already in their final order. One control, a whole
// group frame and a whole pane all take this form, which lets RowMajor serve at each level. All
// the rectangles of one call have to be in the same coordinates.
struct Placed {
  QRect rect;
  std::vector<QWidget*> widgets;
};

// Row by row from the top, left to right in a row. A row is what has its
// middle beside the row's first (topmost) item, so the small buttons beside
// an edit go with it and a tall list ends the rows of the bars beside it;
// inside a row, items above one another are read top to bottom.
std::vector<QWidget*> RowMajor(std::vector<Placed> items) {
  // After this the first item not yet taken is always the topmost one left, which is what makes it
  // fit to anchor a row.
  std::stable_sort(items.begin(), items.end(), [](const Placed& a, const Placed& b) {
    return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top()
                                        : a.rect.left() < b.rect.left();
  });
  std::vector<QWidget*> out;
  std::vector<bool> taken(items.size(), false);
  for (size_t first = 0; first < items.size(); ++first) {
    if (taken[first]) continue;
    const QRect anchor = items[first].rect;
    std::vector<size_t> row;
    for (size_t i = first; i < items.size(); ++i) {
      // For an edit from 100 to 119 as anchor, a small button from 110 to 119 has its middle at
      // 114 and joins the row. A list from 105 to 304 has it at 204 and waits for a later row.
      const int mid = items[i].rect.center().y();
      if (!taken[i] && mid >= anchor.top() && mid <= anchor.bottom()) row.push_back(i);
    }
    // An empty rectangle doesn't contain its own middle: the QRect() that OrderTabs uses for the
    // root has top 0 and bottom -1. Without this line the anchor would be missing from its own row
    // and its widgets would drop out of the chain.
    if (row.empty() || row.front() != first) row.insert(row.begin(), first);
    std::stable_sort(row.begin(), row.end(), [&](size_t a, size_t b) {
      return items[a].rect.left() < items[b].rect.left();
    });
    // Beside a tall item, what stands one above the other (the buttons
    // beside a long list) is a column, read from the top.
    for (size_t begin = 0; begin < row.size();) {
      size_t end = begin + 1;
      int right = items[row[begin]].rect.right();
      // The right edge grows with each item taken in, so a column may be a chain in which the
      // first and last don't overlap. With widths 0 to 99, 110 to 159 and 120 to 169, the first
      // item stands alone and the other two form a column.
      while (end < row.size() && items[row[end]].rect.left() <= right) {
        right = std::max(right, items[row[end]].rect.right());
        ++end;
      }
      std::stable_sort(row.begin() + begin, row.begin() + end, [&](size_t a, size_t b) {
        return items[a].rect.top() < items[b].rect.top();
      });
      begin = end;
    }
    for (size_t i : row) {
      taken[i] = true;
      out.insert(out.end(), items[i].widgets.begin(), items[i].widgets.end());
    }
  }
  return out;
}

// The dynamic property that marks a pane; the windows live in a higher layer.
constexpr char kPaneProperty[] = "wkalvPane";

// A widget without the property gives an invalid variant, which reads as false.
bool IsPane(const QWidget* w) { return w->property(kPaneProperty).toBool(); }

// Says whether a widget is a Tab stop of its own and not a part of a larger control.
bool TakesTabs(const QWidget* w) {
  if (!(w->focusPolicy() & Qt::TabFocus)) return false;
  // The parts inside a list or an edit move with it.
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    // The boundary is tested before the focus policy, so a pane or window that takes Tab itself
    // doesn't rule out the controls inside it.
    if (IsPane(p) || qobject_cast<const QDialog*>(p) || p->isWindow()) break;
    if (p->focusPolicy() & Qt::TabFocus) return false;
    // Scroll areas and combo boxes own their inner widgets even when they don't take Tab
    // themselves.
    if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const QComboBox*>(p))
      return false;
  }
  // Asks for the widget's own hidden state, so controls in a window that hasn't been shown yet
  // still count; isVisible would refuse them all.
  return !w->isHidden();
}

// Controls can have different parents, so their positions compare only after mapping to one common
// ancestor. The widget has to be a descendant of root, as mapTo requires.
QRect RectIn(const QWidget* w, const QWidget* root) {
  return QRect(w->mapTo(root, QPoint(0, 0)), w->size());
}

}  // namespace

void MarkPane(QWidget* w) { w->setProperty(kPaneProperty, true); }

// Builds the whole chain anew from the present geometry, so it can be run again after panes or
// controls have changed.
void OrderTabs(QWidget* root) {
  // Pane (a window of the main window, or the root itself) -> group frame
  // (or none) -> controls.
  std::map<QWidget*, std::map<QWidget*, std::vector<QWidget*>>> tree;
  const QList<QWidget*> all = root->findChildren<QWidget*>();
  for (QWidget* w : all) {
    // A dialog or popup that is merely a child of the root is a window of its own, and Tab order
    // can't be chained across windows.
    if (!TakesTabs(w) || w->window() != root->window()) continue;
    QWidget* pane = root;
    // The loop goes on up to the root without stopping at a hit, so with nested panes the
    // outermost one is taken.
    for (QWidget* p = w->parentWidget(); p && p != root; p = p->parentWidget()) {
      if (IsPane(p)) pane = p;
    }
    // The innermost frame that holds the control's centre.
    QWidget* group = nullptr;
    const QRect r = RectIn(w, root);
    int group_area = 1 << 30;
    // Frames built from a template are siblings of the controls they enclose, not their parents,
    // so membership has to be found by geometry. The smallest frame around the centre wins, which
    // picks the inner one of two nested frames.
    for (QGroupBox* g : w->parentWidget()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
      const QRect gr = RectIn(g, root);
      const int area = gr.width() * gr.height();
      if (gr.contains(r.center()) && area < group_area) {
        group = g;
        group_area = area;
      }
    }
    // The maps are keyed by pointer and their order means nothing; only the rectangles handed to
    // RowMajor decide the sequence.
    tree[pane][group].push_back(w);
  }
  std::vector<Placed> panes;
  for (auto& [pane, groups] : tree) {
    std::vector<Placed> parts;
    for (auto& [group, controls] : groups) {
      std::vector<Placed> singles;
      for (QWidget* w : controls) singles.push_back({RectIn(w, root), {w}});
      // A frame enters as one item with its controls already in order, so its contents stay
      // together. Controls outside any frame take their places one by one among the frames.
      if (group) {
        parts.push_back({RectIn(group, root), RowMajor(singles)});
      } else {
        for (Placed& p : singles) parts.push_back(std::move(p));
      }
    }
    // The root gets an empty rectangle at 0, 0. Its real one would cover every pane and draw them
    // all into a single row.
    panes.push_back({pane == root ? QRect() : RectIn(pane, root), RowMajor(parts)});
  }
  const std::vector<QWidget*> chain = RowMajor(panes);
  // The pairs have to be linked from the front, since each call places the second widget after the
  // first, whose own place must be settled by then.
  for (size_t i = 1; i < chain.size(); ++i) QWidget::setTabOrder(chain[i - 1], chain[i]);
}

}  // namespace wkalv
