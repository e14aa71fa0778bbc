#include "persistence/terms.h"

#include <cfloat>
#include <climits>
#include <cmath>

#include "model/saturate.h"
#include "ui/format.h"

namespace wkalv {

std::optional<std::string_view> Tokens::Next(std::string_view delimiters) {
  while (pos_ < text_.size() && delimiters.find(text_[pos_]) != std::string_view::npos) ++pos_;
  if (pos_ >= text_.size()) return std::nullopt;
  size_t end = text_.find_first_of(delimiters, pos_);
  if (end == std::string_view::npos) end = text_.size();
  const std::string_view token = text_.substr(pos_, end - pos_);
  pos_ = end < text_.size() ? end + 1 : end;
  return token;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    const unsigned char a = static_cast<unsigned char>(text[i]);
    const unsigned char b = static_cast<unsigned char>(prefix[i]);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
    if (lower(a) != lower(b)) return false;
  }
  return true;
}

long ReadInt(std::optional<std::string_view> token) {
  if (!token) return 0;
  return ParseLong(*token);
}

double ReadFloat(std::optional<std::string_view> token) {
  if (!token) return 0;
  const double v = ParseDouble(*token);
  if (std::isnan(v)) return 0;
  if (std::isinf(v)) return v > 0 ? DBL_MAX : -DBL_MAX;
  return v;
}

double Nearest(double v) { return v > 0 ? std::trunc(v + 0.5) : std::trunc(v - 0.5); }

int16_t SaturateInt16(long v) {
  if (v > INT16_MAX) return INT16_MAX;
  if (v < INT16_MIN) return INT16_MIN;
  return static_cast<int16_t>(v);
}

int16_t SaturateInt16(double v) { return SaturatingTrunc<int16_t>(v); }

std::string IntegerText(double v) {
  if (!std::isfinite(v)) return "0";
  // Adding 0.0 turns a negative zero into "0".
  return Format("%.0f", Nearest(v) + 0.0);
}

std::string FormatG10(double v) { return FormatG(v, 10); }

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

std::string_view OrbitalSuffix(std::string_view orbital) {
  const size_t at = orbital.find_first_of("_+-spd");
  if (at == std::string_view::npos) return {};
  return orbital.substr(at);
}

}  // namespace wkalv
