#pragma once

#include <QMargins>
#include <QSize>

class QWidget;

namespace calvora {

// Fits a top-level window onto the screen it opens on, at any scale factor: it is made no
// larger than the screen's available area (its contents scroll instead), centred, and
// never placed with its title bar above or left of that area.
void FitOnScreen(QWidget& window);

// The grown sizes of the children that sit on a window at fixed places.
namespace fit {

// The smallest size that holds every visible child of `parent` at its place.
QSize ChildrenExtent(const QWidget& parent);

// Makes a control sized to its text at least as large as its size hint, keeping its
// place: it grows to the right and down only.
void GrowToText(QWidget& control);

} // namespace fit

} // namespace calvora
