/*
 * Turns a command number from a menu, a key or a panel control into its action on the model, the
 * work file and the windows. One static table carries the rows: DispatchCommand looks an id up in
 * it and runs the row's function, and MainMenu builds the menu bar from the same rows. Many
 * actions that change the atoms go through the work file and then clear the model and read it
 * back, so whatever exists only in memory has to be stored first. Buttons, zoom and fit all change
 * the view size through ApplyViewSize. Commands builds the dialogs and the dispatcher, and
 * connects them to the workbench's callbacks for as long as it lives.
 */
#include "app/command_dispatcher.h"

#include <cmath>
#include <span>
#include <vector>

#include "app/workbench.h"
#include "display/view_navigation.h"
#include "interchange/convert.h"
#include "interchange/model_export.h"
#include "matter/crystal_dialog.h"
#include "matter/periodic_table_dialog.h"
#include "model/thermal.h"
#include "persistence/text_stream.h"
#include "ui/format.h"
#include "ui/ids.h"

namespace wkalv {

namespace {

constexpr float kTemperatureStep = 100;
constexpr float kTimeStepStep = 5;
constexpr float kLowestTimeStep = 5;
constexpr float kViewSizeStep = 1;
constexpr float kSmallestViewSize = 1;
// The edit shows whole-number-sized values while the model takes SI units: 5 in the edit reaches
// the model as 5e-14 seconds.
constexpr double kTimeStepUnit = 1e-14;  // seconds per unit of the time-step edit
constexpr double kViewSizeUnit = 1e-10;  // metres per unit of the view-size edit

// One rotate command in the six views, in the order 2800..2805; +1 or -1 times the step.
struct ViewTurn {
  // The axis is one of the model's, not of the screen; the tables below translate a screen
  // direction into it for each view.
  RotationAxis axis;
  int sign;
};
using TurnRow = ViewTurn[6];
constexpr RotationAxis X = RotationAxis::kX, Y = RotationAxis::kY, Z = RotationAxis::kZ;
// The column is view_dir - kViewBack, so the entries must stay in the order of the view ids.
// Within a column the three command pairs use three different axes: in the first, Cw turns about
// Z, Up about X and Left about Y.
constexpr TurnRow kCw = {{Z, +1}, {Y, +1}, {Z, -1}, {X, -1}, {X, +1}, {Y, -1}};
// The same axes as kCw with each sign reversed, so that the two commands undo each other. kUp with
// kDown and kLeft with kRight are paired the same way; change one row of a pair and its partner
// has to follow.
constexpr TurnRow kCcw = {{Z, -1}, {Y, -1}, {Z, +1}, {X, +1}, {X, -1}, {Y, +1}};
constexpr TurnRow kUp = {{X, -1}, {X, -1}, {X, +1}, {Z, +1}, {Z, -1}, {X, -1}};
constexpr TurnRow kDown = {{X, +1}, {X, +1}, {X, -1}, {Z, -1}, {Z, +1}, {X, +1}};
constexpr TurnRow kLeft = {{Y, +1}, {Z, -1}, {Y, +1}, {Y, -1}, {Y, -1}, {Z, +1}};
constexpr TurnRow kRight = {{Y, -1}, {Z, +1}, {Y, -1}, {Y, +1}, {Y, +1}, {Z, -1}};

// Integer arithmetic yields int, and a braced initialiser refuses to narrow that into a 16-bit
// field without an explicit cast.
int16_t I16(int v) { return static_cast<int16_t>(v); }

}  // namespace

// ------------------------------------------------------------ pure pieces --

WindowPlacement TilePlacement(const ScreenMetrics& m) {
  const MainLayout l = ComputeMainLayout(m);
  return {l.display, l.text};
}

// The display gets an empty rectangle and the text the full width. The height leaves out cymenu
// and cysize: with a cy of 1080 and 22 for both, 1036 remain.
WindowPlacement ZoomTextPlacement(const ScreenMetrics& m) {
  return {{0, 0, 0, 0}, {0, 0, m.cx, I16(m.cy - m.cymenu - m.cysize)}};
}

WindowPlacement ZoomViewPlacement(const ScreenMetrics& m) {
  return {{0, 0, m.cx, I16(m.cy - m.cymenu - m.cysize)}, {0, 0, 0, 0}};
}

// Reads the first line of an edit as a number. A line break typed into the field ends the number,
// and whatever is not finite counts as 0, so callers can add a step to the result without checking
// it.
float ReadEdit(const Controls& panel, int id) {
  std::string text = panel.GetText(id);
  const size_t end_of_line = text.find_first_of("\r\n");
  if (end_of_line != std::string::npos) text.resize(end_of_line);
  // The check follows the narrowing to float, so a number that fits a double but becomes infinite
  // as a float, such as 1e39, is turned into 0 as well.
  const float v = static_cast<float>(ParseDouble(text));
  // "nan" and "inf" read as numbers but are none a model can hold.
  return std::isfinite(v) ? v : 0.0f;
}

// The 16 blanks pad the text, so that a shorter number still covers a longer one shown before it.
std::string EditText(double value) { return FormatG(value, 3) + std::string(16, ' '); }

// Picks the axis and signed angle without touching any state; Rotate carries the result out. An id
// that is no rotate command, or an unknown view, gives a default Rotation. Example: kRotateUp seen
// from kViewBack reads kUp[0], {X, -1}, and gives -kRotationStep about X.
Rotation RotationFor(int command, int view_dir, bool sigma) {
  const TurnRow* row = nullptr;
  switch (command) {
    case kRotateCw:
      row = &kCw;
      break;
    case kRotateCcw:
      row = &kCcw;
      break;
    case kRotateUp:
      row = &kUp;
      break;
    case kRotateDown:
      row = &kDown;
      break;
    case kRotateLeft:
      row = &kLeft;
      break;
    case kRotateRight:
      row = &kRight;
      break;
    default:
      return {};
  }
  // Cw and Ccw keep turning about the view's axis even in sigma mode. The other four share the one
  // bond axis: Up and Left turn forwards, Down and Right backwards, whatever the view.
  const bool turns_about_bond = command != kRotateCw && command != kRotateCcw;
  if (sigma && turns_about_bond) {
    const bool plus = command == kRotateUp || command == kRotateLeft;
    return {RotationAxis::kSigma, plus ? kRotationStep : -kRotationStep};
  }
  // The rows have six entries, so a direction outside kViewBack..kViewTop must be turned away
  // before it is used as an index.
  if (view_dir < kViewBack || view_dir > kViewTop) return {};
  const ViewTurn& turn = (*row)[view_dir - kViewBack];
  return {turn.axis, turn.sign * kRotationStep};
}

// ------------------------------------------------------------- dispatcher --

CommandDispatcher::CommandDispatcher(Workbench& workbench, FileDialogState& files,
                                     InfoWindows& info, ShadeDialog& shade)
    : wb_(workbench), files_(files), info_(info), shade_(shade), export_picture_(workbench.ui()) {}

// The commands in menu order: each menu's rows (id 0 a separator), then the
// panel's own controls, which have no menu text. A new command is one row.
std::span<const CommandRow> CommandDispatcher::Table() {
  using D = CommandDispatcher;
  using SK = StandardKey;
  // Built on the first call and kept for the program's life, so the returned span stays valid.
  // Rows of one menu must stand together, because MainMenu starts a new menu whenever the menu
  // text changes.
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
      {kCmdExportPicture, "&File", "Export &Picture...",
       [](D& d, Window from, int) { d.ExportPicture(from); }},
      {kCmdPrint, "&File", "P&rint...",
       [](D& d, Window, int) {
         // The hook is optional; without it Print does nothing.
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
      {kCmdFit, "&View", "Fi&t", [](D& d, Window, int) { d.Fit(); }, {SK::kNone, "Home"}},
      {kCmdFitAfterOpen, "&View", "Fit After &Open",
       [](D& d, Window, int) { d.ToggleFitAfterOpen(); }, {}, true},
      {0, "&View", "", nullptr},
      {kCmdBondLines, "&View", "&Bond Lines", [](D& d, Window, int) { d.ToggleAndRepaint(kBonds); }},
      {kCmdLabel, "&View", "&Label", [](D& d, Window, int) { d.ToggleAndRepaint(kLabel); }},
      {kCmdTime, "&View", "T&ime",
       [](D& d, Window, int) {
         // Fresh velocities are drawn whether the box is about to go on or off. The menu has to
         // toggle the box itself, while the kTime row further down finds it already toggled by the
         // click.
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
         // Sets the box by hand and then does what the kMinimize row does after a click, so both
         // ways leave the minimiser restarted and its texts fresh.
         Controls& panel = d.wb_.ui().Panel();
         panel.SetCheck(kMinimize, panel.GetCheck(kMinimize) ? 0 : 1);
         d.wb_.minimiser().ResetMinimiser();
         d.ShowMinimiser(true);
       },
       {SK::kNone, "Ctrl+M"}},
      {0, "&Control", "", nullptr},
      {kCmdBackup, "&Control", "&Backup", [](D& d, Window, int) { d.Backup(); }},
      {kCmdClear, "&Control", "&Clear", [](D& d, Window, int) { d.Clear(); }},
      {kCmdRestore, "&Control", "&Restore", [](D& d, Window, int) { d.Restore(); }},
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
         // The workbench keeps its own copy of the handle, so it has to be taken after the window
         // has been opened. The View row below does the same.
         d.wb_.mass_density_window = d.info_.mass_density_handle();
       }},
      {kCmdViewWindow, "&Window", "&View",
       [](D& d, Window, int) {
         d.info_.OpenViewWindow();
         d.wb_.view_window = d.info_.view_handle();
       }},
      {kCmdMeasure, "&Window", "M&easure", [](D& d, Window, int) { d.wb_.measure().Open(); }},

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
         // Only the step size is rewritten; the energy is not computed again.
         d.ShowMinimiser(false);
       }},
      {kStepSizeDown, nullptr, nullptr,
       [](D& d, Window, int) {
         d.wb_.minimiser().HalveStepSize();
         d.ShowMinimiser(false);
       }},
      {kRotateAll, nullptr, nullptr,
       [](D& d, Window, int) {
         // Turning everything needs no selection, so the button is set at once; the group and
         // sigma choices check theirs first.
         d.wb_.ui().Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateAll);
       }},
      {kRotateGroup, nullptr, nullptr, [](D& d, Window, int) { d.SelectGroupRotation(); }},
      {kRotateSigma, nullptr, nullptr, [](D& d, Window, int) { d.SelectSigmaRotation(); }},
      {kRotateCw, nullptr, nullptr, [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
      {kRotateCcw, nullptr, nullptr, [](D& d, Window, int id) { d.RotateAndRepaint(id); }},
  };
  return rows;
}

