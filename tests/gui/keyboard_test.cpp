// The keyboard: Escape and Enter in every dialog, the menu's shortcuts, and
// the title's unsaved-changes mark.
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <map>
#include <set>

#include "commands/command_dispatcher.h"
#include "display/shade.h"
#include "e2e_fixture.h"
#include "screen/windows.h"
#include "workbench/version.h"

namespace wkalv::test {
namespace {

namespace fs = std::filesystem;

class KeyboardTest : public EndToEnd {
 protected:
  std::string WorkFileText() { return ReadFile(wb().data_file().CurrentWorkPath()); }

  // Runs `open` and, once its dialog is up, `act` on it; true when a dialog came up
  // and was gone afterwards.
  bool WithDialog(const std::function<void()>& open, const std::function<void(QWidget*)>& act) {
    bool seen = false;
    WhenModal([&](QWidget* w) {
      seen = true;
      act(w);
      // A dialog the keys left open is closed here, so the test goes on.
      if (QApplication::activeModalWidget() == w) {
        ADD_FAILURE() << "still open: " << w->objectName().toStdString();
        w->close();
        if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->done(0);
      }
    });
    open();
    return seen && QApplication::activeModalWidget() == nullptr;
  }

  static void Key(QWidget* w, Qt::Key key) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != w) target = w;
    QTest::keyClick(target, key);
  }

  // Drops atom 2 onto atom 1, which offers the bonds.
  void DropTwoOntoOne() { Drag(ViewPoint(2), ViewPoint(1)); }
};

TEST_F(KeyboardTest, EscapeLeavesEveryDialogWithNothingChanged) {
  AddAtomsByDoubleClick({1, 1});
  FitAtomsInView();
  wb().document().modified = false;
  const ShadeSettings shade = program_->commands().shade().settings();
  struct Case {
    const char* what;
    std::function<void()> open;
  };
  const Case cases[] = {
      {"Periodic Table", [&] { Menu(kCmdAtom); }},
      {"Crystal", [&] { Menu(kCmdCrystal); }},
      {"Shade", [&] { Menu(kCmdShadeSetup); }},
      {"About", [&] { Menu(kCmdGetInfo); }},
      {"File Open", [&] { Menu(kCmdOpen); }},
      {"Save As", [&] { Menu(kCmdSaveAs); }},
      {"Atom Information", [&] { wb().bond_builder().ShowAtomInfo(1); }},
      {"Bond selection", [&] { DropTwoOntoOne(); }},
  };
  auto files = [this] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_.path())) names.insert(e.path().filename());
    return names;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // What the work directory holds while the dialog is up (the Atom command
    // rewrites the work file before it opens the dialog).
    std::string before;
    std::set<std::string> files_before;
    EXPECT_TRUE(WithDialog(c.open, [&](QWidget* w) {
      before = WorkFileText();
      files_before = files();
      // Something half done that Escape must throw away.
      if (auto* h = ById<QPushButton>(w, kPtElementBase + 8)) QTest::mouseClick(h, Qt::LeftButton);
      Key(w, Qt::Key_Escape);
    }));
    EXPECT_EQ(WorkFileText(), before);
    EXPECT_EQ(model().AtomCount(), 2);
    EXPECT_FALSE(model().IsBonded(1));
    // No file was written.
    for (const std::string& name : files()) EXPECT_TRUE(files_before.count(name)) << name;
  }
  EXPECT_EQ(program_->commands().shade().settings().ambient, shade.ambient);
  // Only the drop before the bond offers moved an atom, and says so.
  EXPECT_TRUE(wb().document().modified);
  wb().document().modified = false;
  for (int command : {kCmdAtom, kCmdCrystal, kCmdSaveAs}) {
    WithDialog([&] { Menu(command); }, [](QWidget* w) { Key(w, Qt::Key_Escape); });
    EXPECT_FALSE(wb().document().modified) << command;
  }
}

