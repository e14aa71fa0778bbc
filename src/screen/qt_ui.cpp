/*
 * Carries out the program's screen requests with Qt widgets. A call finds its target in windows_,
 * and the view, text, title and status calls do nothing while that entry is null. Message boxes
 * and modal dialogs count themselves in modal_depth_ for as long as they run. Modeless dialogs are
 * reached through integer handles in modeless_, whose entries go away when a dialog closes. The
 * cursor is kept as two values, wanted and shown, and ShowCursor brings the second into line with
 * the first.
 */
#include "screen/qt_ui.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QScreen>
#include <QTextBrowser>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>

#include "display/qimage_convert.h"
#include "qtui/accessibility.h"
#include "qtui/qt_text.h"
#include "qtui/translations.h"
#include "screen/help_window.h"
#include "screen/windows.h"
#include "ui/format.h"
#include "ui/ids.h"

namespace wkalv {
namespace {

// Counts a nested event loop for as long as it runs.
class ModalScope {
 public:
  // Nesting works because this is a count, not a flag: a message box over a modal dialog takes it
  // from 1 to 2 and back to 1, so the dialog underneath still counts. The counter must outlive the
  // scope.
  explicit ModalScope(int& depth) : depth_(depth) { ++depth_; }
  ~ModalScope() { --depth_; }
  // A copy would lower the counter a second time.
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  int& depth_;
};

// The icon is one field inside the style, so it is masked out and compared whole rather than
// tested bit by bit.
QMessageBox::Icon IconOf(unsigned style) {
  switch (style & kMbIconMask) {
    case kMbIconHand:
      return QMessageBox::Critical;
    case kMbIconQuestion:
      return QMessageBox::Question;
    case kMbIconExclamation:
      return QMessageBox::Warning;
    case kMbIconAsterisk:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

QtUi::QtUi() { InstallAccessibility(); }

QtUi::~QtUi() {
  for (auto& [handle, window] : modeless_) {
    // A window Qt has already destroyed, with its parent for instance, reads as null here and is
    // not deleted twice.
    if (window) delete window.data();
  }
  if (help_) delete help_.data();
}

// Keeps plain pointers and takes no ownership; the destructor leaves these windows alone, so they
// must exist for as long as calls can reach them.
void QtUi::AttachWindows(const ShellWindows& windows) { windows_ = windows; }

// May return null for a window that is not attached, so callers test the result or pass it on as a
// missing parent.
QWidget* QtUi::WidgetOf(Window window) const {
  switch (window) {
    case Window::kMain:
      return windows_.main;
    case Window::kDisplay:
      return windows_.display;
    case Window::kText:
      return windows_.text;
    case Window::kControl:
      return windows_.control;
    case Window::kColor:
      return windows_.color;
  }
  return windows_.main;
}

// The counter knows only the loops run under a ModalScope; the second test also finds modal
// widgets opened without one.
bool QtUi::InModalLoop() const {
  return modal_depth_ > 0 || QApplication::activeModalWidget() != nullptr;
}

std::optional<DesktopFileAnswer> QtUi::ChooseDesktopFile(Window owner,
                                                         const DesktopFileQuestion& q) {
  QStringList types;
  for (const std::string& t : q.types) types << QString::fromStdString(t);
  const QString filter = types.join(";;");
  // Goes in as the preselected filter and comes back as the one the user left chosen.
  QString chosen = types.isEmpty() ? QString() : types.front();
  QString start = QString::fromStdString(q.folder);
  if (!q.name.empty()) start = QDir(start).filePath(QString::fromStdString(q.name));
  QWidget* parent = WidgetOf(owner);
  if (parent) parent = parent->window();
  const QString caption = QString::fromStdString(q.caption);
  const QString path = q.for_saving
                           ? QFileDialog::getSaveFileName(parent, caption, start, filter, &chosen)
                           : QFileDialog::getOpenFileName(parent, caption, start, filter, &chosen);
  // An empty path means that the user cancelled.
  if (path.isEmpty()) return std::nullopt;
  DesktopFileAnswer a;
  a.path = QDir::cleanPath(QFileInfo(path).absoluteFilePath()).toStdString();
  // The answer is an index into q.types. A filter text not in the list, as when there are no
  // types, gives -1, which becomes 0.
  a.type = std::max<int>(0, static_cast<int>(types.indexOf(chosen)));
  return a;
}

int QtUi::MessageBox(Window owner, std::string_view text, std::string_view caption,
                     unsigned style) {
  // A box asked from inside a dialog belongs to that dialog, so it comes up
  // over it rather than behind it.
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = WidgetOf(owner);
  // The box runs its own event loop, so a cursor change held back by HoldCursor is applied now
  // instead of after the answer.
  ShowCursor();
  QMessageBox box(parent);
  // Otherwise Qt would guess the format, and a text that looks like HTML would be shown as markup.
  box.setTextFormat(Qt::PlainText);
  // Messages carry names and text from files; no control character of theirs
  // reaches the screen. Our own texts have none, so their translations are found.
  box.setText(ShownTemplateText("Message", EscapeControls(text, true)));
  box.setWindowTitle(ShownTemplateText("Message", EscapeControls(caption)));
  box.setIcon(IconOf(style));
  box.setWindowIcon(QApplication::windowIcon());
  QMessageBox::StandardButtons buttons;
  // The answer when the box ends without a clicked button: Cancel where there is one, else No, and
  // Ok only where it stands alone.
  QMessageBox::StandardButton fallback = QMessageBox::Ok;
  switch (style & kMbButtonMask) {
    case kMbOkCancel:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      fallback = QMessageBox::Cancel;
      break;
    case kMbYesNoCancel:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      fallback = QMessageBox::Cancel;
      break;
    case kMbYesNo:
      buttons = QMessageBox::Yes | QMessageBox::No;
      fallback = QMessageBox::No;
      break;
    default:
      buttons = QMessageBox::Ok;
      break;
  }
  box.setStandardButtons(buttons);
  const ModalScope scope(modal_depth_);
  box.exec();
  QAbstractButton* clicked = box.clickedButton();
  const QMessageBox::StandardButton answer = clicked ? box.standardButton(clicked) : fallback;
  switch (answer) {
    case QMessageBox::Cancel:
      return kIdCancel;
    case QMessageBox::Yes:
      return kIdYes;
    case QMessageBox::No:
      return kIdNo;
    default:
      return kIdOk;
  }
}

int QtUi::RunModal(DialogObject& dialog, const DialogTemplate& t, Window owner) {
  ShowCursor();
  ModalDialogWindow window(WidgetOf(owner), dialog, t);
  const ModalScope scope(modal_depth_);
  return window.Run();
}

int QtUi::CreateModeless(ModelessDialog& dialog, const DialogTemplate& t, Window owner) {
  // The entry and its on_closed handler are set before Init and show, so a close from then on
  // finds an entry to erase. Handles count up from 1 and are not used again: after dialog 1 closes
  // the next is 2, and the old handle finds nothing rather than the new dialog.
  auto* window = new ModelessDialogWindow(WidgetOf(owner), dialog, t);
  const int handle = next_handle_++;
  modeless_[handle] = window;
  window->on_closed = [this, handle] { modeless_.erase(handle); };
  window->Init();
  window->show();
  return handle;
}

ModelessDialogWindow* QtUi::ModelessWindow(int handle) const {
  auto it = modeless_.find(handle);
  return it == modeless_.end() ? nullptr : it->second.data();
}

Controls* QtUi::ModelessControls(int handle) {
  ModelessDialogWindow* w = ModelessWindow(handle);
  return w ? &w->controls() : nullptr;
}

// Returns the cursor last asked for, even if a hold kept it off the screen, so a caller can put it
// back. Under a hold, arrow to wait and back to arrow leaves both values equal, and the release
// changes nothing.
CursorKind QtUi::SetCursor(CursorKind cursor) {
  const CursorKind previous = cursor_;
  cursor_ = cursor;
  if (!cursor_held_) ShowCursor();
  return previous;
}

// A flag, not a count: the first release ends the hold, however often it was set.
void QtUi::HoldCursor(bool hold) {
  cursor_held_ = hold;
  if (!hold) ShowCursor();
}

void QtUi::ShowCursor() {
  if (shown_cursor_ == cursor_) return;
  shown_cursor_ = cursor_;
  // One override at most, changed in place: the program keeps its own saved slot.
  if (cursor_ == CursorKind::kArrow) {
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  } else {
    // Each kind other than the arrow and the wait cursor gets the cross.
    const QCursor shape(cursor_ == CursorKind::kWait ? Qt::WaitCursor : Qt::CrossCursor);
    if (QApplication::overrideCursor()) {
      QApplication::changeOverrideCursor(shape);
    } else {
      QApplication::setOverrideCursor(shape);
    }
  }
}

Controls& QtUi::Panel() {
  return windows_.control ? static_cast<Controls&>(windows_.control->controls()) : no_panel_;
}

Controls& QtUi::ColorPanel() {
  return windows_.color ? static_cast<Controls&>(windows_.color->controls()) : no_color_panel_;
}

void QtUi::RepaintView() {
  if (!windows_.display) return;
  // A picture from ShowImageInView is given up first, so that this paint shows the model.
  windows_.display->DropImage();
  windows_.display->Repaint();
}

void QtUi::InvalidateView() {
  if (!windows_.display) return;
  windows_.display->DropImage();
  windows_.display->Invalidate();
}

void QtUi::RepaintText() {
  if (windows_.text) windows_.text->Repaint();
}

void QtUi::InvalidateText() {
  if (windows_.text) windows_.text->Invalidate();
}

void QtUi::ScrollText(int position) {
  if (!windows_.text) return;
  windows_.text->ScrollTo(position);
}

// The picture lasts until the next paint on the screen, which brings the model back.
void QtUi::ShowImageInView(const Image& image) {
  if (windows_.display) windows_.display->ShowImage(ToQImage(image));
}

void QtUi::SetClipboardImage(const Image& image) {
  QApplication::clipboard()->setImage(ToQImage(image));
}

void QtUi::SetTitle(Window window, std::string_view title) {
  // The main window's own SetTitle adds the place for the unsaved-changes mark, which a plain
  // setWindowTitle would lose.
  if (window == Window::kMain && windows_.main) {
    windows_.main->SetTitle(TextToQt(title));
    return;
  }
  if (QWidget* w = WidgetOf(window)) w->setWindowTitle(TextToQt(title));
}

// Returns true once the work has finished, false if the user cancelled. Cancelling does not stop
// the work, so it must own what it uses and not refer to the caller's locals. An exception that
// leaves it ends the program.
bool QtUi::RunBeside(std::string_view text, std::function<void()> work) {
  // The thread's end is told through a flag both sides own, since a
  // cancelled thread outlives this call.
  auto done = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([work = std::move(work), done] {
    work();
    done->store(true);
  });
  QWidget* parent = QApplication::activeModalWidget();
  if (!parent) parent = WidgetOf(Window::kMain);
  // The range 0 to 0 makes a busy bar, as the work reports no progress.
  QProgressDialog dialog(TextToQt(text), QProgressDialog::tr("Cancel"), 0, 0, parent);
  dialog.setWindowTitle(QStringLiteral("WKalv"));
  dialog.setWindowModality(Qt::WindowModal);
  // Quick work shows no dialog at all.
  dialog.setMinimumDuration(400);
  QTimer poll;
  // The worker touches only the flag; the dialog and the loop are handled here on the calling
  // thread, within about 20 ms of the end.
  QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
    if (done->load()) dialog.reset();
  });
  poll.start(20);
  QEventLoop loop;
  QObject::connect(&dialog, &QProgressDialog::canceled, &loop, &QEventLoop::quit);
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done->load()) loop.quit();
  });
  if (!done->load()) loop.exec();
  poll.stop();
  // The flag is read again, so work that ended just as Cancel was pressed still counts as
  // finished.
  if (done->load()) {
    thread.join();
    return true;
  }
  // Destroying a thread that is neither joined nor detached would terminate the program.
  thread.detach();
  return false;
}

