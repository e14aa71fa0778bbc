// The one place every menu item and panel button ends up: a table from the
// command id to its menu text and its handler. The handlers open the dialogs,
// move numbers between the panel's edits and the model, run the work-file
// operations, turn the model and repaint.
// It acts on the workbench and the Ui port only; what needs the real windows
// (grabbing the view's pixels, moving child windows) comes in through hooks.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "commands/molecule_commands.h"
#include "commands/picture_export.h"
#include "display/shade.h"
#include "display/view_geometry.h"
#include "ui/panel_templates.h"
#include "ui/translate.h"
#include "ui/ui.h"
#include "workbench/desktop_files.h"
#include "workbench/file_dialogs.h"
#include "workbench/info_windows.h"
#include "workbench/recent_files.h"
#include "workbench/version.h"

namespace wkalv {

class Workbench;
class WorkChange;
struct ImportOutcome;

inline constexpr char kNoGroupText[] =
    WKALV_TR_NOOP("Message", "No Group Selected. Point to group & click right mouse button");
inline constexpr char kNoAtomsText[] =
    WKALV_TR_NOOP("Message", "Atoms not Selected. Select Atoms using right mouse button");
inline constexpr char kHelpFile[] = "WKALV.HLP";
inline constexpr char kTutorialFile[] = "KALVT.HLP";

// Every rotate command turns by this angle (7.5 degrees), one way or the other.
inline constexpr double kRotationStep = 0.130899694;

// Where Tile and the two zooms put the 3-D view and the text window.
struct WindowPlacement {
  Rect16 display;
  Rect16 text;
};
WindowPlacement TilePlacement(const ScreenMetrics& m);
WindowPlacement ZoomTextPlacement(const ScreenMetrics& m);
WindowPlacement ZoomViewPlacement(const ScreenMetrics& m);

// A panel edit's number, read as the user typed it (not a number: 0).
float ReadEdit(const Controls& panel, int id);
// The number as a panel edit shows it: 3 significant digits, then 16 spaces.
std::string EditText(double value);

enum class RotationAxis { kX, kY, kZ, kSigma, kNone };
struct Rotation {
  RotationAxis axis = RotationAxis::kNone;
  double angle = 0;
};
// What a rotate command does in a view; "Sigma" checked turns U, D, L and R
// about the axis between the two selected atoms.
Rotation RotationFor(int command, int view_dir, bool sigma);

struct CommandHooks {
  // The 3-D view's client area as a picture; an empty picture when it cannot be had.
  std::function<Image()> grab_view;
  // Moves and resizes a child window of the main window and repaints it.
  std::function<void(Window window, Rect16 place)> move_window;
  // The screen quantities, read anew at every use.
  std::function<ScreenMetrics()> screen_metrics;
  // The 3-D view's mapping as it stands, and a new place of the picture in it
  // (scroll positions and pan; painted with the next repaint).
  std::function<ViewGeometry()> view_geometry;
  std::function<void(const ViewGeometry&)> place_view;
  // Keeps the choice of fitting after Open and Crystal for the next run.
  std::function<void(bool on)> remember_fit_after_open;
  // Asks for a printer and prints the view on it.
  std::function<void()> print_view;
  // The recent files' menu texts, newest first, whenever they change.
  std::function<void(const std::vector<std::string>& texts)> recent_changed;
};

class CommandDispatcher;

// One command of the table: its id, the menu it sits in and its text there
// (null for the panel's own controls), and what it does.
struct CommandRow {
  int id;
  const char* menu;
  const char* text;
  void (*run)(CommandDispatcher& dispatcher, Window from, int id);
  // The item's shortcut, shown in the menu.
  MenuKey key = {};
  bool check_item = false;  // its menu item shows a check mark
};

// The menu bar "KALVERON", built from the table in its order.
const std::vector<MenuTemplate>& MainMenu();

// The wheel and the +/- keys change the view size by this factor per notch.
inline constexpr double kZoomStepPerNotch = 1.06;
// Fit makes the model's bounds fill this part of the view.
inline constexpr double kFitFill = 0.8;

class CommandDispatcher {
 public:
  CommandDispatcher(Workbench& workbench, FileDialogState& files, InfoWindows& info,
                    ShadeDialog& shade);

  CommandHooks hooks;

  // `from` is the window that got the command: the main window for the menu,
  // the control panel for its buttons; dialogs it opens are owned by it.
  void DispatchCommand(Window from, int id, int code = 0);
  // Every command, in menu order.
  static std::span<const CommandRow> Table();

  // The name of the file the window shows (the title).
  const std::string& name_buffer() const { return name_buffer_; }

  // Turns as `steps` presses of the rotate command would, with one repaint.
  void Turn(int command, int steps);
  // Zooms by `notches` wheel notches (positive: nearer) keeping the model
  // point under the device point (x, y) where it is.
  void ZoomAt(double notches, double x, double y);
  // The same about the centre of the view.
  void ZoomAtCentre(double notches);
  // Chooses the view size and the picture's place so that the model fills
  // about kFitFill of the view.
  void Fit();
  bool fit_after_open() const { return fit_after_open_; }
  void set_fit_after_open(bool on);

  // Open and Open/Append of a file named on the command line, without the
  // dialog; a file that cannot be read is refused with a message. True when
  // the file was read.
  // A molecule file (by its extension) is imported, replacing the model or
  // added beside it.
  bool OpenNamed(const std::filesystem::path& path);
  bool AppendNamed(const std::filesystem::path& path);
  // Files dropped on the window: the first opens (after the question about
  // unsaved changes), the others are appended.
  void OpenFiles(Window from, const std::vector<std::filesystem::path>& files);

