#include "matter/cell_readout.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <numeric>

#include "model/element_tables.h"
#include "ui/format.h"
#include "ui/translate.h"

namespace wkalv {
namespace {

constexpr double kAvogadro = 6.02214076e23;
constexpr double kCubicCmPerCubicAngstrom = 1e-24;
// A coordinate this close to a cell face lies on it.
constexpr double kOnFace = 1e-6;

// Shares of the fixed sites, in eighths: the centre is whole, each of the
// six face sites a half, each of the twelve edge sites a quarter and each of
// the eight corners an eighth.
constexpr int kFixedEighths[4] = {8, 8 * 1, 6 * 4, 12 * 2};

int ShareEighths(const std::array<double, 3>& p) {
  int eighths = 8;
  for (double v : p) {
    const double frac = v - std::floor(v);
    if (frac < kOnFace || frac > 1 - kOnFace) eighths /= 2;
  }
  return eighths;
}

struct Tally {
  std::string symbol;
  long eighths = 0;
  int charge_sign = 0;
};

std::string FormatCount(double v) {
  if (std::fabs(v - std::round(v)) < 1e-9) return std::to_string(std::lround(v));
  return FormatG(v, 3);
}

}  // namespace

double FreeSiteShare(const std::array<double, 3>& p) { return ShareEighths(p) / 8.0; }

double CellVolume(const std::array<double, 3>& edges, const std::array<double, 3>& angles) {
  const double rad = std::numbers::pi / 180.0;
  const double ca = std::cos(angles[0] * rad);
  const double cb = std::cos(angles[1] * rad);
  const double cg = std::cos(angles[2] * rad);
  const double radicand = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  if (radicand <= 0) return 0;
  return edges[0] * edges[1] * edges[2] * std::sqrt(radicand);
}

CellReadout ComputeCellReadout(const CellSpec& cell) {
  std::vector<Tally> tallies;
  for (int site = 0; site < kCellSites; ++site) {
    const std::string& symbol = cell.symbols[site];
    if (symbol.empty()) continue;
    const int eighths = site < 4 ? kFixedEighths[site] : ShareEighths(cell.positions[site - 4]);
    auto t = std::find_if(tallies.begin(), tallies.end(),
                          [&](const Tally& x) { return x.symbol == symbol; });
    if (t == tallies.end()) {
      const int q = cell.charges[site];
      tallies.push_back({symbol, 0, q > 0 ? 1 : (q < 0 ? -1 : 0)});
      t = tallies.end() - 1;
    }
    t->eighths += eighths;
  }
  // Cations before anions, each in the order of its first site.
  std::stable_sort(tallies.begin(), tallies.end(),
                   [](const Tally& a, const Tally& b) { return a.charge_sign > b.charge_sign; });

  CellReadout r;
  r.volume = CellVolume(cell.edges, cell.angles);
  long common = 0;
  double grams_per_mole = 0;
  for (const Tally& t : tallies) {
    common = std::gcd(common, t.eighths);
    r.atoms.emplace_back(t.symbol, t.eighths / 8.0);
    grams_per_mole += t.eighths / 8.0 * ElementMass(t.symbol);
  }
  if (common == 0) return r;
  for (const Tally& t : tallies) {
    r.formula += t.symbol;
    if (t.eighths != common) r.formula += std::to_string(t.eighths / common);
  }
  r.units = common / 8.0;
  if (r.volume > 0) r.density = grams_per_mole / (kAvogadro * r.volume * kCubicCmPerCubicAngstrom);
  return r;
}

std::string FormatDensity(double density) { return Format("%.3f", density); }

std::string DescribeCellReadout(const CellReadout& r) {
  if (r.formula.empty())
    return Tr("Crystal", "Choose an ion for a site to see the cell's formula.");
  std::string atoms;
  for (size_t i = 0; i < r.atoms.size(); ++i) {
    if (i) atoms += " + ";
    atoms += FormatCount(r.atoms[i].second) + " " + r.atoms[i].first;
  }
  std::string text =
      Fill(Tr("Crystal", "%1, Z = %2  (%3 per cell)"), {r.formula, FormatCount(r.units), atoms}) +
      "\n";
  if (r.volume <= 0)
    return text + Tr("Crystal", "These angles make no cell: no volume or density.");
  return text + Fill(Tr("Crystal", "Cell volume %1 Å³, density %2 g/cm³"),
                     {Format("%.3f", r.volume), FormatDensity(r.density)});
}

}  // namespace wkalv