void QtUi::SetStatusText(std::string_view text) {
  if (windows_.main) windows_.main->SetStatusText(TextToQt(text));
}

void QtUi::CheckMenuItem(int id, bool checked) {
  if (!windows_.main || !windows_.main->menu()) return;
  // LoadMenu names each action by its decimal id. An unknown id is ignored, and setChecked does
  // not emit triggered, so no command runs.
  if (auto* action = windows_.main->menu()->findChild<QAction*>(QString::number(id))) {
    action->setChecked(checked);
  }
}

void QtUi::ShowHelp(Window owner, std::string_view file, int command) {
  if (!help_) {
    help_ = new HelpWindow(nullptr);
    // Closing deletes the window and clears help_, so the next call builds and places a new one;
    // an open window only changes its page.
    help_->setAttribute(Qt::WA_DeleteOnClose);
    // Where the user left it, else where it covers neither the view nor the panels.
    if (!help_->RestorePlace()) {
      if (windows_.main && windows_.text) {
        const QWidget* main = windows_.main;
        const QScreen* screen = main->screen();
        const QRect avail = screen ? screen->availableGeometry() : main->frameGeometry();
        const QRect text(windows_.text->mapToGlobal(QPoint(0, 0)), windows_.text->size());
        help_->PlaceFrame(HelpPlace(avail, main->frameGeometry(), text, help_->LeastFrame()));
      } else if (QWidget* w = WidgetOf(owner)) {
        // Centre on centre: an owner centred at (500, 400) and a 600 by 400 help window, whose own
        // centre is (299, 199), give the position (201, 201).
        help_->move(w->window()->geometry().center() - help_->rect().center());
      }
    }
  }
  help_->ShowPage(HelpPageFor(file, command));
}

}  // namespace wkalv
