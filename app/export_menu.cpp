/*
 * Builds the Export menu and runs each export it offers. The constructor adds four actions bound
 * to the four Export handlers and leaves the menu disabled until SetSeason stores a season, the
 * report's name and the names that other outputs hold. Each handler takes a fresh request from
 * NewRequest, asks for a file through AskFile or a folder through AskFolder, fills one field of
 * the request and hands it to Export. Export prepares and writes the files, shows an error box
 * when either step fails and emits Exported with a status line when both succeed.
 */
#include "app/export_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <chrono>

#include "app/dialogs.h"
#include "app/file_name.h"
#include "app/look.h"
#include "output/exports/ical_export.h"
#include "output/exports/season_exports.h"

namespace calvora {

// Both this object and the menu are parented to the window, so they are destroyed with it.
TExportMenu::TExportMenu(TDialogs& dialogs, QWidget& window, TExportClock clock)
    : QObject(&window), FDialogs(dialogs), FWindow(window), FClock(std::move(clock)),
      FMenu(new QMenu(&window)) {
  FMenu->setObjectName("mnuExport");
  // One row per menu item: its object name, its caption with the accelerator, and the member its
  // triggered signal runs.
  const struct {
    const char* Name;
    const char* Text;
    void (TExportMenu::*Handler)();
  } actions[] = {{"actExportCsv", "&CSV...", &TExportMenu::ExportCsv},
                 {"actExportICalendar", "&iCalendar...", &TExportMenu::ExportICalendar},
                 {"actExportRetrosheet", "&Retrosheet...", &TExportMenu::ExportRetrosheet},
                 {"actExportJson", "&JSON...", &TExportMenu::ExportJson}};
  for (const auto& action : actions) {
    QAction* item = FMenu->addAction(action.Text);
    item->setObjectName(action.Name);
    connect(item, &QAction::triggered, this, action.Handler);
  }
  // A build without libical cannot write calendars, and says why where the item was.
  if (!ICalendarSupported()) {
    // Found by the object name the loop above gave it. The item stays in the menu, disabled, with
    // the reason as its tooltip.
    QAction* calendars = FMenu->findChild<QAction*>("actExportICalendar");
    calendars->setEnabled(false);
    calendars->setToolTip(QString::fromStdString(CannotWriteCalendarsReason));
  }
  // Nothing can be exported before SetSeason has stored a season.
  FMenu->setEnabled(false);
}

void TExportMenu::SetSeason(const TSeason& season, const QString& reportFileName,
                            bool ootpFilesWritten) {
  FSeason = season;
  FHasSeason = true;
  FReportFileName = reportFileName;
  // Rebuilt on every call, so the OOTP3 names of an earlier season do not remain when this season
  // wrote no OOTP3 files.
  FTakenNames = {{reportFileName, "the report"}};
  if (ootpFilesWritten) {
    const QDir folder = QFileInfo(reportFileName).dir();
    // The OOTP3 files are expected in the report's folder; a report at /home/someone/schedule.txt
    // puts /home/someone/schedule.dat and /home/someone/league.dat on the list.
    FTakenNames.append({folder.filePath("schedule.dat"), "OOTP3's schedule"});
    FTakenNames.append({folder.filePath("league.dat"), "OOTP3's league"});
  }
  FMenu->setEnabled(true);
}

QString TExportMenu::AskFile(const QString& filter, const QString& suffix, const QString& ending) {
  const QFileInfo report(FReportFileName);
  // For the report /data/schedule.txt and the ending "-retrosheet.txt", the suggestion is
  // /data/schedule-retrosheet.txt. completeBaseName drops only the last suffix, so "a.b.txt" keeps
  // "a.b".
  const QString suggested = report.dir().filePath(report.completeBaseName() + ending);
  return FDialogs
      .AskSaveFileName(&FWindow, TSaveFileRequest{filter, suffix, suggested, FTakenNames})
      .value_or(QString());
}

void TExportMenu::ExportCsv() {
  TExportRequest request = NewRequest();
  const QString name = AskFile("CSV Files (*.csv)", "csv", ".csv");
  request.Csv = ToFileName(name);
  Export(request, "CSV schedule", name);
}

void TExportMenu::ExportICalendar() {
  // One calendar per team and one of the league: they go into a folder of their own.
  const QString start = QFileInfo(FReportFileName).dir().filePath("calendars");
  const QString folder =
      FDialogs.AskFolder(&FWindow, "Folder for the calendars", start).value_or(QString());
  TExportRequest request = NewRequest();
  request.ICalFolder = ToFileName(folder);
  Export(request, "Calendars of every team and of the league", folder);
}

void TExportMenu::ExportRetrosheet() {
  TExportRequest request = NewRequest();
  const QString name = AskFile("Retrosheet Schedules (*.txt *.csv)", "txt", "-retrosheet.txt");
  request.Retrosheet = ToFileName(name);
  Export(request, "Retrosheet schedule", name);
}

void TExportMenu::ExportJson() {
  TExportRequest request = NewRequest();
  const QString name = AskFile("JSON Files (*.json)", "json", ".json");
  request.Json = ToFileName(name);
  Export(request, "JSON season", name);
}

TExportRequest TExportMenu::NewRequest() const {
  TExportRequest request;
  request.Clock = FClock;
  return request;
}

void TExportMenu::Export(const TExportRequest& request, const QString& what, const QString& where) {
  // Nothing is written before a season was set, or when the request asks for no file or folder.
  if (!FHasSeason || !request.Any()) {
    return;
  }
  // A single timestamp serves every file of this export; the system clock is used when the request
  // carries no clock.
  const std::chrono::sys_seconds stamp = request.Clock ? request.Clock() : SystemTimeNow();
  std::vector<TExportFile> files;
  std::vector<std::filesystem::path> others;
  // The names held by the report and the OOTP3 files are passed to the preparation as paths.
  for (const TTakenName& taken : FTakenNames) {
    others.push_back(ToPath(taken.Path));
  }
  TFileResult result = PrepareExports(FSeason, request, others, stamp, files);
  // Files are written only after preparation succeeded; a failure in either step ends in the same
  // error box.
  if (result) {
    result = WriteExports(files);
  }
  if (!result) {
    FDialogs.ShowError(&FWindow, ApplicationTitle, FromMessage(result.Message), TErrorButton::Ok);
    return;
  }
  // The place is shown with the platform's own separators, for example backslashes on Windows.
  emit Exported(QString("%1 written to %2").arg(what, QDir::toNativeSeparators(where)));
}

} // namespace calvora