// Runs the first row with this id. Separators carry id 0, so that id is refused at the start, and
// an id without a row does nothing.
void CommandDispatcher::DispatchCommand(Window from, int id, int /*code*/) {
  if (id == 0) return;
  // Only the first recent file has a row in the table, so the whole range is caught before the
  // search. Id kCmdRecentFirst + 2 opens entry 2, counted from 0.
  if (id >= kCmdRecentFirst && id < kCmdRecentFirst + kRecentFileCount) {
    OpenRecent(from, id - kCmdRecentFirst);
    return;
  }
  for (const CommandRow& row : Table()) {
    if (row.id != id || !row.run) continue;
    row.run(*this, from, id);
    // A replaced model's atom numbers name other atoms: measuring starts again.
    if (id == kCmdOpen || id == kCmdClear || id == kCmdCrystal || id == kCmdUndo ||
        id == kCmdRestore)
      wb_.measure().ModelReplaced();
    return;
  }
}

// Derives the menu bar from the table once and hands out the same vector afterwards.
const std::vector<MenuTemplate>& MainMenu() {
  static const std::vector<MenuTemplate> menu = [] {
    std::vector<MenuTemplate> m;
    for (const CommandRow& row : CommandDispatcher::Table()) {
      // The panel's controls have no menu text and would otherwise end up as menu entries.
      if (!row.menu) continue;
      // A change of menu text opens a new top-level menu, so m.back() below refers to the menu of
      // this row. Separators go in as ordinary items with id 0.
      if (m.empty() || m.back().text != row.menu) m.push_back({row.menu, {}});
      m.back().items.push_back({row.id, row.text, row.key, row.check_item});
    }
    return m;
  }();
  return menu;
}

