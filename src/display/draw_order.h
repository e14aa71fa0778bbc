// The painting order: atom numbers from the farthest to the nearest, kept
// between paints so that each sort starts from the last one.
#pragma once

namespace wkalv {

class DisplayModel;

// Number of entries of draw_order in use: elements 1..n, ended by the first
// negative entry (or one that names no record).
int DrawOrderLength(const DisplayModel& model);

// Insertion sort of draw_order by decreasing depth in the current view; atoms
// of equal depth keep their previous relative order. Near-linear on the nearly
// sorted order that small moves between paints leave.
void SortByDepth(DisplayModel& model);

}  // namespace wkalv
