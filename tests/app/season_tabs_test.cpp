// The result window's Season and Team tabs, read from a small season made by hand.
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/export_menu.h"
#include "app/output_window.h"
#include "app/recording_dialogs.h"
#include "app/season_tab.h"
#include "app/team_tab.h"
#include "engine/season/season.h"
#include "output/exports/ical_export.h"
#include "support/qt_child.h"

using namespace calvora;
using namespace std::chrono;

namespace {

using testing::Child;

// Teams are numbered from 1. A team's cell holds its opponent's number: positive at home, negative
// away. So Play(season, 1, 1, 1, 2) sets AAA's cell to 2 and BBB's to -1.
void Play(TSeason& season, Integer week, Integer day, Integer host, Integer visitor) {
  season.FDayTable[host][week][day] = visitor;
  season.FDayTable[visitor][week][day] = -host;
}

// Two teams over four weeks from Monday 2 April 2001: AAA hosts in weeks 1 and 3 and visits
// in week 2, every day, so it plays 21 days in a row; week 4 has the break on days 1-3, an
// off day and three games at BBB.
TSeason TwoTeamSeason() {
  // Day d of week w falls 7(w-1)+d-1 days after FSeasonStart. Week 2 day 1 is therefore the 9th,
  // and week 4's days 1, 4 and 7 are the 23rd, 26th and 29th. The season has 21 + 3 = 24 games,
  // with AAA hosting 14 and BBB 10.
  TSeason season;
  season.FTeams = {{"AAA", 1, ALE}, {"BBB", 2, NLE}};
  season.FNumAL = 1;
  season.FNumWeeks = 4;
  season.FAllStarWeek = 4;
  season.FSeasonStart = sys_days{2001y / April / 2};
  season.FFirstDayOfYear = sys_days{2001y / January / 1};
  for (Integer day = 1; day <= 7; ++day) {
    Play(season, 1, day, 1, 2);
    Play(season, 2, day, 2, 1);
    Play(season, 3, day, 1, 2);
  }
  // Day 4 of week 4 is left unset, and the Team tab shows it as an off day.
  for (Integer day = 1; day <= 3; ++day) {
    season.FDayTable[1][4][day] = season.FDayTable[2][4][day] = AllStarBreakDay;
  }
  for (Integer day = 5; day <= 7; ++day) {
    Play(season, 4, day, 2, 1);
  }
  return season;
}

int RowOf(const QTableWidget& table, const QString& team) {
  for (int row = 0; row < table.rowCount(); ++row) {
    if (table.item(row, 0)->text() == team) {
      return row;
    }
  }
  return -1;
}

int ColumnOf(const QTableWidget& table, const QString& heading) {
  for (int column = 0; column < table.columnCount(); ++column) {
    if (table.horizontalHeaderItem(column)->text() == heading) {
      return column;
    }
  }
  // qFatal ends the whole run, so callers can use the result as an index without checking it.
  qFatal("no column %s", qPrintable(heading));
}

} // namespace

class TestSeasonTabs : public QObject {
  Q_OBJECT

private slots:
  void tabsAppearWithTheSeason();
  void seasonTabSummarizesSortsAndMarks();
  void teamTabShowsEachDayOfThePickedTeam();
  void exportWritesWhereTheUserPicksButNeverOverTheReport();
  void calendarsAreDatedByTheMenusClock();
};

void TestSeasonTabs::tabsAppearWithTheSeason() {
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  auto* tabs = Child<QTabWidget>(output, "tabsResult");
  QCOMPARE(tabs->widget(0)->objectName(), QString("tabGrid"));
  QVERIFY(Child<QTableWidget>(*tabs->widget(0), "sgGamesPlayed") != nullptr);
  QVERIFY(!tabs->isTabVisible(1));
  output.ShowSeason(TwoTeamSeason());
  QCOMPARE(tabs->tabText(1), QString("Season"));
  QCOMPARE(tabs->tabText(2), QString("Team"));
  QVERIFY(tabs->isTabVisible(1) && tabs->isTabVisible(2));
}