ScreenMetrics CommandDispatcher::Screen() const {
  // Without the hook the layouts are computed from a default ScreenMetrics.
  return hooks.screen_metrics ? hooks.screen_metrics() : ScreenMetrics{};
}

// The menu passes 1 for the comments and 0 for the file.
void CommandDispatcher::ShowInText(int source) {
  wb_.data_file().SetTextSource(source);
  wb_.ui().RepaintText();
}

void CommandDispatcher::Undo() { StepHistory(wb_.data_file().Undo()); }

// The WorkChange ends with the inner braces, as soon as the dialog has closed. The name, the title
// and the fit change only if the dialog really replaced the model; otherwise they stay as they
// were.
void CommandDispatcher::Crystal(Window from) {
  {
    WorkChange change(wb_.data_file(), &wb_.document());
    wb_.ui().RunModal(wb_.crystal(), CrystalTemplate(), from);
  }
  // A new cell has no file: the title says so, as after Clear.
  if (wb_.crystal().replaced_model()) {
    name_buffer_.clear();
    SetTitleFromName();
  }
  if (fit_after_open_ && wb_.crystal().replaced_model()) Fit();
}

// The remember hook is called here and not in set_fit_after_open, so setting the option from
// elsewhere does not store it again.
void CommandDispatcher::ToggleFitAfterOpen() {
  set_fit_after_open(!fit_after_open_);
  if (hooks.remember_fit_after_open) hooks.remember_fit_after_open(fit_after_open_);
}

// The repaint is kept out of Rotate so that Turn can make several steps and paint once.
void CommandDispatcher::RotateAndRepaint(int id) {
  Rotate(id);
  wb_.ui().RepaintView();
}

// Call this after name_buffer_ has changed. An empty buffer, or a file without a name to show,
// gives the program's own title.
void CommandDispatcher::SetTitleFromName() {
  // The name as the user gave it, not the whole path it stands for.
  const std::string shown = name_buffer_.empty() ? std::string() : files_.ShownFileName();
  wb_.ui().SetTitle(Window::kMain, shown.empty() ? kProgramTitle : shown);
}

