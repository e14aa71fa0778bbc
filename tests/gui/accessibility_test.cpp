// What a screen reader finds in every window and dialog: no control without
// a name, radio buttons as radio buttons, and Tab in screen order.
#include "qtui/accessibility.h"

#include <QAccessible>
#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QScrollBar>
#include <algorithm>
#include <set>

#include "e2e_fixture.h"
#include "screen/windows.h"

namespace wkalv::test {
namespace {

bool NeedsName(QAccessible::Role role) {
  switch (role) {
    case QAccessible::Button:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::ComboBox:
    case QAccessible::ScrollBar:
    case QAccessible::Slider:
    case QAccessible::SpinBox:
    case QAccessible::Graphic:
    case QAccessible::StatusBar:
    case QAccessible::MenuItem:
    case QAccessible::Table:
    case QAccessible::Tree:
      return true;
    default:
      return false;
  }
}

// Each fault as "window: what (object name)".
void Walk(QAccessibleInterface* iface, const std::string& window, std::vector<std::string>& faults,
          int depth = 0) {
  if (!iface || !iface->isValid() || depth > 40) return;
  const QAccessible::State state = iface->state();
  if (state.invisible) return;
  QObject* object = iface->object();
  const std::string object_name = object ? object->objectName().toStdString() : "";
  const QAccessible::Role role = iface->role();
  // The icon beside a message box's text is only decoration.
  const bool decoration = object_name == "qt_msgboxex_icon_label";
  if (NeedsName(role) && !decoration && iface->text(QAccessible::Name).trimmed().isEmpty()) {
    faults.push_back(window + ": nameless role " + std::to_string(role) + " (" + object_name + ")");
  }
  // The widget kind and the role it is announced with agree.
  if (qobject_cast<QRadioButton*>(object) && role != QAccessible::RadioButton)
    faults.push_back(window + ": radio button announced as role " + std::to_string(role) + " (" +
                     object_name + ")");
  if (qobject_cast<QCheckBox*>(object) && role != QAccessible::CheckBox)
    faults.push_back(window + ": check box announced as role " + std::to_string(role) + " (" +
                     object_name + ")");
  // The items of a long list are its content, not controls of their own.
  if (role == QAccessible::List) return;
  for (int i = 0; i < iface->childCount(); ++i) Walk(iface->child(i), window, faults, depth + 1);
}

std::vector<std::string> FaultsOf(QWidget* window) {
  std::vector<std::string> faults;
  Walk(QAccessible::queryAccessibleInterface(window), window->windowTitle().toStdString(), faults);
  return faults;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\n";
  return s;
}

// The controls Tab reaches from `first`, in order, once round.
std::vector<QWidget*> TabChain(QWidget* first) {
  std::vector<QWidget*> chain;
  QWidget* w = first;
  do {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(first->window()) && w->isEnabled() &&
        !w->focusProxy() && w->window() == first->window())
      chain.push_back(w);
    w = w->nextInFocusChain();
  } while (w && w != first && chain.size() < 2000);
  return chain;
}

int PlaceIn(const std::vector<QWidget*>& chain, const QWidget* w) {
  const auto it = std::find(chain.begin(), chain.end(), w);
  return it == chain.end() ? -1 : static_cast<int>(it - chain.begin());
}

// The stops that pressing Tab goes through in `window`, from the control
// that has the focus, once round.
std::vector<QWidget*> TabStops(QWidget* window) {
  std::vector<QWidget*> stops;
  EXPECT_TRUE(QTest::qWaitForWindowActive(window));
  QWidget* start = QApplication::focusWidget();
  // Nothing has the focus where nothing takes it; were there controls that
  // do, each is a fault of its own below.
  if (!start || start->window() != window) return stops;
  stops.push_back(start);
  for (int presses = 0; presses < 400; ++presses) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    if (!now || now == start || now->window() != window) break;
    stops.push_back(now);
  }
  // A round begins where reading begins: the leftmost stop of the top row
  // (what stands beside the topmost stop).
  if (stops.empty()) return stops;
  auto rect = [&](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  const QRect top = rect(*std::min_element(stops.begin(), stops.end(), [&](QWidget* a, QWidget* b) {
    return rect(a).top() < rect(b).top();
  }));
  auto first = stops.end();
  for (auto it = stops.begin(); it != stops.end(); ++it) {
    const int mid = rect(*it).center().y();
    if (mid < top.top() || mid > top.bottom()) continue;
    if (first == stops.end() || rect(*it).left() < rect(*first).left()) first = it;
  }
  std::rotate(stops.begin(), first, stops.end());
  return stops;
}

// The frame a control sits in, by where it is drawn; nullptr for none.
QGroupBox* FrameOf(QWidget* w) {
  QGroupBox* frame = nullptr;
  const QPoint centre = w->geometry().center();
  for (QGroupBox* g : w->parentWidget()->findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly)) {
    if (g->geometry().contains(centre) &&
        (!frame || g->geometry().width() * g->geometry().height() <
                       frame->geometry().width() * frame->geometry().height()))
      frame = g;
  }
  return frame;
}

