#include "formula/formula_drawing.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/Depictor/RDDepictor.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>
#include <GraphMol/RWMol.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <numeric>

#include "conversion/model_export.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {

namespace {

// Past this size CoordGen's ring templates no longer pay for its time.
constexpr size_t kCoordGenAtomLimit = 120;
// The painter's unit: bonds this long.
constexpr double kBondLength = 1.5;

bool SameAtom(const MolAtom& a, const MolAtom& b) {
  return a.symbol == b.symbol && a.charge == b.charge && a.radicals == b.radicals &&
         a.lone_pairs == b.lone_pairs;
}

bool SameBond(const MolBond& a, const MolBond& b) {
  return a.a == b.a && a.b == b.b && a.order == b.order;
}

int AtomicNumber(const std::string& symbol) {
  try {
    return static_cast<int>(RDKit::PeriodicTable::getTable()->getAtomicNumber(symbol));
  } catch (...) {
    return 0;  // drawn all the same, as an atom of no element
  }
}

RDKit::Bond::BondType BondType(int order) {
  switch (order) {
    case 2:
      return RDKit::Bond::DOUBLE;
    case 3:
      return RDKit::Bond::TRIPLE;
    default:
      return RDKit::Bond::SINGLE;
  }
}

// The molecule for the depiction only: no valence rules are applied, so a
// model the chemistry books would not allow is drawn as it is built.
std::unique_ptr<RDKit::RWMol> DepictionMolecule(const Molecule& m) {
  auto mol = std::make_unique<RDKit::RWMol>();
  for (const MolAtom& a : m.atoms) {
    auto* atom = new RDKit::Atom(AtomicNumber(a.symbol));
    atom->setFormalCharge(a.charge);
    atom->setNoImplicit(true);
    atom->setNumRadicalElectrons(static_cast<unsigned>(std::max(0, a.radicals)));
    mol->addAtom(atom, true, true);
  }
  for (const MolBond& b : m.bonds) {
    if (b.a < 0 || b.b < 0 || b.a == b.b || b.a >= static_cast<int>(m.atoms.size()) ||
        b.b >= static_cast<int>(m.atoms.size()) || mol->getBondBetweenAtoms(b.a, b.b))
      continue;
    mol->addBond(static_cast<unsigned>(b.a), static_cast<unsigned>(b.b), BondType(b.order));
  }
  for (RDKit::Atom* atom : mol->atoms()) atom->updatePropertyCache(false);
  RDKit::MolOps::findSSSR(*mol);
  return mol;
}

// Where the depiction failed: every atom on a circle, still one per model atom.
void OnACircle(FormulaDrawing& d) {
  const double n = static_cast<double>(d.atoms.size());
  const double r = std::max(1.5, 1.5 * n / (2 * M_PI));
  for (size_t i = 0; i < d.atoms.size(); ++i) {
    d.atoms[i].x = r * std::cos(2 * M_PI * static_cast<double>(i) / n);
    d.atoms[i].y = r * std::sin(2 * M_PI * static_cast<double>(i) / n);
  }
  d.laid_out_apart = true;
}

void UseCoordGenWhereAsked() {
  static std::once_flag once;
  // Read by every depiction; set once, before the first, and chosen per call
  // through compute2DCoords' forceRDKit.
  std::call_once(once, [] { RDDepict::preferCoordGen = true; });
}

// A model whose atoms carry no orbitals and no bonds is a cell read from a
// file of short lines: each atom counts by its share of the box its atoms
// span (a half on a face, a quarter on an edge, an eighth on a corner), which
// gives the formula unit and how many of them the cell holds.
bool CellOfLooseAtoms(const DisplayModel& model, const Molecule& m, std::string* formula,
                      std::string* line) {
  if (m.atoms.size() < 2 || !m.bonds.empty()) return false;
  // A cell's ions carry their charges; lone pairs or radicals make a molecule.
  for (const MolAtom& a : m.atoms)
    if (a.lone_pairs != 0 || a.radicals != 0) return false;
  const int n = static_cast<int>(m.atoms.size());
  std::array<int, 3> lo{}, hi{};
  const auto coord = [&model](int i, int axis) {
    const AtomRecord& r = model.Atom(i);
    return axis == 0 ? r.pos_x : axis == 1 ? r.pos_y : r.pos_z;
  };
  for (int axis = 0; axis < 3; ++axis) {
    lo[axis] = hi[axis] = coord(1, axis);
    for (int i = 2; i <= n; ++i) {
      lo[axis] = std::min<int>(lo[axis], coord(i, axis));
      hi[axis] = std::max<int>(hi[axis], coord(i, axis));
    }
  }
  // Symbols by electronegativity, as the program writes a group's formula
  // (the cation of a salt first), each with its eighths of the cell.
  std::vector<std::pair<std::string, int>> tally;
  for (int i = 1; i <= n; ++i) {
    int eighths = 8;
    for (int axis = 0; axis < 3; ++axis) {
      const int extent = hi[axis] - lo[axis];
      const int tolerance = std::max(1, extent / 100);
      const int p = coord(i, axis);
      if (extent > 0 && (p - lo[axis] <= tolerance || hi[axis] - p <= tolerance)) eighths /= 2;
    }
    const std::string& symbol = m.atoms[static_cast<size_t>(i - 1)].symbol;
    auto t =
        std::find_if(tally.begin(), tally.end(), [&](const auto& x) { return x.first == symbol; });
    if (t == tally.end()) {
      tally.push_back({symbol, 0});
      t = tally.end() - 1;
    }
    t->second += eighths;
  }
  std::stable_sort(tally.begin(), tally.end(), [](const auto& a, const auto& b) {
    return Electronegativity(a.first) < Electronegativity(b.first);
  });
  int g = 0;
  for (const auto& [symbol, eighths] : tally) g = std::gcd(g, eighths);
  formula->clear();
  std::string per_cell;
  for (const auto& [symbol, eighths] : tally) {
    *formula += symbol;
    if (eighths / g > 1) *formula += std::to_string(eighths / g);
    if (!per_cell.empty()) per_cell += " + ";
    per_cell += FormatG(eighths / 8.0, 4) + " " + symbol;
  }
  *line = *formula + ", Z = " + FormatG(g / 8.0, 4) + "  (" + per_cell + " in the cell its " +
          std::to_string(n) + " atoms span)";
  return true;
}

}  // namespace

