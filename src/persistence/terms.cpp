#include "persistence/terms.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>

#include "model/atom_table.h"
#include "model/element_tables.h"
#include "model/saturate.h"
#include "ui/format.h"

namespace wkalv {

std::optional<std::string_view> Tokens::Next(std::string_view delimiters) {
  const size_t n = text_.size();
  // Every line of every file read goes through here, with sets of one to
  // four delimiters: compared directly, not searched for per character.
  if (delimiters.empty() || delimiters.size() > 4) {
    while (pos_ < n && delimiters.find(text_[pos_]) != std::string_view::npos) ++pos_;
    if (pos_ >= n) return std::nullopt;
    size_t end = text_.find_first_of(delimiters, pos_);
    if (end == std::string_view::npos) end = n;
    const std::string_view token = text_.substr(pos_, end - pos_);
    pos_ = end < n ? end + 1 : end;
    return token;
  }
  char d[4];
  for (size_t k = 0; k < 4; ++k) d[k] = delimiters[k < delimiters.size() ? k : 0];
  const auto delimiter = [&](char c) { return c == d[0] || c == d[1] || c == d[2] || c == d[3]; };
  while (pos_ < n && delimiter(text_[pos_])) ++pos_;
  if (pos_ >= n) return std::nullopt;
  size_t end = pos_;
  while (end < n && !delimiter(text_[end])) ++end;
  const std::string_view token = text_.substr(pos_, end - pos_);
  pos_ = end < n ? end + 1 : end;
  return token;
}

namespace {

// Whether the token starts as a plain decimal number does: digits, or a minus
// sign, a point or both before them. Such a start is read by from_chars
// exactly as by the C library (which also takes spaces, a plus sign and hex).
bool PlainDecimalStart(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  if (i < t.size() && t[i] == '.') ++i;
  if (i >= t.size() || t[i] < '0' || t[i] > '9') return false;
  // 0x starts a hexadecimal number for strtod.
  return !(t[i] == '0' && i + 1 < t.size() && (t[i + 1] == 'x' || t[i + 1] == 'X'));
}

}  // namespace

long ReadInt(std::optional<std::string_view> token) {
  if (!token) return 0;
  // The numbers of the program's own lines are read without a copy; the
  // rest (and a number beyond long, which strtol saturates) the long way.
  const std::string_view t = *token;
  long v = 0;
  if (!t.empty() && (t[0] == '-' || (t[0] >= '0' && t[0] <= '9'))) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    if (ec == std::errc() && end != t.data()) return v;
  }
  return ParseLong(t);
}

double ReadFloat(std::optional<std::string_view> token) {
  if (!token) return 0;
  double v = 0;
  const std::string_view t = *token;
  // Both round correctly, so they agree on every decimal number; outside
  // the range of double from_chars reports an error and strtod decides.
  bool read = false;
  if (PlainDecimalStart(t)) {
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    read = ec == std::errc();
  }
  if (!read) v = ParseDouble(t);
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

namespace {

// The nearest integer of v as printf's "%.0f" writes it, added to `out`.
void AppendInteger(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += '0';
    return;
  }
  char buffer[400];
  const double n = Nearest(v);
  // A whole number below 2^53 prints as the integer it is (a negative zero
  // as "0"), which is quicker to write as one.
  if (std::fabs(n) < 9007199254740992.0) {
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<int64_t>(n));
    out.append(buffer, r.ptr);
    return;
  }
  // Adding 0.0 turns a negative zero into "0".
  const auto r =
      std::to_chars(buffer, buffer + sizeof buffer, n + 0.0, std::chars_format::fixed, 0);
  if (r.ec != std::errc()) {
    out += Format("%.0f", n + 0.0);
    return;
  }
  out.append(buffer, r.ptr);
}

// v as printf's "%.10g" writes it, added to `out`. The last few values are
// kept with their text: a model's orientations and radii repeat from atom
// to atom (every unoriented atom has the same three angles).
void AppendG10(std::string& out, double v) {
  struct Kept {
    uint64_t bits = 0;
    uint8_t size = 0;  // 0: empty
    char text[31];
  };
  thread_local std::array<Kept, 8> kept;
  thread_local size_t next = 0;
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (const Kept& k : kept) {
    if (k.size != 0 && k.bits == bits) {
      out.append(k.text, k.size);
      return;
    }
  }
  char buffer[64];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 10);
  if (r.ec != std::errc()) {
    out += FormatG(v, 10);
    return;
  }
  const size_t n = static_cast<size_t>(r.ptr - buffer);
  out.append(buffer, n);
  if (n > sizeof Kept::text) return;
  Kept& k = kept[next++ % kept.size()];
  k.bits = bits;
  k.size = static_cast<uint8_t>(n);
  std::memcpy(k.text, buffer, n);
}

void AppendInt(std::string& out, long v) {
  char buffer[24];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
  out.append(buffer, r.ptr);
}

}  // namespace

// to_chars with a precision writes what printf writes in the C locale, and
// does it several times faster: location terms are written for every moved
// atom at every bond under Time.
std::string IntegerText(double v) {
  std::string s;
  AppendInteger(s, v);
  return s;
}

