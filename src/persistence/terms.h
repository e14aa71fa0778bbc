// The one home of the data-file format's spelling: the heads and units of the
// terms, the token reader with a delimiter set per request, the number readers
// that keep outside values inside the model's fields, the orbital-term fields,
// and the writers that turn model values into location terms, orbital terms
// and short lines. Nothing outside persistence/ spells a term.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "model/saturate.h"
#include "persistence/bond_orbital.h"
#include "ui/text_compare.h"

namespace wkalv {

struct AtomRecord;

inline constexpr std::string_view kOrbitalHead = "kalveron(a(";
inline constexpr std::string_view kLocationHead = "atomlocation";

// File units of a long-form position per metre of view_size, and of a radius.
inline constexpr double kPositionFactor = static_cast<double>(1.3e9f);
inline constexpr double kRadiusFactor = 1e6;
// Position units of the model per view_size: short lines are in metres.
inline constexpr double kUnitsPerViewSize = 100;

// Splits a line by successive requests, each with its own delimiter set: a
// request skips delimiters, takes the text up to the next delimiter (or the
// end) and moves past that one delimiter. Nothing left: the token is missing.
class Tokens {
 public:
  explicit Tokens(std::string_view text) : text_(text) {}
  std::optional<std::string_view> Next(std::string_view delimiters);

 private:
  std::string_view text_;
  size_t pos_ = 0;
};

// An optional sign and decimal digits from the start of the token; 0 without
// digits or without a token; values beyond the range of long saturate.
long ReadInt(std::optional<std::string_view> token);
// A decimal floating value from the start of the token; 0 without one. NaN
// reads 0 and infinities read as the largest finite values.
double ReadFloat(std::optional<std::string_view> token);

// A nearest integer as plain decimal text, whatever its size.
std::string IntegerText(double v);
// The general form with 10 significant digits.
std::string FormatG10(double v);

// The fields of an orbital term as its tokens give them.
struct OrbitalFields {
  bool is_term = false;  // the head, the head word and the letter are there
  long atom = 0;
  std::string symbol;
  std::string orbital;
  long electrons = 0;
  std::string state;
  long partner = 0;
};
OrbitalFields ReadOrbitalFields(std::string_view line);

// ------------------------------------------------------------- writers --
// Every writer gives one line without its line end.

// Whether the location term carries the atom's symbol: an element without
// valence orbitals has no orbital term to give its atoms symbol and mass.
bool SymbolOnLocation(std::string_view symbol);

// The values of a long location term, in file units.
struct LocationTermValues {
  int atom = 0;
  double x = 0, y = 0, z = 0;  // written as nearest integers
  double radius = 0;
  double orient_a = 0, orient_b = 0, orient_c = 0;
  int color = 0;
  int group = 0;
  // Written, quoted after the group, only where SymbolOnLocation says so.
  std::string_view symbol;
};
std::string LocationTerm(const LocationTermValues& v);
// The long location term of atom `atom`, record `a`, at the given view size.
std::string LocationTerm(int atom, const AtomRecord& a, double view_size);

// The values of a short line: positions and radius in metres.
struct ShortLineValues {
  int atom = 0;
  double x = 0, y = 0, z = 0;
  double radius = 0;
  int color = 0;
  std::string_view symbol;
  std::optional<int> group;  // a line without one reads as group 0
  // An ion's charge, written after the group only when it is not 0, so the
  // lines of molecules stay as they were and older readers skip it.
  int charge = 0;
};
std::string ShortLine(const ShortLineValues& v);
// The short line of atom `atom`, record `a`, with `symbol`, at the given view size.
std::string ShortLine(int atom, const AtomRecord& a, std::string_view symbol, double view_size);
// Metres of a value in the model's position units at the given view size.
// Multiplied before dividing: the other order rounds some halfway values the other way.
inline double PositionMetres(double units, double view_size) {
  return units * view_size / kUnitsPerViewSize;
}

// One orbital term. `capitalised` writes the head "Kalveron(a(" that
// Open/Append re-emits.
std::string OrbitalTerm(int atom, std::string_view symbol, std::string_view orbital, int electrons,
                        std::string_view state, int partner, bool capitalised = false);

// The part of an orbital name from its first character among _ + - s p d
// (the lobe name bonding speaks of); empty when there is none.
std::string_view OrbitalSuffix(std::string_view orbital);

}  // namespace wkalv
