#include "interchange/structure_perception.h"

#include <GraphMol/Conformer.h>
#include <GraphMol/MolOps.h>
#include <GraphMol/PeriodicTable.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace wkalv {
namespace {

// Added to the two covalent radii: what a bond may be longer than their sum.
constexpr double kBondTolerance = 0.45;
// Closer than this, two atoms are one point twice, not a bond.
constexpr double kShortestBond = 0.4;

bool IsIonicMetal(int z) {
  switch (z) {
    case 3:
    case 11:
    case 19:
    case 37:
    case 55:  // Li Na K Rb Cs
    case 12:
    case 20:
    case 38:
    case 56:  // Mg Ca Sr Ba
      return true;
    default:
      return false;
  }
}

double Distance(const RDGeom::Point3D& a, const RDGeom::Point3D& b) { return (a - b).length(); }

// The valence the element and charge want, the least of its valences that
// is not below what the atom's bonds already give; 0 for no opinion.
int WantedValence(const RDKit::Atom& atom, int have) {
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  // An ion bonds as the element with its number of electrons (N+ as C, O- as N).
  const int z = static_cast<int>(atom.getAtomicNum()) - atom.getFormalCharge();
  if (z < 1 || z > 118) return 0;
  for (int v : table->getValenceList(static_cast<unsigned>(z))) {
    if (v < 0) return 0;
    if (v >= have) return v;
  }
  return 0;
}

RDKit::Bond::BondType Raised(RDKit::Bond::BondType t) {
  return t == RDKit::Bond::SINGLE ? RDKit::Bond::DOUBLE : RDKit::Bond::TRIPLE;
}

// Directions of the electron domains around an atom with `n` of them, bond
// places first and the places lone pairs prefer last.
std::vector<RDGeom::Point3D> DomainDirections(int n) {
  using P = RDGeom::Point3D;
  const double s3 = std::sqrt(3.0) / 2;
  switch (n) {
    case 1:
      return {P(1, 0, 0)};
    case 2:
      return {P(1, 0, 0), P(-1, 0, 0)};
    case 3:
      return {P(1, 0, 0), P(-0.5, s3, 0), P(-0.5, -s3, 0)};
    case 4: {
      const double k = 1 / std::sqrt(3.0);
      return {P(k, k, k), P(k, -k, -k), P(-k, k, -k), P(-k, -k, k)};
    }
    case 5:  // axial places first: lone pairs go equatorial
      return {P(0, 0, 1), P(0, 0, -1), P(1, 0, 0), P(-0.5, s3, 0), P(-0.5, -s3, 0)};
    default:  // a square first: two lone pairs go opposite each other
      return {P(1, 0, 0), P(-1, 0, 0), P(0, 1, 0), P(0, -1, 0), P(0, 0, 1), P(0, 0, -1)};
  }
}

// The rotation carrying unit vector u onto unit vector t, applied to v.
RDGeom::Point3D Turned(const RDGeom::Point3D& u, const RDGeom::Point3D& t,
                       const RDGeom::Point3D& v) {
  const double c = u.dotProduct(t);
  if (c > 1 - 1e-12) return v;
  RDGeom::Point3D axis = u.crossProduct(t);
  if (axis.length() < 1e-9) {
    // Opposite: half a turn about any axis across u.
    axis = std::abs(u.x) < 0.9 ? u.crossProduct(RDGeom::Point3D(1, 0, 0))
                               : u.crossProduct(RDGeom::Point3D(0, 1, 0));
  }
  axis.normalize();
  const double angle = std::acos(std::clamp(c, -1.0, 1.0));
  const double s = std::sin(angle), k = std::cos(angle);
  // Rodrigues' formula.
  return v * k + axis.crossProduct(v) * s + axis * (axis.dotProduct(v) * (1 - k));
}

int LonePairs(const RDKit::Atom& atom) {
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  int bonded = 0;
  for (const RDKit::Bond* b : atom.getOwningMol().atomBonds(&atom))
    bonded += static_cast<int>(std::lround(b->getBondTypeAsDouble()));
  const int outer = table->getNouterElecs(atom.getAtomicNum());
  const int left =
      outer - atom.getFormalCharge() - bonded - static_cast<int>(atom.getNumRadicalElectrons());
  return std::max(0, left / 2);
}

}  // namespace

