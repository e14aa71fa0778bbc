#include "app/shell.h"

#include <QApplication>
#include <QIcon>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSettings>
#include <QStyle>
#include <QStyleFactory>
#include <system_error>

#include "ui/ids.h"

// The resources live in the app library; a static library must ask for them.
static void InitResources() { Q_INIT_RESOURCE(wkalv); }

namespace wkalv {
namespace {

QRect ToRect(const Rect16& r) { return QRect(r.x, r.y, r.width, r.height); }

int16_t Narrow(int v) { return static_cast<int16_t>(v); }

constexpr char kFitAfterOpenKey[] = "view/fit_after_open";

}  // namespace

ScreenMetrics MetricsOf(const QScreen* screen, int caption_height, int menu_height) {
  ScreenMetrics m;
  if (screen) {
    m.cx = Narrow(screen->geometry().width());
    m.cy = Narrow(screen->geometry().height());
  }
  m.cysize = Narrow(caption_height);
  m.cymenu = Narrow(menu_height);
  return m;
}

Program::Program(const StartOptions& options)
    : work_dir_(options.work_dir), lock_(options.work_dir) {}

std::unique_ptr<Program> Program::Start(const StartOptions& options, std::string* failure) {
  std::unique_ptr<Program> p(new Program(options));
  // Nothing of the work files is touched before the directory is ours.
  const LockOutcome lock = p->lock_.Acquire();
  if (lock.status == LockOutcome::kHeldByOther) {
    if (failure) *failure = AlreadyRunningMessage(options.work_dir, lock);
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
  p->workbench_->post_quit = [](int code) { QCoreApplication::exit(code); };
  p->idle_ = std::make_unique<IdleDriver>(*p->workbench_, p->ui_);
  return p;
}

Program::~Program() {
  idle_.reset();
  // The Ui must not reach windows that are gone.
  ui_.AttachWindows({});
  main_.reset();
  commands_.reset();
}

ScreenMetrics Program::CurrentMetrics() const {
  const int caption = main_->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, main_.get());
  const int menu = main_->menu() ? main_->menu()->sizeHint().height() : 0;
  return MetricsOf(QApplication::primaryScreen(), caption, menu);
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
  hooks.screen_metrics = [this] { return CurrentMetrics(); };
  hooks.view_geometry = [this] { return windows_.display->Geometry(); };
  hooks.place_view = [this](const ViewGeometry& g) { windows_.display->Place(g); };
  hooks.remember_fit_after_open = [](bool on) {
    QSettings("WKalv", "WKalv").setValue(kFitAfterOpenKey, on);
  };
  CommandDispatcher& dispatcher = commands_->dispatcher();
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
    dialog.setWindowTitle("Print");
    if (dialog.exec() != QDialog::Accepted) return;
    if (!PrintPicture(*workbench_, windows_.display->Geometry(), printer))
      ui_.MessageBox(Window::kMain, "The printer could not be started.", "Print",
                     kMbOk | kMbIconHand);
    windows_.display->Invalidate();
  };
  commands_->shade().view_client_size = [this] {
    return PixelSize{windows_.display->client_width(), windows_.display->client_height()};
  };
}

void Program::CreateMainWindowAndPanels(const std::optional<ScreenMetrics>& metrics) {
  Workbench& wb = *workbench_;
  main_ = std::make_unique<MainWindow>(wb, kProgramTitle);
  main_->LoadMenu(MainMenu());
  main_->AddStatusLine();
  QScreen* screen = QApplication::primaryScreen();
  // Without a window manager to maximise it the window still fills the screen.
  if (screen) main_->setGeometry(screen->availableGeometry());
  main_->Show(true);
  main_->setWindowIcon(QApplication::windowIcon());
  windows_.main = main_.get();

  layout_ = ComputeMainLayout(metrics ? *metrics : CurrentMetrics());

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
  // A new child window shows the reaction log.
  wb.data_file().SetTextSource(1);
}

void ConfigureApplication(QApplication& app) {
  InitResources();
  if (QStyle* fusion = QStyleFactory::create("Fusion")) app.setStyle(fusion);
  app.setApplicationName("WKalv");
  app.setWindowIcon(QIcon(":/KalvIcon.svg"));
}

int RunProgram(QApplication& app, const CommandLine& line) {
  std::error_code ec;
  std::filesystem::path dir = line.work_dir;
  if (dir.empty()) dir = std::filesystem::current_path(ec);
  if (ec || dir.empty()) dir = ".";
  std::string failure;
  std::unique_ptr<Program> program = Program::Start({dir, std::nullopt}, &failure);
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
