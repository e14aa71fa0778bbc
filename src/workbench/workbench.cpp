#include "workbench/workbench.h"

#include <chrono>
#include <string>
#include <system_error>

#include "display/atom_marks.h"
#include "model/formula.h"
#include "ui/format.h"
#include "ui/ids.h"
#include "ui/panel_templates.h"
#include "ui/translate.h"
#include "workbench/color_bars.h"

namespace wkalv {

Workbench::Workbench(Ui& ui, const std::filesystem::path& work_dir)
    : ui_(ui),
      model_(ui),
      data_file_(work_dir, model_, ui),
      cursors_(ui),
      bond_builder_(model_, data_file_, ui, document_),
      minimiser_(model_),
      dynamics_(model_, [this](int moving, int target, int x,
                               int y) { return bond_builder_.FormBond(moving, target, x, y); }),
      motion_(model_, ui),
      gestures_(model_, ui, cursors_, motion_,
                GestureActions{
                    [this](int moving, int target, int x, int y) {
                      UserAction action(data_file_, &document_);
                      if (!StoreScreenPositions()) return 0;
                      return static_cast<int>(bond_builder_.FormBond(moving, target, x, y));
                    },
                    [this](int atom, int x, int y) {
                      UserAction action(data_file_, &document_);
                      if (StoreScreenPositions()) bond_builder_.BreakBond(atom, x, y);
                    },
                    [this](int atom, int x, int y) { MoveAtomTo(atom, x, y); },
                    [this](int atom) { bond_builder_.ShowAtomInfo(atom); },
                    // A double click is the Atom command sent to the main window.
                    [this](int command) { DispatchCommand(Window::kMain, command, 0); },
                    [this](int command, int steps) {
                      if (turn_view) turn_view(command, steps);
                    },
                    [this](int atom) { ShowSelection(atom); },
                    [this](int atom, int x, int y) { MoveGroupTo(atom, x, y); },
                }),
      periodic_table_(model_, data_file_, ui, document_),
      crystal_(model_, data_file_, ui, document_),
      measure_(model_, ui),
      formula_(model_, data_file_, crystal_, measure_) {
  // The minimiser follows the model: a clear forgets its best energy, and
  // every change of the bonds or of a moved atom rebuilds its lists.
  model_.on_clear = [this] {
    ResetMinimiser();
    // A clear drops the selection, and the status line no longer names it.
    if (showing_selection_) {
      showing_selection_ = false;
      ui_.SetStatusText("");
    }
    // The energy shown was another model's; the next lowering step shows this one's.
    ui_.Panel().SetText(kEnergyText, kNoEnergyText);
    formula_.ModelChanged();
  };
  model_.on_bonds_changed = [this] { ResetMinimiser(); };
  data_file_.set_document(&document_);
  model_.reload_work_file = [this] { data_file_.LoadWorkFile(); };
  bond_builder_.on_atom_deleted = [this](int atom) { measure_.AtomDeleted(atom); };
  clock = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  // A load can recolour the selected symbol without changing the selection.
  model_.on_loaded = [this] {
    SyncColorBars();
    // Every change of the model's structure ends in a load (or a clear).
    formula_.ModelChanged();
  };
  formula_.select_atom = [this](int atom) { SelectAtom(atom); };
  // The model's first clear ran before the hooks existed; every clear resets
  // the minimiser, that one included.
  minimiser_.ResetMinimiser();
}

bool Workbench::StoreScreenPositions(WorkChange::Report report) {
  // Turns and the dynamics moved the atoms on screen only: that is where a
  // gesture or a command begins, not a part of what Undo takes back.
  WorkChange change(data_file_, &document_, report);
  data_file_.StorePositions();
  return change.ok();
}

void Workbench::Drag(const std::function<void()>& move) {
  UserAction action(data_file_, &document_);
  if (!StoreScreenPositions()) return;
  // A failed write puts the atoms back where they were.
  WorkChange change(data_file_, &document_);
  move();
  if (!data_file_.StoreMovedPositions()) return;
  document_.modified = true;
  // The text window may show the work file's location lines.
  ui_.RepaintText();
}

void Workbench::MoveAtomTo(int atom, int x, int y) {
  Drag([&] { model_.MoveAtomTo(atom, x, y); });
}

void Workbench::MoveGroupTo(int atom, int x, int y) {
  Drag([&] { motion_.MoveGroupTo(atom, x, y); });
}

bool Workbench::ResetWorkFiles() {
  // What killed runs left behind goes before this run makes its own.
  data_file_.RemoveStaleTempFiles(data_file_.work_dir());
  bool ok;
  {
    // Start-up says itself that the folder cannot be used, and ends.
    WorkChange change(data_file_, &document_, WorkChange::Report::kQuiet);
    ok = data_file_.ResetWorkFiles();
  }
  // The undo history is the run's own.
  data_file_.history().Reset();
  return ok;
}

bool Workbench::IdleWanted() {
  Controls& panel = ui_.Panel();
  if (!model_.InUse(1)) return false;
  return panel.GetCheck(kMinimize) != 0 || panel.GetCheck(kTime) != 0;
}

void Workbench::IdlePass() {
  Controls& panel = ui_.Panel();
  if (tick_pending()) {
    if (panel.GetCheck(kTime) && model_.InUse(1)) {
      ContinueTick(false);
      return;
    }
    AbandonTick();
  }
  if (panel.GetCheck(kMinimize) && model_.InUse(1)) {
    if (minimiser_.MinimiseStep()) minimiser_frame_due_ = true;
    ShowMinimiserFrame(false);
  }
  if (panel.GetCheck(kTime) && model_.InUse(1)) {
    dynamics_.BeginFreeAtomStep();
    data_file_.BeginTick(true);
    ContinueTick(false);
  }
}

void Workbench::ContinueTick(bool whole) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point until = Clock::now() + tick_slice_;
  const auto stop = [until] { return Clock::now() >= until; };
  defer_minimiser_reset_ = true;
  const bool done = dynamics_.ContinueFreeAtomStep(whole ? std::function<bool()>() : stop);
  defer_minimiser_reset_ = false;
  if (minimiser_reset_due_) {
    minimiser_reset_due_ = false;
    minimiser_.ResetMinimiser();
  }
  if (!done) {
    // A long tick still shows where its bonds have put the atoms so far.
    ui_.RepaintView();
    return;
  }
  // The tick's files go to disk once, before anything else can read them.
  data_file_.EndTick();
  dynamics_.GroupStep();
  ui_.RepaintView();
}

