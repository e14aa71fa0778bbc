#include "app/shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <system_error>

#include "display/qimage_convert.h"
#include "qtui/accessibility.h"
#include "qtui/translations.h"
#include "screen/formula_widget.h"
#include "storage/scratch_folder.h"
#include "storage/text_stream.h"
#include "ui/ids.h"

// The resources live in the app library; a static library must ask for them.
static void InitResources() { Q_INIT_RESOURCE(wkalv); }

namespace wkalv {
namespace {

QRect ToRect(const Rect16& r) { return QRect(r.x, r.y, r.width, r.height); }

// Calls `on_resize` whenever the watched widget changes size.
class ResizeWatch : public QObject {
 public:
  ResizeWatch(QWidget* watched, std::function<void()> on_resize)
      : QObject(watched), on_resize_(std::move(on_resize)) {
    watched->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::Resize) on_resize_();
    return false;
  }

 private:
  std::function<void()> on_resize_;
};

constexpr char kFitAfterOpenKey[] = "view/fit_after_open";

}  // namespace

PanelNeeds NeedsOfPanels(const QWidget* panel) {
  const QFontMetrics fm(panel->font());
  const QStyle* style = panel->style();
  // The texts as the panel shows them, in the user's language, line by line.
  auto widest = [&fm](std::initializer_list<const char*> texts) {
    int w = 0;
    for (const char* t : texts) {
      for (const QString& line : ShownTemplateText("Dialog", t).split('\n'))
        w = std::max(w, fm.horizontalAdvance(line));
    }
    return w;
  };
  // A radio button or check box needs what it would ask for, its mark and text.
  auto radio = [panel](std::initializer_list<const char*> texts) {
    int w = 0;
    for (const char* t : texts) {
      QRadioButton probe(ShownTemplateText("Dialog", t));
      probe.setFont(panel->font());
      w = std::max(w, probe.sizeHint().width());
    }
    return w;
  };
  auto check = [panel](std::initializer_list<const char*> texts) {
    int w = 0;
    for (const char* t : texts) {
      QCheckBox probe(ShownTemplateText("Dialog", t));
      probe.setFont(panel->font());
      w = std::max(w, probe.sizeHint().width());
    }
    return w;
  };
  // A button's frame and a little air on either side of its text.
  const int button = 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, panel) + 4;
  const int bar = style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, panel);
  PanelNeeds n;
  // Columns: each control's width in W, against what its text needs.
  const int needs_w[] = {
      // The view radios are W - 6 wide, the rotation radios W - 15 and W - 10.
      radio({"Front", "Back", "Left", "Right", "Bottom", "Top"}) + 6,
      radio({"All", "Group"}) + 15,
      radio({"Sigma"}) + 10,
      // Label, Bonds and Time start at 2W + 5 in a panel 3W wide (and its border).
      5 + 2 + check({"Label", "Bonds", "Time"}),
      // The energy read-out starts at 1.5 W, after the Minimize box at 5.
      (2 * (5 + check({"Minimize"})) + 2) / 3,
      // The rotation buttons are W / 2 wide, Clear .. Restore W - 2.
      2 * (widest({"U", "D", "L", "R", "CW", "CCW"}) + button) + 1,
      widest({"Clear", "Backup", "Restore"}) + button + 2,
      // Undo and Redo share one W.
      2 * (widest({"Undo", "Redo"}) + button) + 2,
      // The labels beside the edits are W wide.
      widest({"Temp\nKelvin", "Time Step\n10e-12", "View Size\n10e-10 m"}) + 2,
      // The colour list is W - 12 wide with its scroll bar.
      widest({"Wm"}) + bar + 16,
  };
  for (int w : needs_w) n.column = std::max(n.column, w);
  // Rows: a row holds a radio 18 high, an edit, a button (3R / 4) and
  // half a two-line label (1.5 R); the + and - buttons are R / 2 + 1.
  const int needs_r[] = {
      18,
      fm.height() + 4,
      (4 * (fm.height() + 2) + 2) / 3,
      (2 * 2 * fm.lineSpacing() + 2) / 3,
      2 * (fm.xHeight() + 4) - 2,
  };
  for (int r : needs_r) n.row = std::max(n.row, r);
  n.color_row = std::max(fm.height(), 12);
  return n;
}

