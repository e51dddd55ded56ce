/*
 * Drives the main window's File > Open Schedule action from start to finish, with
 * TRecordingDialogs answering every dialog. The open dialog's answer comes from NextOpenName, and
 * each test inspects the result window inside OnModal while ShowModal records it. Schedules come
 * from the test data folder or from small files written to a temporary folder, in CSV or in
 * Retrosheet's quoted form. The reference season is a choice shared by later tabs in the same
 * process, so the test that changes it sets the shipped file back.
 */
#include <functional>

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

#include "app/main_window.h"
#include "app/output_window.h"
#include "app/recording_dialogs.h"
#include "app/season_reference.h"
#include "app/season_tab.h"
#include "app/team_tab.h"
#include "support/qt_child.h"

namespace calvora {

class TestOpenSchedule : public QObject {
  Q_OBJECT

private slots:
  void seasonTabReadsItsReferenceFromTheShippedSchedule();
  void anotherReferenceSeasonCanBeChosen();
  void openScheduleShowsAReadSeason();
  void openScheduleShowsARealSeasonWithDoubleheaders();
  void openScheduleShowsTheFiguresOfASeasonWithoutCalendars();
  void openScheduleRefusesABadFileNamingItsLine();
};

namespace {

using testing::Child;

QString TestData(const QString& name) { return QString(CALVORA_TEST_DATA) + "/" + name; }

// Returns the row of the first cell anywhere in the table whose text matches exactly, or -1 if
// none does, so callers must check for -1 before indexing with it.
int RowOf(QTableWidget& table, const QString& text) {
  const QList<QTableWidgetItem*> found = table.findItems(text, Qt::MatchExactly);
  return found.isEmpty() ? -1 : found[0]->row();
}

// The file `name` in `folder`, holding `bytes`.
QString WriteFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
  const QString path = folder.filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    qFatal("cannot write %s", qPrintable(path));
  return path;
}

// Opens `file` through File > Open Schedule and hands its result window to `check`: the window
// must show, with no message box.
void OpenAndCheck(const QString& file, const std::function<void(QDialog&)>& check) {
  TRecordingDialogs dialogs;
  dialogs.NextOpenName = file;
  TfrmMain window(dialogs, "/opt/calvora");
  // Without this flag, a refused file (an error box and no window) would never call check and
  // would pass silently.
  bool shown = false;
  dialogs.OnModal = [&](QDialog& output) {
    shown = true;
    check(output);
  };
  window.findChild<QAction*>("actOpenSchedule")->trigger();
  QVERIFY(shown);
  // Any box at all fails the test, even if the window also showed.
  QVERIFY(dialogs.Boxes.isEmpty());
}

} // namespace

// The column the Season tab showed as constants now comes from 2001SKED.TXT, with its notice.
void TestOpenSchedule::seasonTabReadsItsReferenceFromTheShippedSchedule() {
  QVERIFY2(QFile::exists(ShippedReferenceFile()), qPrintable(ShippedReferenceFile()));
  TSeasonTab tab;
  auto* figures = Child<QTableWidget>(tab, "tblFigures");
  QCOMPARE(figures->horizontalHeaderItem(4)->text(), QString("MLB 2001 (min / median / max)"));
  const QString notice = Child<QLabel>(tab, "lblReference")->text();
  QVERIFY2(notice.contains("copyrighted by Retrosheet"), qPrintable(notice));
  // isVisibleTo is checked against the tab itself because the tab is never shown. The Season tab
  // alone offers no button to change the reference, while the result window in the next test does.
  QVERIFY(!Child<QPushButton>(tab, "btnReference")->isVisibleTo(&tab));

  TRecordingDialogs dialogs;
  dialogs.NextOpenName = TestData("2001SKED.TXT");
  TfrmMain window(dialogs, "/opt/calvora");
  // The season opened here is the reference file itself, so each figure's own minimum, median and
  // maximum (columns 1 to 3), joined with " / ", must equal the reference text. For example,
  // Longest game day run reads 16, 20 and 20 beside 16 / 20 / 20.
  dialogs.OnModal = [](QDialog& output) {
    auto* shown = Child<QTableWidget>(output, "tblFigures");
    const std::pair<const char*, const char*> expected[] = {
        {"Longest game day run", "16 / 20 / 20"},
        {"Weekend home games", "24 / 26 / 28"},
        {"Home stand games", "8 / 12 / 13"},
        {"Road trip games", "9 / 10 / 13"},
        {"Off days", "19 / 20 / 21"}};
    for (const auto& [figure, real] : expected) {
      const int row = RowOf(*shown, figure);
      QVERIFY(row >= 0);
      QCOMPARE(shown->item(row, 4)->text(), QString(real));
      // MLB 2001 beside itself: its own figures in the season's columns.
      QCOMPARE(shown->item(row, 1)->text() + " / " + shown->item(row, 2)->text() + " / " +
                   shown->item(row, 3)->text(),
               QString(real));
    }
  };
  window.findChild<QAction*>("actOpenSchedule")->trigger();
  QCOMPARE(dialogs.ModalWindows.size(), 1);
}

