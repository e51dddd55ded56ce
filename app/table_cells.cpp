/*
 * Makes the table cells shared by the app's windows. Both kinds can be selected but not edited,
 * and a number cell keeps its value as a number rather than as text.
 */
#include "app/table_cells.h"

#include <QTableWidgetItem>

namespace calvora {

QTableWidgetItem* TextCell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QTableWidgetItem* NumberCell(Integer value) {
  auto* item = new QTableWidgetItem();
  item->setData(Qt::DisplayRole, qlonglong(value));
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

} // namespace calvora
