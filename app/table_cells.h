#pragma once

#include <QString>

#include "engine/season/tables.h"

class QTableWidgetItem;

namespace calvora {

// Cells of the window's read-only tables: they can be selected and copied, never edited.
QTableWidgetItem* TextCell(const QString& text);

// A number, right-aligned, that a sorted column orders as a number rather than as text.
QTableWidgetItem* NumberCell(Integer value);

} // namespace calvora