  // The File menu's recent files, kept in `settings` from now on (nullptr:
  // for this run only); the menu is told at once and after every change.
  void UseRecentSettings(QSettings* settings);
  const RecentFiles& recent() const { return *recent_; }
  // The desktop's file dialogs, their folders and whether the model's own
  // files use them too (the Options dialog).
  DesktopFiles& desktop_files() { return desktop_; }

  // The Formula window's Export button: the Export Picture dialog, for the
  // formula as the window shows it, offered at the window's drawing size.
  void ExportFormula(Window from);

 private:
  // Runs `run` as one user action: Undo takes it back in one step however
  // many passes it makes, and that step begins with the atoms where the
  // screen shows them (`from_screen`), so a turn before it stays.
  void AsOneAction(bool from_screen, const std::function<void()>& run);
  void Options(Window from);
  // Export Picture's Browse button asks the desktop's dialog.
  void OfferPictureBrowse(Window from);
  // The file Export Picture's dialog named: whole, a bare name in the
  // pictures' folder.
  std::filesystem::path PictureFile();
  // The model file the desktop's dialog chose for Open or Append, once it is
  // known to be readable and a model; empty otherwise.
  std::filesystem::path ChooseModelOnDesktop(Window from, std::string_view caption);
  void Backup();
  void Restore();
  void Open(Window from);
  // The file the model's name now names replaces the model, within `change`.
  void OpenCurrentFile(const WorkChange& change);
  void OpenAppend(Window from);
  void AppendFile(const std::string& appended);
  bool Readable(const std::filesystem::path& path);
  // A file named to open as a model holds atoms; else one message says it does not.
  bool HoldsModel(const std::filesystem::path& path);
  void Import(Window from);
  bool Import(const std::filesystem::path& path);
  void Export(Window from);
  void FromSmiles(Window from);
  // Shows the import's message, repaints and marks the model as unsaved.
  bool ShowImport(const ImportOutcome& outcome, bool replaced);
  void Save(Window from);
  void SaveAs(Window from);
  void ToClipboard();
  // File > Export Picture: the view as a PNG or SVG file, or shaded as PNG.
  void ExportPicture(Window from);
  // A picture may go to `file`: none is there, or the user agreed to replace
  // a plain file (anything else is refused with a message).
  bool MayWritePicture(Window from, const std::filesystem::path& file);
  // Recent entry k: opened, or taken off the list with a message when its file is gone.
  void OpenRecent(Window from, int k);
  void RememberRecent(const std::string& path);
  // The view's mapping; without a window, the shading's view size, centred.
  ViewGeometry ViewNow() const;
  void Quit(Window from);
  void Atom(Window from);
  void SetView(int id);
  void ToggleAndRepaint(int box);
  void StepTemperature(float delta);
  void StepTimeStep(float delta);
  void StepViewSize(float delta);
  // The one way to a new view size: what the mouse moved reaches the work file
  // first, the selection stays, and `place` (given the factor by which the
  // model grows) says where the picture goes.
  void ApplyViewSize(float size, const std::function<ViewGeometry(double scale)>& place);
  // The view size the edit would show for `size` (3 significant digits), held
  // where the model's positions stay in range.
  float ZoomTarget(double size) const;
  void Clear();
  void Reload();
  // After an Undo or Redo that changed the work file: the other file is the model.
  void StepHistory(int changed);
  void Arrange(const WindowPlacement& p);
  void ShowMinimiser(bool energy);
  void SelectGroupRotation();
  void SelectSigmaRotation();
  void Rotate(int id);
  void RotateAndRepaint(int id);
  void Undo();
  void Crystal(Window from);
  void ExportCell(Window from);
  void ToggleFitAfterOpen();
  void ShowInText(int source);
  ScreenMetrics Screen() const;
  void SetTitleFromName();

  Workbench& wb_;
  FileDialogState& files_;
  InfoWindows& info_;
  ShadeDialog& shade_;
  std::string name_buffer_;
  bool fit_after_open_ = true;
  // The frame of the file the model was imported from: what the import moved
  // its atoms by to centre them, and their symbols, with which the model must
  // still begin for Export to write them back in that frame (a docked ligand
  // stays in its pocket).
  struct ImportFrame {
    std::array<double, 3> moved{};
    std::vector<std::string> symbols;
  };
  std::optional<ImportFrame> import_frame_;
  std::array<double, 3> ImportFrameShift() const;
  ExportPictureDialog export_picture_;
  std::unique_ptr<RecentFiles> recent_ = std::make_unique<RecentFiles>(nullptr);
  DesktopFiles desktop_;
  OptionsDialog options_{desktop_};
  SmilesDialog smiles_dialog_;
};

// The commands' own objects (file dialogs, information windows, shading)
// and the dispatcher, wired into the workbench's command and close hooks for
// as long as they live.
class Commands {
 public:
  explicit Commands(Workbench& workbench);
  ~Commands();
  Commands(const Commands&) = delete;
  Commands& operator=(const Commands&) = delete;

  FileDialogState& files() { return files_; }
  InfoWindows& info() { return info_; }
  ShadeDialog& shade() { return shade_; }
  CommandDispatcher& dispatcher() { return dispatcher_; }

 private:
  Workbench& workbench_;
  FileDialogState files_;
  InfoWindows info_;
  ShadeDialog shade_;
  CommandDispatcher dispatcher_;
};

}  // namespace wkalv
