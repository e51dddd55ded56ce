#pragma once

#include <QDialog>
#include <QString>

#include "output/matchup_grid.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace calvora {

class TDialogs;

// The result of a solved run: the report's name and the grid of the games between every
// pair of teams. Rows are home teams, columns visitors; row and column 0 are the fixed
// headings and 41 the totals. Two buttons hand the report and its folder to the desktop.
class TfrmOutput final : public QDialog {
  Q_OBJECT

public:
  explicit TfrmOutput(TDialogs& dialogs, QWidget* parent = nullptr);

  // The report's name as typed; ShowReportName puts it on Label1.
  QString ReportFileName;
  void ShowReportName();

  void FillGrid(const TMatchupGrid& grid);
  // The text of grid cell (column, row), headings included.
  QString CellText(int column, int row) const;

  void btnOpenReportClick();
  void btnOpenFolderClick();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void FitColumnsToTexts();
  void PlaceGridAndBottomRow();
  void OpenExternally(const QString& path);

  TDialogs& FDialogs;
  QLabel* Label1;
  QLabel* Label2;
  QTableWidget* sgGamesPlayed;
  QLabel* lblReading;
  QPushButton* btnOpenReport;
  QPushButton* btnOpenFolder;
};

} // namespace calvora