void BondByDistance(RDKit::RWMol& mol) {
  if (mol.getNumConformers() == 0) return;
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  const RDKit::Conformer& conf = mol.getConformer();
  const unsigned n = mol.getNumAtoms();
  for (unsigned i = 0; i < n; ++i) {
    const RDKit::Atom* a = mol.getAtomWithIdx(i);
    if (IsIonicMetal(a->getAtomicNum())) continue;
    const double ra = table->getRcovalent(a->getAtomicNum());
    // A hydrogen bonds only to its nearest neighbour.
    int nearest = -1;
    double nearest_d = std::numeric_limits<double>::infinity();
    for (unsigned j = 0; j < n; ++j) {
      if (j == i) continue;
      const RDKit::Atom* b = mol.getAtomWithIdx(j);
      if (IsIonicMetal(b->getAtomicNum())) continue;
      const double d = Distance(conf.getAtomPos(i), conf.getAtomPos(j));
      if (d < kShortestBond || d > ra + table->getRcovalent(b->getAtomicNum()) + kBondTolerance)
        continue;
      if (a->getAtomicNum() == 1 || b->getAtomicNum() == 1) {
        if (a->getAtomicNum() == 1 && d < nearest_d) {
          nearest_d = d;
          nearest = static_cast<int>(j);
        }
        continue;
      }
      if (j > i && !mol.getBondBetweenAtoms(i, j)) mol.addBond(i, j, RDKit::Bond::SINGLE);
    }
    if (nearest >= 0 && !mol.getBondBetweenAtoms(i, static_cast<unsigned>(nearest)) &&
        mol.getAtomWithIdx(static_cast<unsigned>(nearest))->getAtomicNum() != 1)
      mol.addBond(i, static_cast<unsigned>(nearest), RDKit::Bond::SINGLE);
  }
}

void AssignBondOrders(RDKit::RWMol& mol) {
  const unsigned n = mol.getNumAtoms();
  std::vector<int> missing(n, 0);
  for (unsigned i = 0; i < n; ++i) {
    const RDKit::Atom* a = mol.getAtomWithIdx(i);
    int have = 0;
    for (const RDKit::Bond* b : mol.atomBonds(a))
      have += static_cast<int>(std::lround(b->getBondTypeAsDouble()));
    have += static_cast<int>(a->getNumRadicalElectrons());
    const int want = WantedValence(*a, have);
    missing[i] = want > have ? want - have : 0;
  }
  const auto open_neighbours = [&](unsigned i) {
    int k = 0;
    for (const RDKit::Bond* b : mol.atomBonds(mol.getAtomWithIdx(i)))
      if (missing[b->getOtherAtomIdx(i)] > 0 && b->getBondType() != RDKit::Bond::TRIPLE) ++k;
    return k;
  };
  // The most constrained atom first (one open neighbour), as one fills a
  // Kekulé structure by hand: the choice there is forced.
  for (;;) {
    int best = -1, best_open = std::numeric_limits<int>::max();
    for (unsigned i = 0; i < n; ++i) {
      if (missing[i] == 0) continue;
      const int k = open_neighbours(i);
      if (k > 0 && k < best_open) {
        best = static_cast<int>(i);
        best_open = k;
      }
    }
    if (best < 0) return;
    RDKit::Bond* chosen = nullptr;
    int chosen_open = std::numeric_limits<int>::max();
    for (RDKit::Bond* b : mol.atomBonds(mol.getAtomWithIdx(static_cast<unsigned>(best)))) {
      const unsigned other = b->getOtherAtomIdx(static_cast<unsigned>(best));
      if (missing[other] == 0 || b->getBondType() == RDKit::Bond::TRIPLE) continue;
      const int k = open_neighbours(other);
      if (k < chosen_open) {
        chosen = b;
        chosen_open = k;
      }
    }
    chosen->setBondType(Raised(chosen->getBondType()));
    --missing[chosen->getBeginAtomIdx()];
    --missing[chosen->getEndAtomIdx()];
  }
}

