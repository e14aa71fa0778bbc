/*
 * Writes a cell's edges and angles as one text line, recovers them from the current work file, and
 * turns the model's atoms into fractional sites from which a CIF is written. CellOfModel runs the
 * file's lines through ParseCellLine until one gives a frame, then inverts the lattice to place
 * the atoms; the ModelCell it returns is what ReadoutOfCell and CellCif work from. ParseCellLine
 * accepts a frame only if StandardLattice can build a lattice from it, and CellOfModel relies on
 * that when it builds the lattice again without a test.
 */
#include "matter/cell_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>

#include "matter/space_group.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "storage/text_stream.h"
#include "ui/format.h"

namespace wkalv {
namespace {

constexpr std::string_view kCellHead = "crystalcell(";
// Sites read back from the model's integer positions agree to this
// (fractional): a position unit is a thousandth of an ångström.
constexpr double kModelSiteTolerance = 2e-3;

// `head` must be in lower case, because only `text` is lowered before the comparison.
bool StartsNoCase(std::string_view text, std::string_view head) {
  if (text.size() < head.size()) return false;
  for (size_t i = 0; i < head.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) != head[i]) return false;
  }
  return true;
}

// The dialog keeps single-precision values: seven digits are all they have.
std::string Number(double v) { return FormatG(v, 7); }

// The model keeps positions to a thousandth of an ångström: a coordinate
// that near a twelfth or an eighth of the cell is that fraction.
double Snapped(double v) {
  // Twelfths also cover halves, thirds, quarters and sixths; eighths add the odd ones. 0.3334
  // becomes 4/12, while 0.1247 is 0.041 from the nearest twelfth, so the second pass takes it to
  // 1/8.
  for (int den : {12, 8}) {
    const double n = std::round(v * den) / den;
    if (std::fabs(v - n) < 1e-3) return n;
  }
  return v;
}

}  // namespace

std::string CellLine(const CellFrame& f) {
  std::string s(kCellHead);
  for (int k = 0; k < 3; ++k) s += Number(f.edges[k]) + ",";
  for (int k = 0; k < 3; ++k) s += Number(f.angles[k]) + (k < 2 ? "," : ")");
  return s;
}

std::optional<CellFrame> ParseCellLine(std::string_view line) {
  if (!StartsNoCase(line, kCellHead)) return std::nullopt;
  line.remove_prefix(kCellHead.size());
  const size_t close = line.find(')');
  if (close == std::string_view::npos) return std::nullopt;
  line = line.substr(0, close);
  double values[6];
  for (int k = 0; k < 6; ++k) {
    const size_t comma = line.find(',');
    // The first five values must be followed by a comma and the sixth must not, so a line with
    // five or seven numbers is refused.
    if ((comma == std::string_view::npos) != (k == 5)) return std::nullopt;
    const std::string_view token = line.substr(0, comma);
    size_t used = 0;
    const double v = ParseDouble(token, &used);
    // The number must fill its token: "5.64x" is refused, as are infinity and NaN.
    if (used == 0 || used != token.size() || !std::isfinite(v)) return std::nullopt;
    values[k] = v;
    if (comma != std::string_view::npos) line.remove_prefix(comma + 1);
  }
  CellFrame f;
  for (int k = 0; k < 3; ++k) {
    f.edges[k] = values[k];
    f.angles[k] = values[3 + k];
  }
  if (!StandardLattice(f.edges, f.angles)) return std::nullopt;
  return f;
}

std::optional<ModelCell> CellOfModel(const DisplayModel& model, const DataFile& data) {
  if (model.AtomCount() == 0) return std::nullopt;
  std::optional<CellFrame> frame;
  TextReader in(data.CurrentWorkPath());
  std::string line;
  // The first line that parses wins. A line is parsed before `more` is looked at again, so text
  // that comes with a false result from the last read is still tried.
  for (bool more = in.is_open(); more && !frame;) {
    more = in.ReadLine(line);
    frame = ParseCellLine(line);
  }
  if (!frame) return std::nullopt;
  ModelCell cell;
  cell.frame = *frame;
  cell.lattice = *StandardLattice(frame->edges, frame->angles);
  // Fractional coordinates from the lattice's inverse: a along x, b in the
  // x-y plane, so the matrix of rows a, b, c is triangular.
  const auto& v = cell.lattice.v;
  // Stored positions are divided by this to give ångström: where it is 1000, a stored 2820 is 2.82
  // Å.
  const double units_per_angstrom = 1e-6 / model.view_size();
  std::vector<CellIon> ions;
  for (int i = 1; i <= model.AtomCount(); ++i) {
    const AtomRecord& a = model.Atom(i);
    const double x = a.pos_x / units_per_angstrom, y = a.pos_y / units_per_angstrom,
                 z = a.pos_z / units_per_angstrom;
    // Only c has a z component, so z gives fc at once; taking c's share from y then gives fb, and
    // taking the shares of b and c from x gives fa. The order is fixed, since the later steps use
    // the earlier results.
    const double fc = z / v[2][2];
    const double fb = (y - fc * v[2][1]) / v[1][1];
    const double fa = (x - fb * v[1][0] - fc * v[2][0]) / v[0][0];
    // strnlen stops at the end of the array, for a symbol that fills it without a terminating
    // null. The added 0.5 moves the origin from the cell's centre to its corner.
    ions.push_back({std::string(a.symbol, strnlen(a.symbol, sizeof a.symbol)),
                    a.charge,
                    {fa + 0.5, fb + 0.5, fc + 0.5}});
  }
  cell.sites = DistinctSites(ions, kModelSiteTolerance);
  for (CellIon& site : cell.sites) {
    // Snapping comes before wrapping because it can reach 1: 0.9996 becomes 12/12, which must then
    // be folded back into the cell.
    for (double& f : site.frac) f = Snapped(f);
    site.frac = Wrapped(site.frac);
  }
  return cell;
}

