/*
 * Splits an atom-list entry into its parts and turns them into nine named orbital slots with
 * electron counts. The builders at the end load the slots from the element tables, settle the
 * charge, and then let small step strings rename slots and move electrons. The steps share nothing
 * but the slot array: a renamed slot is later recognised as a lobe by the start of its name, so
 * relabelling has to come before any sharing. No state survives a call.
 */
#include "matter/orbital_construction.h"

#include "matter/covalent_entries.h"
#include "model/element_tables.h"
#include "ui/format.h"

namespace wkalv {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// A text shorter than the prefix gives false, and an empty prefix matches every name.
bool BeginsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string Limited(std::string_view text) { return std::string(text.substr(0, kEntryPartLimit)); }

// Renames the first slot that a rule accepts; a later rule is tried only when
// no slot meets the earlier ones.
template <typename... Rules>
void RelabelFirst(ConstructionSlots& slots, std::string_view hybrid, char suffix, Rules... rules) {
  // The braces need rules of one type, which is why the callers put a unary + before each lambda
  // to turn it into a function pointer. If no rule accepts a slot, nothing changes.
  for (const auto& rule : {rules...}) {
    for (OrbitalSlot& slot : slots) {
      if (rule(slot)) {
        slot.name = std::string(hybrid) + suffix;
        return;
      }
    }
  }
}

// Ion pseudo-orbital suffixes by lobe count, in slot order.
constexpr std::string_view kIonSuffixes[] = {"'", "`'", "^`'", "~^`'", "~^`'+", "~^`'+:"};

// The lobe programs, one step per letter: S, P or D relabels with the
// character after it, X pairs the d electrons, F fills the lobes, L shares
// the lobes' electrons out among the lobes alone.
struct HybridProgram {
  std::string_view hybrid;
  std::string_view steps;
};

// Programs without F or L leave each lobe the electrons of the slot it was made from. X has to
// stand first: PairD picks slots by the letter d, which the lobe names of those hybrids also
// contain.
constexpr HybridProgram kHybridPrograms[] = {
    {"sp", "S`P'F"},
    {"sp2", "S^P`P'F"},
    {"sp2_3", "S^P`P'F"},
    {"sp2_4", "S^P`P'F"},
    {"sp2_5", "S^P`P'F"},
    {"sp3", "S~P^P`P'F"},
    {"sp3_3", "S~P^P`P'F"},
    {"sp3_4", "S~P^P`P'F"},
    {"sp3_5", "S~P^P`P'F"},
    {"sp3_6", "S~P^P`P'F"},
    {"pd", "P`D'F"},
    {"d3s", "D~D^D`S'F"},
    {"d4s", "D+D~D^D`S'F"},
    {"d5s", "D:D+D~D^D`S'F"},
    {"dsp2", "XD~S^P`P'"},
    {"dsp3", "XD+S~P^P`P'"},
    {"d2sp3", "XD:D+S~P^P`P'"},
    {"sp3d2", "XS:P+P~P^D`D'"},
    // Atoms of the third period with five or six bonds: s, p and empty d
    // orbitals made lobes, the electrons one to a lobe (lone pairs first in
    // the places they take: equatorial for five, opposite for six).
    {"sp3d", "S~P^P`P'D+L"},
    {"sp3d2h", "S~P^P`P'D+D:L"},
};

}  // namespace

// "C[sp3][-1]" gives hybrid "sp3", designation "-1" and charge -1. "Na[1]" gives ion and
// designation "1" but charge 0, so its electrons are set by MakeIonOrbitals and not by the charge.
AtomEntry ParseAtomEntry(std::string_view entry) {
  AtomEntry e;
  const size_t open = entry.find('[');
  if (open == std::string_view::npos) {
    e.symbol = Limited(entry);
    return e;
  }
  e.symbol = Limited(entry.substr(0, open));
  const size_t close = entry.find(']', open + 1);
  // Without a closing bracket the group runs to the end of the entry.
  const std::string_view first =
      entry.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
  const bool has_second = entry.find('[', open + 1) != std::string_view::npos;
  std::string_view second;
  if (has_second) {
    second = entry.substr(entry.rfind('[') + 1);
    if (!second.empty()) second.remove_suffix(1);  // its closing bracket
  }
  // A lower-case s, p or d marks a hybrid. "No Hybrids" and "No Ions" both contain an s and so
  // land in the hybrid field, where RunEntryPrograms turns them away by their capital.
  if (first.find_first_of("spd") != std::string_view::npos) {
    e.hybrid = e.designation = Limited(first);
    if (has_second) {
      e.designation = Limited(second);
      e.charge = static_cast<int16_t>(ParseLong(e.designation));
    }
  } else {
    e.ion = e.designation = Limited(first);
    if (has_second) {
      e.hybrid = Limited(second);
      e.charge = static_cast<int16_t>(ParseLong(e.ion));
      // With the ion cleared, the number counts only as a charge and MakeIonOrbitals leaves the
      // hybrid's slots alone.
      e.ion.clear();
    }
  }
  return e;
}

