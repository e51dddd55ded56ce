// "Generate Schedule!" driven through the real window: the run writes what the command
// line writes, fills the grid, leaves the progress window as the search set it, ends
// file errors in an error box, and ignores presses made while it runs.
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "app/main_window.h"
#include "app/output_window.h"
#include "app/progress_window.h"
#include "app/recording_dialogs.h"
#include "command/generate_command.h"
#include "engine/weekly_search/plan_mend.h"
#include "support/ootp_league_files.h"
#include "support/qt_child.h"

using namespace calvora;
using calvora::testing::Child;
using calvora::testing::TOotpLeagueFiles;

namespace {

// Returns an empty array when the file cannot be opened, so a missing report and an empty one look
// alike; callers check !isEmpty() before comparing two reads.
QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What the command path gives for `settings`, run on a fresh generator without a window.
TCommandResult RunWithoutWindow(TSettings settings, const QString& programFolder) {
  TGenerator generator;
  TProgress silent;
  // Each call builds its own generator, so nothing from the window's run carries over; the program
  // folder goes across as the QString's UTF-8 bytes through toStdString.
  return RunGenerateCommand(generator, settings, silent, programFolder.toStdString());
}

// Copies of what the result window showed, taken inside the OnModal callback while the window is
// up, so the test body can check them after the click has returned.
struct TGridPicture {
  QString Label1;
  QString Label2;
  // Index 0 holds the headings, 1 to 40 the team slots and 41 the TOT totals, as the default-run
  // test reads them.
  std::array<std::array<QString, 42>, 42> Cells; // [column][row]
  QRect GridBefore;
  QRect GridAfterResize;
  // Despite its name, this holds the size of the grid's parent page after the resize, not the
  // dialog's size, so the edge distances are measured to that page.
  QSize WindowAfterResize;
  bool SeasonTabShown = false;
};

// Pictures the result window while it is "shown", and makes it 100 pixels wider and 50
// higher to see the grid follow (the window first fits the test's screen).
std::function<void(QDialog&)> PictureGrid(TGridPicture& picture) {
  // The picture is captured by reference, so it must outlive every modal call; each test keeps it
  // on the same stack frame as the window that runs.
  return [&picture](QDialog& window) {
    // The reference cast throws std::bad_cast if some other dialog is shown modally; the tests
    // expect only frmOutput there.
    auto& output = dynamic_cast<TfrmOutput&>(window);
    picture.Label1 = Child<QLabel>(output, "Label1")->text();
    picture.Label2 = Child<QLabel>(output, "Label2")->text();
    for (int column = 0; column < 42; ++column) {
      for (int row = 0; row < 42; ++row) {
        picture.Cells[column][row] = output.CellText(column, row);
      }
    }
    auto* grid = Child<QTableWidget>(output, "sgGamesPlayed");
    picture.GridBefore = grid->geometry();
    // The window is shown before the resize so the layout places the grid for the new size, and
    // the geometry is read straight after.
    output.show();
    output.resize(output.size() + QSize(100, 50));
    picture.GridAfterResize = grid->geometry();
    // The grid is the first tab's page; its distances are kept to the page's edges.
    picture.WindowAfterResize = grid->parentWidget()->size();
    // Index 1 is the second tab of tabsResult.
    picture.SeasonTabShown = Child<QTabWidget>(output, "tabsResult")->isTabVisible(1);
    // Hidden again so the dialog is no longer visible once the callback returns.
    output.hide();
  };
}

// Dereferences ProgressWindow() without a check, so callers first make sure the run created one.
int ProgressValue(const TfrmMain& window, const char* name) {
  return Child<QProgressBar>(*window.ProgressWindow(), name)->value();
}

} // namespace

class TestGenerateRun : public QObject {
  Q_OBJECT

private slots:
  void defaultRunWritesTheReportAndShowsTheGrid();
  void everySettingReachesTheCommand();
  void aReportThatCannotBeWrittenEndsInAnErrorBox();
  void aSeasonOfTheMendedPlanSaysSoBeforeTheGrid();
  void duplicateNamesAreWarnedOfAndTheRunGoesOn();
  void pressesDuringARunStartNothing();
  void theWeekBarSpansTheSeasonsWeeks();
  void theLeagueRulesBoxReachesTheRun();
};