void Workbench::FinishTick() {
  if (tick_pending()) ContinueTick(true);
}

void Workbench::AbandonTick() {
  dynamics_.AbandonFreeAtomStep();
  data_file_.EndTick();
}

void Workbench::ResetMinimiser() {
  if (defer_minimiser_reset_) {
    minimiser_reset_due_ = true;
  } else {
    minimiser_.ResetMinimiser();
  }
}

void Workbench::ShowMinimiserFrame(bool now) {
  if (!minimiser_frame_due_) return;
  // The minimiser goes on between frames; the view and the read-out catch up
  // at most once per displayed frame, with the latest kept energy.
  const double t = clock ? clock() : 0;
  if (!now && t - last_minimiser_frame_ < kFrameSeconds) return;
  minimiser_frame_due_ = false;
  last_minimiser_frame_ = t;
  ui_.Panel().SetText(kEnergyText, FormatG(minimiser_.ModelEnergy(), 6) + std::string(16, ' '));
  ui_.RepaintView();
}

void Workbench::SyncColorBars() { wkalv::SyncColorBars(ui_.ColorPanel(), model_); }

void Workbench::PanelHScroll(Window panel, int bar, int code, int thumb) {
  Controls& controls = panel == Window::kColor ? ui_.ColorPanel() : ui_.Panel();
  ControlWindowHScroll(controls, bar, code, thumb, model_, ui_);
}

void Workbench::PaintView(QPainter& painter, const ViewGeometry& view) {
  Controls& panel = ui_.Panel();
  PaintOptions options;
  options.labels = panel.GetCheck(kLabel) != 0;
  options.bonds = panel.GetCheck(kBonds) != 0;
  options.outline_group = model_.InUse(model_.selected_atom());
  options.group = model_.selected_group();
  // A closed window's handle finds no controls.
  Controls* mass_density =
      mass_density_window ? ui_.ModelessControls(mass_density_window) : nullptr;
  view_painter_.Paint(painter, model_, view, options, mass_density);
  if (mass_density) WriteCrystalDensity(*mass_density);
  // The Measure read-out follows the atoms to wherever this paint shows them.
  measure_.Refresh();
  PaintAtomMarks(painter, model_, view, measure_.Marks(), QColor(230, 120, 0));
  formula_.ViewPainted();
}

void Workbench::MeasureClick(LogicalPoint point) { measure_.Click(AtomAt(model_, point)); }

void Workbench::WriteMassDensityNow() {
  Controls* mass_density =
      mass_density_window ? ui_.ModelessControls(mass_density_window) : nullptr;
  if (!mass_density) return;
  WriteMassDensity(model_, *mass_density);
  WriteCrystalDensity(*mass_density);
}

void Workbench::WriteCrystalDensity(Controls& mass_density) {
  std::string text;
  if (crystal_.ModelIsBuiltCell() && crystal_.built_cell()->density > 0) {
    const CellReadout& cell = *crystal_.built_cell();
    text = Fill(Tr("Message", "Crystal %1, by its unit cell: %2 g/cm^3"),
                {cell.formula, FormatDensity(cell.density)});
  }
  mass_density.SetText(kMdCrystal, text);
}

void Workbench::ShowSelection(int atom) {
  ui_.SetStatusText(Fill(Tr("Message", "Selected: %1 (atom %2)"),
                         {HillFormula(GroupElements(model_, atom)), std::to_string(atom)}));
  showing_selection_ = true;
}

void Workbench::DispatchCommand(Window from, int id, int code) {
  if (id == kTime || id == kCmdTime) {
    // The box (or the menu command, which turns it) says what comes next.
    if (dispatch_command) dispatch_command(from, id, code);
    if (!ui_.Panel().GetCheck(kTime)) AbandonTick();
    return;
  }
  if (id != kMinimize) FinishTick();
  if (dispatch_command) dispatch_command(from, id, code);
}

void Workbench::SelectAtom(int atom) {
  if (!model_.InUse(atom)) return;
  model_.set_selected_group(model_.Atom(atom).group);
  model_.SelectAtom(static_cast<int16_t>(atom));
  ShowSelection(atom);
  ui_.RepaintView();
}

int Workbench::AskSaveChanges(Window owner) {
  return save_changes_question ? save_changes_question(owner) : 1;
}

void Workbench::PostQuit(int code) {
  if (post_quit) post_quit(code);
}

}  // namespace wkalv
