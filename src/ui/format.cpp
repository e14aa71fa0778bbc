/*
 * Converts between numbers and text independently of the application's locale. Format switches the
 * calling thread to a shared C locale while it prints, and ParseDouble passes that locale to
 * strtod_l directly.
 */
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

}  // namespace wkalv
