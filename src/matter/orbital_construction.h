// How a new atom's orbitals are made from an entry of the periodic table's
// atom list such as "C[sp3]", "Na[1]" or "C[sp3][-1]": the element's nine
// valence orbitals, electrons added or removed for a charge, ion
// pseudo-orbitals, and hybrid programs that rename s, p and d orbitals into
// lobes and share out their electrons. Bonding later works only with the
// names and electron counts made here.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace wkalv {

// One orbital of the atom being built. A slot named "_" is empty and is not written.
struct OrbitalSlot {
  std::string name;
  int16_t electrons = 0;
};

inline constexpr int kConstructionSlots = 9;
using ConstructionSlots = std::array<OrbitalSlot, kConstructionSlots>;

inline constexpr char kEmptySlotName[] = "_";

// An entry of the atom list split into its parts.
struct AtomEntry {
  std::string symbol;
  std::string hybrid;       // "sp3", "No Hybrids", ... or empty
  std::string ion;          // "1", "-2", "No Ions", ... or empty
  std::string designation;  // what the radius is looked up by
  int16_t charge = 0;       // only an entry with two bracket groups carries one
};

// Each part of an entry holds at most this many characters.
inline constexpr size_t kEntryPartLimit = 15;

AtomEntry ParseAtomEntry(std::string_view entry);

// The valence orbitals of element e in slot order (s, p x y z, d a..e).
ConstructionSlots ValenceSlots(int element);

// Takes k electrons, at most two per slot, from the filled slots in slot order.
void RemoveElectrons(ConstructionSlots& slots, int k);
// Gives k electrons: first one to each empty slot, then a second to each single one.
void AddElectrons(ConstructionSlots& slots, int k);
// Turns the slots into the pseudo-orbitals of an ion "n" or "-n" (n = 1..6),
// each holding the ion's charge; the other slots become empty. Returns false,
// changing nothing, for any other text.
bool MakeIonOrbitals(ConstructionSlots& slots, std::string_view ion);

// The relabelling steps: one s, p or d slot becomes the lobe `hybrid` + `suffix`.
void RelabelS(ConstructionSlots& slots, std::string_view hybrid, char suffix);
void RelabelP(ConstructionSlots& slots, std::string_view hybrid, char suffix);
void RelabelD(ConstructionSlots& slots, std::string_view hybrid, char suffix);
// Packs the electrons of the d slots two by two into the first of them.
void PairD(ConstructionSlots& slots);
// Shares the electrons of the lobes of `hybrid` out over the lobes and the
// plain orbitals that have a letter in common with the hybrid.
void FillHybridLobes(ConstructionSlots& slots, std::string_view hybrid);
// Shares the electrons of the lobes of `hybrid` out over those lobes alone:
// one to each in slot order, then a second.
void ShareAmongLobes(ConstructionSlots& slots, std::string_view hybrid);
// Runs the lobe program of the hybrid; false when there is none (the slots
// stay plain valence orbitals).
bool RunHybridProgram(ConstructionSlots& slots, std::string_view hybrid);

// The whole construction of one atom of element e from its parsed entry. A
// charge of CovalentIonList's is built as BuildBondedIonOrbitals builds it.
ConstructionSlots BuildAtomOrbitals(int element, const AtomEntry& entry);
// A charged atom that stays bonded: the electrons of the element its charge
// makes it like, in the same shells (N+ those of C, O- those of F), then the
// entry's hybrid.
ConstructionSlots BuildBondedIonOrbitals(int element, const AtomEntry& entry);

}  // namespace wkalv
