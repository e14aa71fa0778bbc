// What one scroll code does to a scroll bar's value, for every bar of the
// program: the window bars, the colour bars and the shading bars.
#pragma once

namespace wkalv {

// Line steps of 1, page steps of `page`, the thumb codes give the thumb's
// place; any other code keeps the value. The caller keeps it in its range.
int ScrolledValue(int value, int code, int thumb, int page);

// The text window's largest top line: the first 100 lines as on any window,
// and for a longer text as far as its last page of `rows` lines, so that a
// log that keeps growing can always be read to its end.
int TextScrollLimit(int line_count, int rows);

// One scroll code on the text window's bar over a text of `line_count`
// lines, `rows` whole lines to a page: the window follows the thumb once it
// is let go, the top and bottom codes go to the ends, and the result stays
// in 0..TextScrollLimit.
int TextScrollPosition(int position, int code, int thumb, int rows, int line_count);

}  // namespace wkalv