ConstructionSlots ValenceSlots(int element) {
  ConstructionSlots slots;
  for (int k = 0; k < kConstructionSlots; ++k) {
    slots[k].name = OrbitalName(element, k);
    slots[k].electrons = OrbitalElectrons(element, k);
  }
  return slots;
}

// A pair is emptied completely before the next slot is touched: 2, 1, 1 with k = 3 becomes 0, 0,
// 1.
void RemoveElectrons(ConstructionSlots& slots, int k) {
  for (OrbitalSlot& slot : slots) {
    if (k <= 0) break;
    if (slot.electrons == 2) {
      slot.electrons = 1;
      --k;
    }
    if (k > 0 && slot.electrons == 1) {
      slot.electrons = 0;
      --k;
    }
  }
}

void AddElectrons(ConstructionSlots& slots, int k) {
  for (OrbitalSlot& slot : slots) {
    if (k <= 0) break;
    if (slot.electrons == 0) {
      slot.electrons = 1;
      --k;
    }
  }
  for (OrbitalSlot& slot : slots) {
    if (k <= 0) break;
    if (slot.electrons == 1) {
      slot.electrons = 2;
      --k;
    }
  }
}

// For "2" the first two slots become "+ion2`" and "+ion2'" with 2 electrons each; for "-2" the
// names start with "-ion2" and the count is -2. Row n - 1 of the suffixes has exactly n
// characters, so k < n also keeps the index in range.
bool MakeIonOrbitals(ConstructionSlots& slots, std::string_view ion) {
  const std::string_view digits = BeginsWith(ion, "-") ? ion.substr(1) : ion;
  if (digits.size() != 1 || digits[0] < '1' || digits[0] > '6') return false;
  const int n = digits[0] - '0';
  const auto value = static_cast<int16_t>(ParseLong(ion));
  const std::string head = std::string(value > 0 ? "+" : "-") + "ion" + digits[0];
  for (int k = 0; k < kConstructionSlots; ++k) {
    slots[k].electrons = value;
    slots[k].name = k < n ? head + kIonSuffixes[n - 1][k] : kEmptySlotName;
  }
  return true;
}

void RelabelS(ConstructionSlots& slots, std::string_view hybrid, char suffix) {
  RelabelFirst(
      slots, hybrid, suffix,
      +[](const OrbitalSlot& s) { return Contains(s.name, "s") && s.electrons == 1; },
      +[](const OrbitalSlot& s) { return Contains(s.name, "s"); });
}

// Looking for "p(" instead of "p" passes over slots already made lobes, whose names have no
// parenthesis, so repeated P steps take different orbitals.
void RelabelP(ConstructionSlots& slots, std::string_view hybrid, char suffix) {
  RelabelFirst(
      slots, hybrid, suffix,
      +[](const OrbitalSlot& s) { return Contains(s.name, "p(") && s.electrons == 1; },
      +[](const OrbitalSlot& s) { return Contains(s.name, "p("); });
}

// Empty d slots are preferred to paired ones. After PairD has packed eight electrons as 2, 2, 2,
// 2, 0, this picks the fifth slot.
void RelabelD(ConstructionSlots& slots, std::string_view hybrid, char suffix) {
  RelabelFirst(
      slots, hybrid, suffix,
      +[](const OrbitalSlot& s) { return Contains(s.name, "d(") && s.electrons == 1; },
      +[](const OrbitalSlot& s) { return Contains(s.name, "d(") && s.electrons == 0; },
      +[](const OrbitalSlot& s) { return Contains(s.name, "d("); });
}

void PairD(ConstructionSlots& slots) {
  int pool = 0;
  for (OrbitalSlot& slot : slots) {
    if (Contains(slot.name, "d")) {
      pool += slot.electrons;
      slot.electrons = 0;
    }
  }
  for (OrbitalSlot& slot : slots) {
    if (pool <= 0) break;
    if (Contains(slot.name, "d")) {
      const int given = pool < 2 ? pool : 2;
      slot.electrons = static_cast<int16_t>(given);
      pool -= given;
    }
  }
}