std::string FormatG10(double v) {
  std::string s;
  AppendG10(s, v);
  return s;
}

// For kalveron(a(12,"C",o("2s",1,"x",7))) the requests give kalveron, a, 12, C, the skipped text,
// 2s, 1, x and 7. Unlike ReadOrbitalPiece it neither shortens texts nor narrows numbers, and a
// missing field reads as empty or 0, so callers cannot tell it from a written one.
OrbitalFields ReadOrbitalFields(std::string_view line) {
  OrbitalFields f;
  if (!StartsWithNoCase(line, kOrbitalHead)) return f;
  Tokens t(line);
  const auto head = t.Next("(");
  const auto letter = t.Next("(,");
  if (!head || !letter) return f;
  f.is_term = true;
  f.atom = ReadInt(t.Next("(,\""));
  f.symbol = std::string(t.Next(",\"").value_or(""));
  t.Next("\"");  // the text ,o(
  f.orbital = std::string(t.Next("\"").value_or(""));
  f.electrons = ReadInt(t.Next(",\""));
  f.state = std::string(t.Next(",\"").value_or(""));
  f.partner = ReadInt(t.Next(",)\""));
  return f;
}

bool SymbolOnLocation(std::string_view symbol) {
  // Most location lines carry none: no search of the table for it.
  if (symbol.empty()) return false;
  const int element = ElementNumber(symbol);
  return element != 0 && OrbitalName(element, 0).empty();
}

std::string LocationTerm(const LocationTermValues& v) {
  // Built in one string without pieces of its own: every moved atom's line
  // is written at every bond under Time.
  std::string s;
  s.reserve(128);
  s += kLocationHead;
  s += '(';
  AppendInt(s, v.atom);
  s += ",l(";
  for (const double p : {v.x, v.y, v.z}) {
    AppendInteger(s, p);
    s += ',';
  }
  for (const double g : {v.radius, v.orient_a, v.orient_b, v.orient_c}) {
    AppendG10(s, g);
    s += ',';
  }
  AppendInt(s, v.color);
  s += "),";
  AppendInt(s, v.group);
  if (SymbolOnLocation(v.symbol)) {
    s += ",\"";
    s += v.symbol;
    s += '"';
  }
  s += ')';
  return s;
}

std::string LocationTerm(int atom, const AtomRecord& a, double view_size) {
  // At view size 1e-9 a position of 100 becomes 1e-9 * 100 * 1.3e9 = 130 file units. The radius
  // has its own factor.
  const auto position = [&](int16_t p) { return view_size * p * kPositionFactor; };
  return LocationTerm({.atom = atom,
                       .x = position(a.pos_x),
                       .y = position(a.pos_y),
                       .z = position(a.pos_z),
                       .radius = view_size * a.radius_x * kRadiusFactor,
                       .orient_a = a.orient_a,
                       .orient_b = a.orient_b,
                       .orient_c = a.orient_c,
                       .color = a.color,
                       .group = a.group,
                       .symbol = std::string_view(a.symbol, strnlen(a.symbol, sizeof a.symbol))});
}

std::string ShortLine(const ShortLineValues& v) {
  const auto metres = [](double m) { return Format("%3.3e ", m); };
  std::string s = Format("%1d ", v.atom);
  s += metres(v.x);
  s += metres(v.y);
  s += metres(v.z);
  s += metres(v.radius);
  s += Format("%i ", v.color);
  s += v.symbol;
  if (v.group || v.charge != 0) s += Format(" %i", v.group.value_or(0));
  if (v.charge != 0) s += Format(" %i", v.charge);
  return s;
}

std::string ShortLine(int atom, const AtomRecord& a, std::string_view symbol, double view_size) {
  return ShortLine({.atom = atom,
                    .x = PositionMetres(a.pos_x, view_size),
                    .y = PositionMetres(a.pos_y, view_size),
                    .z = PositionMetres(a.pos_z, view_size),
                    .radius = PositionMetres(a.radius_x, view_size),
                    .color = a.color,
                    .symbol = symbol,
                    .group = a.group,
                    .charge = a.charge});
}

// The texts go in between quotes without escaping, so they must not contain a quote themselves.
// The capitalised head differs in its first letter alone, and the readers match the head without
// regard to case.
std::string OrbitalTerm(int atom, std::string_view symbol, std::string_view orbital, int electrons,
                        std::string_view state, int partner, bool capitalised) {
  std::string s = capitalised ? "Kalveron(a(" : std::string(kOrbitalHead);
  s += std::to_string(atom);
  s += ",\"";
  s += symbol;
  s += "\",o(\"";
  s += orbital;
  s += "\",";
  s += std::to_string(electrons);
  s += ",\"";
  s += state;
  s += "\",";
  s += std::to_string(partner);
  s += ")))";
  return s;
}

// "2px" gives "px" and "2sp" gives "sp". The result points into the argument and lives no longer
// than its text.
std::string_view OrbitalSuffix(std::string_view orbital) {
  const size_t at = orbital.find_first_of("_+-spd");
  if (at == std::string_view::npos) return {};
  return orbital.substr(at);
}

}  // namespace wkalv