bool SameFormula(const FormulaInput& a, const FormulaInput& b) {
  if (a.cell_formula != b.cell_formula || a.cell_line != b.cell_line || a.groups != b.groups)
    return false;
  const Molecule &x = a.molecule, &y = b.molecule;
  if (x.atoms.size() != y.atoms.size() || x.bonds.size() != y.bonds.size()) return false;
  for (size_t i = 0; i < x.atoms.size(); ++i)
    if (!SameAtom(x.atoms[i], y.atoms[i])) return false;
  for (size_t i = 0; i < x.bonds.size(); ++i)
    if (!SameBond(x.bonds[i], y.bonds[i])) return false;
  return true;
}

FormulaInput FormulaInputFromModel(const DisplayModel& model, const DataFile& data) {
  FormulaInput in;
  in.molecule = MoleculeFromModel(model, data);
  for (int i = 1; model.InUse(i); ++i) in.groups.push_back(model.Atom(i).group);
  CellOfLooseAtoms(model, in.molecule, &in.cell_formula, &in.cell_line);
  // Positions are no part of a formula; dropping them lets SameFormula and
  // the layout ignore the dynamics.
  for (MolAtom& a : in.molecule.atoms) a.x = a.y = a.z = 0;
  return in;
}

FormulaDrawing LayOutFormula(const FormulaInput& input) {
  FormulaDrawing d;
  d.cell_formula = input.cell_formula;
  d.cell_line = input.cell_line;
  const Molecule& m = input.molecule;
  d.hill = HillFormula(m);
  for (const MolAtom& a : m.atoms)
    d.molar_mass += a.isotope > 0 ? static_cast<float>(a.isotope) : ElementMass(a.symbol);
  if (!d.cell_formula.empty()) return d;

  d.atoms.reserve(m.atoms.size());
  for (size_t i = 0; i < m.atoms.size(); ++i) {
    const MolAtom& a = m.atoms[i];
    FormulaAtom f;
    f.atom = static_cast<int>(i) + 1;
    f.symbol = a.symbol;
    f.charge = a.charge;
    f.lone_pairs = a.lone_pairs;
    f.radicals = a.radicals;
    f.group = i < input.groups.size() ? input.groups[i] : 0;
    d.atoms.push_back(std::move(f));
  }
  if (d.atoms.empty()) return d;

  try {
    UseCoordGenWhereAsked();
    std::unique_ptr<RDKit::RWMol> mol = DepictionMolecule(m);
    for (const RDKit::Bond* b : mol->bonds()) {
      const int order = b->getBondType() == RDKit::Bond::TRIPLE   ? 3
                        : b->getBondType() == RDKit::Bond::DOUBLE ? 2
                                                                  : 1;
      d.bonds.push_back(
          {static_cast<int>(b->getBeginAtomIdx()), static_cast<int>(b->getEndAtomIdx()), order});
    }
    const bool rings = mol->getRingInfo()->numRings() > 0;
    const bool coordgen = rings && m.atoms.size() <= kCoordGenAtomLimit;
    const unsigned conf = RDDepict::compute2DCoords(*mol, nullptr, true, true, 0, 0, 0, false,
                                                    /*forceRDKit=*/!coordgen);
    const RDKit::Conformer& c = mol->getConformer(static_cast<int>(conf));
    for (size_t i = 0; i < d.atoms.size(); ++i) {
      const RDGeom::Point3D& p = c.getAtomPos(static_cast<unsigned>(i));
      if (!std::isfinite(p.x) || !std::isfinite(p.y)) throw std::runtime_error("no position");
      d.atoms[i].x = p.x;
      d.atoms[i].y = p.y;
    }
    // CoordGen draws bonds 1 long, RDKit's own depiction 1.5: one length for
    // the painter, whichever drew it.
    if (!d.bonds.empty()) {
      std::vector<double> lengths;
      for (const FormulaBond& b : d.bonds)
        lengths.push_back(
            std::hypot(d.atoms[b.a].x - d.atoms[b.b].x, d.atoms[b.a].y - d.atoms[b.b].y));
      std::nth_element(lengths.begin(), lengths.begin() + lengths.size() / 2, lengths.end());
      const double median = lengths[lengths.size() / 2];
      if (median > 1e-6)
        for (FormulaAtom& a : d.atoms) {
          a.x *= kBondLength / median;
          a.y *= kBondLength / median;
        }
    }
  } catch (...) {
    if (d.bonds.empty())
      for (const MolBond& b : m.bonds) d.bonds.push_back({b.a, b.b, std::clamp(b.order, 1, 3)});
    OnACircle(d);
  }
  return d;
}

std::string FormulaTextLine(const FormulaDrawing& d) {
  if (!d.cell_formula.empty()) return d.cell_line;
  if (d.atoms.empty() && d.hill.empty()) return Tr("Formula", "No atoms");
  return d.hill + ", " + Format("%.2f", d.molar_mass) + " g/mol";
}

}  // namespace wkalv
