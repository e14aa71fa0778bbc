// The real program in a temporary directory, worked through its menu, its
// panel buttons, its dialogs and the mouse on the 3-D view.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest/QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/view_mapping.h"
#include "gui_support.h"
#include "persistence/data_file.h"
#include "ui/ids.h"

namespace wkalv::test {

class EndToEnd : public testing::Test {
 protected:
  void SetUp() override {
    program_ = StartVga(dir_);
    ASSERT_NE(program_, nullptr);
    // Ending the program ends the test's event loop; record it instead.
    wb().post_quit = [this](int code) { quits_.push_back(code); };
  }

  Workbench& wb() { return program_->workbench(); }
  DisplayModel& model() { return wb().model(); }
  QWidget* view() { return program_->display().client(); }
  QWidget* panel() { return program_->control().client(); }

  // A menu item, chosen as the user chooses it.
  void Menu(int id) {
    auto* action = program_->main_window().findChild<QAction*>(QString::number(id));
    ASSERT_NE(action, nullptr) << id;
    action->trigger();
  }

  void ClickPanel(int id) {
    auto* button = ById<QAbstractButton>(panel(), id);
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
  }

  // The device pixel of atom i's centre in the view.
  QPoint ViewPoint(int i) {
    const QPointF p = SetViewMapping(program_->display().Geometry())
                          .map(QPointF(model().ProjectedX(i), model().ProjectedY(i)));
    return p.toPoint();
  }
  bool InView(int i) { return view()->rect().adjusted(4, 4, -4, -4).contains(ViewPoint(i)); }

  QImage ViewImage() { return view()->grab().toImage(); }

  // The Enlarge View button until every atom is well inside the view.
  void FitAtomsInView() {
    for (int tries = 0; tries < 20; ++tries) {
      bool all = true;
      for (int i = 1; model().InUse(i); ++i) all = all && InView(i);
      if (all) return;
      ClickPanel(kCmdEnlargeView);
    }
    FAIL() << "the atoms do not fit in the view";
  }

  // Every modal dialog of the program and how a user opens it (the bond
  // question by dropping atom 2 onto atom 1), for the tests that walk them all.
  struct DialogOpener {
    const char* what;
    std::function<void()> open;
  };
  std::vector<DialogOpener> EveryModalDialog() {
    return {
        {"Periodic Table", [this] { Menu(kCmdAtom); }},
        {"Crystal", [this] { Menu(kCmdCrystal); }},
        {"Shade", [this] { Menu(kCmdShadeSetup); }},
        {"About", [this] { Menu(kCmdGetInfo); }},
        {"File Open", [this] { Menu(kCmdOpen); }},
        {"Save As", [this] { Menu(kCmdSaveAs); }},
        {"Export Picture", [this] { Menu(kCmdExportPicture); }},
        {"From SMILES", [this] { Menu(kCmdFromSmiles); }},
        {"Atom Information", [this] { wb().bond_builder().ShowAtomInfo(1); }},
        {"Bond selection", [this] { Drag(ViewPoint(2), ViewPoint(1)); }},
    };
  }

  // Opens every modal dialog in turn with two atoms in view and nothing
  // unsaved, runs check on it and closes it with Escape from where the focus
  // is; each check and a dialog that never came up fail under its name.
  void ForEveryModalDialog(const std::function<void(QWidget*)>& check) {
    AddAtomsByDoubleClick({8, 1});
    FitAtomsInView();
    // No question about unsaved changes stands before the dialogs.
    wb().document().modified = false;
    for (const DialogOpener& c : EveryModalDialog()) {
      SCOPED_TRACE(c.what);
      bool seen = false;
      WhenModal([&](QWidget* w) {
        seen = true;
        check(w);
        QWidget* target = QApplication::focusWidget();
        if (!target || target->window() != w) target = w->focusWidget();
        QTest::keyClick(target ? target : w, Qt::Key_Escape);
      });
      c.open();
      EXPECT_TRUE(seen);
    }
  }

  void Drag(QPoint from, QPoint to) {
    QTest::mousePress(view(), Qt::LeftButton, {}, from);
    QTest::mouseMove(view(), to);
    QTest::mouseRelease(view(), Qt::LeftButton, {}, to);
  }

  // Key presses that carry the characters, as a keyboard layout sends them
  // (letters beyond ASCII included).
  static void TypeText(QWidget* w, const QString& text) {
    for (const QChar ch : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(w, &release);
    }
  }

  // Types a name into the file dialog that is up, as a user types into the
  // edit that has the focus, and presses its default button.
  static void TypeNameAndConfirm(QWidget* dialog, const QString& name) {
    auto* edit = ById<QLineEdit>(dialog, kFdNameEdit);
    ASSERT_NE(edit, nullptr);
    TypeText(edit, name);
    // What the dialog put there is selected, so typing replaces it.
    EXPECT_EQ(edit->text(), name);
    if (edit->text() != name) edit->setText(name);
    auto* ok = ById<QPushButton>(dialog, kFdOk);
    ASSERT_NE(ok, nullptr);
    ASSERT_TRUE(ok->isEnabled());
    QTest::mouseClick(ok, Qt::LeftButton);
  }

  // Answers the message box that is up with the button of that role.
  static void Answer(QWidget* w, QMessageBox::StandardButton which) {
    auto* box = qobject_cast<QMessageBox*>(w);
    ASSERT_NE(box, nullptr);
    QAbstractButton* b = box->button(which);
    ASSERT_NE(b, nullptr);
    QTest::mouseClick(b, Qt::LeftButton);
  }

  // The Periodic Table from a double click on empty space, with elements pressed.
  void AddAtomsByDoubleClick(std::vector<int> elements) {
    bool seen = false;
    WhenModal([&, elements](QWidget* w) {
      seen = true;
      for (int e : elements)
        QTest::mouseClick(ById<QPushButton>(w, kPtElementBase + e), Qt::LeftButton);
      QTest::mouseClick(ById<QPushButton>(w, kPtOk), Qt::LeftButton);
    });
    QTest::mouseDClick(view(), Qt::LeftButton, {}, QPoint(8, 8));
    EXPECT_TRUE(seen);
  }

  // Opens a file through File Open, typing its name.
  void OpenByName(const std::string& name, int command = kCmdOpen) {
    bool seen = false;
    WhenModal([&, name](QWidget* w) {
      seen = true;
      EXPECT_EQ(w->objectName(), "OPEN");
      TypeNameAndConfirm(w, QString::fromStdString(name));
    });
    Menu(command);
    EXPECT_TRUE(seen);
  }

  std::string ReactionLog() { return ReadFile(dir_ / "KALV.COM"); }

  TempDir dir_;
  std::unique_ptr<Program> program_;
  std::vector<int> quits_;
};

// Pixels of two images that differ.
inline int DifferingPixels(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return a.width() * a.height();
  int n = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

inline bool IsWhite(QRgb c) { return (c & 0xFFFFFF) == 0xFFFFFF; }

}  // namespace wkalv::test
