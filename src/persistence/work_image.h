// The current work file held in memory while a dynamics tick runs: its lines
// with what the rewriting pass, the loader and the orbital reader take from
// each, kept parsed, so that a bond rewrites a few lines and reloads a few
// atoms instead of the whole file. Only files whose every line reads the
// same alone as in its place are held this way (see Build); the program's
// own passes write nothing else.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "model/atom_table.h"
#include "model/display_model.h"
#include "persistence/data_file.h"
#include "persistence/orbital_index.h"
#include "persistence/terms.h"

namespace wkalv {

// The loader reads a line in pieces of this many characters at most; a held
// line is always shorter.
inline constexpr size_t kLoaderPiece = 128;

// What a location line was written from: the fields of the atom record that
// its text shows, and the view size. Two equal keys write the same text.
struct LocationKey {
  int16_t pos_x, pos_y, pos_z, radius_x, color, group;
  double orient_a, orient_b, orient_c;
  char symbol[sizeof AtomRecord::symbol];
  double view_size;
  LocationKind kind;

  static LocationKey Of(const AtomRecord& a, double view_size, LocationKind kind);
  // Whether Of(a, view_size, kind) equals this key, without making it: every
  // bond asks this of every location line.
  bool Matches(const AtomRecord& a, double view_size, LocationKind kind) const;
};

struct ImageLine {
  enum class Kind : uint8_t { kOther, kLocation, kOrbital };
  std::string text;  // without its line end
  Kind kind = Kind::kOther;
  LocationKind location{};
  int16_t atom = 0;
  // A location line: what the loader's first pass takes from it, and the
  // record it was last written from (none yet for a line read from disk).
  AtomPlacement placement;
  std::string symbol;
  // The symbol has been put in the colour panel's list for this image.
  bool symbol_listed = false;
  // The mass the symbol gives the atom on the first pass (-1: none), and
  // the element's real mass the total takes for an atom without orbitals.
  int16_t symbol_mass = -1;
  float element_mass = 0;
  bool has_key = false;
  LocationKey key{};
  // An orbital term: its fields for the pass and its piece for the reader.
  OrbitalFields fields;
  OrbitalPiece piece;
};

// The orbital terms' share of a reload for one atom: what applying them in
// file order leaves in the atom's record and bond row.
struct OrbitalEffect {
  bool valid = false;
  char symbol[sizeof AtomRecord::symbol] = {};
  int16_t mass = 1;
  float bond_angle = 0;
  int16_t charge = 0;
  std::array<BondSlot, kBondSlots> bonds{};
  float element_mass = 0;
};

struct WorkImage {
  bool valid = false;
  // The work file it holds and the count of file writes at which the file on
  // disk had this text (before any change made in memory).
  std::string file;
  uint64_t writes = 0;
  std::vector<ImageLine> lines;
  // Line of each atom's location (-1: none) and its orbital terms in order.
  std::array<int, kMaxAtoms> location_of{};
  std::vector<int> location_lines;  // in file order
  std::array<std::vector<int>, kMaxAtoms> orbitals_of;
  std::array<OrbitalEffect, kMaxAtoms> effects;
  // Atoms that have orbital terms, in the order of their first term.
  std::vector<int> orbital_atoms;
  // The distinct symbols the lines give, each known to be in the colour
  // panel's list when the image was last loaded in full.
  std::vector<std::string> symbols;
  int last_location = -1;
  int last_orbital = -1;

  // The texts the last pass replaced, to write the file it read.
  struct Replaced {
    int line;
    std::string text;
  };
  std::vector<Replaced> last_pass;

  // Rebuilds the indexes from the lines' kinds and atoms; false when an atom
  // has two location lines.
  bool Index();
  // The file's bytes: every line with CR LF.
  std::string Text() const;
  // The same with the replacements of the last pass put back.
  std::string TextBeforeLastPass() const;
};

}  // namespace wkalv
