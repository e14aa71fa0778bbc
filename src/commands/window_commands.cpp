// The Window menu: tiling and zooming the view and the text window, and what
// the text window shows.

#include "commands/command_dispatcher.h"
#include "workbench/workbench.h"

namespace wkalv {

namespace {

int16_t I16(int v) { return static_cast<int16_t>(v); }

}  // namespace

WindowPlacement TilePlacement(const ScreenMetrics& m) {
  const MainLayout l = ComputeMainLayout(m);
  return {l.display, l.text};
}

WindowPlacement ZoomTextPlacement(const ScreenMetrics& m) {
  return {{0, 0, 0, 0}, {0, 0, m.cx, I16(m.cy - m.cymenu - m.cysize)}};
}

WindowPlacement ZoomViewPlacement(const ScreenMetrics& m) {
  return {{0, 0, m.cx, I16(m.cy - m.cymenu - m.cysize)}, {0, 0, 0, 0}};
}

ScreenMetrics CommandDispatcher::Screen() const {
  return hooks.screen_metrics ? hooks.screen_metrics() : ScreenMetrics{};
}

void CommandDispatcher::ShowInText(int source) {
  wb_.data_file().SetTextSource(source);
  wb_.ui().RepaintText();
}

void CommandDispatcher::Arrange(const WindowPlacement& p) {
  if (!hooks.move_window) return;
  hooks.move_window(Window::kDisplay, p.display);
  hooks.move_window(Window::kText, p.text);
}

}  // namespace wkalv