Program::Program(const StartOptions& options)
    : work_dir_(options.work_dir), lock_(options.work_dir) {}

std::unique_ptr<Program> Program::Start(const StartOptions& options, std::string* failure,
                                        bool* held_by_other) {
  std::unique_ptr<Program> p(new Program(options));
  // Nothing of the work files is touched before the directory is ours.
  const LockOutcome lock = p->lock_.Acquire();
  if (held_by_other) *held_by_other = lock.status == LockOutcome::kHeldByOther;
  if (lock.status == LockOutcome::kHeldByOther) {
    if (failure) *failure = AlreadyRunningMessage(options.work_dir, lock);
    return nullptr;
  }
  if (lock.status == LockOutcome::kUnusable) {
    if (failure) *failure = UnusableLockMessage(options.work_dir);
    return nullptr;
  }
  if (lock.status == LockOutcome::kNotWritable) {
    if (failure) *failure = NotWritableMessage(options.work_dir);
    return nullptr;
  }
  p->workbench_ = std::make_unique<Workbench>(p->ui_, options.work_dir);
  if (!p->workbench_->ResetWorkFiles()) {
    if (failure) *failure = NotWritableMessage(options.work_dir);
    return nullptr;
  }
  p->CreateMainWindowAndPanels(options.metrics);
  p->WireCommands();
  p->RemoveLeftovers();
  p->workbench_->post_quit = [](int code) { QCoreApplication::exit(code); };
  p->idle_ = std::make_unique<IdleDriver>(*p->workbench_, p->ui_);
  Program* program = p.get();
  p->hand_over_ = std::make_unique<HandOverServer>(
      options.work_dir,
      [program](const std::vector<std::filesystem::path>& files) { program->TakeHandOver(files); });
  return p;
}

void Program::TakeHandOver(const std::vector<std::filesystem::path>& files) {
  handed_over_.push_back(files);
  QTimer::singleShot(0, main_.get(), [this] { ServeHandOvers(); });
}

void Program::ServeHandOvers() {
  // A dialog or a question waits for the user: the files come after it.
  if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
    QTimer::singleShot(250, main_.get(), [this] { ServeHandOvers(); });
    return;
  }
  main_->setWindowState(main_->windowState() & ~Qt::WindowMinimized);
  main_->show();
  main_->raise();
  main_->activateWindow();
  while (!handed_over_.empty()) {
    const std::vector<std::filesystem::path> files = handed_over_.front();
    handed_over_.erase(handed_over_.begin());
    // The save question is a modal loop; what arrives meanwhile waits above.
    commands_->dispatcher().OpenFiles(Window::kMain, files);
    main_->SyncModifiedMark();
  }
}

Program::~Program() {
  idle_.reset();
  // The Ui must not reach windows that are gone.
  ui_.AttachWindows({});
  main_.reset();
  commands_.reset();
}

void Program::RemoveLeftovers() {
  // Runs of ours that were killed left their work folders in the temporary
  // folder, and saves their temporary files beside the files the user keeps.
  RemoveStaleScratchFolders(TemporaryFolder());
  std::vector<std::filesystem::path> folders;
  for (const std::string& entry : commands_->dispatcher().recent().entries()) {
    const std::filesystem::path folder = std::filesystem::path(entry).parent_path();
    if (folder.empty() || std::find(folders.begin(), folders.end(), folder) != folders.end())
      continue;
    folders.push_back(folder);
    RemoveStaleTempFiles(folder, ProcessStartTime());
  }
}

ScreenMetrics Program::ClientScreen() const {
  const QWidget* client = main_->client();
  return ClientMetrics(client->width(), client->height());
}

void Program::FollowClientArea() {
  if (!windows_.display) return;
  layout_ = ComputeMainLayout(ClientScreen());
  const ScreenMetrics& m = layout_.metrics;
  // Zoom Text and Zoom View leave the other window with no size; they stay.
  WindowPlacement place = TilePlacement(m);
  if (windows_.display->width() == 0) place = ZoomTextPlacement(m);
  if (windows_.text->width() == 0) place = ZoomViewPlacement(m);
  windows_.display->setGeometry(ToRect(place.display));
  windows_.text->setGeometry(ToRect(place.text));
  windows_.control->setGeometry(ToRect(layout_.control));
  windows_.color->setGeometry(ToRect(layout_.color));
  windows_.control->MoveControls(ControlPanelTemplate(layout_));
  windows_.color->MoveControls(ColorPanelTemplate(layout_));
}

