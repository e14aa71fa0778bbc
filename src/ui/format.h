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

// Text from a file (or a file's name) made safe to show in a message or to
// write to a terminal: control characters (C0, DEL, C1, the bidirectional
// overrides) become visible escapes such as \x1B or \u202E; everything else
// passes, Latin-1 letters that are not UTF-8 (the bonded mark) included.
// With `keep_line_breaks` line feeds and tabs stay, for a message of several lines.
std::string EscapeControls(std::string_view text, bool keep_line_breaks = false);

// A number of bytes as people read it: "812 bytes", "4.0 KB", "1.1 GB".
std::string FormatByteSize(unsigned long long bytes);

}  // namespace wkalv
