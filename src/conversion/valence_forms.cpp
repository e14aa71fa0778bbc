/*
 * Moves a molecule between two ways of writing the same bonding: double bonds to end atoms, or
 * single bonds with a plus and a minus charge. Both directions edit a copy, use per-atom bond
 * tallies taken at the start, and keep the total charge unchanged.
 */
#include "conversion/valence_forms.h"

#include <vector>

#include "matter/covalent_entries.h"
#include "model/element_tables.h"

namespace wkalv {
namespace {

// The bonds an atom with `electrons` outer electrons forms by the octet rule.
int OctetValence(int electrons) { return electrons <= 4 ? electrons : 8 - electrons; }

bool Takes(const MolAtom& a) { return a.symbol == "O" || a.symbol == "S" || a.symbol == "N"; }

struct Bonds {
  std::vector<int> sum, degree;
  explicit Bonds(const Molecule& m) : sum(m.atoms.size()), degree(m.atoms.size()) {
    for (const MolBond& b : m.bonds) {
      sum[b.a] += b.order;
      sum[b.b] += b.order;
      ++degree[b.a];
      ++degree[b.b];
    }
  }
};

bool Valid(const Molecule& m, const MolBond& b) {
  const int n = static_cast<int>(m.atoms.size());
  return b.a >= 0 && b.b >= 0 && b.a < n && b.b < n && b.a != b.b;
}

}  // namespace

Molecule SeparateCharges(const Molecule& molecule) {
  Molecule m = molecule;
  Bonds bonds(m);
  for (size_t i = 0; i < m.atoms.size(); ++i) {
    MolAtom& a = m.atoms[i];
    const int outer = OuterElectrons(ElementNumber(a.symbol));
    if (outer < 5) continue;
    // Each pass lowers one bond, then tests again, since the new charge changes the valence. A
    // nitro N with two N=O has sum 5 against 3; one step gives N+ with sum 4 against 4, and it
    // stops.
    for (bool changed = true; changed;) {
      changed = false;
      if (bonds.sum[i] + a.radicals <= OctetValence(outer - a.charge)) break;
      for (MolBond& b : m.bonds) {
        if (!Valid(m, b) || b.order < 2 ||
            (b.a != static_cast<int>(i) && b.b != static_cast<int>(i)))
          continue;
        const int o = b.a == static_cast<int>(i) ? b.b : b.a;
        MolAtom& other = m.atoms[o];
        // Only an end atom may take the electron pair; degree counts bonds, not orders, so it
        // stays right as orders drop.
        if (!Takes(other) || other.charge > 0 || bonds.degree[o] != 1) continue;
        --b.order;
        --bonds.sum[i];
        --bonds.sum[o];
        ++a.charge;
        --other.charge;
        changed = true;
        break;
      }
    }
  }
  return m;
}

Molecule JoinCharges(const Molecule& molecule) {
  Molecule m = molecule;
  Bonds bonds(m);
  for (size_t i = 0; i < m.atoms.size(); ++i) {
    MolAtom& a = m.atoms[i];
    const int e = ElementNumber(a.symbol);
    // Elements up to neon cannot exceed the octet, so a nitro N keeps its charges.
    if (e <= 10 || OuterElectrons(e) < 5) continue;
    for (MolBond& b : m.bonds) {
      // Each join uses up one positive charge, so S with charge 2 gains at most two double bonds.
      if (a.charge <= 0) break;
      if (!Valid(m, b) || b.order != 1 ||
          (b.a != static_cast<int>(i) && b.b != static_cast<int>(i)))
        continue;
      const int o = b.a == static_cast<int>(i) ? b.b : b.a;
      MolAtom& other = m.atoms[o];
      if ((other.symbol != "O" && other.symbol != "S") || other.charge != -1 ||
          bonds.degree[o] != 1 || other.radicals != 0)
        continue;
      b.order = 2;
      --a.charge;
      ++other.charge;
    }
  }
  return m;
}

}  // namespace wkalv