// Replaces the atoms in memory by those of the work file. Anything not yet written there is lost,
// so callers bring the file up to date first, as AppendFile does with Refresh.
void CommandDispatcher::Reload() {
  wb_.model().ClearModel();
  wb_.data_file().LoadWorkFile();
  wb_.ui().RepaintView();
  wb_.ui().RepaintText();
}

// Shared by Undo and Redo, which pass on what the data file returned; 0 means there was no step to
// take, and the model is left alone.
void CommandDispatcher::StepHistory(int changed) {
  if (!changed) return;
  DataFile& data = wb_.data_file();
  wb_.model().ClearModel();
  // The swap has to come before the load, which then reads the other state into the emptied model.
  data.SwapWorkFiles();
  data.LoadWorkFile();
  wb_.ui().RepaintView();
  wb_.ui().RepaintText();
}

void CommandDispatcher::Backup() {
  // The object lives until the method returns, so the backup runs inside the change.
  WorkChange change(wb_.data_file(), &wb_.document());
  wb_.data_file().Backup();
}

void CommandDispatcher::Restore() {
  WorkChange change(wb_.data_file(), &wb_.document());
  // When nothing was restored the model on screen stays, together with turns and moves not yet
  // written.
  if (wb_.data_file().Restore()) Reload();
}

void CommandDispatcher::Open(Window from) {
  // A refusal here, or leaving the file dialog, ends the command before any atom is touched.
  if (!files_.AskSaveChanges(from)) return;
  // A file that cannot be taken in leaves the model, its name and its
  // unsaved changes as they were.
  WorkChange change(wb_.data_file(), &wb_.document());
  // Declared after the change, so it is destroyed first: the batch is closed before the change
  // ends.
  DisplayModel::AtomBatch batch(wb_.model());
  if (!files_.RunOpenDialog(from)) return;
  OpenCurrentFile(change);
}

// Takes the file named in files_ into the work file and from there into the model. The caller owns
// the WorkChange, which must cover the whole call, and has already set the current file.
void CommandDispatcher::OpenCurrentFile(const WorkChange& change) {
  DisplayModel& model = wb_.model();
  DataFile& data = wb_.data_file();
  // The file is read into the data file before the model is cleared, so on a failure here the
  // model and name_buffer_ are untouched.
  if (!data.LoadFromFile(files_.CurrentFileName())) return;
  name_buffer_ = files_.CurrentFileName();
  model.ClearModel();
  // Emptied before the load, so that the symbols of the previous model do not linger in the colour
  // panel.
  wb_.ui().ColorPanel().ListReset(kSymbolList);
  // This first load gives ApplyElementColors atoms to colour. Refresh then brings the work file
  // into line, and Reload at the end reads it again and repaints.
  data.LoadWorkFile();
  model.ApplyElementColors();
  data.Refresh();
  // From here on the open counts as done: title, unsaved mark and recent list change only after
  // the work file has been written.
  if (!change.ok()) return;
  SetTitleFromName();
  // The model is the file now: nothing is unsaved.
  files_.SetModified(false);
  RememberRecent(files_.CurrentFileName());
  Reload();
  // Fitting comes last because it measures the loaded atoms and changes the view size, which reads
  // the work file once more.
  if (fit_after_open_) Fit();
}

void CommandDispatcher::OpenAppend(Window from) {
  // The model stays its own file's: the appended file only lends its atoms.
  // Taking its name would make the next Save write the sum over it.
  const std::string own_name = files_.CurrentFileName();
  if (!files_.RunOpenDialog(from)) return;
  // The dialog delivers its choice as the current file name, so the choice is read before the
  // model's own name is put back.
  const std::string appended = files_.CurrentFileName();
  wb_.document().current_file_name = own_name;
  AppendFile(appended);
}

// Adds a file's atoms to the model, writes the sum to the work file and reads it back.
void CommandDispatcher::AppendFile(const std::string& appended) {
  DataFile& data = wb_.data_file();
  WorkChange change(data, &wb_.document());
  DisplayModel::AtomBatch batch(wb_.model());
  // Counted beforehand to see whether anything arrived. With 10 atoms, a file of 5 gives 15 and
  // marks the model unsaved; a file without atoms leaves the mark as it was.
  const int atoms_before = wb_.model().AtomCount();
  data.AppendFile(appended);
  wb_.model().ApplyElementColors();
  data.Refresh();
  if (!change.ok()) return;
  Reload();
  // The sum is in no file yet.
  if (wb_.model().AtomCount() > atoms_before) files_.SetModified(true);
}

// Tests only that the file opens; the temporary reader is gone when the condition has been
// evaluated. What the file contains is a matter for HoldsModel or the importer.
bool CommandDispatcher::Readable(const std::filesystem::path& path) {
  if (TextReader(path).is_open()) return true;
  wb_.ui().MessageBox(Window::kMain, Format(kCannotOpenFormat, path.c_str()), "",
                      kMbIconExclamation);
  return false;
}

