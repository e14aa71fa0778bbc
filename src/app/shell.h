// Start-up: one program per work directory, the work files reset, then the
// maximised main window with its four children and every control, and the
// idle clock. RunProgram is the whole of main().
#pragma once

#include <QRect>
#include <QSettings>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/idle_driver.h"
#include "app/instance_lock.h"
#include "commands/command_dispatcher.h"
#include "screen/qt_ui.h"
#include "screen/windows.h"
#include "ui/panel_templates.h"
#include "workbench/version.h"
#include "workbench/workbench.h"

class QApplication;

namespace wkalv {
class FormulaWidget;
}

namespace wkalv {

struct StartOptions {
  std::filesystem::path work_dir;
  // Not given, the main window opens maximised on the screen. Given, it is
  // not maximised, and its client area is made cx x cy.
  std::optional<ScreenMetrics> metrics;
};

// The units the panels' controls need in `panel`'s font and style to be read
// whole and reached.
PanelNeeds NeedsOfPanels(const QWidget* panel);

class Program {
 public:
  // Takes the lock, resets the work files and creates the windows. Returns
  // nullptr, with the reason in *failure, when the program must not run: it
  // already runs in that directory, or the work files cannot be made there.
  // *held_by_other tells the first case apart.
  static std::unique_ptr<Program> Start(const StartOptions& options, std::string* failure,
                                        bool* held_by_other = nullptr);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Workbench& workbench() { return *workbench_; }
  Commands& commands() { return *commands_; }
  QtUi& ui() { return ui_; }
  IdleDriver& idle() { return *idle_; }
  const MainLayout& layout() const { return layout_; }
  // The smallest client area of the main window at which every control of
  // the panels can be read and reached.
  ClientSize minimum_client() const { return minimum_client_; }
  MainWindow& main_window() { return *main_; }
  DisplayWindow& display() { return *windows_.display; }
  TextWindow& text() { return *windows_.text; }
  ControlWindow& control() { return *windows_.control; }
  ControlWindow& color() { return *windows_.color; }

 private:
  explicit Program(const StartOptions& options);
  void CreateMainWindowAndPanels(const std::optional<ScreenMetrics>& metrics);
  // The commands' ways to the real windows: the view's pixels, moving a
  // child window, the screen as it is now.
  void WireCommands();
  // Files a second start handed over: the main window comes to the front and
  // they are opened (the first) and appended (the others) as soon as no
  // modal window waits for an answer, after the save question.
  void TakeHandOver(const std::vector<std::filesystem::path>& files);
  void ServeHandOvers();
  // Window > Formula: the window made on first use, and its drawing's clock.
  void WireFormulaWindow();
  // Removes what killed writers of ours left behind in the temporary folder
  // and in the folders of the recent files.
  void RemoveLeftovers();
  // The screen quantities of the main window's client area as it is now.
  ScreenMetrics ClientScreen() const;
  // Lays the four windows and the panels' controls out for the client area
  // as it is now; a zoomed window stays zoomed.
  void FollowClientArea();

  std::filesystem::path work_dir_;
  InstanceLock lock_;
  QtUi ui_;
  std::unique_ptr<Workbench> workbench_;
  // The settings the program keeps between runs (recent files); they outlive
  // the commands that write them.
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<Commands> commands_;
  std::unique_ptr<MainWindow> main_;
  ShellWindows windows_;
  MainLayout layout_{};
  ClientSize minimum_client_{};
  QObject* client_watch_ = nullptr;
  std::unique_ptr<IdleDriver> idle_;
  std::unique_ptr<HandOverServer> hand_over_;
  std::vector<std::vector<std::filesystem::path>> handed_over_;
  // Owned by the main window, as its other windows are.
  FormulaWidget* formula_widget_ = nullptr;
};

// Style, icon and bundled resources of every window. The style is the
// desktop's (or the one -style or QT_STYLE_OVERRIDE names); Fusion only
// stands in for Qt's plain fallback when nothing was chosen.
void ConfigureApplication(QApplication& app, const CommandLine& line = {});

// Starts the program in the command line's work directory (the current one
// when it names none), opens its files and runs it to its end; a refused
// start is reported in a message box.
int RunProgram(QApplication& app, const CommandLine& line = {});

}  // namespace wkalv