void TestSeasonTabs::seasonTabSummarizesSortsAndMarks() {
  TSeasonTab tab;
  tab.ShowSeason(TwoTeamSeason());
  // Both teams play every day of weeks 1 to 3, which gives each a run of 21, so both count as over
  // 20. Four weeks of 7 days make the 28 days.
  QVERIFY2(Child<QLabel>(tab, "lblSeasonSummary")
               ->text()
               .startsWith("2 teams, 24 games over 28 days. Teams with more than 20 "
                           "consecutive game days: 2."),
           qPrintable(Child<QLabel>(tab, "lblSeasonSummary")->text()));

  // The game-day run's summary: 21 for both, over the bar, beside MLB 2001's figures.
  auto* figures = Child<QTableWidget>(tab, "tblFigures");
  const QList<QTableWidgetItem*> found =
      figures->findItems("Longest game day run", Qt::MatchExactly);
  QCOMPARE(found.size(), 1);
  const int runRow = found[0]->row();
  QCOMPARE(figures->item(runRow, 1)->text(), QString("21"));
  QCOMPARE(figures->item(runRow, 2)->text(), QString("21"));
  QCOMPARE(figures->item(runRow, 4)->text(), QString("16 / 20 / 20"));
  // Only the median and maximum are flagged, both by colour and by a true Qt::UserRole value. The
  // minimum holds the same 21 but stays unflagged.
  for (const int column : {2, 3}) { // the median and the maximum
    QCOMPARE(figures->item(runRow, column)->background().color(), OverTheBarColour());
    QVERIFY(figures->item(runRow, column)->data(Qt::UserRole).toBool());
  }
  QVERIFY(!figures->item(runRow, 1)->data(Qt::UserRole).toBool());
  const int offRow = figures->findItems("Off days", Qt::MatchExactly).value(0)->row();
  QCOMPARE(figures->item(offRow, 4)->text(), QString("19 / 20 / 21"));
  QVERIFY(!figures->item(offRow, 3)->data(Qt::UserRole).toBool());

  // Per team: AAA hosts 14 games, BBB 10; sorting by home games puts BBB first.
  auto* teams = Child<QTableWidget>(tab, "tblTeams");
  QCOMPARE(teams->rowCount(), 2);
  const int home = ColumnOf(*teams, "Home");
  const int run = ColumnOf(*teams, "Longest game day run");
  QCOMPARE(teams->item(RowOf(*teams, "AAA"), home)->text(), QString("14"));
  QVERIFY(teams->item(RowOf(*teams, "AAA"), run)->data(Qt::UserRole).toBool());
  // Sorting moves whole rows, so names stay with their counts: BBB's 10 comes first ascending, and
  // AAA's 14 first descending.
  teams->sortByColumn(home, Qt::AscendingOrder);
  QCOMPARE(teams->item(0, 0)->text(), QString("BBB"));
  teams->sortByColumn(home, Qt::DescendingOrder);
  QCOMPARE(teams->item(0, 0)->text(), QString("AAA"));
  QCOMPARE(teams->item(0, home)->text(), QString("14"));
}

void TestSeasonTabs::teamTabShowsEachDayOfThePickedTeam() {
  TTeamTab tab;
  tab.ShowSeason(TwoTeamSeason());
  // The season runs from the 2nd to the 29th of April, so only that month gets a table, named by
  // year and month.
  QVERIFY(tab.findChild<QTableWidget*>("calMonth_2001_04") != nullptr);
  QVERIFY(tab.findChild<QTableWidget*>("calMonth_2001_05") == nullptr);
  auto* team = Child<QComboBox>(tab, "cboTeam");
  QCOMPARE(team->count(), 2);
  QCOMPARE(team->currentText(), QString("AAA"));

  // Each day pairs its kind with its cell text: a game adds the opponent, prefixed with @ when
  // away; a break day reads Break; off days and days outside the season show only the number.
  const struct {
    QDate Date;
    TTeamDay Day;
    QString Text;
  } days[] = {
      {QDate(2001, 4, 1), TTeamDay::OutsideSeason, "1"}, // the Sunday before the season
      {QDate(2001, 4, 2), TTeamDay::Home, "2\nBBB"},
      {QDate(2001, 4, 9), TTeamDay::Away, "9\n@BBB"},
      {QDate(2001, 4, 23), TTeamDay::AllStarBreak, "23\nBreak"},
      {QDate(2001, 4, 26), TTeamDay::Off, "26"},
      {QDate(2001, 4, 29), TTeamDay::Away, "29\n@BBB"},
      {QDate(2001, 4, 30), TTeamDay::OutsideSeason, "30"},
  };
  for (const auto& day : days) {
    QCOMPARE(tab.DayOf(day.Date), day.Day);
    QCOMPARE(tab.DayText(day.Date), day.Text);
  }
  QVERIFY(TeamDayColour(TTeamDay::Home) != TeamDayColour(TTeamDay::Away));

  // Changing the combo's index alone switches the tab to BBB, and each game flips sides, so AAA's
  // home opener becomes BBB's visit to AAA.
  team->setCurrentIndex(1);
  QCOMPARE(tab.DayOf(QDate(2001, 4, 2)), TTeamDay::Away);
  QCOMPARE(tab.DayText(QDate(2001, 4, 2)), QString("2\n@AAA"));
  QCOMPARE(tab.DayOf(QDate(2001, 4, 29)), TTeamDay::Home);
}