bool CommandDispatcher::HoldsModel(const std::filesystem::path& path) {
  if (wb_.data_file().IsModelFile(path)) return true;
  wb_.ui().MessageBox(Window::kMain, Format(kNotAModelFormat, path.c_str()), "",
                      kMbIconExclamation);
  return false;
}

// Opens a path without a dialog and without asking about unsaved changes, so a caller that wants
// the question has to ask it first.
bool CommandDispatcher::OpenNamed(const std::filesystem::path& path) {
  if (!Readable(path)) return false;
  // Foreign formats branch off before HoldsModel, which would reject them as not being model
  // files.
  if (const auto format = FormatOfPath(path); format && CanImport(*format)) return Import(path);
  if (!HoldsModel(path)) return false;
  WorkChange change(wb_.data_file(), &wb_.document());
  DisplayModel::AtomBatch batch(wb_.model());
  // The title names the file, not the whole path the command line made of it.
  files_.SetCurrentFile(path, path.filename().string());
  OpenCurrentFile(change);
  return change.ok();
}

bool CommandDispatcher::AppendNamed(const std::filesystem::path& path) {
  if (!Readable(path)) return false;
  if (const auto format = FormatOfPath(path); format && CanImport(*format)) {
    WorkChange change(wb_.data_file(), &wb_.document());
    // The atoms are added, so the false keeps the model's own file name and title.
    return ShowImport(ImportFile(path, wb_.model(), wb_.data_file(), ImportMode::kAdd), false);
  }
  if (!HoldsModel(path)) return false;
  AppendFile(path.string());
  return true;
}

// Replaces the model by a foreign file, and adds the path to the recent files only if that worked.
bool CommandDispatcher::Import(const std::filesystem::path& path) {
  WorkChange change(wb_.data_file(), &wb_.document());
  DisplayModel& model = wb_.model();
  // The colour panel lists the symbols of the model it ends with.
  wb_.ui().ColorPanel().ListReset(kSymbolList);
  const ImportOutcome outcome = ImportFile(path, model, wb_.data_file(), ImportMode::kReplace);
  // Atoms are numbered from 1, and the first number not in use ends the walk. Giving each atom its
  // own symbol again fills the list emptied above, after a failed import too. The symbol is copied
  // into a string first, so that SetSymbol does not read from the atom it is writing.
  for (int i = 1; model.InUse(i); ++i) model.SetSymbol(i, std::string(model.Atom(i).symbol));
  const bool imported = ShowImport(outcome, true);
  if (imported) RememberRecent(path.string());
  return imported;
}

// Common end of the imports: reports, marks the model unsaved, repaints and fits if wanted.
// Returns whether atoms were taken in.
bool CommandDispatcher::ShowImport(const ImportOutcome& outcome, bool replaced) {
  Ui& ui = wb_.ui();
  // Shown before success is tested, because an import that worked may still have something to
  // report.
  if (!outcome.message.empty())
    ui.MessageBox(Window::kMain, outcome.message, "", kMbIconExclamation);
  if (!outcome.imported) return false;
  if (replaced) {
    // The model is no file of ours now: Save asks for a name.
    files_.ClearFileName();
    name_buffer_.clear();
    SetTitleFromName();
  }
  files_.SetModified(true);
  ui.RepaintView();
  ui.RepaintText();
  if (fit_after_open_) Fit();
  return true;
}

void CommandDispatcher::Import(Window from) {
  if (!files_.AskSaveChanges(from)) return;
  const std::filesystem::path path =
      files_.ChooseFile(from, kImportTypes, "Import", "&Import", false);
  // An empty path means that the dialog was left without a choice.
  if (path.empty()) return;
  const auto format = FormatOfPath(path);
  // The name can be typed freely, so the type is checked again after the dialog.
  if (!format || !CanImport(*format)) {
    wb_.ui().MessageBox(from, path.filename().string() + " is not of a type Import reads.", "",
                        kMbIconExclamation);
    return;
  }
  Import(path);
}

// Writes a copy in a foreign format. Neither the file name nor the unsaved mark changes, since the
// model's own file has not been written.
void CommandDispatcher::Export(Window from) {
  Ui& ui = wb_.ui();
  // Numbering starts at 1, so a model without atom 1 is empty.
  if (!wb_.model().InUse(1)) {
    ui.MessageBox(from, kNothingToExportText, "", kMbIconExclamation);
    return;
  }
  const std::filesystem::path path =
      files_.ChooseFile(from, kExportTypes, "Export", "&Export", true);
  if (path.empty()) return;
  const auto format = FormatOfPath(path);
  if (!format) {
    ui.MessageBox(from, kExportTypeText, "", kMbIconExclamation);
    return;
  }
  const std::string error = ExportModel(wb_.model(), wb_.data_file(), path, *format);
  // ExportModel returns an empty string on success and the text for the user otherwise.
  if (!error.empty()) {
    ui.MessageBox(from, error, kEditFileCaption, kMbOk | kMbIconHand);
    return;
  }
  ui.SetStatusText("Exported " + path.filename().string());
}

