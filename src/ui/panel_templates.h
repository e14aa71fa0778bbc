// The main window's layout and its two panels, computed once from the screen
// metrics with 16-bit integer arithmetic, and the menu.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/controls.h"
#include "ui/templates.h"

namespace wkalv {

struct ScreenMetrics {
  int16_t cx = 640;     // screen width
  int16_t cy = 480;     // screen height
  int16_t cysize = 18;  // height of a caption button
  int16_t cymenu = 18;  // height of the menu bar
};

struct Rect16 {
  int16_t x, y, width, height;
};

struct MainLayout {
  ScreenMetrics metrics;
  int16_t T, Q, H, C3, C23, W, R, q;
  Rect16 display, text, control, color;
};

MainLayout ComputeMainLayout(const ScreenMetrics& m);

// The quantities of the main window's client area standing in for the
// screen: its size as the screen size, and no caption or menu inside it.
// The layout then tiles exactly that area, whatever the window's size.
ScreenMetrics ClientMetrics(int client_width, int client_height);

// The smallest column unit W, row unit R and colour-panel row q at which
// every control of the panels can be read and reached.
struct PanelNeeds {
  int column = 0;
  int row = 0;
  int color_row = 0;
};

struct ClientSize {
  int width = 0;
  int height = 0;
};

// The smallest client area whose layout gives at least the units needed.
ClientSize MinimumClientSize(const PanelNeeds& needs);

// The energy read-out while the minimiser has no value for the model shown.
inline constexpr char kNoEnergyText[] = "----";

// Controls of the panels in pixels, in creation order.
DialogTemplate ControlPanelTemplate(const MainLayout& l);
DialogTemplate ColorPanelTemplate(const MainLayout& l);

// Initial states that are not texts: the checked radios and boxes, and the
// colour bars' range 0..31 at position 15.
void InitPanelStates(Controls& panel, Controls& color_panel);

}  // namespace wkalv