void TestSeasonTabs::exportWritesWhereTheUserPicksButNeverOverTheReport() {
  QTemporaryDir folder;
  const QString report = folder.filePath("schedule.txt");
  {
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("the report");
  }
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  QVERIFY(!Child<QPushButton>(output, "btnExport")->isEnabled()); // nothing to export yet
  output.ReportFileName = report;
  output.ShowReportName();
  output.ShowSeason(TwoTeamSeason());
  QVERIFY(Child<QPushButton>(output, "btnExport")->isEnabled());

  // Cancelled: nothing written, nothing said. Each export offers a name of its own beside
  // the report, and has the dialog refuse the report's.
  const struct {
    const char* Action;
    const char* Filter;
    const char* Name;
  } exports[] = {
      {"actExportCsv", "CSV Files (*.csv)", "schedule.csv"},
      {"actExportRetrosheet", "Retrosheet Schedules (*.txt *.csv)", "schedule-retrosheet.txt"},
      {"actExportJson", "JSON Files (*.json)", "schedule.json"}};
  // NextFileName is still empty, so each save dialog cancels. takeLast reads the request just
  // made: its suggested name sits in the report's folder, and TakenNames lists the report so the
  // dialog can refuse it.
  for (const auto& file : exports) {
    output.findChild<QAction*>(file.Action)->trigger();
    const TSaveFileRequest request = dialogs.SaveRequests.takeLast();
    QCOMPARE(request.Filter, QString(file.Filter));
    QCOMPARE(request.SuggestedName, folder.filePath(file.Name));
    QCOMPARE(request.TakenNames.size(), 1);
    QCOMPARE(request.TakenNames[0].Path, report);
  }
  // The iCalendar action is checked only when enabled. NextFolder is empty, so its folder dialog
  // cancels too.
  if (output.findChild<QAction*>("actExportICalendar")->isEnabled()) {
    output.findChild<QAction*>("actExportICalendar")->trigger();
    QCOMPARE(dialogs.FolderStarts, QStringList{folder.filePath("calendars")});
  }
  // After all the cancels, the folder holds only the report and the status line is unchanged.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"schedule.txt"});
  QCOMPARE(Child<QLabel>(output, "Label1")->text(), report + " file created");

  // Written: the status line says what and where.
  const QString json = folder.filePath("season.json");
  dialogs.NextFileName = json;
  output.findChild<QAction*>("actExportJson")->trigger();
  QVERIFY(dialogs.Boxes.isEmpty());
  QFile written(json);
  QVERIFY(written.open(QIODevice::ReadOnly));
  QVERIFY(written.readAll().contains("AAA"));
  QCOMPARE(Child<QLabel>(output, "Label1")->text(),
           "JSON season written to " + QDir::toNativeSeparators(json));

  // TRecordingDialogs returns NextFileName without reading TakenNames, so the refusal must come
  // from the export code itself. It shows one error naming schedule.txt and leaves the report's
  // bytes untouched.
  dialogs.NextFileName = report;
  output.findChild<QAction*>("actExportCsv")->trigger();
  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(dialogs.Boxes[0].Error);
  QVERIFY2(dialogs.Boxes[0].Text.contains("schedule.txt"), qPrintable(dialogs.Boxes[0].Text));
  QFile kept(report);
  QVERIFY(kept.open(QIODevice::ReadOnly));
  QCOMPARE(kept.readAll(), QByteArray("the report"));
}

void TestSeasonTabs::calendarsAreDatedByTheMenusClock() {
  if (!ICalendarSupported()) {
    QSKIP("this build writes no calendars");
  }
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  QWidget window;
  // The injected clock returns a fixed instant, so each calendar's DTSTAMP is known ahead instead
  // of following the wall clock.
  TExportMenu menu(dialogs, window, [] {
    return sys_days{year{2026} / 1 / 2} + hours{3} + minutes{4} + seconds{5};
  });
  menu.SetSeason(TwoTeamSeason(), folder.filePath("schedule.txt"), false);
  // The calendars folder does not exist yet, so the export must create it and write at least one
  // file into it.
  dialogs.NextFolder = folder.filePath("calendars");
  menu.ExportICalendar();
  QVERIFY(dialogs.Boxes.isEmpty());

  const QStringList calendars = QDir(folder.filePath("calendars")).entryList(QDir::Files);
  QVERIFY(!calendars.isEmpty());
  for (const QString& name : calendars) {
    QFile calendar(QDir(folder.filePath("calendars")).filePath(name));
    QVERIFY(calendar.open(QIODevice::ReadOnly));
    // DTSTAMP gives the clock's instant in UTC to the second, and the line must end in CRLF.
    QVERIFY2(calendar.readAll().contains("DTSTAMP:20260102T030405Z\r\n"), qPrintable(name));
  }
}

QTEST_MAIN(TestSeasonTabs)
#include "season_tabs_test.moc"
