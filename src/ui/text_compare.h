// Text compared without regard to case, the way the window system sorts list
// boxes and matches file names: only the ASCII letters fold, so the result
// does not depend on the locale and other bytes (the bond mark 0xE5) compare
// as they are.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace wkalv {

inline char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; }

bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
// Ordering without regard to case, by unsigned bytes.
bool LessNoCase(std::string_view a, std::string_view b);

// The index a sorted list box gives a new item: after every item that sorts
// before or equal to it. `item(i)` is the text of item i of `count`.
int SortedListPlace(std::string_view text, int count, const std::function<std::string(int)>& item);

}  // namespace wkalv