void TestOpenSchedule::anotherReferenceSeasonCanBeChosen() {
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  auto* button = Child<QPushButton>(output, "btnReference");
  QVERIFY(!button->isHidden());
  dialogs.NextOpenName = TestData("retrosheet/1975SKED.TXT");
  button->click();
  auto* figures = Child<QTableWidget>(output, "tblFigures");
  QCOMPARE(figures->horizontalHeaderItem(4)->text(), QString("MLB 1975 (min / median / max)"));
  QVERIFY(Child<QLabel>(output, "lblReference")->text().contains("1975SKED.TXT"));
  // Later tabs of the run take the choice; the next run starts from the shipped file again.
  TSeasonTab later;
  QCOMPARE(Child<QTableWidget>(later, "tblFigures")->horizontalHeaderItem(4)->text(),
           QString("MLB 1975 (min / median / max)"));
  // Sets the shipped file back so that the slots after this one see MLB 2001 again.
  ChooseReferenceFile(ShippedReferenceFile());
}

// Our own export read back fills the grid, the Season tab and the Team tab.
void TestOpenSchedule::openScheduleShowsAReadSeason() {
  QTemporaryDir folder;
  const QString file = WriteFile(
      folder, "season.csv",
      "date,day,visitor,visitor_league,visitor_division,home,home_league,home_division\r\n"
      "2001-04-02,Mon,KC,AL,Central,BOS,AL,East\r\n"
      "2001-04-03,Tue,KC,AL,Central,BOS,AL,East\r\n"
      "2001-04-10,Tue,BOS,AL,East,KC,AL,Central\r\n");
  OpenAndCheck(file, [&](QDialog& output) {
    auto* tabs = Child<QTabWidget>(output, "tabsResult");
    QVERIFY(tabs->isTabVisible(1) && tabs->isTabVisible(2));
    QCOMPARE(Child<QLabel>(output, "Label1")->text(), "Read " + file);
    const auto& result = static_cast<TfrmOutput&>(output);
    // The window's lists name the teams: "KC " as typed there.
    QCOMPARE(result.CellText(0, 1), QString("BOS"));
    QCOMPARE(result.CellText(0, 2), QString("KC "));
    QCOMPARE(result.CellText(2, 1), QString("2")); // KC visits BOS twice
  });
}

// A real season with doubleheaders fills every tab, its team calendars included.
void TestOpenSchedule::openScheduleShowsARealSeasonWithDoubleheaders() {
  // The summary's 2430 games equals 30 teams times 162 games divided by two, so each game of a
  // doubleheader must count on its own.
  OpenAndCheck(TestData("retrosheet/2023SKED.TXT"), [](QDialog& output) {
    auto* tabs = Child<QTabWidget>(output, "tabsResult");
    QVERIFY(tabs->isTabVisible(1) && tabs->isTabVisible(2));
    QVERIFY(Child<QLabel>(output, "lblSeasonSummary")->text().startsWith("30 teams, 2430 games"));
    // Boston hosts Tampa Bay twice on 3 June, and once on 4 June.
    auto* team = Child<TTeamTab>(output, "tabTeam");
    // ShowTeam takes a number one above the combo's zero-based index, hence the + 1.
    team->ShowTeam(Child<QComboBox>(output, "cboTeam")->findText("BOS") + 1);
    // A day's text is the day of the month, a line break, then the opponent; x2 marks a
    // doubleheader, and a home game carries no @.
    QCOMPARE(team->DayText(QDate(2023, 6, 3)), QString("3\nTBA x2"));
    QCOMPARE(team->DayText(QDate(2023, 6, 4)), QString("4\nTBA"));
  });
}

// A team that meets two opponents on one day has no team calendars, but its grid and figures.
void TestOpenSchedule::openScheduleShowsTheFiguresOfASeasonWithoutCalendars() {
  QTemporaryDir folder;
  // This header lacks the day and division columns, so the reader must accept a shorter header.
  // Both lines put BOS at home on the same date, against KC and then against NYA.
  const QString file = WriteFile(folder, "clash.csv",
                                 "date,visitor,visitor_league,home,home_league\r\n"
                                 "2001-04-02,KC,AL,BOS,AL\r\n"
                                 "2001-04-02,NYA,AL,BOS,AL\r\n");
  OpenAndCheck(file, [](QDialog& output) {
    auto* tabs = Child<QTabWidget>(output, "tabsResult");
    QVERIFY(tabs->isTabVisible(1));
    QVERIFY(!tabs->isTabVisible(2));
    QVERIFY2(Child<QLabel>(output, "Label1")->text().contains("plays twice on 2001-04-02"),
             qPrintable(Child<QLabel>(output, "Label1")->text()));
    QVERIFY(Child<QLabel>(output, "lblSeasonSummary")->text().startsWith("3 teams, 2 games"));
  });
}

void TestOpenSchedule::openScheduleRefusesABadFileNamingItsLine() {
  QTemporaryDir folder;
  const QString file =
      WriteFile(folder, "bad.txt",
                "\"20010402\",\"0\",\"Mon\",\"KC\",\"AL\",1,\"BOS\",\"AL\",1,\"N\",\"\",\"\"\r\n"
                "\"20010401\",\"0\",\"Sun\",\"KC\",\"AL\",2,\"BOS\",\"AL\",2,\"D\",\"\",\"\"\r\n");
  TRecordingDialogs dialogs;
  dialogs.NextOpenName = file;
  TfrmMain window(dialogs, "/opt/calvora");
  window.findChild<QAction*>("actOpenSchedule")->trigger();
  QVERIFY(dialogs.ModalWindows.isEmpty());
  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(dialogs.Boxes[0].Error);
  QVERIFY2(dialogs.Boxes[0].Text.contains("line 2: the date 20010401 is before"),
           qPrintable(dialogs.Boxes[0].Text));
}

} // namespace calvora

QTEST_MAIN(calvora::TestOpenSchedule)
#include "open_schedule_test.moc"