// A dialog result other than 1 leaves everything alone. The molecule is added to the model, so the
// file name stays and the sum is marked unsaved.
void CommandDispatcher::FromSmiles(Window from) {
  if (wb_.ui().RunModal(smiles_dialog_, SmilesTemplate(), from) != 1) return;
  WorkChange change(wb_.data_file(), &wb_.document());
  ShowImport(ImportSmiles(smiles_dialog_.smiles(), wb_.model(), wb_.data_file(), ImportMode::kAdd),
             false);
}

void CommandDispatcher::Save(Window from) {
  if (files_.CurrentFileName().empty()) {
    SaveAs(from);
    return;
  }
  // A model without changes is not written again and does not move in the recent list; the &&
  // keeps SaveCurrent from running in that case.
  if (files_.IsModified() && files_.SaveCurrent(from)) RememberRecent(files_.CurrentFileName());
}

// Name and title are taken over again whatever the result, so they agree with files_ even if the
// dialog was left.
void CommandDispatcher::SaveAs(Window from) {
  const int result = files_.RunSaveAsDialog(from);
  name_buffer_ = files_.CurrentFileName();
  SetTitleFromName();
  // Only a written file takes the unsaved changes away.
  if (result == kFdOk) {
    files_.SetModified(false);
    RememberRecent(files_.CurrentFileName());
  }
}

void CommandDispatcher::ToClipboard() {
  if (!hooks.grab_view) return;
  const Image picture = hooks.grab_view();
  // An empty picture must not replace what the clipboard holds.
  if (picture.width <= 0 || picture.height <= 0) return;
  wb_.ui().SetClipboardImage(picture);
}

void CommandDispatcher::Quit(Window from) {
  // False means the user wants to stay, so no quit is posted.
  if (!files_.AskSaveChanges(from)) return;
  wb_.PostQuit(0);
}

void CommandDispatcher::Atom(Window from) {
  Ui& ui = wb_.ui();
  WorkChange change(wb_.data_file(), &wb_.document());
  // The model is cleared and read back after the dialog, so the present positions have to be in
  // the work file before it opens.
  wb_.data_file().Refresh();
  // New atoms cannot be written where the positions could not.
  if (!change.ok()) return;
  ui.RunModal(wb_.periodic_table(), PeriodicTableTemplate(), from);
  // Checked a second time for the writes made during the dialog; on a failure the atoms in memory
  // are kept rather than replaced from the file.
  if (!change.ok()) return;
  wb_.model().ClearModel();
  wb_.data_file().LoadWorkFile();
  ui.InvalidateView();
  ui.InvalidateText();
}

void CommandDispatcher::SetView(int id) {
  wb_.ui().Panel().CheckRadioButton(kViewBack, kViewTop, id);
  // The menu id itself is stored as the view direction, which is why RotationFor can subtract
  // kViewBack to find its column.
  wb_.model().set_view_dir(static_cast<int16_t>(id));
  wb_.ui().RepaintView();
}

void CommandDispatcher::ToggleAndRepaint(int box) {
  Controls& panel = wb_.ui().Panel();
  panel.SetCheck(box, panel.GetCheck(box) ? 0 : 1);
  wb_.ui().RepaintView();
}

// Cooling stops at 0: 50 less 100 gives 0. An edit that does not hold a finite number counts as 0,
// so one step of heating makes it 100.
void CommandDispatcher::StepTemperature(float delta) {
  Controls& panel = wb_.ui().Panel();
  float v = ReadEdit(panel, kTemperatureEdit) + delta;
  if (v < 0) v = 0;
  panel.SetText(kTemperatureEdit, EditText(v));
  wb_.model().set_temperature(v);
}

void CommandDispatcher::StepTimeStep(float delta) {
  Controls& panel = wb_.ui().Panel();
  float v = ReadEdit(panel, kTimeStepEdit) + delta;
  // The step may not vanish: 5 less 5 would give 0 and is raised back to 5, which the model
  // receives as 5e-14 seconds.
  if (v < kLowestTimeStep) v = kLowestTimeStep;
  panel.SetText(kTimeStepEdit, EditText(v));
  wb_.model().set_time_step(v * kTimeStepUnit);
}

void CommandDispatcher::StepViewSize(float delta) {
  float v = ReadEdit(wb_.ui().Panel(), kViewSizeEdit) + delta;
  if (v < kSmallestViewSize) v = kSmallestViewSize;
  // The buttons grow the model about its origin, the picture's place stays.
  ApplyViewSize(v, nullptr);
}

