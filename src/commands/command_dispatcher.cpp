#include "commands/command_dispatcher.h"

#include <cmath>
#include <span>
#include <vector>

#include "model/thermal.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "workbench/workbench.h"

namespace wkalv {

namespace {

constexpr float kTemperatureStep = 100;
constexpr float kTimeStepStep = 5;
constexpr float kViewSizeStep = 1;

}  // namespace

// ------------------------------------------------------------ pure pieces --

float ReadEdit(const Controls& panel, int id) {
  std::string text = panel.GetText(id);
  const size_t end_of_line = text.find_first_of("\r\n");
  if (end_of_line != std::string::npos) text.resize(end_of_line);
  const float v = static_cast<float>(ParseDouble(text));
  // "nan" and "inf" read as numbers but are none a model can hold.
  return std::isfinite(v) ? v : 0.0f;
}

std::string EditText(double value) { return FormatG(value, 3) + std::string(16, ' '); }

// ------------------------------------------------------------- dispatcher --

CommandDispatcher::CommandDispatcher(Workbench& workbench, FileDialogState& files,
                                     InfoWindows& info, ShadeDialog& shade)
    : wb_(workbench), files_(files), info_(info), shade_(shade), export_picture_(workbench.ui()) {}

// The commands in menu order: each menu's rows (id 0 a separator), then the
// panel's own controls, which have no menu text. A new command is one row.
std::span<const CommandRow> CommandDispatcher::Table() {
  using D = CommandDispatcher;
  using SK = StandardKey;
  static const CommandRow rows[] = {
      {kCmdOpen, "&File", "&Open", [](D& d, Window from, int) { d.Open(from); }, {SK::kOpen}},
      {kCmdOpenAppend, "&File", "O&pen/Append", [](D& d, Window from, int) { d.OpenAppend(from); }},
      // A submenu of the files opened or saved last; its entries are kCmdRecentFirst + k,
      // the first of them this row's id.
      {kCmdRecentFirst, "&File", "Recent &Files",
       [](D& d, Window from, int id) { d.OpenRecent(from, id - kCmdRecentFirst); }},
      {kCmdImport, "&File", "&Import...", [](D& d, Window from, int) { d.Import(from); }},
      {0, "&File", "", nullptr},
      {kCmdSave, "&File", "&Save", [](D& d, Window from, int) { d.Save(from); }, {SK::kSave}},
      {kCmdSaveAs, "&File", "Save &As...", [](D& d, Window from, int) { d.SaveAs(from); }, {SK::kSaveAs, "Ctrl+Shift+S"}},
      {kCmdExport, "&File", "&Export...", [](D& d, Window from, int) { d.Export(from); }},
      {kCmdToClipboard, "&File", "To &Clipboard", [](D& d, Window, int) { d.ToClipboard(); }, {SK::kCopy}},
      {kCmdExportPicture, "&File", "Export Pic&ture...",
       [](D& d, Window from, int) { d.ExportPicture(from); }},
      {kCmdPrint, "&File", "P&rint...",
       [](D& d, Window, int) {
         if (d.hooks.print_view) d.hooks.print_view();
       },
       {SK::kPrint}},
      {0, "&File", "", nullptr},
      {kCmdGetInfo, "&File", "&Get Info", [](D& d, Window from, int) { d.info_.ShowAbout(from); }},
      {kCmdQuit, "&File", "&Quit", [](D& d, Window from, int) { d.Quit(from); }, {SK::kQuit, "Ctrl+Q"}},

      {kCmdAtom, "&Matter", "&Atom", [](D& d, Window from, int) { d.Atom(from); }},
      {kCmdCrystal, "&Matter", "&Crystal", [](D& d, Window from, int) { d.Crystal(from); }},
      {kCmdFromSmiles, "&Matter", "From &SMILES...", [](D& d, Window from, int) { d.FromSmiles(from); }},

      {kViewFront, "&View", "&Front", [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+1"}},
      {kViewBack, "&View", "&Back", [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+2"}},
      {kViewLeft, "&View", "&Left", [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+3"}},
      {kViewRight, "&View", "&Right", [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+4"}},
      {kViewBottom, "&View", "Botto&m", [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+5"}},
      {kViewTop, "&View", "&Top", [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+6"}},
      {0, "&View", "", nullptr},
      {kCmdFit, "&View", "F&it", [](D& d, Window, int) { d.Fit(); }, {SK::kNone, "Home"}},
      {kCmdFitAfterOpen, "&View", "Fit After &Open",
       [](D& d, Window, int) { d.ToggleFitAfterOpen(); }, {}, true},
      {0, "&View", "", nullptr},
      {kCmdBondLines, "&View", "Bo&nd Lines", [](D& d, Window, int) { d.ToggleAndRepaint(kBonds); }},
      {kCmdLabel, "&View", "L&abel", [](D& d, Window, int) { d.ToggleAndRepaint(kLabel); }},
      {kCmdTime, "&View", "Tim&e",
       [](D& d, Window, int) {
         RandomizeVelocities(d.wb_.model());
         Controls& panel = d.wb_.ui().Panel();
         panel.SetCheck(kTime, panel.GetCheck(kTime) ? 0 : 1);
       }, {SK::kNone, "Ctrl+T"}},

      {kRotateUp, "&Rotate", "&Up", [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateLeft, "&Rotate", "&Left", [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateRight, "&Rotate", "&Right", [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateDown, "&Rotate", "&Down", [](D& d, Window, int id) { d.RotateAndRepaint(id); }},

      {kCmdHeat, "&Control", "&Heat", [](D& d, Window, int) { d.StepTemperature(kTemperatureStep); }},
      {kCmdCool, "&Control", "C&ool", [](D& d, Window, int) { d.StepTemperature(-kTemperatureStep); }},
      {0, "&Control", "", nullptr},
      {kCmdSlower, "&Control", "S&lower", [](D& d, Window, int) { d.StepTimeStep(kTimeStepStep); }},
      {kCmdFaster, "&Control", "&Faster", [](D& d, Window, int) { d.StepTimeStep(-kTimeStepStep); }},
      {0, "&Control", "", nullptr},
      {kCmdEnlargeView, "&Control", "&Enlarge View",
       [](D& d, Window, int) { d.StepViewSize(kViewSizeStep); }},
      {kCmdReduceView, "&Control", "&Reduce View",
       [](D& d, Window, int) { d.StepViewSize(-kViewSizeStep); }},
      {0, "&Control", "", nullptr},
      // The panel's "Minimize" box from the menu and the keyboard.
      {kCmdMinimize, "&Control", "&Minimize",
       [](D& d, Window, int) {
         Controls& panel = d.wb_.ui().Panel();
         panel.SetCheck(kMinimize, panel.GetCheck(kMinimize) ? 0 : 1);
         d.wb_.minimiser().ResetMinimiser();
         d.ShowMinimiser(true);
       },
       {SK::kNone, "Ctrl+M"}},
      {0, "&Control", "", nullptr},
      {kCmdBackup, "&Control", "&Backup", [](D& d, Window, int) { d.Backup(); }},
      {kCmdClear, "&Control", "&Clear", [](D& d, Window, int) { d.Clear(); }},
      {kCmdRestore, "&Control", "Res&tore", [](D& d, Window, int) { d.Restore(); }},
      {kCmdUndo, "&Control", "&Undo", [](D& d, Window, int) { d.Undo(); }, {SK::kUndo}},
      {kCmdRedo, "&Control", "Re&do",
       [](D& d, Window, int) { d.StepHistory(d.wb_.data_file().Redo()); },
       {SK::kNone, "Ctrl+Y; Ctrl+Shift+Z"}},

      {kCmdTile, "&Window", "&Tile", [](D& d, Window, int) { d.Arrange(TilePlacement(d.Screen())); }},
      {kCmdZoomText, "&Window", "Zoom Te&xt",
       [](D& d, Window, int) { d.Arrange(ZoomTextPlacement(d.Screen())); }},
      {kCmdZoomView, "&Window", "Zoom &View",
       [](D& d, Window, int) { d.Arrange(ZoomViewPlacement(d.Screen())); }},
      {0, "&Window", "", nullptr},
      {kCmdComments, "&Window", "&Comments", [](D& d, Window, int) { d.ShowInText(1); }},
      {kCmdFile, "&Window", "&File", [](D& d, Window, int) { d.ShowInText(0); }},
      {0, "&Window", "", nullptr},
      {kCmdMassDensity, "&Window", "&Mass-Density",
       [](D& d, Window, int) {
         d.info_.OpenMassDensity();
         d.wb_.mass_density_window = d.info_.mass_density_handle();
       }},
      {kCmdViewWindow, "&Window", "V&iew",
       [](D& d, Window, int) {
         d.info_.OpenViewWindow();
         d.wb_.view_window = d.info_.view_handle();
       }},
      {kCmdMeasure, "&Window", "M&easure", [](D& d, Window, int) { d.wb_.measure().Open(); }},
      {kCmdFormula, "&Window", "F&ormula", [](D& d, Window, int) { d.wb_.formula().Open(); }},

      {kCmdShadeToScreen, "&Shade", "To &Screen", [](D& d, Window, int) { d.shade_.Shade(0); }, {SK::kNone, "Ctrl+R"}},
      {kCmdShadeToClipboard, "&Shade", "To Screen and &Clipboard",
       [](D& d, Window, int) { d.shade_.Shade(1); }},
      {0, "&Shade", "", nullptr},
      {kCmdShadeSetup, "&Shade", "Se&tup", [](D& d, Window from, int) { d.shade_.RunSetup(from); }},

      {kCmdHelpIndex, "&Help", "&Kalveron",
       [](D& d, Window from, int) { d.wb_.ui().ShowHelp(from, kHelpFile, kHelpIndex); }, {SK::kHelpContents}},
      {kCmdHelpOnHelp, "&Help", "On &Help",
       [](D& d, Window from, int) { d.wb_.ui().ShowHelp(from, kHelpFile, kHelpHelpOnHelp); }},
      {kCmdTutorial, "&Help", "&Tutorial",
       [](D& d, Window from, int) { d.wb_.ui().ShowHelp(from, kTutorialFile, kHelpIndex); }},

      // The panel's controls. Its check boxes have toggled themselves.
      {kBonds, nullptr, nullptr, [](D& d, Window, int) { d.wb_.ui().RepaintView(); }},
      {kLabel, nullptr, nullptr, [](D& d, Window, int) { d.wb_.ui().RepaintView(); }},
      {kTime, nullptr, nullptr, [](D& d, Window, int) { RandomizeVelocities(d.wb_.model()); }},
      {kMinimize, nullptr, nullptr,
       [](D& d, Window, int) {
         d.wb_.minimiser().ResetMinimiser();
         d.ShowMinimiser(true);
       }},
      {kStepSizeUp, nullptr, nullptr,
       [](D& d, Window, int) {
         d.wb_.minimiser().DoubleStepSize();
         d.ShowMinimiser(false);
       }},
      {kStepSizeDown, nullptr, nullptr,
       [](D& d, Window, int) {
         d.wb_.minimiser().HalveStepSize();
         d.ShowMinimiser(false);
       }},
      {kRotateAll, nullptr, nullptr,
       [](D& d, Window, int) {
         d.wb_.ui().Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateAll);
       }},
      {kRotateGroup, nullptr, nullptr, [](D& d, Window, int) { d.SelectGroupRotation(); }},
      {kRotateSigma, nullptr, nullptr, [](D& d, Window, int) { d.SelectSigmaRotation(); }},
      {kRotateCw, nullptr, nullptr, [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateCcw, nullptr, nullptr, [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
  };
  return rows;
}

void CommandDispatcher::DispatchCommand(Window from, int id, int /*code*/) {
  if (id == 0) return;
  if (id >= kCmdRecentFirst && id < kCmdRecentFirst + kRecentFileCount) {
    OpenRecent(from, id - kCmdRecentFirst);
    return;
  }
  for (const CommandRow& row : Table()) {
    if (row.id != id || !row.run) continue;
    {
      // However many passes the command makes, Undo takes it back in one step.
      UserAction action(wb_.data_file(), &wb_.document());
      row.run(*this, from, id);
    }
    // A replaced model's atom numbers name other atoms: measuring starts again.
    if (id == kCmdOpen || id == kCmdClear || id == kCmdCrystal || id == kCmdUndo ||
        id == kCmdRestore)
      wb_.measure().ModelReplaced();
    return;
  }
}

const std::vector<MenuTemplate>& MainMenu() {
  static const std::vector<MenuTemplate> menu = [] {
    std::vector<MenuTemplate> m;
    for (const CommandRow& row : CommandDispatcher::Table()) {
      if (!row.menu) continue;
      if (m.empty() || m.back().text != row.menu) m.push_back({row.menu, {}});
      m.back().items.push_back({row.id, row.text, row.key, row.check_item});
    }
    return m;
  }();
  return menu;
}

// ---------------------------------------------------------------- bundle --

Commands::Commands(Workbench& workbench)
    : workbench_(workbench),
      files_(workbench.model(), workbench.data_file(), workbench.ui(), workbench.document()),
      info_(workbench.model(), workbench.ui()),
      shade_(workbench.model(), workbench.ui(), workbench.cursors()),
      dispatcher_(workbench, files_, info_, shade_) {
  workbench_.dispatch_command = [this](Window from, int id, int code) {
    dispatcher_.DispatchCommand(from, id, code);
  };
  workbench_.save_changes_question = [this](Window owner) { return files_.AskSaveChanges(owner); };
  workbench_.turn_view = [this](int command, int steps) { dispatcher_.Turn(command, steps); };
  workbench_.formula().export_picture = [this] { dispatcher_.ExportFormula(Window::kMain); };
  workbench_.open_files = [this](Window from, const std::vector<std::filesystem::path>& files) {
    dispatcher_.OpenFiles(from, files);
  };
}

Commands::~Commands() {
  workbench_.formula().export_picture = nullptr;
  workbench_.open_files = nullptr;
  workbench_.turn_view = nullptr;
  workbench_.dispatch_command = nullptr;
  workbench_.save_changes_question = nullptr;
}

}  // namespace wkalv
