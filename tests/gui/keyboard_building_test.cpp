// Building without a mouse: the keyboard focus goes from atom to atom in the
// 3-D view, and the keys add, select, bond, move, measure and delete; the
// view's description says what the model is as it changes.
#include <QAccessible>

#include "e2e_fixture.h"
#include "model/display_model.h"
#include "screen/windows.h"
#include "workbench/workbench.h"

namespace wkalv::test {
namespace {

class KeyboardBuildingTest : public EndToEnd {
 protected:
  DisplayModel& model() { return wb().model(); }

  // A key to whatever has the keyboard focus in `window`.
  static void Press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = {}) {
    QWidget* target = window->window()->focusWidget();
    if (!target) target = window;
    QTest::keyClick(target, key, mods);
  }

  // Tabs through `window` until `target` has the focus; false when Tab never reaches it.
  static bool TabTo(QWidget* window, QWidget* target) {
    QWidget* top = window->window();
    // Keys go to the active window, as on a desktop.
    top->activateWindow();
    if (!QTest::qWaitForWindowActive(top)) return false;
    for (int i = 0; i < 400 && top->focusWidget() != target; ++i) Press(window, Qt::Key_Tab);
    return top->focusWidget() == target;
  }

  // Adds elements through Insert and the Periodic Table, keys only.
  void AddByKeys(std::vector<int> elements) {
    bool seen = false;
    WhenModal([&, elements](QWidget* w) {
      seen = true;
      for (int e : elements) {
        ASSERT_TRUE(TabTo(w, ById<QWidget>(w, kPtElementBase + e))) << e;
        Press(w, Qt::Key_Space);
      }
      Press(w, Qt::Key_Return);
    });
    Press(view(), Qt::Key_Insert);
    EXPECT_TRUE(seen);
  }

  // Bonds the selected atom to the focused one, taking the first bond offered.
  void BondByKeys() {
    bool seen = false;
    WhenModal([&](QWidget* w) {
      seen = true;
      Press(w, Qt::Key_Return);
    });
    Press(view(), Qt::Key_B);
    EXPECT_TRUE(seen);
  }

  int Focus() { return program_->display().focus_atom(); }
  void FocusAtom(int atom) {
    for (int tries = 0; tries < 1000 && Focus() != atom; ++tries) {
      Press(view(), Qt::Key_Tab);
      if (view()->window()->focusWidget() != view()) view()->setFocus();
    }
  }
  QString Description() {
    return QAccessible::queryAccessibleInterface(view())->text(QAccessible::Description);
  }
};

TEST_F(KeyboardBuildingTest, WaterBuiltBondedMeasuredAndSavedWithKeysAlone) {
  QWidget* main = &program_->main_window();
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  ASSERT_TRUE(TabTo(main, view()));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(view())->text(QAccessible::Name), "3-D view");
  EXPECT_TRUE(Description().contains("empty")) << Description().toStdString();

  AddByKeys({8, 1, 1});
  ASSERT_EQ(model().AtomCount(), 3);
  FitAtomsInView();
  view()->setFocus();
  RunEventLoop(20);
  EXPECT_TRUE(Description().contains("3 atoms")) << Description().toStdString();

  // Tab goes atom by atom and reads each one.
  Press(view(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), 1);
  EXPECT_TRUE(Description().startsWith("Keyboard focus: Atom 1: O, not bonded."))
      << Description().toStdString();

  // O selected with Space, then bonded to each H with B.
  Press(view(), Qt::Key_Space);
  EXPECT_EQ(model().selected_atom(), 1);
  Press(view(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), 2);
  BondByKeys();
  ASSERT_TRUE(model().IsBonded(2));
  FocusAtom(1);
  Press(view(), Qt::Key_Space);
  FocusAtom(3);
  BondByKeys();
  ASSERT_TRUE(model().IsBonded(3));
  RunEventLoop(20);
  EXPECT_TRUE(Description().contains("The model: H2O.")) << Description().toStdString();
  FocusAtom(1);
  EXPECT_TRUE(Description().contains("Atom 1: O, bonded to H2, H3") ||
              Description().contains("Atom 1: O, bonded to H3, H2"))
      << Description().toStdString();