TEST_F(KeyboardTest, EnterIsOk) {
  // Periodic Table: the composed list is written.
  EXPECT_TRUE(WithDialog([&] { Menu(kCmdAtom); },
                         [](QWidget* w) {
                           QTest::mouseClick(ById<QPushButton>(w, kPtElementBase + 8),
                                             Qt::LeftButton);
                           ById<QWidget>(w, kPtEdit)->setFocus();
                           Key(w, Qt::Key_Return);
                         }));
  ASSERT_EQ(model().AtomCount(), 1);
  EXPECT_STREQ(model().Atom(1).symbol, "O");
  // With the focus on Clear (the template marks it default too), Enter is still Ok.
  EXPECT_TRUE(WithDialog([&] { Menu(kCmdAtom); },
                         [](QWidget* w) {
                           QTest::mouseClick(ById<QPushButton>(w, kPtElementBase + 1),
                                             Qt::LeftButton);
                           auto* clear = ById<QPushButton>(w, kPtClear);
                           clear->setFocus();
                           QTest::keyClick(clear, Qt::Key_Return);
                         }));
  ASSERT_EQ(model().AtomCount(), 2);
  EXPECT_STREQ(model().Atom(2).symbol, "H");
  Menu(kCmdUndo);

  // Atom Information Box: Ok, the atom stays.
  EXPECT_TRUE(WithDialog([&] { wb().bond_builder().ShowAtomInfo(1); },
                         [](QWidget* w) { Key(w, Qt::Key_Enter); }));
  EXPECT_EQ(model().AtomCount(), 1);

  // About: Ok.
  EXPECT_TRUE(WithDialog([&] { Menu(kCmdGetInfo); }, [](QWidget* w) { Key(w, Qt::Key_Return); }));

  // Bond selection: the offer shown is formed.
  AddAtomsByDoubleClick({1});
  FitAtomsInView();
  EXPECT_TRUE(WithDialog([&] { DropTwoOntoOne(); }, [](QWidget* w) { Key(w, Qt::Key_Return); }));
  EXPECT_TRUE(model().IsBonded(2));

  // Crystal: the cell is built from the ions chosen.
  Menu(kCmdClear);
  EXPECT_TRUE(WithDialog([&] { Menu(kCmdCrystal); },
                         [](QWidget* w) {
                           auto* centre = ById<QListWidget>(w, kCrCenterList);
                           ASSERT_NE(centre, nullptr);
                           const auto na = centre->findItems("Na 1 ", Qt::MatchExactly);
                           ASSERT_FALSE(na.isEmpty());
                           centre->setCurrentItem(na.front());
                           Key(w, Qt::Key_Return);
                         }));
  EXPECT_GT(model().AtomCount(), 0);
}

