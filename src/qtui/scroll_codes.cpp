#include "qtui/scroll_codes.h"

#include <QScrollBar>
#include <algorithm>

#include "ui/ids.h"
#include "ui/scroll_step.h"

namespace wkalv {

int WindowScrollPosition(int position, int code, int thumb, int page) {
  // A window follows its thumb only once the thumb is let go.
  if (code != kSbThumbTrack) position = ScrolledValue(position, code, thumb, page);
  return std::clamp(position, 0, 100);
}

void RouteScrollBar(QScrollBar* bar, QObject* context,
                    std::function<void(int code, int thumb)> handler) {
  // Without tracking a drag moves only the thumb; the value stays the
  // owner's until it sets one.
  bar->setTracking(false);
  QObject::connect(bar, &QAbstractSlider::actionTriggered, context, [bar, handler](int action) {
    int code = -1;
    switch (action) {
      case QAbstractSlider::SliderSingleStepSub:
        code = kSbLineUp;
        break;
      case QAbstractSlider::SliderSingleStepAdd:
        code = kSbLineDown;
        break;
      case QAbstractSlider::SliderPageStepSub:
        code = kSbPageUp;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        code = kSbPageDown;
        break;
      case QAbstractSlider::SliderToMinimum:
        code = kSbTop;
        break;
      case QAbstractSlider::SliderToMaximum:
        code = kSbBottom;
        break;
      case QAbstractSlider::SliderMove:
        // A drag reports through sliderMoved; a move that is not a drag
        // (the wheel) lands like a released thumb.
        if (bar->isSliderDown()) return;
        code = kSbThumbPosition;
        break;
      default:
        return;
    }
    const int proposed = bar->sliderPosition();
    bar->setSliderPosition(bar->value());
    handler(code, proposed);
  });
  QObject::connect(bar, &QAbstractSlider::sliderMoved, context,
                   [handler](int position) { handler(kSbThumbTrack, position); });
  QObject::connect(bar, &QAbstractSlider::sliderReleased, context, [bar, handler] {
    const int position = bar->sliderPosition();
    handler(kSbThumbPosition, position);
    handler(kSbEndScroll, position);
    // The thumb returns to wherever the owner left the bar.
    if (bar->sliderPosition() != bar->value()) bar->setSliderPosition(bar->value());
  });
}

}  // namespace wkalv