namespace {

// The unit vector along v, or v itself when it has no length.
RDGeom::Point3D UnitOf(RDGeom::Point3D v) {
  if (v.length() > 1e-9) v.normalize();
  return v;
}

// Turns v about the unit axis by the angle (Rodrigues' formula).
RDGeom::Point3D TurnedAbout(const RDGeom::Point3D& axis, double angle, const RDGeom::Point3D& v) {
  const double s = std::sin(angle), k = std::cos(angle);
  return v * k + axis.crossProduct(v) * s + axis * (axis.dotProduct(v) * (1 - k));
}

// Electron domains by the hybridisation the molecule's perception gives
// (an amide's N is planar), else by bonds and lone pairs.
int Domains(const RDKit::Atom& atom) {
  switch (atom.getHybridization()) {
    case RDKit::Atom::SP:
      return 2;
    case RDKit::Atom::SP2:
      return 3;
    case RDKit::Atom::SP3:
      return 4;
    case RDKit::Atom::SP3D:
      return 5;
    case RDKit::Atom::SP3D2:
      return 6;
    default:
      return std::clamp(static_cast<int>(atom.getDegree()) + LonePairs(atom), 1, 6);
  }
}

// A multiple bond against the sum of the covalent radii, which are single
// bonds' (C=O 1.22, C#C 1.20, an aromatic C-C 1.39 angstrom).
double Shortening(const RDKit::Bond& bond) {
  switch (bond.getBondType()) {
    case RDKit::Bond::DOUBLE:
      return 0.87;
    case RDKit::Bond::TRIPLE:
      return 0.79;
    case RDKit::Bond::AROMATIC:
      return 0.92;
    default:
      return 1;
  }
}

// The tree's coordinates. With `anti`, each atom's first new neighbour is
// put opposite its grandparent across the bond (every torsion 180 degrees,
// an extended chain); `swapped` atoms place their first two new neighbours
// the other way round, the mirror image at that centre.
RDKit::Conformer* TreeConformer(const RDKit::ROMol& mol, bool anti,
                                const std::vector<bool>& swapped,
                                std::vector<int>* parents = nullptr) {
  const RDKit::PeriodicTable* table = RDKit::PeriodicTable::getTable();
  const unsigned n = mol.getNumAtoms();
  auto* conf = new RDKit::Conformer(n);
  conf->set3D(true);
  std::vector<bool> placed(n, false);
  std::vector<int> parent(n, -1);
  // Atoms hanging from each atom in the tree the walk below makes: the
  // largest branch takes the place anti to the chain, so the chain runs straight.
  std::vector<int> branch(n, 1);
  if (anti) {
    std::vector<unsigned> order;
    std::vector<int> up(n, -1);
    std::vector<bool> seen(n, false);
    for (unsigned root = 0; root < n; ++root) {
      if (seen[root]) continue;
      seen[root] = true;
      order.push_back(root);
      for (size_t at = order.size() - 1; at < order.size(); ++at)
        for (const RDKit::Atom* o : mol.atomNeighbors(mol.getAtomWithIdx(order[at])))
          if (!seen[o->getIdx()]) {
            seen[o->getIdx()] = true;
            up[o->getIdx()] = static_cast<int>(order[at]);
            order.push_back(o->getIdx());
          }
    }
    for (size_t k = order.size(); k-- > 0;)
      if (up[order[k]] >= 0) branch[up[order[k]]] += branch[order[k]];
  }
  double next_x = 0;
  for (unsigned root = 0; root < n; ++root) {
    if (placed[root]) continue;
    conf->setAtomPos(root, RDGeom::Point3D(next_x, 0, 0));
    placed[root] = true;
    std::deque<unsigned> queue = {root};
    double right = next_x;
    while (!queue.empty()) {
      const unsigned a = queue.front();
      queue.pop_front();
      const RDKit::Atom* atom = mol.getAtomWithIdx(a);
      const RDGeom::Point3D here = conf->getAtomPos(a);
      std::vector<unsigned> todo;
      RDGeom::Point3D toward_placed(0, 0, 0);
      int placed_neighbours = 0;
      for (const RDKit::Bond* b : mol.atomBonds(atom)) {
        const unsigned o = b->getOtherAtomIdx(a);
        if (placed[o]) {
          toward_placed += UnitOf(conf->getAtomPos(o) - here);
          ++placed_neighbours;
        } else {
          todo.push_back(o);
        }
      }
      if (todo.empty()) continue;
      if (anti)
        std::stable_sort(todo.begin(), todo.end(),
                         [&](unsigned x, unsigned y) { return branch[x] > branch[y]; });
      const int domains =
          anti ? Domains(*atom)
               : std::clamp(static_cast<int>(atom->getDegree()) + LonePairs(*atom), 1, 6);
      std::vector<RDGeom::Point3D> dirs = DomainDirections(domains);
      const RDGeom::Point3D first = dirs.front();
      if (placed_neighbours > 0 && toward_placed.length() > 1e-9) {
        toward_placed.normalize();
        for (auto& d : dirs) d = Turned(first, toward_placed, d);
      }
      // The places left after the placed neighbours' ones.
      size_t k = placed_neighbours > 0 ? 1 : 0;
      if (anti && placed_neighbours == 1 && parent[a] >= 0 && dirs.size() > 1) {
        // Anti to the chain the parent came from; a sibling only at the root.
        int grand = parent[parent[a]];
        for (const RDKit::Atom* g : mol.atomNeighbors(mol.getAtomWithIdx(parent[a])))
          if (grand < 0 && g->getIdx() != a && placed[g->getIdx()])
            grand = static_cast<int>(g->getIdx());
        if (grand >= 0) {
          const RDGeom::Point3D axis = toward_placed;
          const auto across = [&](const RDGeom::Point3D& v) {
            return v - axis * axis.dotProduct(v);
          };
          const RDGeom::Point3D have = across(dirs[1]);
          // Opposite the grandparent as seen along the bond.
          const RDGeom::Point3D want =
              across(conf->getAtomPos(parent[a]) - conf->getAtomPos(grand));
          if (have.length() > 1e-9 && want.length() > 1e-9) {
            const double angle =
                std::atan2(axis.dotProduct(have.crossProduct(want)), have.dotProduct(want));
            for (auto& d : dirs) d = TurnedAbout(axis, angle, d);
          }
        }
      }
      // The mirror image: the two places after the chain's change hands where
      // there are three, else the two there are.
      if (a < swapped.size() && swapped[a]) {
        if (k + 2 < dirs.size())
          std::swap(dirs[k + 1], dirs[k + 2]);
        else if (k + 1 < dirs.size())
          std::swap(dirs[k], dirs[k + 1]);
      }
      for (unsigned o : todo) {
        const RDGeom::Point3D d = dirs[std::min(k++, dirs.size() - 1)];
        double length = table->getRcovalent(atom->getAtomicNum()) +
                        table->getRcovalent(mol.getAtomWithIdx(o)->getAtomicNum());
        if (anti) length *= Shortening(*mol.getBondBetweenAtoms(a, o));
        const RDGeom::Point3D p = here + d * length;
        conf->setAtomPos(o, p);
        right = std::max(right, p.x);
        placed[o] = true;
        parent[o] = static_cast<int>(a);
        queue.push_back(o);
      }
    }
    next_x = right + 3;
  }
  if (parents) *parents = std::move(parent);
  return conf;
}

unsigned RingCount(const RDKit::ROMol& mol) {
  std::vector<int> pieces;
  return mol.getNumBonds() + RDKit::MolOps::getMolFrags(mol, pieces) - mol.getNumAtoms();
}

// Whether the coordinates give every stereocentre and double bond the
// molecule specifies as it specifies it. The atoms to build the other way
// round are marked in `wrong`: a centre, and the later atom of a double bond
// (whose two branches then change places).
bool StereoAsWanted(const RDKit::ROMol& mol, const RDKit::Conformer& conf,
                    const std::vector<int>& parent, std::vector<bool>* wrong) {
  RDKit::RWMol copy(mol);
  copy.clearConformers();
  copy.addConformer(new RDKit::Conformer(conf), true);
  RDKit::MolOps::assignStereochemistryFrom3D(copy);
  bool all = true;
  for (const RDKit::Atom* a : mol.atoms()) {
    const auto tag = a->getChiralTag();
    if (tag != RDKit::Atom::CHI_TETRAHEDRAL_CW && tag != RDKit::Atom::CHI_TETRAHEDRAL_CCW) continue;
    // Tags count the atom's bonds in the same order in both.
    if (copy.getAtomWithIdx(a->getIdx())->getChiralTag() != tag) {
      (*wrong)[a->getIdx()] = true;
      all = false;
    }
  }
  for (const RDKit::Bond* b : mol.bonds()) {
    const auto stereo = b->getStereo();
    if (stereo != RDKit::Bond::STEREOE && stereo != RDKit::Bond::STEREOZ) continue;
    if (copy.getBondWithIdx(b->getIdx())->getStereo() == stereo) continue;
    const unsigned a = b->getBeginAtomIdx(), c = b->getEndAtomIdx();
    (*wrong)[parent[c] == static_cast<int>(a) ? c : a] = true;
    all = false;
  }
  return all;
}

}  // namespace

