#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include "app/dialogs.h"
#include "engine/season/season.h"
#include "output/exports/season_exports.h"

class QMenu;
class QWidget;

namespace calvora {

// The Export menu of a finished season: CSV, iCalendar, Retrosheet and JSON files, each
// written where the user picks, never over the report.
class TExportMenu final : public QObject {
  Q_OBJECT

public:
  // `clock` dates the calendars; the window runs on the system's.
  TExportMenu(TDialogs& dialogs, QWidget& window, TExportClock clock = SystemTimeNow);

  QMenu* Menu() const { return FMenu; }
  // `ootpFilesWritten`: schedule.dat and league.dat were written beside the report, so
  // that no export may take their names either.
  void SetSeason(const TSeason& season, const QString& reportFileName, bool ootpFilesWritten);

  void ExportCsv();
  void ExportICalendar();
  void ExportRetrosheet();
  void ExportJson();

signals:
  // An export was written; `status` says what and where.
  void Exported(const QString& status);

private:
  // The save dialog for one file, offering the report's name with `ending` in place of
  // ".txt"; empty when cancelled.
  QString AskFile(const QString& filter, const QString& suffix, const QString& ending);
  // A request of nothing yet, dated by the menu's clock.
  TExportRequest NewRequest() const;
  void Export(const TExportRequest& request, const QString& what, const QString& where);

  TDialogs& FDialogs;
  QWidget& FWindow;
  TExportClock FClock;
  QMenu* FMenu;
  TSeason FSeason;
  bool FHasSeason = false;
  QString FReportFileName;
  QList<TTakenName> FTakenNames; // the report's and the OOTP3 files' names
};

} // namespace calvora
