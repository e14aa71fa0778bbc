// The one way numbers become text and text becomes numbers: printf-style
// formats and strtod-style reading under the C locale, whatever locale the
// application set, so files and edits always use a decimal point.
#pragma once

#include <string>
#include <string_view>

namespace wkalv {

// printf-style formatting in the C locale.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// %.*g: `digits` significant digits, no trailing zeros.
std::string FormatG(double value, int digits);

// Reads a decimal floating value from the start of the text as strtod does
// (leading blanks skipped, the longest number prefix taken); a text that does
// not start with a number reads 0. `consumed`, if given, receives the number
// of characters used.
double ParseDouble(std::string_view text, size_t* consumed = nullptr);

// Reads a decimal integer prefix as atoi does; 0 if none.
long ParseLong(std::string_view text, size_t* consumed = nullptr);

}  // namespace wkalv