bool HasExpandedOctet(const RDKit::ROMol& mol) {
  for (const RDKit::Atom* a : mol.atoms())
    if (static_cast<int>(a->getDegree()) + LonePairs(*a) > 4) return true;
  return false;
}

bool HasRings(const RDKit::ROMol& mol) { return RingCount(mol) > 0; }

void BuildTreeCoordinates(RDKit::RWMol& mol) {
  RDKit::Conformer* conf = TreeConformer(mol, false, {});
  mol.clearConformers();
  mol.addConformer(conf, true);
}

bool BuildChainCoordinates(RDKit::RWMol& mol) {
  if (RingCount(mol) > 0) return false;
  std::vector<bool> wrong(mol.getNumAtoms(), false);
  std::vector<int> parent;
  std::unique_ptr<RDKit::Conformer> conf(TreeConformer(mol, true, wrong, &parent));
  if (!StereoAsWanted(mol, *conf, parent, &wrong)) {
    // Each atom built the wrong way round is built once more as its mirror
    // image; turning a branch as a whole keeps the other centres.
    conf.reset(TreeConformer(mol, true, wrong));
    std::vector<bool> still(mol.getNumAtoms(), false);
    if (!StereoAsWanted(mol, *conf, parent, &still)) return false;
  }
  mol.clearConformers();
  mol.addConformer(conf.release(), true);
  return true;
}

