#pragma once

#include <QFont>

namespace calvora {

// Resolves the windows' fonts to DejaVu Sans alone, the widest of their stand-ins, as on
// a system that has no other.
inline void UseOnlyDejaVuSans() {
  for (const char* family : {"MS Sans Serif", "Arial"}) {
    QFont::removeSubstitutions(family);
    QFont::insertSubstitution(family, "DejaVu Sans");
  }
}

} // namespace calvora