// Only the lobes' electrons are pooled; plain orbitals keep theirs and may gain more. With s 2 and
// p 1, 1, 1, the sp2 lobes pool 4 and take one each, and the last goes to the remaining p, making
// it 2.
void FillHybridLobes(ConstructionSlots& slots, std::string_view hybrid) {
  int pool = 0;
  for (OrbitalSlot& slot : slots) {
    if (BeginsWith(slot.name, hybrid)) {
      pool += slot.electrons;
      slot.electrons = 0;
    }
  }
  for (OrbitalSlot& slot : slots) {
    if (pool > 0 && BeginsWith(slot.name, hybrid)) {
      ++slot.electrons;
      --pool;
    }
  }
  // Plain orbitals that share a letter with the hybrid take what the lobes cannot.
  for (int pass = 0; pass < 2; ++pass) {
    for (OrbitalSlot& slot : slots) {
      if (BeginsWith(slot.name, hybrid)) continue;
      for (const char* letter : {"s", "p", "d"}) {
        if (pool > 0 && Contains(hybrid, letter) && Contains(slot.name, letter)) {
          ++slot.electrons;
          --pool;
        }
      }
    }
  }
  // Lobe names also begin with the shortened hybrid, so a lobe can now take a second electron.
  // Five electrons in sp3, with no plain s or p left, end as 2, 1, 1, 1.
  const std::string_view family = hybrid.substr(0, hybrid.empty() ? 0 : hybrid.size() - 1);
  for (OrbitalSlot& slot : slots) {
    if (pool > 0 && BeginsWith(slot.name, family)) {
      ++slot.electrons;
      --pool;
    }
  }
}

// Two rounds cap a lobe at two electrons: six over the five sp3d lobes give 2, 1, 1, 1, 1, the
// pair in the earliest slot.
void ShareAmongLobes(ConstructionSlots& slots, std::string_view hybrid) {
  int pool = 0;
  for (OrbitalSlot& slot : slots) {
    if (BeginsWith(slot.name, hybrid)) {
      pool += slot.electrons;
      slot.electrons = 0;
    }
  }
  for (int round = 0; round < 2; ++round) {
    for (OrbitalSlot& slot : slots) {
      if (pool > 0 && BeginsWith(slot.name, hybrid)) {
        ++slot.electrons;
        --pool;
      }
    }
  }
}

bool RunHybridProgram(ConstructionSlots& slots, std::string_view hybrid) {
  for (const HybridProgram& program : kHybridPrograms) {
    if (program.hybrid != hybrid) continue;
    const std::string_view steps = program.steps;
    for (size_t i = 0; i < steps.size(); ++i) {
      switch (steps[i]) {
        case 'S':
          // The extra ++i consumes the suffix, so it is not read as a step.
          RelabelS(slots, hybrid, steps[++i]);
          break;
        case 'P':
          RelabelP(slots, hybrid, steps[++i]);
          break;
        case 'D':
          RelabelD(slots, hybrid, steps[++i]);
          break;
        case 'X':
          PairD(slots);
          break;
        case 'F':
          FillHybridLobes(slots, hybrid);
          break;
        case 'L':
          ShareAmongLobes(slots, hybrid);
          break;
      }
    }
    return true;
  }
  return false;
}

namespace {

bool IsPromotedHybrid(std::string_view hybrid) { return hybrid == "sp3d" || hybrid == "sp3d2h"; }

void RunEntryPrograms(ConstructionSlots& slots, const AtomEntry& entry) {
  // "No Hybrids" and "No Ions" begin with a capital and build no lobes.
  const bool offers_lobes = !entry.hybrid.empty() || !entry.ion.empty();
  const auto first = entry.hybrid.empty() ? 0 : static_cast<unsigned char>(entry.hybrid[0]);
  const bool refused = first > '9' && first < 'a';
  if (offers_lobes && !refused) {
    // Both calls can run unconditionally, since an empty ion or hybrid matches nothing and leaves
    // the slots as they are.
    MakeIonOrbitals(slots, entry.ion);
    RunHybridProgram(slots, entry.hybrid);
  }
}

}  // namespace

ConstructionSlots BuildBondedIonOrbitals(int element, const AtomEntry& entry) {
  // N+ gives 7 - 1 = 6, carbon. The charge is already contained in that element's electrons and
  // must not be applied again below.
  const int like = element - entry.charge;
  if (entry.charge == 0 || like < 1 || OrbitalName(like, 0).empty())
    return BuildAtomOrbitals(element, entry);
  ConstructionSlots slots = ValenceSlots(like);
  if (IsPromotedHybrid(entry.hybrid)) TakeOuterD(slots, like);
  RunEntryPrograms(slots, entry);
  return slots;
}

ConstructionSlots BuildAtomOrbitals(int element, const AtomEntry& entry) {
  // IsCovalentIon must accept only charges whose like element has orbitals, because
  // BuildBondedIonOrbitals hands the others back to this function.
  if (entry.charge != 0 && IsCovalentIon(element, entry.charge))
    return BuildBondedIonOrbitals(element, entry);
  ConstructionSlots slots = ValenceSlots(element);
  if (IsPromotedHybrid(entry.hybrid)) TakeOuterD(slots, element);
  // The charge is settled before the programs run, so the lobes pool the corrected count.
  if (entry.charge > 0) RemoveElectrons(slots, entry.charge);
  if (entry.charge < 0) AddElectrons(slots, -entry.charge);
  RunEntryPrograms(slots, entry);
  return slots;
}

}  // namespace wkalv