// Where Tab leaves screen order: a later stop left of an earlier one in the
// same row, or above it in the same column. Controls of one frame are
// weighed against each other, and a frame as a whole against the controls
// and frames beside it. Also every control that takes Tab is a stop.
std::vector<std::string> TabOrderFaults(QWidget* window, const std::vector<QWidget*>& stops) {
  std::vector<std::string> faults;
  auto name = [](QWidget* w) {
    QString t = w->objectName();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) t += " " + b->text();
    return t.toStdString();
  };
  auto rect = [&](QWidget* w) { return QRect(w->mapTo(window, QPoint(0, 0)), w->size()); };
  for (size_t i = 0; i < stops.size(); ++i) {
    for (size_t j = i + 1; j < stops.size(); ++j) {
      QWidget* a = stops[i];
      QWidget* b = stops[j];
      QGroupBox* fa = FrameOf(a);
      QGroupBox* fb = FrameOf(b);
      const QRect ra = fa == fb || !fa ? rect(a) : rect(fa);
      const QRect rb = fa == fb || !fb ? rect(b) : rect(fb);
      if (ra.intersects(rb)) continue;
      const bool row = (rb.center().y() >= ra.top() && rb.center().y() <= ra.bottom()) ||
                       (ra.center().y() >= rb.top() && ra.center().y() <= rb.bottom());
      const bool column = ra.left() <= rb.right() && rb.left() <= ra.right();
      if (row && rb.right() < ra.left())
        faults.push_back(name(b) + " comes after " + name(a) + " but lies left of it");
      else if (!row && column && rb.bottom() < ra.top())
        faults.push_back(name(b) + " comes after " + name(a) + " but lies above it");
    }
  }
  // The controls of the dialog's template, each named by its id.
  for (QWidget* w : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    bool numbered = false;
    w->objectName().toInt(&numbered);
    const bool reachable = numbered && (w->focusPolicy() & Qt::TabFocus) &&
                           w->isVisibleTo(window) && w->isEnabled() && !w->focusProxy();
    if (reachable && !qobject_cast<QRadioButton*>(w) &&
        std::find(stops.begin(), stops.end(), w) == stops.end())
      faults.push_back(name(w) + " is never reached by Tab");
  }
  return faults;
}

class AccessibilityTest : public EndToEnd {
 protected:
  // Every visible window of the program but the main one.
  static std::vector<QWidget*> OtherWindows(QWidget* main) {
    std::vector<QWidget*> out;
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w != main && w->isVisible() && !qobject_cast<QMenu*>(w)) out.push_back(w);
    }
    return out;
  }
};

TEST_F(AccessibilityTest, EveryWindowAndDialogNamesEveryControl) {
  ForEveryModalDialog([](QWidget* w) { EXPECT_EQ(Joined(FaultsOf(w)), ""); });
  EXPECT_EQ(Joined(FaultsOf(&program_->main_window())), "");
  const DialogOpener modeless[] = {
      {"Measure", [&] { Menu(kCmdMeasure); }},          {"View", [&] { Menu(kCmdViewWindow); }},
      {"Mass density", [&] { Menu(kCmdMassDensity); }}, {"Help", [&] { Menu(kCmdHelpIndex); }},
      {"Formula", [&] { Menu(kCmdFormula); }},
  };
  for (const DialogOpener& c : modeless) {
    SCOPED_TRACE(c.what);
    c.open();
    RunEventLoop(50);
    const std::vector<QWidget*> windows = OtherWindows(&program_->main_window());
    EXPECT_FALSE(windows.empty());
    for (QWidget* w : windows) {
      EXPECT_EQ(Joined(FaultsOf(w)), "");
      w->close();
    }
    RunEventLoop(10);
  }
}

TEST_F(AccessibilityTest, ElementButtonsAndColourBarsSayWhatTheyAre) {
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = true;
    auto* h = ById<QPushButton>(w, kPtElementBase + 1);
    auto* cl = ById<QPushButton>(w, kPtElementBase + 17);
    ASSERT_TRUE(h && cl);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(h)->text(QAccessible::Name), "Hydrogen, H, 1");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cl)->text(QAccessible::Name),
              "Chlorine, Cl, 17");
    w->close();
  });
  Menu(kCmdAtom);
  EXPECT_TRUE(seen);

  // The bars name the element the list has picked, and follow the pick.
  AddAtomsByDoubleClick({17, 1});
  QWidget* color = program_->color().client();
  auto* list = ById<QListWidget>(color, kSymbolList);
  ASSERT_NE(list, nullptr);
  auto bar_name = [&] {
    return QAccessible::queryAccessibleInterface(ById<QWidget>(color, kRedBar))
        ->text(QAccessible::Name);
  };
  for (int row = 0; row < list->count(); ++row) {
    const QString symbol = list->item(row)->text().trimmed();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
    EXPECT_EQ(bar_name(), "Red part of the colour of " + symbol);
  }
  // The edits are named by what their labels say.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(ById<QWidget>(panel(), kTemperatureEdit))
                ->text(QAccessible::Name),
            "Temperature in kelvin");
}

