// Helpers of the GUI tests: running the event loop for a while, acting on the
// next modal window, starting the program in a temporary directory.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QEventLoop>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shell.h"
#include "support/test_support.h"

namespace wkalv::test {

// Runs the real event loop (which waits between events, as the program's
// does) for `ms` milliseconds.
inline void RunEventLoop(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Calls `act` with the next modal window once it is up, from inside its own
// event loop. Gives up after two seconds. Whatever `act` does, a failed
// ASSERT included, the window is closed afterwards, so that a test fails
// rather than waits forever on a dialog nobody answers; a window that `act`
// left open is a failure of its own.
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(qApp);
  timer->setInterval(10);
  auto tries = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, act, tries] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w && ++*tries < 200) return;
    timer->stop();
    timer->deleteLater();
    if (!w) return;
    QPointer<QWidget> window(w);
    act(w);
    if (!window || !window->isVisible()) return;
    ADD_FAILURE() << "the modal window \"" << window->windowTitle().toStdString()
                  << "\" was still open after the test's action; closing it";
    window->close();
    if (window && window->isVisible()) {
      if (auto* dialog = qobject_cast<QDialog*>(window.data())) dialog->done(0);
    }
  });
  timer->start();
}

// The program in `dir`, its main window not maximised, with a client area
// of VGA size (or as wide as its panels need, where that is more).
inline std::unique_ptr<Program> StartVga(const TempDir& dir, std::string* failure = nullptr) {
  std::string why;
  // Every program starts with the choices of a first run.
  QSettings("WKalv", "WKalv").clear();
  auto p = Program::Start({dir.path(), ScreenMetrics{}}, &why);
  if (failure) *failure = why;
  return p;
}

template <typename T = QWidget>
T* ById(QWidget* root, int id) {
  return root->findChild<T*>(QString::number(id));
}

inline QRgb PixelOf(QWidget* w, QPoint p) { return w->grab().toImage().pixel(p); }

// A window's title as the title bar shows it: "[*]" is the unsaved-changes
// mark, "*" while the window is modified, and "[*][*]" a literal "[*]".
inline std::string ShownTitle(const QWidget* w) {
  QString t = w->windowTitle();
  t.replace("[*][*]", QChar(0xE000));
  t.replace("[*]", w->isWindowModified() ? "*" : "");
  t.replace(QChar(0xE000), "[*]");
  return t.toStdString();
}

// The buttons, check boxes and radio buttons of `window` whose label is wider
// than the room their style leaves it (the style cuts it off there), and the
// labels with a word wider than themselves, each as "label (object name)".
inline std::vector<std::string> ClippedLabels(QWidget* window) {
  std::vector<std::string> clipped;
  for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
    if (b->text().isEmpty() || !b->isVisibleTo(window)) continue;
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<QCheckBox*>(b))
      contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<QRadioButton*>(b))
      contents = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<QPushButton*>(b))
      continue;
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    const QRect room = b->style()->subElementRect(contents, &option, b);
    const QSize label = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (label.width() > room.width())
      clipped.push_back(b->text().toStdString() + " (" + b->objectName().toStdString() + ")");
  }
  // A label wraps at its spaces; a word wider than the label is cut. Paths
  // are the program's data, not words of the language.
  for (QLabel* l : window->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(window) || l->textFormat() != Qt::PlainText) continue;
    const QString text = l->text();
    for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
      if (word.contains('/')) continue;
      if (l->fontMetrics().size(Qt::TextShowMnemonic, word).width() >
          (l->wordWrap() ? l->contentsRect().width() : l->contentsRect().width() + 1)) {
        clipped.push_back(word.toStdString() + " (" + l->objectName().toStdString() + ")");
        break;
      }
    }
  }
  return clipped;
}

}  // namespace wkalv::test
