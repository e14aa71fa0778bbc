// The pieces every reader and writer of the term format shares: the token
// reader with a delimiter set per request, the number readers that keep
// outside values inside the model's fields, and the orbital-term fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace wkalv {

inline constexpr std::string_view kOrbitalHead = "kalveron(a(";
inline constexpr std::string_view kLocationHead = "atomlocation";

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

bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// An optional sign and decimal digits from the start of the token; 0 without
// digits or without a token; values beyond the range of long saturate.
long ReadInt(std::optional<std::string_view> token);
// A decimal floating value from the start of the token; 0 without one. NaN
// reads 0 and infinities read as the largest finite values.
double ReadFloat(std::optional<std::string_view> token);

// Nearest integer, halves away from zero.
double Nearest(double v);
// Narrowing into a 16-bit field: out-of-range values saturate, NaN gives 0.
int16_t SaturateInt16(long v);
int16_t SaturateInt16(double v);  // truncates toward zero first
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

// The part of an orbital name from its first character among _ + - s p d
// (the lobe name bonding speaks of); empty when there is none.
std::string_view OrbitalSuffix(std::string_view orbital);

}  // namespace wkalv
