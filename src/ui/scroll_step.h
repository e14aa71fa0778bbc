// What one scroll code does to a scroll bar's value, for every bar of the
// program: the window bars, the colour bars and the shading bars.
#pragma once

namespace wkalv {

// Line steps of 1, page steps of `page`, the thumb codes give the thumb's
// place; any other code keeps the value. The caller keeps it in its range.
int ScrolledValue(int value, int code, int thumb, int page);

}  // namespace wkalv