  // The angle H-O-H: H, then O, then H, picked with M.
  for (int atom : {2, 1, 3}) {
    FocusAtom(atom);
    Press(view(), Qt::Key_M);
  }
  ASSERT_EQ(wb().measure().picks().atoms(), (std::vector<int>{2, 1, 3}));
  EXPECT_NE(wb().measure().Text().find("°"), std::string::npos) << wb().measure().Text();
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w != main && w->isVisible()) w->close();
  }

  // Saved through Ctrl+S and the file dialog, keys only.
  main->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(main));
  view()->setFocus();
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = true;
    // The dialog starts with the focus in its name edit.
    ASSERT_EQ(w->focusWidget(), ById<QWidget>(w, kFdNameEdit));
    TypeText(w->focusWidget(), "water_by_keys");
    Press(w, Qt::Key_Return);
  });
  Press(view(), Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(seen);
  const std::string saved = ReadFile(dir_.path() / "water_by_keys.dat");
  EXPECT_NE(saved.find("O"), std::string::npos);
  EXPECT_FALSE(wb().document().modified);
}

TEST_F(KeyboardBuildingTest, MoveSelectAndDeleteTheFocusedAtom) {
  program_->main_window().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&program_->main_window()));
  view()->setFocus();
  AddByKeys({1, 17});
  ASSERT_EQ(model().AtomCount(), 2);
  FitAtomsInView();
  view()->setFocus();
  FocusAtom(2);
  // Shift+arrows move the focused atom's molecule, each key its own way.
  struct Case {
    Qt::Key key;
    int dx, dy;  // the sign the view's x and y take
  };
  for (const Case& c : {Case{Qt::Key_Right, 1, 0}, Case{Qt::Key_Left, -1, 0},
                        Case{Qt::Key_Up, 0, -1}, Case{Qt::Key_Down, 0, 1}}) {
    const QPoint before = ViewPoint(2);
    Press(view(), c.key, Qt::ShiftModifier);
    const QPoint after = ViewPoint(2);
    EXPECT_EQ((after.x() > before.x()) - (after.x() < before.x()), c.dx) << c.key;
    EXPECT_EQ((after.y() > before.y()) - (after.y() < before.y()), c.dy) << c.key;
  }
  // Space selects, and the description says so.
  Press(view(), Qt::Key_Space);
  EXPECT_EQ(model().selected_atom(), 2);
  EXPECT_TRUE(Description().contains("Selected: atom 2, Cl.")) << Description().toStdString();
  // B with the focus on the selected atom itself offers nothing.
  Press(view(), Qt::Key_B);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  // Delete opens the atom's information, whose Delete button removes it.
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = true;
    auto* del = ById<QPushButton>(w, kAiDelete);
    ASSERT_TRUE(del && TabTo(w, del));
    Press(w, Qt::Key_Space);
  });
  Press(view(), Qt::Key_Delete);
  EXPECT_TRUE(seen);
  EXPECT_EQ(model().AtomCount(), 1);
  EXPECT_EQ(Focus(), 0);
  // Tab past the last atom leaves the view.
  view()->setFocus();
  Press(view(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), 1);
  Press(view(), Qt::Key_Tab);
  EXPECT_EQ(Focus(), 0);
  EXPECT_NE(view()->window()->focusWidget(), view());
}

TEST_F(KeyboardBuildingTest, TheTextWindowTellsTheNewestReaction) {
  AddAtomsByDoubleClick({1, 1});
  FitAtomsInView();
  bool seen = false;
  WhenModal([&](QWidget* w) {
    seen = true;
    Press(w, Qt::Key_Return);
  });
  Drag(ViewPoint(2), ViewPoint(1));
  ASSERT_TRUE(seen);
  program_->text().client()->repaint();
  const QString told = QAccessible::queryAccessibleInterface(program_->text().client())
                           ->text(QAccessible::Description);
  EXPECT_TRUE(told.startsWith("H + H")) << told.toStdString();
}

}  // namespace
}  // namespace wkalv::test
