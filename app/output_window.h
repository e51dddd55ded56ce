#pragma once

#include <QDialog>
#include <QString>

#include "output/matchup_grid.h"

class QLabel;
class QTableWidget;

namespace calvora {

// The result of a solved run: the report's name and the grid of the games between every
// pair of teams. Rows are home teams, columns visitors; row and column 0 are the fixed
// headings and 41 the totals.
class TfrmOutput final : public QDialog {
  Q_OBJECT

public:
  explicit TfrmOutput(QWidget* parent = nullptr);

  // The report's name as typed; ShowReportName puts it on Label1.
  QString ReportFileName;
  void ShowReportName();

  void FillGrid(const TMatchupGrid& grid);
  // The text of grid cell (column, row), headings included.
  QString CellText(int column, int row) const;

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QLabel* Label1;
  QLabel* Label2;
  QTableWidget* sgGamesPlayed;
};

} // namespace calvora
