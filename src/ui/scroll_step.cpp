/*
 * Turns a scroll code into a new bar value without clamping, so a page down from 30 by 4 gives 34.
 */
#include "ui/scroll_step.h"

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

}  // namespace wkalv
