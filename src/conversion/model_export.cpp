#include "conversion/model_export.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <system_error>
#include <utility>

#include "conversion/valence_forms.h"
#include "interchange/rdkit_io.h"
#include "matter/covalent_entries.h"
#include "model/display_model.h"
#include "model/element_tables.h"
#include "persistence/data_file.h"
#include "persistence/terms.h"
#include "storage/text_stream.h"
#include "ui/translate.h"

namespace wkalv {
namespace fs = std::filesystem;

namespace {

struct AtomElectrons {
  bool has_orbitals = false;
  bool ion = false;
  int electrons = 0;
  int unpaired = 0;       // free orbitals holding one electron
  int lone_pairs = 0;     // free orbitals holding two
  bool promoted = false;  // lobes of a promoted hybrid (sp3d, sp3d2h)
};

bool IsIonOrbital(std::string_view name) { return name.find("ion") != std::string_view::npos; }

}  // namespace

Molecule MoleculeFromModel(const DisplayModel& model, const DataFile& data) {
  Molecule m;
  const double angstrom_per_unit = model.angstroms_per_unit();
  int count = 0;
  for (int i = 1; model.InUse(i); ++i) {
    const AtomRecord& a = model.Atom(i);
    MolAtom atom;
    // An isotope is held as its symbol with the mass number in front ("2H").
    const std::string symbol(a.symbol, strnlen(a.symbol, sizeof a.symbol));
    atom.isotope = MassNumber(symbol);
    atom.symbol = symbol.substr(std::min(symbol.find_first_not_of("0123456789"), symbol.size()));
    atom.x = a.pos_x * angstrom_per_unit;
    atom.y = a.pos_y * angstrom_per_unit;
    atom.z = a.pos_z * angstrom_per_unit;
    m.atoms.push_back(std::move(atom));
    count = i;
  }

  // Bond orders and electrons from the orbital terms: each atom's orbitals
  // bonded to a partner, counted on both sides, the larger count winning.
  std::map<std::pair<int, int>, int> bonded;
  std::vector<AtomElectrons> electrons(count + 1);
  TextReader in(data.CurrentWorkPath());
  std::string line;
  for (bool more = in.is_open(); more;) {
    more = in.ReadLine(line);
    const OrbitalFields f = ReadOrbitalFields(line);
    if (!f.is_term || f.atom < 1 || f.atom > count) continue;
    AtomElectrons& e = electrons[f.atom];
    e.has_orbitals = true;
    if (IsIonOrbital(f.orbital)) {
      e.ion = true;
      continue;  // ionic pairs are charges, not bonds
    }
    e.electrons += static_cast<int>(f.electrons);
    e.promoted |= IsPromotedLobe(f.orbital);
    const bool free = f.partner < 1 || f.partner > count || f.partner == f.atom;
    if (free) {
      if (f.electrons == 1 && !f.orbital.empty()) ++e.unpaired;
      if (f.electrons == 2 && !f.orbital.empty()) ++e.lone_pairs;
      continue;
    }
    ++bonded[{static_cast<int>(f.atom), static_cast<int>(f.partner)}];
  }
  for (const auto& [pair, n] : bonded) {
    const auto [a, b] = pair;
    const auto back = bonded.find({b, a});
    const int other = back == bonded.end() ? 0 : back->second;
    if (a > b && other > 0) continue;  // counted from the lower number
    m.bonds.push_back({std::min(a, b) - 1, std::max(a, b) - 1, std::min(3, std::max(n, other))});
  }
  for (int i = 1; i <= count; ++i) {
    MolAtom& atom = m.atoms[i - 1];
    const AtomElectrons& e = electrons[i];
    if (e.ion) {
      atom.charge = model.Atom(i).charge;
      continue;
    }
    // An atom without orbital terms (a crystal's ion) carries its charge in the model.
    if (!e.has_orbitals) {
      atom.charge = model.Atom(i).charge;
      continue;
    }
    const int element = ElementNumber(atom.symbol);
    int valence = 0;
    for (int s = 0; s < kOrbitalSlots; ++s) valence += OrbitalElectrons(element, s);
    // A promoted hybrid of a heavier element left its filled inner d orbitals in the core.
    if (e.promoted) valence -= InnerDElectrons(element);
    atom.charge = valence - e.electrons;
    atom.radicals = e.unpaired;
    atom.lone_pairs = e.lone_pairs;
  }
  return m;
}

std::string WriteFileSafely(const fs::path& path, std::string_view text) {
  return SaveFileContents(path, text);
}

std::string ExportModel(const DisplayModel& model, const DataFile& data, const fs::path& path,
                        MoleculeFormat format, const std::array<double, 3>& moved) {
  // Charge-separated pairs of the orbital model in the form files use (S=O).
  Molecule m = JoinCharges(MoleculeFromModel(model, data));
  for (MolAtom& a : m.atoms) {
    a.x -= moved[0];
    a.y -= moved[1];
    a.z -= moved[2];
  }
  if (m.atoms.empty()) return Tr("Message", "The model has no atoms to export.");
  std::string error;
  const std::string text = MoleculeText(m, format, &error);
  if (text.empty())
    return Fill(Tr("Message", "Could not export %1: %2"), {path.filename().string(), error});
  return WriteFileSafely(path, text);
}

}  // namespace wkalv
