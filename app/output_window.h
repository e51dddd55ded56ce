#pragma once

#include <QDialog>
#include <QString>

#include "engine/season/season_quality.h"
#include "output/report/matchup_grid.h"

class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace calvora {

class TDialogs;
class TExportMenu;
class TSeason;
class TSeasonTab;
class TTeamTab;

// The result of a solved run. Its first tab holds the report's name and the grid of the
// games between every pair of teams: rows are home teams, columns visitors; row and column
// 0 are the fixed headings and 41 the totals; two buttons hand the report and its folder to
// the desktop. Once it is given the season, two more tabs show the season's figures and
// each team's calendar.
class TfrmOutput final : public QDialog {
  Q_OBJECT

public:
  explicit TfrmOutput(TDialogs& dialogs, QWidget* parent = nullptr);

  // The report's name as typed, and whether OOTP3's schedule.dat and league.dat were
  // written beside it; ShowReportName puts both on Label1, the window's status line.
  QString ReportFileName;
  bool OotpFilesWritten = false;
  void ShowReportName();
  // Puts `text` on the status line, as after an export.
  void ShowStatus(const QString& text);

  void FillGrid(const TMatchupGrid& grid);
  // Fills the Season and Team tabs and shows them, and lets the season be exported; set
  // ReportFileName first.
  void ShowSeason(const TSeason& season);
  // Fills and shows the Season tab alone, for a season read from a file that has no day
  // table (see SeasonOfRead); `teams` names its teams.
  void ShowFigures(const TSeason& teams, const TSeasonQuality& quality);
  // The text of grid cell (column, row), headings included.
  QString CellText(int column, int row) const;

  void btnOpenReportClick();
  void btnOpenFolderClick();

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void FitColumnsToTexts();
  void PlaceGridAndBottomRow();
  void OpenExternally(const QString& path);

  // What the tabs take around a page.
  QSize TabsFrame() const;

  TDialogs& FDialogs;
  QTabWidget* tabsResult;
  QWidget* tabGrid;
  TSeasonTab* FSeasonTab;
  TTeamTab* FTeamTab;
  QLabel* Label1;
  QLabel* Label2;
  QTableWidget* sgGamesPlayed;
  QLabel* lblReading;
  QPushButton* btnOpenReport;
  QPushButton* btnOpenFolder;
  QPushButton* btnExport;
  TExportMenu* FExportMenu;
};

} // namespace calvora
