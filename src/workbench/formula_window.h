// The Formula window's logic: the structural formula of the model as it is,
// drawn after each change rather than during it, the selected group and the
// Measure picks marked in it, a click selecting the atom in the model, the
// Lewis form and atom numbers on request, the text line and the pictures.
// The widget of the Qt backend shows it; without one, a test drives it.
#pragma once

#include <QPointF>
#include <QRectF>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "formula/formula_drawing.h"
#include "formula/formula_feed.h"
#include "formula/formula_painter.h"

class QPainter;

namespace wkalv {

class CrystalDialog;
class DataFile;
class DisplayModel;
class MeasureTool;

class FormulaWindow {
 public:
  FormulaWindow(DisplayModel& model, DataFile& data, CrystalDialog& crystal, MeasureTool& measure);
  ~FormulaWindow();

  // --- hooks ---------------------------------------------------------------------
  // Shows the real window (made on first use) and raises it.
  std::function<void()> show_window;
  // The real window paints itself again, later.
  std::function<void()> repaint;
  // Runs a call later from the event loop; may be called from any thread.
  // Unset, every change is drawn at once and on this thread.
  std::function<void(std::function<void()>)> post;
  // Selects the atom and its group in the model, as a right click does.
  std::function<void(int atom)> select_atom;
  // The window's Export button: the picture dialog for the formula.
  std::function<void()> export_picture;

  // Window > Formula: opens the window and draws the model.
  void Open();
  // The real window was closed: no more drawing until it opens again.
  void Close();
  bool is_open() const { return open_; }

  // The model was cleared or loaded again: the drawing is out of date. The
  // new one is made after the change, and changes that come faster than the
  // drawings are drawn only once, as the last of them left the model.
  void ModelChanged();
  // The 3-D view was painted: the selection or the picks may have moved on.
  void ViewPainted();
  // Whether a change is not drawn yet.
  bool stale() const { return stale_ || waiting_for_layout_; }
  // Draws the model as it is now, at once (before a picture is written).
  void DrawNow();
  // Layouts laid out so far (a change that was overtaken is never laid out).
  int layouts_made() const;
  // Whether layouts are made on a thread of their own (with `post` set).
  void set_threaded(bool on) { threaded_ = on; }

  const FormulaDrawing& drawing() const { return drawing_; }
  const FormulaStyle& style() const { return style_; }
  void SetLewis(bool on);
  void SetNumbers(bool on);
  FormulaMarks Marks() const;
  // "C2H5NO2, 75.07 g/mol", the cell's read-out for a crystal.
  std::string TextLine() const { return FormulaTextLine(drawing_); }

  // Paints into `target` and remembers its size, offered for pictures.
  void Paint(QPainter& painter, const QRectF& target);
  int shown_width() const { return shown_width_; }
  int shown_height() const { return shown_height_; }
  // A click at `p` in a drawing painted into `target`: selects the atom there,
  // or with `measure` (Ctrl held) picks it for Measure as a Ctrl+click in the
  // 3-D view does. Returns the atom, 0 for none.
  int Click(const QRectF& target, QPointF p, bool measure);
  void ExportPicture() {
    if (export_picture) export_picture();
  }
  // Writes the drawing as it is shown. "" on success, else the message.
  std::string Export(FormulaPictureFormat format, int width, int height,
                     const std::filesystem::path& path);

 private:
  void Schedule();
  void Refresh();
  FormulaInput Snapshot() const;
  void TakeLayout();
  void Show(FormulaDrawing drawing);

  DisplayModel& model_;
  DataFile& data_;
  CrystalDialog& crystal_;
  MeasureTool& measure_;
  bool open_ = false;
  bool stale_ = true;
  bool scheduled_ = false;
  bool waiting_for_layout_ = false;
  bool threaded_ = true;
  int layouts_ = 0;
  FormulaStyle style_;
  FormulaInput shown_input_;
  bool have_input_ = false;
  FormulaDrawing drawing_;
  FormulaMarks last_marks_;
  int shown_width_ = 640, shown_height_ = 480;
  // Lives as long as the window object; what it posts holds a weak ticket.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::unique_ptr<FormulaFeed> feed_;
};

}  // namespace wkalv
