// The running program in one object: the model, the work files, bonding,
// dynamics, the minimiser, the view's motions and gestures, the dialog
// objects and the document state, wired to each other by the callbacks the
// lower layers offer. The program builds one with the Qt windows and the
// current directory; a test builds one with the in-memory Ui and a temporary
// directory.
#pragma once

#include <QPoint>
#include <chrono>
#include <filesystem>
#include <functional>
#include <vector>

#include "bonding/bond_builder.h"
#include "display/display_motion.h"
#include "display/mouse_gestures.h"
#include "display/view_mapping.h"
#include "display/view_painter.h"
#include "matter/crystal_dialog.h"
#include "matter/periodic_table_dialog.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/document_state.h"
#include "simulation/dynamics.h"
#include "simulation/minimiser.h"
#include "ui/ui.h"
#include "workbench/formula_window.h"
#include "workbench/measure_tool.h"

class QPainter;

namespace wkalv {

class Workbench {
 public:
  Workbench(Ui& ui, const std::filesystem::path& work_dir);
  Workbench(const Workbench&) = delete;
  Workbench& operator=(const Workbench&) = delete;

  Ui& ui() { return ui_; }
  DisplayModel& model() { return model_; }
  const DisplayModel& model() const { return model_; }
  DataFile& data_file() { return data_file_; }
  const DataFile& data_file() const { return data_file_; }
  DocumentState& document() { return document_; }
  const DocumentState& document() const { return document_; }
  CursorSet& cursors() { return cursors_; }
  BondBuilder& bond_builder() { return bond_builder_; }
  Minimiser& minimiser() { return minimiser_; }
  Dynamics& dynamics() { return dynamics_; }
  DisplayMotion& motion() { return motion_; }
  MouseGestures& gestures() { return gestures_; }
  ViewPainter& view_painter() { return view_painter_; }
  PeriodicTableDialog& periodic_table() { return periodic_table_; }
  CrystalDialog& crystal() { return crystal_; }
  MeasureTool& measure() { return measure_; }
  FormulaWindow& formula() { return formula_; }

  // --- start-up -----------------------------------------------------------------
  // The first step of a run: the other work file becomes current and is
  // emptied, with the reaction log and the spare text file. False when the
  // current work file could not be created (the directory refuses it).
  bool ResetWorkFiles();

  // --- the idle pass --------------------------------------------------------------
  // Whether an idle pass has anything to do: "Minimize" or "Time" checked and
  // atom 1 in use.
  bool IdleWanted();
  // One pass: a minimisation step, then the free-atom and group steps with
  // their repaint. A kept minimisation step shows (energy read-out and
  // repaint) at the next displayed frame, at most kFrameSeconds after the
  // last one. A tick that runs longer than the slice time pauses there and
  // the next passes finish it, before anything else, so that the event loop
  // gets its turn in between; the tick ends as it would have in one go.
  void IdlePass();
  // Shows a kept minimisation step not shown yet: when the frame is due, or
  // at once with `now` (the idle work stops).
  void ShowMinimiserFrame(bool now);
  static constexpr double kFrameSeconds = 1.0 / 60;
  // How long one pass may run the free-atom step before it pauses.
  void set_tick_slice(std::chrono::microseconds slice) { tick_slice_ = slice; }
  // Whether a tick was begun and is not finished.
  bool tick_pending() const { return dynamics_.step_pending(); }
  // Runs what is left of a paused tick at once: commands and gestures work
  // on whole ticks.
  void FinishTick();
  // Stops a paused tick where it is ("Time" was switched off).
  void AbandonTick();

  // --- the colour panel -------------------------------------------------------------
  void SyncColorBars();
  // A scroll of a bar of the control or colour panel `panel`.
  void PanelHScroll(Window panel, int bar, int code, int thumb);