// Sets the view size in the edit's units and keeps the selection across the reload. If `place` is
// given, it gets the factor by which the picture grows and returns the geometry to show it in.
void CommandDispatcher::ApplyViewSize(float size,
                                      const std::function<ViewGeometry(double scale)>& place) {
  DisplayModel& model = wb_.model();
  Controls& panel = wb_.ui().Panel();
  // The reload reads the work file; turns and moves since the last rewrite
  // would snap back without this. Where they cannot be kept, the size stays.
  {
    // The inner scope ends this change before the reload begins.
    WorkChange change(wb_.data_file(), &wb_.document());
    wb_.data_file().StorePositions();
    if (!change.ok()) return;
  }
  const double old_size = model.view_size();
  const double new_size = size * kViewSizeUnit;
  // The factor is old size over new: going from 20 to 10 draws the model twice as large. A new
  // size of 0 would divide by zero, so the placing is skipped then.
  if (place && hooks.place_view && new_size > 0) hooks.place_view(place(old_size / new_size));

  // The reload keeps the atoms' numbers, so the selection can stay.
  const int16_t group = model.selected_group();
  // Read before SetViewSize, because the reload drops the selection.
  const int16_t atom = model.selected_atom();
  const int16_t previous = model.previous_selected_atom();
  // The mode is remembered from the radio buttons, with kRotateAll as the fallback, and set again
  // below along with the selection it depends on.
  int rotate = kRotateAll;
  for (int id : {kRotateGroup, kRotateSigma}) {
    if (panel.GetCheck(id)) rotate = id;
  }
  panel.SetText(kViewSizeEdit, EditText(size));
  model.SetViewSize(new_size);
  // The coordinates have been rescaled, so what the minimiser gathered on the old ones no longer
  // applies.
  wb_.minimiser().ResetMinimiser();
  if (atom != 0 || previous != 0 || group != 0) {
    model.set_selected_group(group);
    model.set_selected_atom(atom);
    model.set_previous_selected_atom(previous);
    panel.CheckRadioButton(kRotateAll, kRotateSigma, rotate);
    // Atom 0 stands for no selection, and a number is shown only if the model still uses it.
    if (model.InUse(atom)) wb_.ShowSelection(atom);
    wb_.ui().RepaintView();
  }
}

float CommandDispatcher::ZoomTarget(double size) const {
  // Positions are 16-bit: the model may grow only as far as its farthest atom
  // stays inside that range.
  constexpr double kLargestPosition = 30000;
  // Coordinates grow as the view size shrinks. With a current size of 10 and a farthest coordinate
  // of 15000, the size may fall to 10 * 15000 / 30000 = 5. A model whose largest coordinate is 0
  // sets no limit.
  const int largest = LargestCoordinate(wb_.model());
  const double current = wb_.model().view_size() / kViewSizeUnit;
  if (largest > 0) size = std::max(size, current * largest / kLargestPosition);
  // Rounded to the three digits the edit shows, so that edit and model agree. Rounding may go
  // below the limit by at most half a percent, which the gap between 30000 and the 16-bit maximum
  // of 32767 absorbs.
  double shown = ParseDouble(FormatG(size, 3));
  if (shown < kSmallestViewSize) shown = kSmallestViewSize;
  return static_cast<float>(shown);
}

// Positive notches shrink the view size and so enlarge the picture. x and y give the point in the
// view about which it grows.
void CommandDispatcher::ZoomAt(double notches, double x, double y) {
  const double current = wb_.model().view_size() / kViewSizeUnit;
  const float target = ZoomTarget(current / std::pow(kZoomStepPerNotch, notches));
  // Exact comparison works because ApplyViewSize forms the new size with the same multiplication.
  // It spares a rewrite and reload when the zoom stands at a limit or the change is lost in
  // rounding.
  if (static_cast<double>(target) * kViewSizeUnit == wb_.model().view_size()) return;
  std::function<ViewGeometry(double)> place;
  if (hooks.view_geometry) {
    place = [this, x, y](double scale) { return ZoomAbout(hooks.view_geometry(), scale, x, y); };
  }
  ApplyViewSize(target, place);
}

// Without the geometry hook the centre comes from a default geometry, but ZoomAt then passes no
// placing function and does not use it.
void CommandDispatcher::ZoomAtCentre(double notches) {
  ViewGeometry g;
  if (hooks.view_geometry) g = hooks.view_geometry();
  ZoomAt(notches, g.client_width / 2.0, g.client_height / 2.0);
}

void CommandDispatcher::Fit() {
  if (!hooks.view_geometry) return;
  const ViewGeometry g = hooks.view_geometry();
  const ModelBounds bounds = ProjectedBounds(wb_.model());
  const double grow = FitScale(bounds, g, kFitFill);
  // Written as a negation so that NaN is refused too; grow is a divisor below.
  if (!(grow > 0)) return;
  const double current = wb_.model().view_size() / kViewSizeUnit;
  // ZoomTarget may round or limit the size, so the centring uses the factor really applied and not
  // `grow`. With a current size of 20 and a grow of 2 the wish is 10.
  ApplyViewSize(ZoomTarget(current / grow),
                [this, g, bounds](double scale) { return CentredOn(g, bounds, scale); });
}

void CommandDispatcher::set_fit_after_open(bool on) {
  fit_after_open_ = on;
  wb_.ui().CheckMenuItem(kCmdFitAfterOpen, on);
}

