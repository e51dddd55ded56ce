#include "app/export_menu.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <chrono>

#include "app/dialogs.h"
#include "app/file_name.h"
#include "app/look.h"
#include "output/ical_export.h"
#include "output/season_exports.h"

namespace calvora {

TExportMenu::TExportMenu(TDialogs& dialogs, QWidget& window)
    : QObject(&window), FDialogs(dialogs), FWindow(window), FMenu(new QMenu(&window)) {
  FMenu->setObjectName("mnuExport");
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
    QAction* calendars = FMenu->findChild<QAction*>("actExportICalendar");
    calendars->setEnabled(false);
    calendars->setToolTip(QString::fromStdString(CannotWriteCalendarsReason));
  }
  FMenu->setEnabled(false);
}

void TExportMenu::SetSeason(const TSeason& season, const QString& reportFileName) {
  FSeason = season;
  FHasSeason = true;
  FReportFileName = reportFileName;
  FMenu->setEnabled(true);
}

QString TExportMenu::AskFile(const QString& filter, const QString& suffix) {
  const QFileInfo report(FReportFileName);
  const QString suggested = report.dir().filePath(report.completeBaseName() + "." + suffix);
  return FDialogs.AskSaveFileName(&FWindow, TSaveFileRequest{filter, suffix, suggested})
      .value_or(QString());
}

void TExportMenu::ExportCsv() {
  TExportRequest request;
  request.Csv = ToFileName(AskFile("CSV Files (*.csv)", "csv"));
  Export(request);
}

void TExportMenu::ExportICalendar() {
  // One calendar per team and one of the league: they go into a folder.
  const QString start = QFileInfo(FReportFileName).absolutePath();
  TExportRequest request;
  request.ICalFolder =
      ToFileName(FDialogs.AskFolder(&FWindow, "Folder for the calendars", start).value_or(""));
  Export(request);
}

void TExportMenu::ExportRetrosheet() {
  TExportRequest request;
  request.Retrosheet = ToFileName(AskFile("Retrosheet Schedules (*.txt *.csv)", "txt"));
  Export(request);
}

void TExportMenu::ExportJson() {
  TExportRequest request;
  request.Json = ToFileName(AskFile("JSON Files (*.json)", "json"));
  Export(request);
}

void TExportMenu::Export(const TExportRequest& request) {
  if (!FHasSeason || !request.Any()) {
    return;
  }
  const auto stamp = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
  std::vector<TExportFile> files;
  TFileResult result = PrepareExports(FSeason, request, {ToPath(FReportFileName)}, stamp, files);
  if (result) {
    result = WriteExports(files);
  }
  if (!result) {
    FDialogs.ShowError(&FWindow, ApplicationTitle, FromMessage(result.Message), TErrorButton::Ok);
  }
}

} // namespace calvora