  // --- the 3-D view -------------------------------------------------------------------
  // Paints the model (labels and bond lines as the panel says) and refreshes
  // the newest Mass-Density window.
  void PaintView(QPainter& painter, const ViewGeometry& view);
  // A Ctrl+click in the view at the logical point: picks or unpicks the atom
  // there for Measure, or clears the picks on the background.
  void MeasureClick(LogicalPoint point);
  // The Mass-Density window's crystal line: the density of the cell the
  // Crystal dialog built while the model on screen is that cell, else empty.
  void WriteCrystalDensity(Controls& mass_density);
  // Writes the Mass-Density window's values now, when it is open.
  void WriteMassDensityNow();

  // --- hooks of the shell -----------------------------------------------------------
  // Every command of the menu and the panels: the window it came from, the
  // command or control id and the notification code.
  std::function<void(Window from, int id, int code)> dispatch_command;
  // The question before unsaved changes are lost: non-zero to go on.
  std::function<int(Window owner)> save_changes_question;
  // Ends the program's event loop with the exit code.
  std::function<void(int code)> post_quit;
  // Seconds on a steady clock: the pace of the minimiser's frames.
  std::function<double()> clock;
  // Turns the model as `steps` presses of a rotate command would (a drag in the view).
  std::function<void(int command, int steps)> turn_view;

  // Finishes a paused tick first, but for the Time and Minimize boxes, which
  // answer at once (Time off also stops the tick where it is).
  void DispatchCommand(Window from, int id, int code);
  // Files named outside the menus (dropped on the window): the first opens,
  // the others are appended.
  std::function<void(Window from, const std::vector<std::filesystem::path>& files)> open_files;
  void OpenFiles(Window from, const std::vector<std::filesystem::path>& files) {
    if (open_files) open_files(from, files);
  }
  // The status line names the selected atom's group by its formula.
  void ShowSelection(int atom);
  // Selects the atom and its group, as a right click on it in the view does.
  void SelectAtom(int atom);
  // A drag in the view: one atom, or the atom's group, to the view point.
  // Each is one step for Undo; one that puts the atoms back where they were
  // is none.
  void MoveAtomTo(int atom, int x, int y);
  void MoveGroupTo(int atom, int x, int y);
  int AskSaveChanges(Window owner);
  void PostQuit(int code);

  // Brings the work file up to the atoms on screen within the open action,
  // as its starting state: turns and the dynamics are no change of their
  // own, so what Undo takes back begins where the screen stood. False when
  // the file could not be written (then `report` says whether a message
  // tells so).
  bool StoreScreenPositions(WorkChange::Report report = WorkChange::Report::kMessage);

  // The newest Mass-Density and View windows (0: none).
  int mass_density_window = 0;
  int view_window = 0;

 private:
  // Runs the paused or new tick for one slice; with the step done, the group
  // step and the repaint.
  void ContinueTick(bool whole);
  // The minimiser forgets its state on every clear and bond change; within a
  // slice of a tick the model changes only through bonds, each followed by
  // such a reset, so one reset at the end of the slice leaves it the same.
  void ResetMinimiser();
  // Runs `move` as one action whose step is the move alone.
  void Drag(const std::function<void()>& move);

  Ui& ui_;
  std::chrono::microseconds tick_slice_{40000};
  bool defer_minimiser_reset_ = false;
  bool minimiser_reset_due_ = false;
  DisplayModel model_;
  DataFile data_file_;
  DocumentState document_;
  CursorSet cursors_;
  BondBuilder bond_builder_;
  Minimiser minimiser_;
  Dynamics dynamics_;
  DisplayMotion motion_;
  MouseGestures gestures_;
  ViewPainter view_painter_;
  PeriodicTableDialog periodic_table_;
  CrystalDialog crystal_;
  MeasureTool measure_;
  FormulaWindow formula_;
  bool showing_selection_ = false;    // the status line names the selection
  bool minimiser_frame_due_ = false;  // a kept step waits for its frame
  double last_minimiser_frame_ = -1e300;
};

}  // namespace wkalv
