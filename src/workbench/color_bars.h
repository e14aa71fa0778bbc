// The colour panel's behaviour: the three bars show the colour of the symbol
// selected in the list, and moving a bar recolours every atom of that symbol.
// Written against Controls so that it runs the same on real widgets and in
// memory.
#pragma once

#include "ui/controls.h"

namespace wkalv {

class DisplayModel;
class Ui;

// Sets the red, green and blue bars to the colour of the selected symbol.
void SyncColorBars(Controls& color_panel, const DisplayModel& model);

// A scroll of bar `bar` of a panel with `code` and thumb position `thumb`:
// moves the bar and, for the three colour bars, recolours the selected
// symbol's atoms and repaints the view.
void ControlWindowHScroll(Controls& panel, int bar, int code, int thumb, DisplayModel& model,
                          Ui& ui);

// The colour word the three bar positions stand for, marked as set by the user.
int16_t ColorFromBars(int red, int green, int blue);

}  // namespace wkalv