// Makes all the steps before one repaint; with 0 or fewer steps it only repaints.
void CommandDispatcher::Turn(int command, int steps) {
  for (int k = 0; k < steps; ++k) Rotate(command);
  wb_.ui().RepaintView();
}

void CommandDispatcher::Clear() {
  {
    WorkChange change(wb_.data_file(), &wb_.document());
    // If the work files cannot be reset, the name, the atoms and the title all stay.
    if (!wb_.data_file().ResetWorkFiles()) return;
  }
  files_.ClearFileName();
  name_buffer_.clear();
  wb_.model().ClearModel();
  Ui& ui = wb_.ui();
  ui.ColorPanel().ListReset(kSymbolList);
  ui.RepaintView();
  ui.RepaintText();
  ui.SetTitle(Window::kMain, kProgramTitle);
}

void CommandDispatcher::Arrange(const WindowPlacement& p) {
  // Without the hook no window is moved.
  if (!hooks.move_window) return;
  hooks.move_window(Window::kDisplay, p.display);
  hooks.move_window(Window::kText, p.text);
}

// Energy is computed only on request. The step size loses its fraction in the cast, so 2.7 would
// show as 2.
void CommandDispatcher::ShowMinimiser(bool energy) {
  Controls& panel = wb_.ui().Panel();
  Minimiser& m = wb_.minimiser();
  panel.SetText(kStepSizeText, Format("%d  ", static_cast<int>(m.step_size())));
  if (energy) panel.SetText(kEnergyText, FormatG(m.ModelEnergy(), 6) + std::string(16, ' '));
}

void CommandDispatcher::SelectGroupRotation() {
  Ui& ui = wb_.ui();
  // Group 0 means that none is selected. The message comes instead of the change, so the buttons
  // keep the mode they had.
  if (wb_.model().selected_group() == 0) {
    ui.MessageBox(Window::kControl, kNoGroupText, "", kMbIconQuestion);
    return;
  }
  ui.Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateGroup);
  ui.RepaintView();
}

void CommandDispatcher::SelectSigmaRotation() {
  Ui& ui = wb_.ui();
  const DisplayModel& model = wb_.model();
  // The axis runs through the atom selected last and the one before it, so both must be present; 0
  // stands for neither.
  if (model.selected_atom() == 0 || model.previous_selected_atom() == 0) {
    ui.MessageBox(Window::kControl, kNoAtomsText, "", kMbIconQuestion);
    return;
  }
  ui.Panel().CheckRadioButton(kRotateAll, kRotateSigma, kRotateSigma);
}

// Makes one step without repainting, which is left to the callers. Of the mode buttons only
// kRotateSigma is looked at here.
void CommandDispatcher::Rotate(int id) {
  const DisplayModel& model = wb_.model();
  const bool sigma = wb_.ui().Panel().GetCheck(kRotateSigma) != 0;
  const Rotation r = RotationFor(id, model.view_dir(), sigma);
  DisplayMotion& motion = wb_.motion();
  switch (r.axis) {
    case RotationAxis::kX:
      motion.RotateAboutX(r.angle);
      return;
    case RotationAxis::kY:
      motion.RotateAboutY(r.angle);
      return;
    case RotationAxis::kZ:
      motion.RotateAboutZ(r.angle);
      return;
    case RotationAxis::kSigma:
      // The axis needs both of its atoms; a clear may have dropped them.
      if (model.selected_atom() != 0 && model.previous_selected_atom() != 0)
        motion.RotateAboutSigma(r.angle);
      return;
    case RotationAxis::kNone:
      return;
  }
}

// ---------------------------------------------------------------- bundle --

Commands::Commands(Workbench& workbench)
    : workbench_(workbench),
      files_(workbench.model(), workbench.data_file(), workbench.ui(), workbench.document()),
      info_(workbench.model(), workbench.ui()),
      shade_(workbench.model(), workbench.ui(), workbench.cursors()),
      dispatcher_(workbench, files_, info_, shade_) {
  // The callbacks capture this object, so it must stay at one address while they are set. The
  // dispatcher holds references to the dialogs beside it, which therefore have to be constructed
  // before it.
  workbench_.dispatch_command = [this](Window from, int id, int code) {
    dispatcher_.DispatchCommand(from, id, code);
  };
  workbench_.save_changes_question = [this](Window owner) { return files_.AskSaveChanges(owner); };
  workbench_.turn_view = [this](int command, int steps) { dispatcher_.Turn(command, steps); };
  workbench_.open_files = [this](Window from, const std::vector<std::filesystem::path>& files) {
    dispatcher_.OpenFiles(from, files);
  };
}

// The workbench outlives this object; callbacks left in place would call into a destroyed
// dispatcher.
Commands::~Commands() {
  workbench_.open_files = nullptr;
  workbench_.turn_view = nullptr;
  workbench_.dispatch_command = nullptr;
  workbench_.save_changes_question = nullptr;
}

}  // namespace wkalv