void SpreadFragments(RDKit::RWMol& mol, double gap) {
  if (mol.getNumConformers() == 0) return;
  std::vector<int> piece_of;
  const unsigned pieces = RDKit::MolOps::getMolFrags(mol, piece_of);
  if (pieces < 2) return;
  RDKit::Conformer& conf = mol.getConformer();
  struct Box {
    double lo[3] = {1e300, 1e300, 1e300};
    double hi[3] = {-1e300, -1e300, -1e300};
  };
  std::vector<Box> boxes(pieces);
  for (unsigned i = 0; i < mol.getNumAtoms(); ++i) {
    const RDGeom::Point3D& p = conf.getAtomPos(i);
    Box& b = boxes[static_cast<size_t>(piece_of[i])];
    const double c[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      b.lo[k] = std::min(b.lo[k], c[k]);
      b.hi[k] = std::max(b.hi[k], c[k]);
    }
  }
  // Each piece right of the one before, centred on the first in y and z.
  std::vector<RDGeom::Point3D> shift(pieces);
  double right = boxes[0].hi[0];
  const double cy = (boxes[0].lo[1] + boxes[0].hi[1]) / 2;
  const double cz = (boxes[0].lo[2] + boxes[0].hi[2]) / 2;
  for (unsigned k = 1; k < pieces; ++k) {
    const Box& b = boxes[k];
    shift[k] = RDGeom::Point3D(right + gap - b.lo[0], cy - (b.lo[1] + b.hi[1]) / 2,
                               cz - (b.lo[2] + b.hi[2]) / 2);
    right += gap + (b.hi[0] - b.lo[0]);
  }
  for (unsigned i = 0; i < mol.getNumAtoms(); ++i)
    conf.setAtomPos(i, conf.getAtomPos(i) + shift[static_cast<size_t>(piece_of[i])]);
}

}  // namespace wkalv
