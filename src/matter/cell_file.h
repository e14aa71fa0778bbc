// A built cell as the work file keeps it: one line naming the cell's edges
// and angles after its ions' short lines, so that the cell is known again
// after Save and Open (the loader passes over the line, the rewriting passes
// copy it). From it and the model's ions come the crystal's read-out and
// its crystallographic file.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "matter/cell_readout.h"
#include "matter/crystal_cell.h"

namespace wkalv {

class DisplayModel;
class DataFile;

struct CellFrame {
  Vec3 edges{};
  Vec3 angles{};
};

// "crystalcell(5.64,5.64,5.64,90,90,90)", without a line end.
std::string CellLine(const CellFrame& frame);
// The frame of such a line (letter case aside); none for any other text or
// a frame that spans no cell.
std::optional<CellFrame> ParseCellLine(std::string_view line);

struct ModelCell {
  CellFrame frame;
  Lattice lattice;
  // The model's atoms as distinct sites of the crystal, each at its place
  // in the cell (the cell's centre is the model's origin).
  std::vector<CellIon> sites;
};

// The cell of the current work file with the model's atoms in it; none when
// the file names no cell or the model has no atoms.
std::optional<ModelCell> CellOfModel(const DisplayModel& model, const DataFile& data);

// The read-out of a cell known by its frame and sites.
CellReadout ReadoutOfCell(const ModelCell& cell);

// A CIF of the cell: its parameters, the space group found (P1 when none)
// with its operations, and the sites of its asymmetric unit with their
// oxidation numbers.
std::string CellCif(const ModelCell& cell, std::string_view title);

}  // namespace wkalv