// Uses a progress window made on its own, with no run behind it, to test the bar's range alone.
void TestGenerateRun::theWeekBarSpansTheSeasonsWeeks() {
  // A short season: the bar's design-time 26 weeks must give way to the 7 the search sets.
  TfrmProgress progress;
  progress.SetWeekMax(7);
  progress.SetWeek(7);
  const auto* week = Child<QProgressBar>(progress, "prgWeek");
  QCOMPARE(week->maximum(), 7);
  QCOMPARE(week->value(), 7);
  progress.SetWeek(8); // beyond the season: the bar stays full
  QCOMPARE(week->value(), 7);
}

void TestGenerateRun::defaultRunWritesTheReportAndShowsTheGrid() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TGridPicture picture;
  dialogs.OnModal = PictureGrid(picture);
  // The temporary folder doubles as the program folder, so the default report lands inside it, as
  // the check below confirms.
  TfrmMain window(dialogs, folder.path());
  window.show();
  const QString report = folder.filePath("schedule.txt");
  QCOMPARE(Child<QLineEdit>(window, "edtFileName")->text(), report);

  // The whole run happens inside this click: once it returns, the report is written and the result
  // window has already been shown through the recording dialogs.
  Child<QPushButton>(window, "Button1")->click();

  // value(0) gives a default box when the list is empty, so the failure message can be built
  // without indexing past the end.
  QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmOutput"});
  const QByteArray written = ReadFile(report);
  QVERIFY(!written.isEmpty());
  // The report is removed first so that the command path has to write it anew; a leftover file
  // would otherwise compare equal.
  QVERIFY(QFile::remove(report));
  TSettings defaults;
  defaults.FileName = report.toStdString();
  // A default TSettings with only the file name set must give the same bytes as the window's
  // defaults, so the window's initial controls match the settings' defaults.
  QCOMPARE(RunWithoutWindow(defaults, folder.path()).Status, TCommandStatus::Created);
  QCOMPARE(ReadFile(report), written);
#ifdef CALVORA_CLI
  // Built only when CALVORA_CLI names the command-line program; it gets two minutes to write the
  // same report from its defaults.
  QVERIFY(QFile::remove(report));
  QProcess cli;
  cli.start(CALVORA_CLI, {"--output", report});
  QVERIFY(cli.waitForFinished(120000));
  QCOMPARE(cli.exitCode(), 0);
  QCOMPARE(ReadFile(report), written);
