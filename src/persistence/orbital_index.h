// The orbital terms of a work file as the orbital reader takes them, parsed
// once: bonding asks for two atoms' orbitals at every touch, and a model that
// nothing has rewritten need not be read again for that.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/atom_table.h"
#include "persistence/bond_orbital.h"

namespace wkalv {

class TextReader;

// One orbital term from a piece of the file. A field the piece lacks is not
// set, so the slot it lands in keeps what it held.
struct OrbitalPiece {
  enum Field : uint8_t {
    kSymbol = 1,
    kOrbital = 2,
    kElectrons = 4,
    kState = 8,
    kPartner = 16,
  };
  long atom = 0;
  uint8_t present = 0;
  BondOrbital fields;

  void ApplyTo(BondOrbital& slot) const;
};

// The orbital reader's view of one piece (at most 255 characters of a line);
// false when it is no orbital term.
bool ReadOrbitalPiece(std::string_view piece, OrbitalPiece& out);

// Fills up to nine slots per atom, in file order, from the terms of atoms a
// and b: a term of a goes to a's slots while they last, then one of b to
// b's (so for a = b the first nine fill a and the next nine b).
class OrbitalIndex {
 public:
  // Parses every orbital term of the text.
  void Build(TextReader& in);
  void Fill(int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b) const;

 private:
  std::vector<OrbitalPiece> pieces_;
  // The first nine terms of each atom of the table, by their place in pieces_.
  std::array<std::vector<int>, kMaxAtoms> of_atom_;
};

// Reads the pieces of `in` one after the other: the reader of a file that
// is not kept.
void ReadOrbitalPieces(TextReader& in, int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b);

}  // namespace wkalv
