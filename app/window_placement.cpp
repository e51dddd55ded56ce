#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace calvora {

namespace {

// The window manager's frame around the window, when it is known.
std::optional<QMargins> KnownFrameMargins(const QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QRect inner = window.geometry();
  const QMargins known(inner.left() - frame.left(), inner.top() - frame.top(),
                       frame.right() - inner.right(), frame.bottom() - inner.bottom());
  if (!known.isNull() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) {
    return known;
  }
  return std::nullopt;
}

// Before the window is first shown its frame is not known yet; a title bar and thin
// borders are then assumed, so that the title bar still lands on the screen.
QMargins AssumedFrameMargins(const QWidget& window) {
  const int titleBar = std::max(window.style()->pixelMetric(QStyle::PM_TitleBarHeight), 24);
  return QMargins(4, titleBar + 4, 4, 4);
}

// Pulls `start`, the near edge of a span of `length`, inside [low, high]; when the span
// does not fit, its start wins, as that is where the title bar and the menu are.
int Clamp(int start, int length, int low, int high) {
  return std::max(low, std::min(start, high - length + 1));
}

} // namespace

void FitOnScreen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return;
  }
  const QRect area = screen->availableGeometry();
  const std::optional<QMargins> known = KnownFrameMargins(window);
  const QMargins frame = known.value_or(AssumedFrameMargins(window));

  const QSize largest = area.size().shrunkBy(frame);
  if (window.width() > largest.width() || window.height() > largest.height()) {
    window.resize(window.size().boundedTo(largest));
  }

  QRect outer(QPoint(0, 0), window.size().grownBy(frame));
  outer.moveCenter(area.center());
  outer.moveLeft(Clamp(outer.left(), outer.width(), area.left(), area.right()));
  outer.moveTop(Clamp(outer.top(), outer.height(), area.top(), area.bottom()));
  // Before the window manager has framed a window, X11 puts the window itself, not its
  // frame, at the place given: it goes where the assumed frame leaves room for it, and the
  // frame the window manager adds lands inside the area.
  QPoint place = outer.topLeft();
  if (!known && QGuiApplication::platformName() == QLatin1String("xcb")) {
    place += QPoint(frame.left(), frame.top());
  }
  window.move(place);
}

namespace fit {

QSize ChildrenExtent(const QWidget& parent) {
  QSize extent(0, 0);
  for (const QWidget* child : parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child->isHidden()) {
      continue;
    }
    const QRect place = child->geometry();
    extent = extent.expandedTo(QSize(place.right() + 1, place.bottom() + 1));
  }
  return extent;
}

void GrowToText(QWidget& control) { control.resize(control.size().expandedTo(control.sizeHint())); }

} // namespace fit

} // namespace calvora