#endif

  // The blank fifth line of ALW is gone from the screen.
  QCOMPARE(Child<QPlainTextEdit>(window, "ALW")->toPlainText(), QString("ANA\nOAK\nSEA\nTEX"));

  // The progress window closed where the search left it: five attempts, the last week,
  // the repair finished.
  QVERIFY(window.ProgressWindow() != nullptr);
  // The progress window is hidden after the run but kept, so its bars can still be read.
  QVERIFY(!window.ProgressWindow()->isVisible());
  QCOMPARE(ProgressValue(window, "prgCount"), 5);
  // The default season uses the bar's full 26 weeks, which also matches its design-time maximum.
  QCOMPARE(Child<QProgressBar>(*window.ProgressWindow(), "prgWeek")->maximum(), 26);
  QCOMPARE(ProgressValue(window, "prgWeek"), 26);
  QCOMPARE(ProgressValue(window, "pgrLeftovers"), 100);

  QCOMPARE(picture.Label1, report + " file created");
  QCOMPARE(picture.Label2, QString("Matchup grid of  number of games played."));
  const auto& cells = picture.Cells;
  QCOMPARE(cells[0][0], QString());
  const QStringList teams = {"BOS", "BAL", "NYA", "TAM", "TOR", "CHA", "CLE", "DET", "KC ", "MIN",
                             "ANA", "OAK", "SEA", "TEX", "ATL", "PHI", "MON", "NYN", "FLA", "CHN",
                             "CIN", "HOU", "PIT", "MIL", "STL", "ARZ", "COL", "LA ", "SD ", "SF "};
  // Slots past the 30 named teams have empty headings, and every diagonal cell is 0 because a team
  // never plays itself.
  for (int team = 1; team <= 40; ++team) {
    const QString heading = team <= teams.size() ? teams[team - 1] : QString();
    QCOMPARE(cells[team][0], heading);
    QCOMPARE(cells[0][team], heading);
    QCOMPARE(cells[team][team], QString("0"));
  }
  QCOMPARE(cells[41][0], QString("TOT"));
  QCOMPARE(cells[0][41], QString("TOT"));
  QCOMPARE(cells[41][41], QString("0"));
  int awayTotal = 0;
  int homeTotal = 0;
  for (int team = 1; team <= 40; ++team) {
    awayTotal += cells[team][41].toInt();
    homeTotal += cells[41][team].toInt();
    // Empty slots play no games, so their totals are 0.
    if (team > teams.size()) {
      QCOMPARE(cells[team][41], QString("0"));
    }
  }
  QCOMPARE(awayTotal, homeTotal);
  // 30 teams × 162 games / 2 = 2430 games, each counted once in the away totals and once in the
  // home totals.
  QCOMPARE(awayTotal, 30 * 162 / 2);

  // Before the resize the grid spans x 64 to 1164 and y 40 to 676 on its page.
  QCOMPARE(picture.GridBefore, QRect(64, 40, 1101, 637));
  // The grid keeps its place and its distances to the window's right and bottom edges.
  QCOMPARE(picture.GridAfterResize.topLeft(), QPoint(64, 40));
  // QRect::right() is left + width − 1, so subtracting one more gives the pixel gap between the
  // grid and the page's right edge.
  QCOMPARE(picture.WindowAfterResize.width() - picture.GridAfterResize.right() - 1, 38);
  QCOMPARE(picture.WindowAfterResize.height() - picture.GridAfterResize.bottom() - 1, 45);
  QVERIFY(picture.SeasonTabShown);
}

void TestGenerateRun::everySettingReachesTheCommand() {
  // Every setting away from its default, so that one dropped or swapped on its way from
  // the controls changes the files.
  QTemporaryDir folder;
  // The 504-byte record is placed as tavlo.dat in the program folder; the test expects
  // schedule.dat to begin with these exact bytes.
  const QByteArray templateRecord(504, 'T');
  {
    QFile tavlo(folder.filePath("tavlo.dat"));
    QVERIFY(tavlo.open(QIODevice::WriteOnly));
    tavlo.write(templateRecord);
  }
  TRecordingDialogs dialogs;
  TGridPicture picture;
  dialogs.OnModal = PictureGrid(picture);
  TfrmMain window(dialogs, folder.path());
  window.show();
  const QString report = folder.filePath("season.txt");
  Child<QLineEdit>(window, "edtFileName")->setText(report);
  Child<QLineEdit>(window, "edtNumGames")->setText("150");
  Child<QLineEdit>(window, "edtSeed")->setText("4242");
  Child<QDateEdit>(window, "edtStartDate")->setDate(QDate(2005, 3, 10));
  Child<QRadioButton>(window, "rbUnbalanced")->setChecked(true);
  Child<QLineEdit>(window, "edtAgainstDivTeam")->setText("16");
  Child<QCheckBox>(window, "chkInterleague")->setChecked(true);
  Child<QLineEdit>(window, "edtInterleagueSeries")->setText("4");
  Child<QCheckBox>(window, "chkAllStarBreak")->setChecked(false);
  Child<QCheckBox>(window, "chkLeagueRules")->setChecked(true);
  Child<QCheckBox>(window, "chkStop")->setChecked(true);
  Child<QCheckBox>(window, "chkCreateOOTP")->setChecked(true);
  // QRS and XYZ replace default names, so lists that are dropped or swapped change the team set in
  // the files.
  Child<QPlainTextEdit>(window, "ALW")->setPlainText("ANA\nOAK\nSEA\nQRS");
  Child<QPlainTextEdit>(window, "NLW")->setPlainText("ARZ\nCOL\nLA \nSD \nXYZ");
  Child<QPushButton>(window, "Button1")->click();

  // Designated initializers must follow the declaration order of TSettings, so this order mirrors
  // the struct.
  TSettings settings{.NumGames = "150",
                     .Seed = "4242",
                     .AgainstDivTeam = "16",
                     .InterleagueSeries = "4",
                     .Balanced = false,
                     .Interleague = true,
                     .AllStarBreak = false,
                     .StopAtFirst = true,
                     .CreateOOTP = true,
                     .LeagueRules = true,
                     .StartDate = std::chrono::year{2005} / std::chrono::March / 10,
                     .FileName = report.toStdString()};
  // The other four lists keep their defaults, which match what the window still shows.
  settings.Lists[ALW] = {"ANA", "OAK", "SEA", "QRS"};
  settings.Lists[NLW] = {"ARZ", "COL", "LA ", "SD ", "XYZ"};

  const QByteArray windowReport = ReadFile(report);
  const QByteArray windowSchedule = ReadFile(folder.filePath("schedule.dat"));
  // Both outputs are removed so that the command run must rewrite them; tavlo.dat stays, so both
  // runs read the same template.
  QFile::remove(report);
  QFile::remove(folder.filePath("schedule.dat"));
  const TCommandResult command = RunWithoutWindow(settings, folder.path());
  QCOMPARE(command.Status, TCommandStatus::Created);
  QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmOutput"});
  QCOMPARE(picture.Label1,
           report + " file created; schedule.dat and league.dat for OOTP3 written beside it");
  QVERIFY(!windowReport.isEmpty());
  QCOMPARE(windowReport, ReadFile(report));
  QVERIFY(windowSchedule.startsWith(templateRecord));
  QCOMPARE(windowSchedule, ReadFile(folder.filePath("schedule.dat")));
}

