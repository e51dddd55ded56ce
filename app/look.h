#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>

class QWidget;

namespace calvora {

// Shown on the task bar and as the caption of every message box.
inline constexpr const char* ApplicationTitle = "Calvora";

// The windows were drawn for "MS Sans Serif"; where it is missing, these families of
// similar width stand in, so that captions still fit their places.
void InstallFontSubstitutes();

// The windows' own font at a pixel height (11 pixels is its 8 points).
QFont WindowFont(int pixelSize, bool bold = false);
// The grid's font, Arial 11 pixels.
QFont GridFont();

// The program's icon, drawn rather than shipped so that no image plug-in is needed.
QPixmap ProgramPixmap(int size);
QIcon ProgramIcon();

} // namespace calvora