TEST_F(KeyboardTest, EscapeClosesTheModelessWindows) {
  Menu(kCmdViewWindow);
  Menu(kCmdMassDensity);
  for (int handle : {wb().view_window, wb().mass_density_window}) {
    ModelessDialogWindow* w = program_->ui().ModelessWindow(handle);
    ASSERT_NE(w, nullptr);
    QTest::keyClick(w, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(program_->ui().ModelessWindow(handle), nullptr);
  }
  EXPECT_FALSE(program_->commands().info().view_dialog().is_open());
}

// The platform's key, or ours where the platform has none.
QKeySequence OrOwn(QKeySequence::StandardKey standard, const char* own) {
  const QKeySequence platform(standard);
  return platform.isEmpty() ? QKeySequence(own) : platform;
}

TEST_F(KeyboardTest, EveryShortcutReachesItsCommandAndShowsInTheMenu) {
  MainWindow& main = program_->main_window();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  std::vector<int> sent;
  const auto real_dispatch = wb().dispatch_command;
  wb().dispatch_command = [&](Window, int id, int) { sent.push_back(id); };
  const std::map<int, QKeySequence> expected = {
      {kCmdOpen, QKeySequence::Open},
      {kCmdSave, QKeySequence::Save},
      {kCmdSaveAs, OrOwn(QKeySequence::SaveAs, "Ctrl+Shift+S")},
      {kCmdToClipboard, QKeySequence::Copy},
      {kCmdPrint, QKeySequence::Print},
      {kCmdQuit, OrOwn(QKeySequence::Quit, "Ctrl+Q")},
      {kCmdUndo, QKeySequence::Undo},
      {kCmdRedo, QKeySequence("Ctrl+Y")},
      {kCmdFit, QKeySequence("Home")},
      {kCmdHelpIndex, QKeySequence::HelpContents},
      {kCmdTime, QKeySequence("Ctrl+T")},
      {kCmdMinimize, QKeySequence("Ctrl+M")},
      {kCmdShadeToScreen, QKeySequence("Ctrl+R")},
      {kViewFront, QKeySequence("Ctrl+1")},
      {kViewBack, QKeySequence("Ctrl+2")},
      {kViewLeft, QKeySequence("Ctrl+3")},
      {kViewRight, QKeySequence("Ctrl+4")},
      {kViewBottom, QKeySequence("Ctrl+5")},
      {kViewTop, QKeySequence("Ctrl+6")},
  };
  // Every item with a key is in the list, and no key stands for two items.
  std::set<QString> keys;
  for (QAction* a : main.findChildren<QAction*>()) {
    if (a->shortcut().isEmpty()) continue;
    EXPECT_TRUE(keys.insert(a->shortcut().toString()).second) << a->text().toStdString();
    EXPECT_TRUE(expected.count(a->objectName().toInt())) << a->text().toStdString();
  }
  for (const auto& [id, key] : expected) {
    SCOPED_TRACE(id);
    auto* action = main.findChild<QAction*>(QString::number(id));
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->shortcut(), key);
    ASSERT_FALSE(key.isEmpty());
    sent.clear();
    QTest::keySequence(program_->display().client(), key);
    EXPECT_EQ(sent, std::vector<int>({id}));
  }
  // From the View window too, but not while a modal dialog is up.
  wb().dispatch_command = real_dispatch;
  Menu(kCmdViewWindow);
  wb().dispatch_command = [&](Window, int id, int) { sent.push_back(id); };
  ModelessDialogWindow* view_window = program_->ui().ModelessWindow(wb().view_window);
  ASSERT_NE(view_window, nullptr);
  view_window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view_window));
  sent.clear();
  QTest::keySequence(view_window, QKeySequence("Ctrl+4"));
  EXPECT_EQ(sent, std::vector<int>({kViewRight}));
  sent.clear();
  QMessageBox box(QMessageBox::Question, "", "modal", QMessageBox::Ok, &main);
  box.setModal(true);
  box.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  QTest::keySequence(&box, QKeySequence("Ctrl+4"));
  QTest::keySequence(&main, QKeySequence("Ctrl+4"));
  EXPECT_TRUE(sent.empty());
  box.close();
}

TEST_F(KeyboardTest, MinimizeFromTheMenuTogglesTheBox) {
  Controls& panel = program_->ui().Panel();
  Menu(kCmdMinimize);
  EXPECT_EQ(panel.GetCheck(kMinimize), 1);
  EXPECT_EQ(panel.GetText(kStepSizeText).substr(0, 1), "1");
  Menu(kCmdMinimize);
  EXPECT_EQ(panel.GetCheck(kMinimize), 0);
}

TEST_F(KeyboardTest, TheTitleMarksUnsavedChanges) {
  MainWindow& main = program_->main_window();
  EXPECT_FALSE(main.isWindowModified());
  AddAtomsByDoubleClick({1});
  RunEventLoop(10);
  EXPECT_TRUE(main.isWindowModified());
  EXPECT_EQ(ShownTitle(&main), std::string(kProgramTitle) + "*");
  WhenModal([](QWidget* w) { TypeNameAndConfirm(w, "one"); });
  Menu(kCmdSaveAs);
  EXPECT_EQ(ShownTitle(&main), "one.dat");
  // A change the title hears of only when the program next waits.
  wb().document().modified = true;
  RunEventLoop(10);
  EXPECT_EQ(ShownTitle(&main), "one.dat*");
  Menu(kCmdSave);
  EXPECT_EQ(ShownTitle(&main), "one.dat");
  // A "[*]" in a name is the name's.
  program_->ui().SetTitle(Window::kMain, "a[*]b");
  EXPECT_EQ(ShownTitle(&main), "a[*]b");
}

}  // namespace
}  // namespace wkalv::test
