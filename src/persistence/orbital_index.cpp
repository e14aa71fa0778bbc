/*
 * Turns the orbital terms of a work file into the slots of two atoms, by two routes that share one
 * piece parser. ReadOrbitalPieces parses and fills in a single pass over the reader, while
 * OrbitalIndex keeps the parsed pieces from Build so that Fill can be called repeatedly without
 * the text. Both write through ApplyTo, so slots without a matching term keep their contents.
 */
#include "persistence/orbital_index.h"

#include <algorithm>

#include "persistence/terms.h"
#include "storage/text_stream.h"

namespace wkalv {
namespace {

// The orbital reader takes a file in pieces of at most this many characters.
constexpr size_t kOrbitalPiece = 255;

std::string Cut(std::string_view text) {
  return std::string(text.substr(0, std::min(text.size(), kOrbitalTextLimit)));
}

bool InTable(long atom) { return atom >= 0 && atom < kMaxAtoms; }

}  // namespace

void OrbitalPiece::ApplyTo(BondOrbital& slot) const {
  if (present & kSymbol) slot.symbol = fields.symbol;
  if (present & kOrbital) slot.orbital = fields.orbital;
  if (present & kElectrons) slot.electrons = fields.electrons;
  if (present & kState) slot.state = fields.state;
  if (present & kPartner) slot.partner = fields.partner;
}

bool ReadOrbitalPiece(std::string_view piece, OrbitalPiece& out) {
  if (!StartsWithNoCase(piece, kOrbitalHead)) return false;
  Tokens t(piece);
  if (!t.Next("(") || !t.Next("(,")) return false;
  // Callers reuse one object for successive pieces, and Build moves from it, so old present bits
  // and text must go first.
  out = OrbitalPiece{};
  out.atom = ReadInt(t.Next("(,\""));
  // For 3,"C",o("2s",2 the atom token has consumed the comma, so this call skips the opening
  // quote, returns C and consumes the closing one.
  if (const auto s = t.Next("\"")) {
    out.fields.symbol = Cut(*s);
    out.present |= OrbitalPiece::kSymbol;
  }
  t.Next("\"");  // the text ,o(
  if (const auto s = t.Next("\"")) {
    out.fields.orbital = Cut(*s);
    out.present |= OrbitalPiece::kOrbital;
  }
  if (const auto s = t.Next(",")) {
    out.fields.electrons = SaturateInt16(ReadInt(s));
    out.present |= OrbitalPiece::kElectrons;
  }
  if (const auto s = t.Next("\"")) {
    out.fields.state = Cut(*s);
    out.present |= OrbitalPiece::kState;
  }
  if (const auto s = t.Next(",)")) {
    out.fields.partner = SaturateInt16(ReadInt(s));
    out.present |= OrbitalPiece::kPartner;
  }
  return true;
}

void ReadOrbitalPieces(TextReader& in, int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b) {
  int filled_a = 0, filled_b = 0;
  std::string text;
  OrbitalPiece piece;
  while (in.ReadPiece(text, kOrbitalPiece)) {
    if (!ReadOrbitalPiece(text, piece)) continue;
    // With a equal to b, this branch fails once a's slots are full, and later terms fall through
    // to b.
    if (piece.atom == a && filled_a < kOrbitalSlots) {
      piece.ApplyTo(slots_a[filled_a++]);
    } else if (piece.atom == b && filled_b < kOrbitalSlots) {
      piece.ApplyTo(slots_b[filled_b++]);
    }
  }
}

void OrbitalIndex::Build(TextReader& in) {
  pieces_.clear();
  for (auto& v : of_atom_) v.clear();
  std::string text;
  OrbitalPiece piece;
  while (in.ReadPiece(text, kOrbitalPiece)) {
    if (!ReadOrbitalPiece(text, piece)) continue;
    // The index is taken before the push below, so it is the piece's own place.
    if (InTable(piece.atom) && of_atom_[piece.atom].size() < kOrbitalSlots)
      of_atom_[piece.atom].push_back(static_cast<int>(pieces_.size()));
    // Terms past an atom's ninth are kept too, because Fill needs up to eighteen when a equals b.
    pieces_.push_back(std::move(piece));
  }
}

void OrbitalIndex::Fill(int a, int b, OrbitalSlots& slots_a, OrbitalSlots& slots_b) const {
  if (a != b && InTable(a) && InTable(b)) {
    // A term of one atom never goes to the other's slots: each takes its first nine.
    for (size_t k = 0; k < of_atom_[a].size(); ++k) pieces_[of_atom_[a][k]].ApplyTo(slots_a[k]);
    for (size_t k = 0; k < of_atom_[b].size(); ++k) pieces_[of_atom_[b][k]].ApplyTo(slots_b[k]);
    return;
  }
  // Atoms outside the table have no index entry, so they also need this scan.
  int filled_a = 0, filled_b = 0;
  for (const OrbitalPiece& piece : pieces_) {
    if (piece.atom == a && filled_a < kOrbitalSlots) {
      piece.ApplyTo(slots_a[filled_a++]);
    } else if (piece.atom == b && filled_b < kOrbitalSlots) {
      piece.ApplyTo(slots_b[filled_b++]);
    }
  }
}

}  // namespace wkalv
