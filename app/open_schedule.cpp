// File > Open Schedule...: a schedule file read back and shown as a run's result.
#include <QFileInfo>

#include "app/dialogs.h"
#include "app/file_name.h"
#include "app/look.h"
#include "app/main_window.h"
#include "app/output_window.h"
#include "output/report/matchup_grid.h"
#include "output/season_readers/season_readers.h"

namespace calvora {

namespace {

constexpr const char* ScheduleFilter =
    "Schedules (*.txt *.TXT *.csv *.json);;Retrosheet Schedules (*.txt *.TXT);;"
    "CSV Files (*.csv);;JSON Files (*.json)";

} // namespace

void TfrmMain::OpenScheduleClick() {
  const std::optional<QString> name =
      FDialogs.AskOpenFileName(this, TSaveFileRequest{ScheduleFilter, "txt", QString()});
  if (!name) {
    return;
  }
  // The window's lists name the teams when they hold every team of the file; otherwise the
  // file's own teams are shown.
  TSeasonRead read = ReadScheduleFile(ToPath(*name), std::nullopt, ReadLists());
  if (!read.Season) {
    read = ReadScheduleFile(ToPath(*name), std::nullopt, std::nullopt);
  }
  if (!read.Season) {
    FDialogs.ShowError(this, ApplicationTitle, FromMessage(read.Message), TErrorButton::Ok);
    return;
  }
  const TReadSeason& schedule = *read.Season;
  if (schedule.NumTeams() > MaxTeams) {
    FDialogs.ShowError(this, ApplicationTitle,
                       QString("%1 holds %2 teams; the grid shows at most %3.")
                           .arg(*name)
                           .arg(schedule.NumTeams())
                           .arg(MaxTeams),
                       TErrorButton::Ok);
    return;
  }
  std::string whyNot;
  const std::optional<TSeason> season = SeasonOfRead(schedule, whyNot);
  if (season) {
    TfrmOutput output(FDialogs);
    output.ReportFileName = *name;
    output.ShowStatus("Read " + *name);
    output.FillGrid(BuildMatchupGrid(*season));
    output.ShowSeason(*season);
    FDialogs.ShowModal(output);
    return;
  }
  // A season the calendars cannot hold (doubleheaders, more weeks than a generated season):
  // its grid and figures all the same.
  const TSeason teams = TeamsOnlySeason(schedule);
  TfrmOutput output(FDialogs);
  output.ReportFileName = *name;
  output.ShowStatus(QString("Read %1; no team calendars or exports, since %2")
                        .arg(*name, QString::fromStdString(whyNot)));
  output.FillGrid(BuildMatchupGrid(teams));
  output.ShowFigures(teams, ComputeReadQuality(schedule));
  FDialogs.ShowModal(output);
}

} // namespace calvora
