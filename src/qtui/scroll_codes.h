// Scroll bars the way the program expects them: every user action arrives as
// a scroll code with a thumb position, and the owner, not the bar, decides
// where the bar goes.
#pragma once

#include <functional>

class QObject;
class QScrollBar;

namespace wkalv {

// The default scrolling of a window's own bar: line steps of 1, page steps of
// `page`, the thumb position taken as is, other codes keep the position;
// the result stays in 0..100.
int WindowScrollPosition(int position, int code, int thumb, int page);

// Routes the user's actions on `bar` to `handler(code, thumb)`. The bar only
// follows the thumb while it is dragged; otherwise it moves only when the
// handler sets it.
void RouteScrollBar(QScrollBar* bar, QObject* context,
                    std::function<void(int code, int thumb)> handler);

}  // namespace wkalv
