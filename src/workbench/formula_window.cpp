/*
 * Keeps a formula drawing in step with the model, paints it and turns clicks on it into atom
 * selections or measuring picks. A change marks the drawing stale and schedules one Refresh, which
 * lays the formula out directly or submits it to a FormulaFeed. The feed's result returns through
 * post to TakeLayout, so window state is touched on the event loop only. Selection and picks are
 * added at paint time and need no new layout.
 */
#include "workbench/formula_window.h"

#include <QPainter>
#include <algorithm>

#include "matter/crystal_dialog.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "workbench/measure_tool.h"

namespace wkalv {

FormulaWindow::FormulaWindow(DisplayModel& model, DataFile& data, CrystalDialog& crystal,
                             MeasureTool& measure)
    : model_(model), data_(data), crystal_(crystal), measure_(measure) {}

FormulaWindow::~FormulaWindow() {
  // The feed's thread ends before anything it might post to goes.
  feed_.reset();
}

int FormulaWindow::layouts_made() const { return layouts_ + (feed_ ? feed_->layouts_made() : 0); }

// Changes made while the window was closed only set stale_, so opening always schedules a check.
// Opening an open window merely shows it again.
void FormulaWindow::Open() {
  const bool was_open = open_;
  open_ = true;
  if (!was_open) {
    stale_ = true;
    Schedule();
  }
  if (show_window) show_window();
}

void FormulaWindow::Close() { open_ = false; }

void FormulaWindow::ModelChanged() {
  stale_ = true;
  if (open_) Schedule();
}

void FormulaWindow::Schedule() {
  if (!post) {
    Refresh();
    return;
  }
  // One pending refresh takes every change made before it runs.
  if (scheduled_) return;
  scheduled_ = true;
  // The ticket expires with alive_, so a call that runs after the window is gone returns before it
  // uses this.
  post([ticket = std::weak_ptr<bool>(alive_), this] {
    if (!ticket.lock()) return;
    // Cleared before Refresh, so that a change arriving from then on can schedule another run.
    scheduled_ = false;
    Refresh();
  });
}

FormulaInput FormulaWindow::Snapshot() const {
  FormulaInput in = FormulaInputFromModel(model_, data_);
  // Cell details are added only while the model is the built cell and that cell has a formula.
  // Line breaks become semicolons to keep the readout on one line.
  if (crystal_.ModelIsBuiltCell() && crystal_.built_cell() &&
      !crystal_.built_cell()->formula.empty()) {
    const CellReadout& cell = *crystal_.built_cell();
    in.cell_formula = cell.formula;
    in.cell_line = DescribeCellReadout(cell);
    std::replace(in.cell_line.begin(), in.cell_line.end(), '\n', ';');
  }
  return in;
}

// A closed window returns with stale_ still set, so the work is done on reopening. shown_input_ is
// stored on submission and runs ahead of drawing_ while a layout is awaited, hence equal input is
// not skipped then.
void FormulaWindow::Refresh() {
  if (!open_ || !stale_) return;
  stale_ = false;
  FormulaInput input = Snapshot();
  // A model that only moved, or was loaded again as it was, keeps its drawing.
  if (have_input_ && SameFormula(input, shown_input_) && !waiting_for_layout_) return;
  shown_input_ = input;
  have_input_ = true;
  if (post && threaded_) {
    if (!feed_) {
      feed_ = std::make_unique<FormulaFeed>([this, ticket = std::weak_ptr<bool>(alive_)] {
        // On the feed's thread: only the event loop may touch the window.
        if (post)
          post([ticket, this] {
            if (ticket.lock()) TakeLayout();
          });
      });
    }
    waiting_for_layout_ = true;
    feed_->Submit(std::move(input));
    return;
  }
  ++layouts_;
  Show(LayOutFormula(input));
}

void FormulaWindow::TakeLayout() {
  if (!feed_) return;
  // Take may have nothing to give, for instance when DrawNow fetched the layout before the posted
  // call ran.
  if (std::optional<FormulaDrawing> d = feed_->Take()) {
    waiting_for_layout_ = false;
    Show(std::move(*d));
  }
}

void FormulaWindow::Show(FormulaDrawing drawing) {
  drawing_ = std::move(drawing);
  // Remembered so that the next ViewPainted does not repaint for marks already shown.
  last_marks_ = Marks();
  if (repaint) repaint();
}

// Brings drawing_ up to date before returning, even for a closed window. It collects a pending
// layout first, then runs Refresh with open_ set and threaded_ off, and restores both.
void FormulaWindow::DrawNow() {
  if (waiting_for_layout_ && feed_) {
    feed_->Wait();
    TakeLayout();
  }
  const bool was_open = open_;
  open_ = true;
  stale_ = stale_ || !have_input_;
  const bool threaded = threaded_;
  threaded_ = false;
  Refresh();
  threaded_ = threaded;
  open_ = was_open;
}

// Repaints only if the highlighted atoms or the picks differ from those last shown. Comparing the
// sizes first keeps the index loop within both lists.
void FormulaWindow::ViewPainted() {
  if (!open_) return;
  const FormulaMarks marks = Marks();
  const auto same = [](const FormulaMarks& a, const FormulaMarks& b) {
    if (a.highlighted != b.highlighted || a.picks.size() != b.picks.size()) return false;
    for (size_t i = 0; i < a.picks.size(); ++i)
      if (a.picks[i].atom != b.picks[i].atom || a.picks[i].number != b.picks[i].number)
        return false;
    return true;
  };
  if (same(marks, last_marks_)) return;
  last_marks_ = marks;
  if (repaint) repaint();
}

void FormulaWindow::SetLewis(bool on) {
  // Only the style changes, so the existing drawing is painted again without a layout.
  style_.lewis = on;
  if (repaint) repaint();
}

void FormulaWindow::SetNumbers(bool on) {
  style_.numbers = on;
  if (repaint) repaint();
}

FormulaMarks FormulaWindow::Marks() const {
  FormulaMarks marks;
  // As the 3-D view outlines it: every atom of the selected atom's group.
  if (model_.InUse(model_.selected_atom()))
    for (int i = 1; model_.InUse(i); ++i)
      if (model_.Atom(i).group == model_.selected_group()) marks.highlighted.push_back(i);
  marks.picks = measure_.Marks();
  return marks;
}

void FormulaWindow::Paint(QPainter& painter, const QRectF& target) {
  shown_width_ = std::max(1, static_cast<int>(target.width()));
  shown_height_ = std::max(1, static_cast<int>(target.height()));
  PaintFormula(painter, drawing_, style_, Marks(), target);
}

int FormulaWindow::Click(const QRectF& target, QPointF p, bool measure) {
  int atom = FormulaAtomAt(drawing_, target, p);
  // A drawing a change has overtaken may name an atom that is gone.
  if (atom > 0 && !model_.InUse(atom)) atom = 0;
  if (measure) {
    // A click beside the atoms is passed on as -1 when measuring, whereas in selecting it leaves
    // the selection alone.
    measure_.Click(atom > 0 ? atom : -1);
  } else if (atom > 0 && select_atom) {
    select_atom(atom);
  }
  ViewPainted();
  return atom;
}

std::string FormulaWindow::Export(FormulaPictureFormat format, int width, int height,
                                  const std::filesystem::path& path) {
  // Makes the export show the present model even if the window is closed or a layout is still
  // running.
  DrawNow();
  return ExportFormula(drawing_, style_, Marks(), format, width, height, path);
}

}  // namespace wkalv
