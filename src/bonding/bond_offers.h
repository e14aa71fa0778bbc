// Which bonds two atoms' orbitals allow, as lines of the bond selection list,
// and which line is chosen in advance.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "persistence/bond_orbital.h"

namespace wkalv {

class Controls;
class DisplayModel;
struct AtomRecord;

// The symbol of an atom record, which need not be NUL-terminated when it is
// four characters long.
std::string_view AtomSymbol(const AtomRecord& atom);

// What one bond attempt knows before the selection dialog opens: the two
// atoms, the pointer in projected view coordinates, and the orbitals of both
// atoms as the work file states them.
struct BondAttempt {
  int16_t moving_atom = 0;
  int16_t target_atom = 0;
  int16_t pointer_x = 0;
  int16_t pointer_y = 0;
  OrbitalSlots moving_orbitals{};
  OrbitalSlots target_orbitals{};

  // Empties every slot in place (the texts keep their storage).
  void ClearOrbitals() {
    for (OrbitalSlots* side : {&moving_orbitals, &target_orbitals}) {
      for (BondOrbital& o : *side) {
        o.symbol.clear();
        o.orbital.clear();
        o.electrons = 0;
        o.state.clear();
        o.partner = 0;
      }
    }
  }
};

// Adds the sigma, ionic, pi and hydrogen offers to list `list_id` and selects
// one. Every line is built in `text` before it is added, so `text` ends as the
// last line built. Returns the pre-selected line: the offer whose target lobe
// tip lies nearest the pointer, or the one the ring rules force. That is the
// line to accept without asking, even where a hydrogen offer has moved the
// visible selection to line 0.
int FillBondOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt,
                   const DisplayModel& model);

// Whether FillBondOffers would add any line.
bool HasStandardOffers(const BondAttempt& attempt, const DisplayModel& model);

// One orbital singly and the other doubly occupied; selects line 0.
void AddAntiBondOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt);

// An empty orbital with a full one, and a single electron with a full orbital
// when the moving atom can pair a further single electron; selects line 0.
void AddDativeOffers(Controls& dlg, int list_id, std::string& text, const BondAttempt& attempt);

}  // namespace wkalv