// Turns on only the league-rules box and checks that the window's report equals the command's
// report with LeagueRules set.
void TestGenerateRun::theLeagueRulesBoxReachesTheRun() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  const QString report = folder.filePath("schedule.txt");
  QCOMPARE(Child<QLineEdit>(window, "edtFileName")->text(), report);
  Child<QCheckBox>(window, "chkLeagueRules")->setChecked(true);
  Child<QPushButton>(window, "Button1")->click();
  QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
  const QByteArray windowReport = ReadFile(report);

  // The same settings with the rules give the window's season; without them, another one.
  TSettings settings;
  settings.FileName = report.toStdString();
  // The run without rules is kept only to show that the flag matters; the next run overwrites the
  // same file.
  QCOMPARE(RunWithoutWindow(settings, folder.path()).Status, TCommandStatus::Created);
  const QByteArray withoutRules = ReadFile(report);
  settings.LeagueRules = true;
  QCOMPARE(RunWithoutWindow(settings, folder.path()).Status, TCommandStatus::Created);
  QVERIFY(!windowReport.isEmpty());
  QCOMPARE(windowReport, ReadFile(report));
  // Without this check, the equality above would also pass if the flag never reached either run.
  QVERIFY(windowReport != withoutRules);
}

void TestGenerateRun::duplicateNamesAreWarnedOfAndTheRunGoesOn() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  Child<QPlainTextEdit>(window, "ALE")->setPlainText("BOS\nBAL\nBOS\nTAM\nTOR");
  Child<QPlainTextEdit>(window, "NLW")->setPlainText("ARZ\nCOL\nLA \nSD \nTOR");
  // Stops the search at its first solution, as the box's caption says.
  Child<QCheckBox>(window, "chkStop")->setChecked(true);
  Child<QPushButton>(window, "Button1")->click();

  // The warning is a single box that is not an error, and after it the run still writes the report
  // and shows the grid.
  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(!dialogs.Boxes[0].Error);
  const QString warning = dialogs.Boxes[0].Text;
  QVERIFY2(warning.contains("\"BOS\" on ALE line 1 and ALE line 3; \"TOR\" on ALE line 5 and "
                            "NLW line 5"),
           qPrintable(warning));
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmOutput"});
  QVERIFY(ReadFile(folder.filePath("schedule.txt")).contains("BOS"));
}

