#pragma once

#include <QObject>
#include <QString>

#include "engine/season.h"

class QMenu;
class QWidget;

namespace calvora {

class TDialogs;
struct TExportRequest;

// The Export menu of a finished season: CSV, iCalendar, Retrosheet and JSON files, each
// written where the user picks, never over the report.
class TExportMenu final : public QObject {
  Q_OBJECT

public:
  TExportMenu(TDialogs& dialogs, QWidget& window);

  QMenu* Menu() const { return FMenu; }
  void SetSeason(const TSeason& season, const QString& reportFileName);

  void ExportCsv();
  void ExportICalendar();
  void ExportRetrosheet();
  void ExportJson();

private:
  // The save dialog for one file of `suffix`; empty when cancelled.
  QString AskFile(const QString& filter, const QString& suffix);
  void Export(const TExportRequest& request);

  TDialogs& FDialogs;
  QWidget& FWindow;
  QMenu* FMenu;
  TSeason FSeason;
  bool FHasSeason = false;
  QString FReportFileName;
};

} // namespace calvora