CellReadout ReadoutOfCell(const ModelCell& cell) {
  return ReadoutOfSites(cell.frame.edges, cell.frame.angles, cell.sites);
}

std::string CellCif(const ModelCell& cell, std::string_view title) {
  const std::optional<SpaceGroup> group = FindSpaceGroup(cell.lattice, cell.sites);
  std::string s = "# " + std::string(title) + "\n";
  s += "data_wkalv_cell\n";
  const CellReadout r = ReadoutOfCell(cell);
  if (!r.formula.empty()) s += "_chemical_formula_sum '" + r.formula + "'\n";
  const char* edge_names[] = {"a", "b", "c"};
  const char* angle_names[] = {"alpha", "beta", "gamma"};
  for (int k = 0; k < 3; ++k)
    s += std::string("_cell_length_") + edge_names[k] + " " + Format("%.5f", cell.frame.edges[k]) +
         "\n";
  for (int k = 0; k < 3; ++k)
    s += std::string("_cell_angle_") + angle_names[k] + " " + Format("%.4f", cell.frame.angles[k]) +
         "\n";
  s += "_cell_volume " + Format("%.4f", cell.lattice.Volume()) + "\n";
  if (r.units > 0) s += "_cell_formula_units_Z " + Format("%.0f", r.units) + "\n";
  std::vector<SymmetryOperation> ops;
  std::vector<int> listed;
  // A group found in another setting than the cell's own would be read with
  // the operations of its standard one: such a cell is written as P1, all
  // its sites listed, with the group named in a comment.
  if (group && !group->standard_setting)
    s += "# space group " + SpaceGroupName(*group) + ", in another setting than this cell's\n";
  if (group && group->standard_setting) {
    s += "_symmetry_space_group_name_H-M '" + group->full_symbol + "'\n";
    s += "_space_group_name_H-M_alt '" + group->full_symbol + "'\n";
    s += "_space_group_name_Hall '" + group->hall_symbol + "'\n";
    s += "_symmetry_Int_Tables_number " + std::to_string(group->number) + "\n";
    s += "_space_group_IT_number " + std::to_string(group->number) + "\n";
    ops = group->operations;
    listed = group->representatives;
  } else {
    s += "_symmetry_space_group_name_H-M 'P 1'\n_space_group_IT_number 1\n";
    ops.push_back({{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}});
    for (int i = 0; i < static_cast<int>(cell.sites.size()); ++i) listed.push_back(i);
  }
  s += "loop_\n_symmetry_equiv_pos_as_xyz\n";
  for (const SymmetryOperation& op : ops) s += "'" + op.Text() + "'\n";
  // The ions' kinds with their charges, as oxidation numbers.
  std::vector<std::pair<std::string, int>> kinds;
  for (const CellIon& ion : cell.sites) {
    const std::pair<std::string, int> kind{ion.symbol, ion.charge};
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
  }
  // The digit is written even for a single charge (Na1+, where IonName gives Na+). Both loops
  // below use this function, so a site's type symbol matches one declared in the type loop.
  const auto type_symbol = [](const std::string& symbol, int charge) {
    if (charge == 0) return symbol;
    return symbol + std::to_string(std::abs(charge)) + (charge > 0 ? "+" : "-");
  };
  s += "loop_\n_atom_type_symbol\n_atom_type_oxidation_number\n";
  for (const auto& [symbol, charge] : kinds)
    s += type_symbol(symbol, charge) + " " + std::to_string(charge) + "\n";
  s += "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n"
       "_atom_site_fract_y\n_atom_site_fract_z\n_atom_site_occupancy\n";
  std::vector<int> numbering;
  for (int i : listed) {
    const CellIon& ion = cell.sites[i];
    int n = 1;
    // Labels are numbered by symbol alone, whatever the charge, so an Fe2+ and an Fe3+ site become
    // Fe1 and Fe2 and no label repeats.
    for (int j : numbering) n += cell.sites[j].symbol == ion.symbol;
    numbering.push_back(i);
    s += ion.symbol + std::to_string(n) + " " + type_symbol(ion.symbol, ion.charge);
    for (double f : ion.frac) s += " " + Format("%.5f", f);
    s += " 1\n";
  }
  return s;
}

}  // namespace wkalv
