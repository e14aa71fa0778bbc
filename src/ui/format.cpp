#include "ui/format.h"

#include <locale.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>

namespace wkalv {
namespace {

locale_t CLocale() {
  // Created on the first call and kept for the life of the program.
  static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

// Switches this thread to the C locale for the lifetime of the object.
class CLocaleScope {
 public:
  CLocaleScope() : previous_(uselocale(CLocale())) {}
  ~CLocaleScope() { uselocale(previous_); }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};

}  // namespace

std::string Format(const char* fmt, ...) {
  CLocaleScope scope;
  va_list args;
  va_start(args, fmt);
  va_list copy;
  // The measuring pass uses up its argument list, so the printing pass needs its own.
  va_copy(copy, args);
  const int n = vsnprintf(nullptr, 0, fmt, copy);
  va_end(copy);
  std::string out;
  if (n > 0) {
    // The extra byte holds the terminating zero and is cut off afterwards: "abc" takes 4, then 3.
    // An error or empty result skips this and returns an empty string.
    out.resize(static_cast<size_t>(n) + 1);
    vsnprintf(out.data(), out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
  }
  va_end(args);
  return out;
}

std::string FormatG(double value, int digits) { return Format("%.*g", digits, value); }

double ParseDouble(std::string_view text, size_t* consumed) {
  const std::string s(text);  // strtod needs a terminated string
  char* end = nullptr;
  const double v = strtod_l(s.c_str(), &end, CLocale());
  // For "12.5 A" this is 4; with no number, end stays at the start and gives 0.
  if (consumed) *consumed = static_cast<size_t>(end - s.c_str());
  return v;
}

long ParseLong(std::string_view text, size_t* consumed) {
  const std::string s(text);
  char* end = nullptr;
  const long v = strtol(s.c_str(), &end, 10);
  if (consumed) *consumed = static_cast<size_t>(end - s.c_str());
  return v;
}

namespace {

// The code point of the UTF-8 sequence at text[i] and its length; 0 when the
// bytes there are no well-formed sequence (overlong forms and surrogates included).
size_t Utf8Sequence(std::string_view text, size_t i, char32_t* code) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char b0 = byte(i);
  size_t n;
  char32_t c;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    n = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    n = 3;
    c = b0 & 0x0F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    n = 4;
    c = b0 & 0x07;
  } else {
    return 0;
  }
  if (i + n > text.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  const bool overlong = (n == 3 && c < 0x800) || (n == 4 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  *code = c;
  return n;
}

// Characters that steer a terminal or the direction of the text around them.
bool IsControl(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

}  // namespace

std::string EscapeControls(std::string_view text, bool keep_line_breaks) {
  std::string out;
  out.reserve(text.size());
  char buffer[16];
  for (size_t i = 0; i < text.size();) {
    const unsigned char b = static_cast<unsigned char>(text[i]);
    if (b < 0x80) {
      if (IsControl(b) && !(keep_line_breaks && (b == '\n' || b == '\t'))) {
        snprintf(buffer, sizeof buffer, "\\x%02X", b);
        out += buffer;
      } else {
        out.push_back(static_cast<char>(b));
      }
      ++i;
      continue;
    }
    char32_t code = 0;
    const size_t n = Utf8Sequence(text, i, &code);
    if (n == 0 && b >= 0xA0) {
      // A Latin-1 letter such as the bonded mark, shown as the rest of the
      // program's text shows it.
      out.push_back(static_cast<char>(b));
      ++i;
    } else if (n == 0) {
      // Read as Latin-1, as text that is not UTF-8 is, this would be a C1 control.
      snprintf(buffer, sizeof buffer, "\\x%02X", b);
      out += buffer;
      ++i;
    } else if (IsControl(code)) {
      snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(code));
      out += buffer;
      i += n;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

std::string FormatByteSize(unsigned long long bytes) {
  if (bytes < 1000) return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
  const char* units[] = {"KB", "MB", "GB", "TB", "PB", "EB"};
  double value = static_cast<double>(bytes) / 1000;
  int unit = 0;
  while (value >= 999.95 && unit + 1 < 6) {
    value /= 1000;
    ++unit;
  }
  return Format("%.1f %s", value, units[unit]);
}

}  // namespace wkalv
