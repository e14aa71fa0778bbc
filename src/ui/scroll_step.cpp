/*
 * Computes new scroll bar values from the arguments alone, keeping no state between calls.
 * TextScrollPosition settles the codes that text treats specially, leaves the rest to
 * ScrolledValue and clamps the result.
 */
#include "ui/scroll_step.h"

#include <algorithm>

#include "ui/ids.h"

namespace wkalv {

int ScrolledValue(int value, int code, int thumb, int page) {
  switch (code) {
    case kSbLineUp:
      return value - 1;
    case kSbLineDown:
      return value + 1;
    case kSbPageUp:
      return value - page;
    case kSbPageDown:
      return value + page;
    case kSbThumbPosition:
    case kSbThumbTrack:
      return thumb;
    default:
      return value;
  }
}

int TextScrollLimit(int line_count, int rows) {
  // With 30 rows, 250 lines give 220, while 110 lines give the floor of 100.
  return std::max(100, line_count - std::max(1, rows));
}

int TextScrollPosition(int position, int code, int thumb, int rows, int line_count) {
  const int limit = TextScrollLimit(line_count, rows);
  switch (code) {
    // Caught here because ScrolledValue would return the thumb's place for this code too.
    case kSbThumbTrack:
      break;
    case kSbTop:
      position = 0;
      break;
    case kSbBottom:
      position = limit;
      break;
    default:
      position = ScrolledValue(position, code, thumb, std::max(1, rows));
  }
  return std::clamp(position, 0, limit);
}

}  // namespace wkalv