TEST_F(AccessibilityTest, TabFollowsTheScreen) {
  QWidget* first = ById<QWidget>(program_->color().client(), kRedBar);
  ASSERT_NE(first, nullptr);
  const std::vector<QWidget*> chain = TabChain(first);
  auto at = [&](QWidget* root, int id) { return PlaceIn(chain, ById<QWidget>(root, id)); };
  QWidget* color = program_->color().client();
  // Panes as they lie: colour panel, text window, control panel, 3-D view.
  const int list = at(color, kSymbolList);
  const int red = at(color, kRedBar), green = at(color, kGreenBar), blue = at(color, kBlueBar);
  const int text = PlaceIn(chain, program_->text().client());
  const int front = at(panel(), kViewFront);
  const int restore = at(panel(), kCmdRestore);
  const int view_place = PlaceIn(chain, view());
  for (int place : {red, green, blue, text, front, restore, view_place}) EXPECT_GE(place, 0);
  EXPECT_LT(red, green);
  EXPECT_LT(green, blue);
  // The bars lie left of the list: they come first.
  EXPECT_EQ(red, 0);
  EXPECT_LT(blue, list);
  EXPECT_LT(std::max({list, blue}), text);
  EXPECT_LT(text, front);
  EXPECT_LT(restore, view_place);
  // The turn buttons go as they are drawn: U above L and R, D below.
  const int u = at(panel(), kRotateUp), l = at(panel(), kRotateLeft);
  const int r = at(panel(), kRotateRight), d = at(panel(), kRotateDown);
  EXPECT_LT(u, l);
  EXPECT_LT(l, r);
  EXPECT_LT(r, d);
  // One frame's controls are not split by another's.
  const int all = at(panel(), kRotateAll), sigma = at(panel(), kRotateSigma);
  const int top = at(panel(), kViewTop);
  EXPECT_TRUE(front > std::max(sigma, d) || top < std::min(all, u));
}

// With the colour pane beside the control pane, their rows at the same
// heights, Tab still finishes one pane before it enters the other.
TEST_F(AccessibilityTest, TabFinishesAPaneBeforeThePaneBesideIt) {
  ControlWindow& control = program_->control();
  ControlWindow& color = program_->color();
  ASSERT_EQ(color.parentWidget(), control.parentWidget());
  color.setGeometry(control.geometry().translated(control.width(), 0));
  OrderTabs(&program_->main_window());
  QWidget* first = ById<QWidget>(color.client(), kRedBar);
  ASSERT_NE(first, nullptr);
  const std::vector<QWidget*> chain = TabChain(first);
  for (QWidget* pane : {static_cast<QWidget*>(&color), static_cast<QWidget*>(&control)}) {
    int first_in = -1, last_in = -1, count = 0;
    for (int i = 0; i < static_cast<int>(chain.size()); ++i) {
      if (!pane->isAncestorOf(chain[i])) continue;
      if (first_in < 0) first_in = i;
      last_in = i;
      ++count;
    }
    EXPECT_GT(count, 1) << pane->windowTitle().toStdString();
    EXPECT_EQ(last_in - first_in + 1, count) << pane->windowTitle().toStdString();
  }
}

TEST_F(AccessibilityTest, TabFollowsTheScreenInEveryDialog) {
  ForEveryModalDialog([](QWidget* w) {
    const std::vector<QWidget*> stops = TabStops(w);
    EXPECT_EQ(Joined(TabOrderFaults(w, stops)), "");
  });
  // The small windows beside the main one, too.
  for (int command : {kCmdMeasure, kCmdViewWindow, kCmdMassDensity, kCmdFormula}) {
    SCOPED_TRACE(command);
    Menu(command);
    RunEventLoop(20);
    for (QWidget* w : OtherWindows(&program_->main_window())) {
      w->activateWindow();
      const std::vector<QWidget*> stops = TabStops(w);
      EXPECT_EQ(Joined(TabOrderFaults(w, stops)), "") << w->windowTitle().toStdString();
      w->close();
    }
    RunEventLoop(10);
  }
}

}  // namespace
}  // namespace wkalv::test
