/*
 * Case-blind comparison built on one folding helper, which equality, prefix, ordering and sorted
 * insertion share.
 */
#include "ui/text_compare.h"

#include <algorithm>

namespace wkalv {

namespace {

// Unsigned, since 0xE5 would be negative where char is signed and sort before every letter.
unsigned char Folded(char c) { return static_cast<unsigned char>(LowerAscii(c)); }

}  // namespace

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (Folded(text[i]) != Folded(prefix[i])) return false;
  }
  return true;
}

bool LessNoCase(std::string_view a, std::string_view b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return Folded(x) < Folded(y); });
}

// Equal items are passed: "b" into "A", "B", "c" gets index 2.
int SortedListPlace(std::string_view text, int count, const std::function<std::string(int)>& item) {
  int index = 0;
  while (index < count && !LessNoCase(text, item(index))) ++index;
  return index;
}

}  // namespace wkalv
