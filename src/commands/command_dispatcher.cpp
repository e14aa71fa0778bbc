/*
 * One static table serves both the menu bar and the dispatch, so a command's text, shortcut and
 * handler cannot drift apart. An id arriving at DispatchCommand is looked up there, and its
 * handler runs inside AsOneAction, which opens the undo step and, except for turns, first stores
 * the atoms as the screen shows them. Handlers then work on the shared workbench, the dialogs and
 * the panel's controls. Commands owns the dialogs and the dispatcher, and connects the workbench's
 * callbacks to them for its own lifetime.
 */
#include "commands/command_dispatcher.h"

#include <cmath>
#include <span>
#include <vector>

#include "model/thermal.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/translate.h"
#include "workbench/workbench.h"

namespace wkalv {

namespace {

// Heat and Cool share this step, passing it with opposite signs.
constexpr float kTemperatureStep = 100;
// Slower passes this with a plus sign and Faster with a minus sign.
constexpr float kTimeStepStep = 5;
constexpr float kViewSizeStep = 1;

}  // namespace

// ------------------------------------------------------------ pure pieces --

float ReadEdit(const Controls& panel, int id) {
  std::string text = panel.GetText(id);
  // Only the first line counts: "300" followed by a line break and "5" reads as 300. Text without
  // a line break is taken whole.
  const size_t end_of_line = text.find_first_of("\r\n");
  if (end_of_line != std::string::npos) text.resize(end_of_line);
  // The check below sees the value after narrowing, so 1e39, finite as a double but too large for
  // a float, also ends as 0.
  const float v = static_cast<float>(ParseDouble(text));
  // "nan" and "inf" read as numbers but are none a model can hold.
  return std::isfinite(v) ? v : 0.0f;
}

// The edit holds less than the model does: 273.15 is shown as 273, so reading an edit back does
// not restore the full value.
std::string EditText(double value) { return FormatG(value, 3) + std::string(16, ' '); }

// ------------------------------------------------------------- dispatcher --

CommandDispatcher::CommandDispatcher(Workbench& workbench, FileDialogState& files,
                                     InfoWindows& info, ShadeDialog& shade)
    : wb_(workbench),
      files_(files),
      info_(info),
      shade_(shade),
      export_picture_(workbench.ui()),
      desktop_(workbench.ui()) {}

// The commands in menu order: each menu's rows (id 0 a separator), then the
// panel's own controls, which have no menu text. A new command is one row.
std::span<const CommandRow> CommandDispatcher::Table() {
  using D = CommandDispatcher;
  using SK = StandardKey;
  // The array is built on the first call and then stays for the rest of the run. The handlers
  // capture nothing, which is what lets them convert to the plain function pointer in CommandRow;
  // whatever they need comes in through d, from and id. Rows of one menu must stand together, and
  // a separator must carry exactly the same menu string as its neighbours, since MainMenu starts a
  // new menu wherever that string changes.
  static const CommandRow rows[] = {
      {kCmdOpen, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "&Open"), [](D& d, Window from, int) { d.Open(from); }, {SK::kOpen}},
      {kCmdOpenAppend, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "O&pen/Append"), [](D& d, Window from, int) { d.OpenAppend(from); }},
      // A submenu of the files opened or saved last; its entries are kCmdRecentFirst + k,
      // the first of them this row's id.
      {kCmdRecentFirst, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "Recent &Files"),
       [](D& d, Window from, int id) { d.OpenRecent(from, id - kCmdRecentFirst); }},
      {kCmdImport, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "&Import..."), [](D& d, Window from, int) { d.Import(from); }},
      {0, "&File", "", nullptr},
      {kCmdSave, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "&Save"), [](D& d, Window from, int) { d.Save(from); }, {SK::kSave}},
      {kCmdSaveAs, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "Save &As..."), [](D& d, Window from, int) { d.SaveAs(from); }, {SK::kSaveAs, "Ctrl+Shift+S"}},
      {kCmdExport, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "&Export..."), [](D& d, Window from, int) { d.Export(from); }},
      {kCmdToClipboard, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "To &Clipboard"), [](D& d, Window, int) { d.ToClipboard(); }, {SK::kCopy}},
      {kCmdExportPicture, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "Export Pic&ture..."),
       [](D& d, Window from, int) { d.ExportPicture(from); }},
      {kCmdPrint, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "P&rint..."),
       [](D& d, Window, int) {
         // The hook is empty until someone installs it, and calling an empty std::function throws;
         // without a hook Print does nothing.
         if (d.hooks.print_view) d.hooks.print_view();
       },
       {SK::kPrint}},
      {0, "&File", "", nullptr},
      {kCmdOptions, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "Optio&ns..."),
       [](D& d, Window from, int) { d.Options(from); }},
      {0, "&File", "", nullptr},
      {kCmdGetInfo, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "&Get Info"), [](D& d, Window from, int) { d.info_.ShowAbout(from); }},
      {kCmdQuit, WKALV_TR_NOOP("Menu", "&File"), WKALV_TR_NOOP("Menu", "&Quit"), [](D& d, Window from, int) { d.Quit(from); }, {SK::kQuit, "Ctrl+Q"}},

      {kCmdAtom, WKALV_TR_NOOP("Menu", "&Matter"), WKALV_TR_NOOP("Menu", "&Atom"), [](D& d, Window from, int) { d.Atom(from); }},
      {kCmdCrystal, WKALV_TR_NOOP("Menu", "&Matter"), WKALV_TR_NOOP("Menu", "&Crystal"), [](D& d, Window from, int) { d.Crystal(from); }},
      {kCmdExportCell, WKALV_TR_NOOP("Menu", "&Matter"), WKALV_TR_NOOP("Menu", "&Export Cell as CIF..."), [](D& d, Window from, int) { d.ExportCell(from); }},
      {kCmdFromSmiles, WKALV_TR_NOOP("Menu", "&Matter"), WKALV_TR_NOOP("Menu", "From &SMILES..."), [](D& d, Window from, int) { d.FromSmiles(from); }},

      {kViewFront, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "&Front"), [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+1"}},
      {kViewBack, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "&Back"), [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+2"}},
      {kViewLeft, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "&Left"), [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+3"}},
      {kViewRight, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "&Right"), [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+4"}},
      {kViewBottom, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "Botto&m"), [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+5"}},
      {kViewTop, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "&Top"), [](D& d, Window, int id) { d.SetView(id); }, {SK::kNone, "Ctrl+6"}},
      {0, "&View", "", nullptr},
      {kCmdFit, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "F&it"), [](D& d, Window, int) { d.Fit(); }, {SK::kNone, "Home"}},
      {kCmdFitAfterOpen, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "Fit After &Open"),
       [](D& d, Window, int) { d.ToggleFitAfterOpen(); }, {}, true},
      {0, "&View", "", nullptr},
      {kCmdBondLines, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "Bo&nd Lines"), [](D& d, Window, int) { d.ToggleAndRepaint(kBonds); }},
      {kCmdLabel, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "L&abel"), [](D& d, Window, int) { d.ToggleAndRepaint(kLabel); }},
      {kCmdTime, WKALV_TR_NOOP("Menu", "&View"), WKALV_TR_NOOP("Menu", "Tim&e"),
       [](D& d, Window, int) {
         RandomizeVelocities(d.wb_.model());
         Controls& panel = d.wb_.ui().Panel();
         // No click has changed the panel's box when the command comes from the menu or the
         // keyboard, so it is flipped here. The kTime row further down leaves the box alone.
         panel.SetCheck(kTime, panel.GetCheck(kTime) ? 0 : 1);
       }, {SK::kNone, "Ctrl+T"}},

      {kRotateUp, WKALV_TR_NOOP("Menu", "&Rotate"), WKALV_TR_NOOP("Menu", "&Up"), [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateLeft, WKALV_TR_NOOP("Menu", "&Rotate"), WKALV_TR_NOOP("Menu", "&Left"), [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateRight, WKALV_TR_NOOP("Menu", "&Rotate"), WKALV_TR_NOOP("Menu", "&Right"), [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateDown, WKALV_TR_NOOP("Menu", "&Rotate"), WKALV_TR_NOOP("Menu", "&Down"), [](D& d, Window, int id) { d.RotateAndRepaint(id); }},

      {kCmdHeat, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Heat"), [](D& d, Window, int) { d.StepTemperature(kTemperatureStep); }},
      {kCmdCool, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "C&ool"), [](D& d, Window, int) { d.StepTemperature(-kTemperatureStep); }},
      {0, "&Control", "", nullptr},
      {kCmdSlower, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "S&lower"), [](D& d, Window, int) { d.StepTimeStep(kTimeStepStep); }},
      {kCmdFaster, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Faster"), [](D& d, Window, int) { d.StepTimeStep(-kTimeStepStep); }},
      {0, "&Control", "", nullptr},
      {kCmdEnlargeView, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Enlarge View"),
       [](D& d, Window, int) { d.StepViewSize(kViewSizeStep); }},
      {kCmdReduceView, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Reduce View"),
       [](D& d, Window, int) { d.StepViewSize(-kViewSizeStep); }},
      {0, "&Control", "", nullptr},
      // The panel's "Minimize" box from the menu and the keyboard.
      {kCmdMinimize, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Minimize"),
       [](D& d, Window, int) {
         Controls& panel = d.wb_.ui().Panel();
         // The box is flipped first, so the reset and the display that follow find it in its new
         // state. The two calls after it are the same as in the panel's kMinimize row; a change to
         // one row belongs in the other too.
         panel.SetCheck(kMinimize, panel.GetCheck(kMinimize) ? 0 : 1);
         d.wb_.minimiser().ResetMinimiser();
         d.ShowMinimiser(true);
       },
       {SK::kNone, "Ctrl+M"}},
      {0, "&Control", "", nullptr},
      {kCmdBackup, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Backup"), [](D& d, Window, int) { d.Backup(); }},
      {kCmdClear, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Clear"), [](D& d, Window, int) { d.Clear(); }},
      {kCmdRestore, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "Res&tore"), [](D& d, Window, int) { d.Restore(); }},
      {kCmdUndo, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "&Undo"), [](D& d, Window, int) { d.Undo(); }, {SK::kUndo}},
      {kCmdRedo, WKALV_TR_NOOP("Menu", "&Control"), WKALV_TR_NOOP("Menu", "Re&do"),
       [](D& d, Window, int) { d.StepHistory(d.wb_.data_file().Redo()); },
       {SK::kNone, "Ctrl+Y; Ctrl+Shift+Z"}},

      {kCmdTile, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "&Tile"), [](D& d, Window, int) { d.Arrange(TilePlacement(d.Screen())); }},
      {kCmdZoomText, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "Zoom Te&xt"),
       [](D& d, Window, int) { d.Arrange(ZoomTextPlacement(d.Screen())); }},
      {kCmdZoomView, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "Zoom &View"),
       [](D& d, Window, int) { d.Arrange(ZoomViewPlacement(d.Screen())); }},
      {0, "&Window", "", nullptr},
      {kCmdComments, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "&Comments"), [](D& d, Window, int) { d.ShowInText(1); }},
      {kCmdFile, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "&File"), [](D& d, Window, int) { d.ShowInText(0); }},
      {0, "&Window", "", nullptr},
      {kCmdMassDensity, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "&Mass-Density"),
       [](D& d, Window, int) {
         d.info_.OpenMassDensity();
         // The workbench keeps its own copy of the handle, so it has to be taken after the open
         // call, and before the values are written.
         d.wb_.mass_density_window = d.info_.mass_density_handle();
         // The values are there as the window opens, not at the next repaint.
         d.wb_.WriteMassDensityNow();
       }},
      {kCmdViewWindow, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "V&iew"),
       [](D& d, Window, int) {
         d.info_.OpenViewWindow();
         // As with Mass-Density, the copy is taken after the open call, so that it names the
         // window now open.
         d.wb_.view_window = d.info_.view_handle();
       }},
      {kCmdMeasure, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "M&easure"), [](D& d, Window, int) { d.wb_.measure().Open(); }},
      {kCmdFormula, WKALV_TR_NOOP("Menu", "&Window"), WKALV_TR_NOOP("Menu", "F&ormula"), [](D& d, Window, int) { d.wb_.formula().Open(); }},

      {kCmdShadeToScreen, WKALV_TR_NOOP("Menu", "&Shade"), WKALV_TR_NOOP("Menu", "To &Screen"), [](D& d, Window, int) { d.shade_.Shade(0); }, {SK::kNone, "Ctrl+R"}},
      {kCmdShadeToClipboard, WKALV_TR_NOOP("Menu", "&Shade"), WKALV_TR_NOOP("Menu", "To Screen and &Clipboard"),
       [](D& d, Window, int) { d.shade_.Shade(1); }},
      {0, "&Shade", "", nullptr},
      {kCmdShadeSetup, WKALV_TR_NOOP("Menu", "&Shade"), WKALV_TR_NOOP("Menu", "Se&tup"), [](D& d, Window from, int) { d.shade_.RunSetup(from); }},

      {kCmdHelpIndex, WKALV_TR_NOOP("Menu", "&Help"), WKALV_TR_NOOP("Menu", "&Kalveron"),
       [](D& d, Window from, int) { d.wb_.ui().ShowHelp(from, kHelpFile, kHelpIndex); }, {SK::kHelpContents}},
      {kCmdHelpOnHelp, WKALV_TR_NOOP("Menu", "&Help"), WKALV_TR_NOOP("Menu", "On &Help"),
       [](D& d, Window from, int) { d.wb_.ui().ShowHelp(from, kHelpFile, kHelpHelpOnHelp); }},
      {kCmdTutorial, WKALV_TR_NOOP("Menu", "&Help"), WKALV_TR_NOOP("Menu", "&Tutorial"),
       [](D& d, Window from, int) { d.wb_.ui().ShowHelp(from, kTutorialFile, kHelpIndex); }},

      // The panel's controls. Its check boxes have toggled themselves.
      {kBonds, nullptr, nullptr, [](D& d, Window, int) { d.wb_.ui().RepaintView(); }},
      {kLabel, nullptr, nullptr, [](D& d, Window, int) { d.wb_.ui().RepaintView(); }},
      {kTime, nullptr, nullptr, [](D& d, Window, int) { RandomizeVelocities(d.wb_.model()); }},
      {kMinimize, nullptr, nullptr,
       [](D& d, Window, int) {
         // Flipping the box here, as the menu's row does, would undo the user's click.
         d.wb_.minimiser().ResetMinimiser();
         d.ShowMinimiser(true);
       }},
      {kStepSizeUp, nullptr, nullptr,
       [](D& d, Window, int) {
         // Only the step size changes: the minimiser is not reset, and ShowMinimiser gets false
         // where the Minimize rows pass true.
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
         // The first two arguments are the ends of the radio group's id range and the third is the
         // button to check, so the ids of the group have to stay together.
         d.wb_.ui().Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateAll);
       }},
      {kRotateGroup, nullptr, nullptr, [](D& d, Window, int) { d.SelectGroupRotation(); }},
      {kRotateSigma, nullptr, nullptr, [](D& d, Window, int) { d.SelectSigmaRotation(); }},
      {kRotateCw, nullptr, nullptr, [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateCcw, nullptr, nullptr, [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
  };
  // The span takes its length from the array, so a new row needs no count changed, and it stays
  // valid after the return because the array is static.
  return rows;
}

void CommandDispatcher::AsOneAction(bool from_screen, const std::function<void()>& run) {
  // This local object lives to the end of the function, so its scope spans both the storing of the
  // positions and the command itself. Moving the store above it would leave that write outside the
  // user's action.
  UserAction action(wb_.data_file(), &wb_.document());
  // Time and Minimize switched in the middle of a tick change no atom, and
  // the atoms then stand half way through the tick: no state to begin from.
  // A work folder that refuses the write still lets the command run, quietly:
  // its step then begins where the file last stood.
  if (from_screen && !wb_.tick_pending())
    static_cast<void>(wb_.StoreScreenPositions(WorkChange::Report::kQuiet));
  run();
}

void CommandDispatcher::DispatchCommand(Window from, int id, int /*code*/) {
  // Id 0 marks the separators in the table and never names a command.
  if (id == 0) return;
  // Only the first recent-file id has a row in the table, so the whole range is handled before the
  // lookup. The offset is the entry's place in the list: kCmdRecentFirst + 2 opens entry 2, the
  // third file.
  if (id >= kCmdRecentFirst && id < kCmdRecentFirst + kRecentFileCount) {
    // The lambda borrows this function's arguments by reference, which works because AsOneAction
    // runs it before returning and does not keep it.
    AsOneAction(true, [&] { OpenRecent(from, id - kCmdRecentFirst); });
    wb_.measure().ModelReplaced();
    return;
  }
  for (const CommandRow& row : Table()) {
    // Rows without a handler are passed over. The first match ends the search, so a second row
    // with the same id would never run, and an id with no row at all falls through the loop
    // without effect.
    if (row.id != id || !row.run) continue;
    // A turn leaves the work file alone; writing it on every press of a held
    // key would cost a file per step for nothing.
    const bool turn = id == kRotateUp || id == kRotateDown || id == kRotateLeft ||
                      id == kRotateRight || id == kRotateCw || id == kRotateCcw;
    // A turn still runs as a user action, but without storing the positions first. The test above
    // lists the rotate ids one by one, so a new rotate command has to be added there or each press
    // will write the work file.
    AsOneAction(!turn, [&] { row.run(*this, from, id); });
    // A replaced model's atom numbers name other atoms: measuring starts again.
    if (id == kCmdOpen || id == kCmdClear || id == kCmdCrystal || id == kCmdUndo ||
        id == kCmdRestore)
      wb_.measure().ModelReplaced();
    return;
  }
}

const std::vector<MenuTemplate>& MainMenu() {
  // The lambda runs once, at the first call, and the finished menu is kept; callers all get a
  // reference to the same vector.
  static const std::vector<MenuTemplate> menu = [] {
    std::vector<MenuTemplate> m;
    for (const CommandRow& row : CommandDispatcher::Table()) {
      // The panel's own controls have a null menu and must be skipped before that pointer reaches
      // the comparison below.
      if (!row.menu) continue;
      // A row whose menu differs from the last one opens a new menu, and only the last one is
      // looked at: a File row placed after the Matter rows would make a second File menu. The
      // empty test comes first because back() on an empty vector is undefined.
      if (m.empty() || m.back().text != row.menu) m.push_back({row.menu, {}});
      // Separators go in as ordinary items, with id 0 and an empty text.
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
  // Each callback set here holds `this`, which is why the class cannot be copied and why the
  // destructor has to take them all back. The dispatcher keeps references to files_, info_ and
  // shade_; these are declared before it, so they are built earlier and destroyed later than it
  // is.
  workbench_.dispatch_command = [this](Window from, int id, int code) {
    dispatcher_.DispatchCommand(from, id, code);
  };
  workbench_.save_changes_question = [this](Window owner) { return files_.AskSaveChanges(owner); };
  // This goes straight to Turn, past DispatchCommand and AsOneAction, so several steps can be made
  // as one call with one repaint.
  workbench_.turn_view = [this](int command, int steps) { dispatcher_.Turn(command, steps); };
  // The formula's callback takes no window, so the main window is named here as the one the
  // command came from.
  workbench_.formula().export_picture = [this] { dispatcher_.ExportFormula(Window::kMain); };
  workbench_.open_files = [this](Window from, const std::vector<std::filesystem::path>& files) {
    dispatcher_.OpenFiles(from, files);
  };
}

// The body runs before the members are destroyed, so no callback is left pointing at a dead
// dispatcher or dialog. It writes through the workbench reference, so the workbench must outlive
// this object. A callback added in the constructor needs its own line here.
Commands::~Commands() {
  workbench_.formula().export_picture = nullptr;
  workbench_.open_files = nullptr;
  workbench_.turn_view = nullptr;
  workbench_.dispatch_command = nullptr;
  workbench_.save_changes_question = nullptr;
}

}  // namespace wkalv