void TestGenerateRun::aSeasonOfTheMendedPlanSaysSoBeforeTheGrid() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  // 40 is the smallest season the settings accept; this setting leads to a season from the mended
  // plan, which is announced in a box before frmOutput opens.
  Child<QLineEdit>(window, "edtNumGames")->setText("40");
  Child<QCheckBox>(window, "chkStop")->setChecked(true);
  Child<QPushButton>(window, "Button1")->click();

  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(!dialogs.Boxes[0].Error);
  // PlanAdjustedMessage is a narrow string, so it is read as UTF-8 for the comparison.
  QCOMPARE(dialogs.Boxes[0].Text, QString::fromUtf8(PlanAdjustedMessage));
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmOutput"});
  QVERIFY(QFile::exists(folder.filePath("schedule.txt")));
}

void TestGenerateRun::aReportThatCannotBeWrittenEndsInAnErrorBox() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  // The subfolder does not exist, so opening the report fails with the system's "No such file or
  // directory" text.
  const QString report = folder.filePath("no such folder/schedule.txt");
  Child<QLineEdit>(window, "edtFileName")->setText(report);
  Child<QCheckBox>(window, "chkStop")->setChecked(true);
  Child<QPushButton>(window, "Button1")->click();

  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(dialogs.Boxes[0].Error);
  QCOMPARE(dialogs.Boxes[0].Title, QString("Calvora"));
  QCOMPARE(dialogs.Boxes[0].Text,
           QString("Cannot write \"%1\": No such file or directory").arg(report));
  // No result window opens after the error box.
  QVERIFY(dialogs.ModalWindows.isEmpty());
  // The generator no longer reports a run in progress, so later presses can start a new one.
  QVERIFY(!window.Generator().IsRunning());
}

void TestGenerateRun::pressesDuringARunStartNothing() {
  // A league in the report folder that "Get OOTP League Layout" would load.
  QTemporaryDir folder;
  TOotpLeagueFiles league;
  // One division holding team 1, named ZZZ, so a load that slipped through would replace ALE with
  // "ZZZ".
  league.Divisions = {{{1}}};
  league.Abbreviations = {{1, "ZZZ"}};
  // Written into the report folder so that "Get OOTP League Layout" loads it without asking for a
  // folder.
  league.WriteTo(folder.path().toStdString());
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  Child<QCheckBox>(window, "chkStop")->setChecked(true);

  // The click arrives while the search processes window messages, as a user's would.
  bool pressedDuringRun = false;
  TfrmProgress* progressDuringRun = nullptr;
  // The zero-delay timer fires only when events are processed, which happens inside the search
  // started by the click below; pressedDuringRun shows that it did.
  QTimer::singleShot(0, &window, [&] {
    pressedDuringRun = window.Generator().IsRunning();
    progressDuringRun = window.ProgressWindow();
    // A failing check here leaves only the lambda, but QTest still records the failure for the
    // test.
    QVERIFY(progressDuringRun != nullptr && progressDuringRun->isVisible());
    // Neither press may start anything: the progress window stays the same object and stays
    // visible.
    Child<QPushButton>(window, "Button1")->click();
    Child<QPushButton>(window, "Button2")->click();
    QCOMPARE(window.ProgressWindow(), progressDuringRun);
    QVERIFY(progressDuringRun->isVisible());
  });
  Child<QPushButton>(window, "Button1")->click();

  QVERIFY(pressedDuringRun);
  QCOMPARE(window.ProgressWindow(), progressDuringRun);
  QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmOutput"});
  // ALE still holds its defaults, so the Button2 press during the run was dropped and not queued.
  QCOMPARE(Child<QPlainTextEdit>(window, "ALE")->toPlainText(), QString("BOS\nBAL\nNYA\nTAM\nTOR"));

  // Once the run is over, the same button loads the league.
  Child<QPushButton>(window, "Button2")->click();
  QCOMPARE(Child<QPlainTextEdit>(window, "ALE")->toPlainText(), QString("ZZZ"));
}

QTEST_MAIN(TestGenerateRun)
#include "generate_run_test.moc"