void Program::WireCommands() {
  commands_ = std::make_unique<Commands>(*workbench_);
  CommandHooks& hooks = commands_->dispatcher().hooks;
  hooks.grab_view = [this] { return FromQImage(windows_.display->client()->grab().toImage()); };
  hooks.move_window = [this](Window window, Rect16 place) {
    if (QWidget* w = ui_.WidgetOf(window)) {
      w->setGeometry(ToRect(place));
      // A zoomed window lies over the panels; it must not be hidden behind them.
      if (place.width > 0 && place.height > 0) w->raise();
      w->repaint();
    }
  };
  // Tile and the zooms arrange the client area as it is.
  hooks.screen_metrics = [this] { return ClientScreen(); };
  hooks.view_geometry = [this] { return windows_.display->Geometry(); };
  hooks.place_view = [this](const ViewGeometry& g) { windows_.display->Place(g); };
  hooks.remember_fit_after_open = [](bool on) {
    QSettings("WKalv", "WKalv").setValue(kFitAfterOpenKey, on);
  };
  CommandDispatcher& dispatcher = commands_->dispatcher();
  // The menu shows the stored list from the start, so it is connected first.
  hooks.recent_changed = [this](const std::vector<std::string>& texts) {
    main_->SetRecentFiles(texts);
  };
  settings_ = std::make_unique<QSettings>("WKalv", "WKalv");
  dispatcher.UseRecentSettings(settings_.get());
  dispatcher.set_fit_after_open(QSettings("WKalv", "WKalv").value(kFitAfterOpenKey, true).toBool());
  windows_.display->zoom_at = [&dispatcher](double notches, double x, double y) {
    dispatcher.ZoomAt(notches, x, y);
  };
  windows_.display->zoom_at_centre = [&dispatcher](double notches) {
    dispatcher.ZoomAtCentre(notches);
  };
  hooks.print_view = [this] {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName("WKalv model");
    QPrintDialog dialog(&printer, main_.get());
    dialog.setWindowTitle(QCoreApplication::translate("Message", "Print"));
    if (dialog.exec() != QDialog::Accepted) return;
    const std::string error = PrintPicture(*workbench_, windows_.display->Geometry(), printer);
    if (!error.empty())
      ui_.MessageBox(Window::kMain, error, QT_TRANSLATE_NOOP("Message", "Print"),
                     kMbOk | kMbIconHand);
    windows_.display->Invalidate();
  };
  commands_->shade().view_client_size = [this] {
    return PixelSize{windows_.display->client_width(), windows_.display->client_height()};
  };
  WireFormulaWindow();
}

void Program::WireFormulaWindow() {
  FormulaWindow& formula = workbench_->formula();
  // Drawings are made after the change that asked for them, from the event
  // loop; the layout thread hands its results back the same way.
  formula.post = [](std::function<void()> call) {
    QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
  };
  formula.show_window = [this] {
    if (!formula_widget_) {
      // A window of its own, owned by the main window, beside the view.
      formula_widget_ = new FormulaWidget(workbench_->formula(), main_.get());
      const QSize view = windows_.display->size();
      const QPoint corner = windows_.display->mapToGlobal(QPoint(0, 0));
      formula_widget_->resize(std::max(420, view.width() / 2), std::max(320, view.height() / 2));
      // Over the view's upper right corner, where the model is seldom drawn.
      formula_widget_->move(corner +
                            QPoint(std::max(0, view.width() - formula_widget_->width()), 0));
    }
    formula_widget_->ShowRaised();
  };
}

