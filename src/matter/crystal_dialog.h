// The "Crystal" dialog: one unit cell of an ionic crystal from its edge
// lengths, angles and the ions chosen for the centre, corner, edge and face
// sites and for four free sites. OK replaces the model: the other work file
// receives one short location line per site and becomes the model, so that
// Undo gives back the model before the cell.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matter/cell_readout.h"
#include "ui/dialog.h"
#include "ui/templates.h"

namespace wkalv {

class DataFile;
class DisplayModel;
class Ui;
struct DocumentState;

// Resource 2130, in dialog units.
DialogTemplate CrystalTemplate();

// The edits: row 0 the cell size, 1 the cell angle, 2..5 the positions of
// Ion #1..#4; axis 0..2 is X, Y, Z. The "+" button of an edit is id + 1, "-" id + 2.
inline constexpr int kCrystalRows = 6;
inline constexpr int kCrystalValues = kCrystalRows * 3;
constexpr int CrystalEditId(int row, int axis) { return 100 + 10 * row + 3 * axis; }

// The ion lists in the order the dialog stores their selections.
inline constexpr int kCrystalLists = 8;
enum CrystalSite { kSiteCenter, kSiteCorner, kSiteFace, kSiteEdge, kSiteIon1 };

// The cell edge, in angstrom, at which the chosen ions touch (radii in
// angstrom, 0 for a site without an ion). Computed in single precision.
float FitCellSize(double r_edge, double r_face, double r_corner, double r_center);

class CrystalDialog : public DialogObject {
 public:
  CrystalDialog(DisplayModel& model, DataFile& data_file, Ui& ui, DocumentState& document);

  void OnInitDialog(Controls& dlg) override;
  void OnCommand(int id, int code, Controls& dlg) override;

  // The values as stored in the object (they outlive the dialog window).
  float value(int row, int axis) const { return values_[row * 3 + axis]; }
  int16_t selection(int site) const { return selections_[site]; }

  // Back to one cubic cell of edge 1 with nothing selected.
  void ResetValues();
  // Whether the last opening ended with OK writing a new, untitled cell.
  bool replaced_model() const { return replaced_model_; }

  // The read-outs of the cell the last OK built, while the model on screen
  // still holds exactly its atoms (the same symbols in the same order).
  bool ModelIsBuiltCell() const;
  const std::optional<CellReadout>& built_cell() const { return built_cell_; }
  // What the last OK built from (for writing the cell to a file).
  const CellSpec& built_spec() const { return built_spec_; }
  const std::string& space_group() const { return space_group_; }

 private:
  void Step(int button, Controls& dlg);
  void Size(Controls& dlg);
  void Clear(Controls& dlg);
  void Ok(Controls& dlg);
  // The cell the dialog's controls describe, and its read-out line.
  CellSpec CellFromControls(Controls& dlg) const;
  void ShowReadout(Controls& dlg);
  // Appends the short location line of the ion at fractional position `frac`.
  void WriteLatticeAtom(const std::optional<Lattice>& lattice, const Vec3& frac, double radius,
                        int16_t color, std::string_view symbol, int charge, std::string& out);

  DisplayModel& model_;
  DataFile& data_file_;
  Ui& ui_;
  DocumentState& document_;

  int16_t next_atom_number_ = 1;
  bool replaced_model_ = false;
  std::array<float, kCrystalValues> values_{};
  std::array<int16_t, kCrystalLists> selections_{};
  std::optional<CellReadout> built_cell_;
  CellSpec built_spec_;
  std::string space_group_;
  std::vector<std::string> built_symbols_;
};

}  // namespace wkalv
