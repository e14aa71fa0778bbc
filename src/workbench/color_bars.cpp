#include "workbench/color_bars.h"

#include <algorithm>
#include <string>

#include "model/display_model.h"
#include "ui/ids.h"
#include "ui/scroll_step.h"
#include "ui/ui.h"

namespace wkalv {
namespace {

std::string SelectedSymbol(const Controls& color_panel) {
  const int selection = color_panel.ListSelection(kSymbolList);
  if (selection < 0) return {};
  return color_panel.ListText(kSymbolList, selection);
}

}  // namespace

int16_t ColorFromBars(int red, int green, int blue) {
  // Bit 15 tells the element colouring that the user chose this colour.
  const int word = (red + 32 * green + 1024 * blue) | 0x8000;
  return static_cast<int16_t>(static_cast<uint16_t>(word));
}

void SyncColorBars(Controls& color_panel, const DisplayModel& model) {
  // With nothing selected there is no colour to show; the bars stay.
  if (color_panel.ListSelection(kSymbolList) < 0) return;
  const std::string symbol = SelectedSymbol(color_panel);
  const int color = static_cast<uint16_t>(model.ColorOfSymbol(symbol));
  color_panel.SetScrollPos(kRedBar, color & 31);
  color_panel.SetScrollPos(kGreenBar, (color >> 5) & 31);
  color_panel.SetScrollPos(kBlueBar, (color >> 10) & 31);
}

void ControlWindowHScroll(Controls& panel, int bar, int code, int thumb, DisplayModel& model,
                          Ui& ui) {
  if (code == kSbEndScroll) return;
  int min = 0, max = 0;
  panel.GetScrollRange(bar, &min, &max);
  const int page = (max - min) / 10 + 1;
  const int pos = std::clamp(ScrolledValue(panel.GetScrollPos(bar), code, thumb, page), min,
                             std::max(min, max));
  panel.SetScrollPos(bar, pos);
  if (bar != kRedBar && bar != kGreenBar && bar != kBlueBar) return;
  const std::string symbol = SelectedSymbol(panel);
  // Without a selection the bar moves but no atom changes colour.
  if (symbol.empty()) return;
  model.SetColorForSymbol(symbol,
                          ColorFromBars(panel.GetScrollPos(kRedBar), panel.GetScrollPos(kGreenBar),
                                        panel.GetScrollPos(kBlueBar)));
  ui.RepaintView();
}

}  // namespace wkalv