void Program::CreateMainWindowAndPanels(const std::optional<ScreenMetrics>& metrics) {
  Workbench& wb = *workbench_;
  main_ = std::make_unique<MainWindow>(wb, kProgramTitle);
  main_->LoadMenu(MainMenu());
  main_->AddStatusLine();
  if (metrics) {
    main_->Show(false);
    // The menu and the status line around the client area.
    const QSize chrome = main_->size() - main_->client()->size();
    main_->resize(metrics->cx + chrome.width(), metrics->cy + chrome.height());
  } else {
    QScreen* screen = QApplication::primaryScreen();
    // Without a window manager to maximise it the window still fills the screen.
    if (screen) main_->setGeometry(screen->availableGeometry());
    main_->Show(true);
  }
  main_->setWindowIcon(QApplication::windowIcon());
  windows_.main = main_.get();

  layout_ = ComputeMainLayout(ClientScreen());

  QWidget* client = main_->client();
  windows_.display = new DisplayWindow(wb, "Display", client);
  windows_.display->setGeometry(ToRect(layout_.display));
  windows_.display->Show();
  windows_.text = new TextWindow(wb, "Text Output", client);
  windows_.text->setGeometry(ToRect(layout_.text));
  windows_.text->Show();
  windows_.control = new ControlWindow(wb, Window::kControl, "Control", client);
  windows_.control->setGeometry(ToRect(layout_.control));
  windows_.control->Show();
  windows_.control->CreateControls(ControlPanelTemplate(layout_));
  windows_.color = new ControlWindow(wb, Window::kColor, "Color", client);
  windows_.color->setGeometry(ToRect(layout_.color));
  windows_.color->Show();
  windows_.color->CreateControls(ColorPanelTemplate(layout_));
  for (MSWindow* w :
       {static_cast<MSWindow*>(windows_.display), static_cast<MSWindow*>(windows_.text),
        static_cast<MSWindow*>(windows_.control), static_cast<MSWindow*>(windows_.color)}) {
    w->setWindowIcon(QApplication::windowIcon());
  }
  ui_.AttachWindows(windows_);
  InitPanelStates(ui_.Panel(), ui_.ColorPanel());

  // The layout follows the client area from here on, down to the size at
  // which the panels' controls still read whole.
  minimum_client_ = MinimumClientSize(NeedsOfPanels(windows_.control->client()));
  const QSize chrome = main_->size() - main_->client()->size();
  main_->setMinimumSize(minimum_client_.width + chrome.width(),
                        minimum_client_.height + chrome.height());
  client_watch_ = new ResizeWatch(main_->client(), [this] { FollowClientArea(); });
  FollowClientArea();
  // Tab goes through the panes as they lie on the screen.
  OrderTabs(main_.get());
  // A new child window shows the reaction log.
  wb.data_file().SetTextSource(1);
}

void ConfigureApplication(QApplication& app, const CommandLine& line) {
  InitResources();
  const bool style_chosen = std::find(line.qt_arguments.begin(), line.qt_arguments.end(),
                                      "-style") != line.qt_arguments.end() ||
                            !qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE");
  if (!style_chosen && app.style()->name().compare("windows", Qt::CaseInsensitive) == 0)
    if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  app.setApplicationName("WKalv");
  // The desktop matches the windows to the menu entry by this name (Wayland's
  // app id, the startup notification).
  QGuiApplication::setDesktopFileName("org.wkalv.WKalv");
  app.setWindowIcon(QIcon(":/KalvIcon.svg"));
}

int RunProgram(QApplication& app, const CommandLine& line) {
  std::error_code ec;
  std::filesystem::path dir = line.work_dir;
  if (dir.empty()) dir = std::filesystem::current_path(ec);
  if (ec || dir.empty()) dir = ".";
  // A program running here takes the files; this one ends. Where nothing
  // listens the connection is refused at once.
  if (HandOver(dir, line.files, 1000)) return 0;
  std::string failure;
  bool held_by_other = false;
  std::unique_ptr<Program> program = Program::Start({dir, std::nullopt}, &failure, &held_by_other);
  // The one that holds the lock may still be opening its socket.
  for (int attempt = 0; !program && held_by_other && attempt < 10; ++attempt) {
    if (HandOver(dir, line.files, 1000)) return 0;
    QThread::msleep(200);
  }
  if (!program) {
    QMessageBox box(QMessageBox::Question, QString(), QString::fromStdString(failure),
                    QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowIcon(QApplication::windowIcon());
    box.exec();
    return 1;
  }
  CommandDispatcher& commands = program->commands().dispatcher();
  for (size_t i = 0; i < line.files.size(); ++i) {
    if (i == 0) {
      commands.OpenNamed(line.files[i]);
    } else {
      commands.AppendNamed(line.files[i]);
    }
  }
  return app.exec();
}

}  // namespace wkalv
