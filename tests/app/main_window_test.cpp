// The main window driven by object name: its controls and defaults, the settings
// messages, the keyboard, Browse, About and "Get OOTP League Layout".
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/recording_dialogs.h"
#include "support/ootp_league_files.h"
#include "support/qt_child.h"

using namespace calvora;

namespace {

// What a control shows: its caption, title or text.
QString ShownText(const QWidget* widget) {
  if (const auto* label = qobject_cast<const QLabel*>(widget)) {
    return label->text();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) {
    return edit->text();
  }
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    // The text is copied before the ampersand is removed, so "&Browse" compares as "Browse".
    return QString(button->text()).remove(QLatin1Char('&')); // the mnemonic is only underlined
  }
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) {
    return group->title();
  }
  if (const auto* memo = qobject_cast<const QPlainTextEdit*>(widget)) {
    return memo->toPlainText();
  }
  // Widgets of any other kind, such as Panel1 or the date edit, show nothing here, which is why
  // their rows expect "".
  return QString();
}

using testing::Child;
using testing::TOotpLeagueFiles;
using testing::WriteBytes;

QString MemoText(const TfrmMain& window, const char* name) {
  return Child<QPlainTextEdit>(window, name)->toPlainText();
}

// The six team lists in the window's order, read before and after an import to compare them.
const char* const ListNames[] = {"ALE", "ALC", "ALW", "NLE", "NLC", "NLW"};

// A path the standard library takes, from Qt's.
std::filesystem::path FilePath(const QTemporaryDir& folder, const char* name = nullptr) {
  // encodeName gives the local 8-bit file-name bytes, so the standard-library path names the same
  // folder that Qt created.
  const std::filesystem::path path(QFile::encodeName(folder.path()).toStdString());
  // With no name, the folder itself is returned.
  return name == nullptr ? path : path / name;
}

} // namespace

class TestMainWindow : public QObject {
  Q_OBJECT

private slots:
  void controlsSitAtTheirPlacesWithTheirDefaults_data();
  void controlsSitAtTheirPlacesWithTheirDefaults();
  void statesRangesAndMenuHaveTheirDefaults();
  void showingTheWindowPicksAWritableReportFolder_data();
  void showingTheWindowPicksAWritableReportFolder();
  void browseTakesTheChosenNameAndCancelChangesNothing();
  void aboutShowsTheAboutBoxWithItsTexts();
  void settingsMessagesStopTheCommand_data();
  void settingsMessagesStopTheCommand();
  void tabLeavesATeamList();
  void namesTheListsCannotTakeAreRefused_data();
  void namesTheListsCannotTakeAreRefused();
  void returnAndAcceleratorsPressTheButtons();
  void importReplacesTheListsFromTheReportFolder();
  void importOffersAFolderWhenTheReportFolderHasNoLeague();
  void cancellingTheLeagueFolderChangesNothing();
  void failedImportLeavesTheListsAlone_data();
  void failedImportLeavesTheListsAlone();
};

// Each row's tag is the control's object name; parent is the object name of the widget it sits on.
void TestMainWindow::controlsSitAtTheirPlacesWithTheirDefaults_data() {
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("place"); // width and height 0: sized to the caption
  // Boxes holding captions widen to the right when a font needs more room.

  auto row = [](const char* name, const char* parent, const char* text, QRect place) {
    QTest::newRow(name) << QString(parent) << QString(text) << place;
  };
  // Panel1 spans the full width of the 667-pixel client area that
  // statesRangesAndMenuHaveTheirDefaults checks.
  row("Panel1", "client", "", QRect(0, 0, 667, 49));
  row("Label5", "Panel1", "Calvora", QRect(192, 12, 0, 0));
  row("Label8", "client", "Number of Games:", QRect(24, 60, 0, 0));
  row("edtNumGames", "client", "162", QRect(24, 77, 41, 21));
  row("Label2", "client", "Seed", QRect(256, 60, 0, 0));
  row("edtSeed", "client", "5000", QRect(256, 77, 49, 21));
  row("Label4", "client", "Starting First Monday on or After :", QRect(24, 107, 0, 0));
  row("edtStartDate", "client", "", QRect(24, 123, 105, 21));
  row("Label6", "client", "American League", QRect(24, 151, 0, 0));
  row("Label7", "client", "National League", QRect(216, 151, 0, 0));
  row("ALE", "client", "BOS\nBAL\nNYA\nTAM\nTOR", QRect(24, 176, 113, 121));
  row("ALC", "client", "CHA\nCLE\nDET\nKC \nMIN", QRect(24, 304, 113, 121));
  row("ALW", "client", "ANA\nOAK\nSEA\nTEX\n", QRect(24, 432, 113, 121)); // empty fifth line
  row("NLE", "client", "ATL\nPHI\nMON\nNYN\nFLA", QRect(216, 176, 113, 121));
  row("NLC", "client", "CHN\nCIN\nHOU\nPIT\nMIL\nSTL", QRect(216, 304, 113, 121));
  row("NLW", "client", "ARZ\nCOL\nLA \nSD \nSF ", QRect(216, 432, 113, 121));
  row("rgBalanced", "client", "Type", QRect(360, 72, 185, 65));
  row("edtPctDivision", "client", "", QRect(360, 152, 185, 57));
  row("Label3", "edtPctDivision", "Unbalanced Schedule:", QRect(15, 12, 0, 0));
  row("edtAgainstDivTeam", "edtPctDivision", "18", QRect(24, 28, 41, 21));
  row("Label1", "edtPctDivision", "Approx # vs. div  team", QRect(72, 32, 0, 0));
  row("GroupBox2", "client", "", QRect(360, 224, 185, 105));
  row("chkInterleague", "GroupBox2", "Inter-League Play", QRect(8, 16, 0, 0));
  row("Label10", "GroupBox2", "Num of Interleage Series per Team", QRect(8, 48, 0, 0));
  row("edtInterleagueSeries", "GroupBox2", "6", QRect(8, 64, 49, 21));
  row("GroupBox1", "client", "", QRect(360, 340, 185, 58));
  row("chkAllStarBreak", "GroupBox1", "All-Star Break", QRect(16, 16, 0, 0));
  row("chkLeagueRules", "GroupBox1", "League rules", QRect(16, 36, 0, 0));
  row("Label9", "client", "Save Schedule As:", QRect(360, 400, 0, 0));
  // The name has no folder yet because these rows never show the window, and the report folder is
  // chosen only on show.
  row("edtFileName", "client", "schedule.txt", QRect(360, 416, 193, 21));
  row("btnBrowse", "client", "Browse", QRect(560, 416, 75, 25));
  row("chkStop", "client", "Stop after the first solution is found", QRect(360, 445, 0, 0));
  row("chkCreateOOTP", "client", "Create OOTP3 schedule.dat file", QRect(360, 473, 0, 0));
  row("Button2", "client", "Get OOTP League Layout", QRect(352, 496, 169, 25));
  row("Button1", "client", "Generate Schedule!", QRect(352, 531, 169, 25));
  // chkGames is hidden, but it still has its place.
  row("chkGames", "client", "Complete", QRect(152, 160, 0, 0));
}

void TestMainWindow::controlsSitAtTheirPlacesWithTheirDefaults() {
  QFETCH(QString, parent);
  QFETCH(QString, text);
  QFETCH(QRect, place);
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora");

  // The data tag is the object name of the control under test.
  const QWidget* control = Child<QWidget>(window, QTest::currentDataTag());
  QCOMPARE(control->parentWidget()->objectName(), parent);
  QCOMPARE(ShownText(control), text);
  QCOMPARE(control->pos(), place.topLeft());
  // Group boxes and Panel1 may grow wider than their design width, but their height is fixed.
  if (qobject_cast<const QGroupBox*>(control) || control->objectName() == "Panel1") {
    QVERIFY(control->width() >= place.width());
    QCOMPARE(control->height(), place.height());
  } else if (place.width() > 0) {
    QCOMPARE(control->size(), place.size());
  } else {
    // A control sized to its caption shows all of it.
    QVERIFY(control->width() >= control->fontMetrics().horizontalAdvance(text));
  }
}

void TestMainWindow::statesRangesAndMenuHaveTheirDefaults() {
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora");
  QCOMPARE(window.windowTitle(), QString("frmMain"));
  QCOMPARE(Child<QWidget>(window, "client")->size(), QSize(667, 623));

  QVERIFY(Child<QRadioButton>(window, "rbBalanced")->isChecked());
  QCOMPARE(Child<QRadioButton>(window, "rbBalanced")->text(), QString("Balanced"));
  QVERIFY(!Child<QRadioButton>(window, "rbUnbalanced")->isChecked());
  QCOMPARE(Child<QRadioButton>(window, "rbUnbalanced")->text(), QString("Unbalanced"));
  QVERIFY(!Child<QCheckBox>(window, "chkInterleague")->isChecked());
  QVERIFY(Child<QCheckBox>(window, "chkAllStarBreak")->isChecked());
  QVERIFY(!Child<QCheckBox>(window, "chkLeagueRules")->isChecked());
  QVERIFY(!Child<QCheckBox>(window, "chkStop")->isChecked());
  QVERIFY(!Child<QCheckBox>(window, "chkCreateOOTP")->isChecked());
  QCOMPARE(Child<QLineEdit>(window, "edtSeed")->maxLength(), 8);
  // No control disables another.
  QVERIFY(Child<QLineEdit>(window, "edtAgainstDivTeam")->isEnabled());
  QVERIFY(Child<QLineEdit>(window, "edtInterleagueSeries")->isEnabled());

  const auto* complete = Child<QCheckBox>(window, "chkGames");
  // The Complete box is checked but hidden and disabled, so the user can never clear it.
  QVERIFY(complete->isChecked() && complete->isHidden() && !complete->isEnabled());
  // These controls exist with their texts, but they stay hidden and disabled.
  for (const char* name : {"rgNumGames", "edtYear", "edtNumInterLeagueGames"}) {
    const auto* unused = Child<QWidget>(window, name);
    QVERIFY2(unused->isHidden() && !unused->isEnabled(), name);
  }
  QCOMPARE(Child<QLineEdit>(window, "edtYear")->text(), QString("2001"));
  QCOMPARE(Child<QLineEdit>(window, "edtNumInterLeagueGames")->text(), QString("0"));
  QCOMPARE(Child<QGroupBox>(window, "rgNumGames")->title(), QString("Number of Games"));

  const auto* date = Child<QDateEdit>(window, "edtStartDate");
  QCOMPARE(date->date(), QDate(2001, 4, 1));
  QCOMPARE(date->minimumDate(), QDate(1820, 1, 1));
  QCOMPARE(date->maximumDate(), QDate(2200, 1, 1));
  QVERIFY(date->calendarPopup());
  QVERIFY(date->displayFormat().contains("yyyy"));

  const auto* help = Child<QMenu>(window, "About1");
  QCOMPARE(help->title(), QString("&Help"));
  QCOMPARE(help->actions().size(), 1);
  QCOMPARE(help->actions().first()->objectName(), QString("About2"));
  QCOMPARE(help->actions().first()->text(), QString("&About..."));
}

void TestMainWindow::showingTheWindowPicksAWritableReportFolder_data() {
  QTest::addColumn<bool>("programFolderExists");
  QTest::addColumn<bool>("documentsExist");
  QTest::addColumn<QString>("folder"); // under the scratch home

  QTest::newRow("the program's folder when it can be written") << true << true << "program";
  QTest::newRow("the documents folder when the program's cannot") << false << true << "Documents";
  QTest::newRow("home when there is no documents folder either") << false << false << "";
}

void TestMainWindow::showingTheWindowPicksAWritableReportFolder() {
  QFETCH(bool, programFolderExists);
  QFETCH(bool, documentsExist);
  QFETCH(QString, folder);
  // The user's folders are looked up through HOME and the XDG settings; root may write
  // anywhere, so an unwritable program folder is one that does not exist.
  QTemporaryDir home;
  // The variables are saved and restored before the QCOMPARE, because a failing compare returns at
  // once and would leave HOME pointing at the scratch folder.
  const QByteArray savedHome = qgetenv("HOME");
  const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
  qputenv("HOME", QFile::encodeName(home.path()));
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
  if (programFolderExists) {
    QVERIFY(QDir(home.path()).mkdir("program"));
  }
  if (documentsExist) {
    QVERIFY(QDir(home.path()).mkdir("Documents"));
  }

  TRecordingDialogs dialogs;
  // The program folder is home/program whether it was created or not; when it was not, it cannot
  // be written.
  TfrmMain window(dialogs, home.filePath("program"));
  window.show();
  const QString text = Child<QLineEdit>(window, "edtFileName")->text();
  qputenv("HOME", savedHome);
  // An empty saved value is restored as unset.
  if (savedConfig.isEmpty()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", savedConfig);
  }
  // In the last row the folder is "", so the report is expected directly in the scratch home.
  QCOMPARE(text, QDir(home.filePath(folder)).filePath("schedule.txt"));
}

void TestMainWindow::browseTakesTheChosenNameAndCancelChangesNothing() {
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora");
  auto* fileName = Child<QLineEdit>(window, "edtFileName");
  auto* browse = Child<QPushButton>(window, "btnBrowse");

  // When NextFileName is set, the save dialog returns it as the chosen name.
  dialogs.NextFileName = "/home/me/season.txt";
  browse->click();
  QCOMPARE(fileName->text(), QString("/home/me/season.txt"));
  QCOMPARE(dialogs.SaveRequests.size(), 1);
  QCOMPARE(dialogs.SaveRequests[0].Filter, QString("Text Files (*.txt)"));
  QCOMPARE(dialogs.SaveRequests[0].DefaultSuffix, QString("txt"));

  // When NextFileName is empty, the save dialog counts as cancelled: the name stays and no box
  // appears.
  dialogs.NextFileName.reset();
  browse->click();
  QCOMPARE(fileName->text(), QString("/home/me/season.txt"));
  QVERIFY(dialogs.Boxes.isEmpty());
}

void TestMainWindow::aboutShowsTheAboutBoxWithItsTexts() {
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora");
  QStringList texts;
  // The callback runs while the box is modal; pressing OK there must end it as Accepted.
  dialogs.OnModal = [&](QDialog& box) {
    QCOMPARE(box.windowTitle(), QString("About"));
    QCOMPARE(box.size(), QSize(298, 233));
    for (const char* name : {"ProductName", "Version", "Comments", "Disclaimer"}) {
      texts.append(Child<QLabel>(box, name)->text());
    }
    auto* ok = Child<QPushButton>(box, "OKButton");
    QCOMPARE(ok->text(), QString("OK"));
    QVERIFY(ok->isDefault());
    ok->click();
    QCOMPARE(box.result(), int(QDialog::Accepted));
  };
  Child<QAction>(window, "About2")->trigger();

  QCOMPARE(dialogs.ModalWindows, QStringList{"frmAboutBox"});
  QCOMPARE(texts,
           QStringList({"Calvora", "Version:   1.0.8.0",
                        "This prgram creates baseball schedules for different league "
                        "configurations.",
                        "Export to OOTP3 function is not endorsed by the makers of OOTP3, nor "
                        "is affiliated with OOTP3 in any way."}));
}

void TestMainWindow::settingsMessagesStopTheCommand_data() {
  QTest::addColumn<QString>("numGames");
  QTest::addColumn<QString>("seed");
  QTest::addColumn<bool>("interleague");
  QTest::addColumn<QString>("series");
  QTest::addColumn<QString>("alw");
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("alwAfter"); // blank lines go only once the games have passed

  const QString alw = "ANA\nOAK\nSEA\nTEX\n";
  QTest::newRow("39 games") << "39"
                            << "5000" << false << "6" << alw
                            << "# Games must be between 40 and 162!" << alw;
  QTest::newRow("163 games") << "163"
                             << "5000" << false << "6" << alw
                             << "# Games must be between 40 and 162!" << alw;
  QTest::newRow("odd plan games from 5 inter-league series")
      << "162"
      << "5000" << true << "5" << alw << "# Games must be EVEN!!" << alw;
  QTest::newRow("odd first league after blank lines go") << "162"
                                                         << "5000" << false << "6"
                                                         << "ANA\n   \nOAK\nSEA\n\n"
                                                         << "# Teams must be EVEN!!"
                                                         << "ANA\nOAK\nSEA";
  QTest::newRow("seed not a number")
      << "162"
      << "abc" << false << "6" << alw << "'abc' is not a valid integer value" << alw;
  QTest::newRow("series not a number, read with inter-league play")
      << "162"
      << "5000" << true << "6x" << alw << "'6x' is not a valid integer value" << alw;
}

void TestMainWindow::settingsMessagesStopTheCommand() {
  QFETCH(QString, numGames);
  QFETCH(QString, seed);
  QFETCH(bool, interleague);
  QFETCH(QString, series);
  QFETCH(QString, alw);
  QFETCH(QString, message);
  QFETCH(QString, alwAfter);
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();

  Child<QLineEdit>(window, "edtNumGames")->setText(numGames);
  Child<QLineEdit>(window, "edtSeed")->setText(seed);
  Child<QCheckBox>(window, "chkInterleague")->setChecked(interleague);
  Child<QLineEdit>(window, "edtInterleagueSeries")->setText(series);
  Child<QPlainTextEdit>(window, "ALW")->setPlainText(alw);
  Child<QPushButton>(window, "Button1")->click();

  QCOMPARE(dialogs.Boxes.size(), 1);
  QCOMPARE(dialogs.Boxes[0].Title, QString("Calvora"));
  QCOMPARE(dialogs.Boxes[0].Text, message);
  // Each message ends the command before anything runs: no result window, no progress window and
  // no report.
  QVERIFY(dialogs.ModalWindows.isEmpty());
  QVERIFY(window.ProgressWindow() == nullptr);
  QVERIFY(!QFile::exists(folder.filePath("schedule.txt")));
  // In the rows where a check before the team lists fails, ALW keeps its trailing blank line.
  QCOMPARE(MemoText(window, "ALW"), alwAfter);
  QCOMPARE(MemoText(window, "ALE"), QString("BOS\nBAL\nNYA\nTAM\nTOR"));
}

void TestMainWindow::tabLeavesATeamList() {
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora");
  window.show();
  // The window must be active for the key press to move focus.
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  auto* ale = Child<QPlainTextEdit>(window, "ALE");
  ale->setFocus();
  // Tab moves focus out of the list instead of inserting a tab character; the unchanged text
  // confirms that.
  QTest::keyClick(ale, Qt::Key_Tab);
  QVERIFY(!ale->hasFocus());
  QCOMPARE(MemoText(window, "ALE"), QString("BOS\nBAL\nNYA\nTAM\nTOR"));
}

void TestMainWindow::namesTheListsCannotTakeAreRefused_data() {
  QTest::addColumn<QString>("list");
  QTest::addColumn<QString>("lines");
  QTest::addColumn<QString>("message"); // empty: the run goes ahead

  QTest::newRow("tabs typed before a name")
      << "ALE"
      << "\t\tBOS\nBAL\nNYA\nTAM\nTOR"
      << "ALE line 1: the team name holds a control character";
  QTest::newRow("a control byte inside a name, counted after a blank line")
      << "NLW"
      << "ARZ\n\nCOL\nL\x01A\nSD \nSF "
      << "NLW line 4: the team name holds a control character";
  QTest::newRow("DEL at the end of a name")
      << "ALC"
      << "CHA\nCLE\nDET\nKC \nMIN\x7f"
      << "ALC line 5: the team name holds a control character";
  QTest::newRow("a line of tabs is blank and goes") << "ALW"
                                                    << "ANA\nOAK\n\t\t\nSEA\nTEX"
                                                    << "";
  QTest::newRow("a name of 65 characters")
      << "NLE"
      << "ATL\nPHI\n" + QString(65, QLatin1Char('M')) + "\nNYN\nFLA"
      << "NLE line 3: the team name is longer than 64 characters";
  QTest::newRow("64 characters, some of two bytes, go")
      << "NLE"
      << "ATL\nPHI\n" + QString(60, QLatin1Char('M')) + QString(4, QChar(0xE9)) + "\nNYN\nFLA"
      << "";
}

void TestMainWindow::namesTheListsCannotTakeAreRefused() {
  QFETCH(QString, list);
  QFETCH(QString, lines);
  QFETCH(QString, message);
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  Child<QCheckBox>(window, "chkStop")->setChecked(true);
  auto* memo = Child<QPlainTextEdit>(window, qPrintable(list));
  memo->setPlainText(lines);
  Child<QPushButton>(window, "Button1")->click();

  if (message.isEmpty()) {
    QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
    QCOMPARE(dialogs.ModalWindows, QStringList{"frmOutput"});
    return;
  }
  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(!dialogs.Boxes[0].Error);
  QCOMPARE(dialogs.Boxes[0].Text, message);
  // Refused before anything ran: no progress, no file, the lists as typed.
  QVERIFY(window.ProgressWindow() == nullptr);
  QVERIFY(!QFile::exists(folder.filePath("schedule.txt")));
  // A refused name leaves the list exactly as typed.
  QCOMPARE(memo->toPlainText(), lines);
  // Only the edited list changes; ALW keeps its trailing blank line unless it is the list under
  // test.
  QCOMPARE(MemoText(window, "ALW"), list == "ALW" ? lines : QString("ANA\nOAK\nSEA\nTEX\n"));
}

void TestMainWindow::returnAndAcceleratorsPressTheButtons() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  QApplication::setActiveWindow(&window);
  QVERIFY(QTest::qWaitForWindowActive(&window));
  Child<QLineEdit>(window, "edtNumGames")->setText("39"); // Generate stops at its first check

  auto* browse = Child<QPushButton>(window, "btnBrowse");
  browse->setFocus();
  // Return and keypad Enter each press the focused button, so two save requests follow.
  QTest::keyClick(browse, Qt::Key_Return);
  QCOMPARE(dialogs.SaveRequests.size(), 1);
  QTest::keyClick(browse, Qt::Key_Enter, Qt::KeypadModifier);
  QCOMPARE(dialogs.SaveRequests.size(), 2);

  QCOMPARE(browse->text(), QString("&Browse"));
  QCOMPARE(Child<QPushButton>(window, "Button2")->text(), QString("Get &OOTP League Layout"));
  QCOMPARE(Child<QPushButton>(window, "Button1")->text(), QString("&Generate Schedule!"));
  auto* numGames = Child<QLineEdit>(window, "edtNumGames");
  numGames->setFocus();
  // Alt+B reaches Browse through the mnemonic in "&Browse" while focus is elsewhere; QTRY_COMPARE
  // waits because the shortcut may arrive through the event loop.
  QTest::keyClick(numGames, Qt::Key_B, Qt::AltModifier);
  QTRY_COMPARE(dialogs.SaveRequests.size(), 3);
  QTest::keyClick(browse, Qt::Key_O, Qt::AltModifier);
  QTRY_COMPARE(dialogs.FolderStarts.size(), 1); // no league.dat beside the report
  QTest::keyClick(browse, Qt::Key_G, Qt::AltModifier);
  QTRY_COMPARE(dialogs.Boxes.size(), 1); // the cancelled folder dialog said nothing
  QCOMPARE(dialogs.Boxes.last().Text, QString("# Games must be between 40 and 162!"));
}

void TestMainWindow::importReplacesTheListsFromTheReportFolder() {
  QTemporaryDir folder;
  TOotpLeagueFiles league;
  // Team ids for the six lists in window order; in NLC, team 3 after the 0 is not shown, and ALC's
  // repeated 3 appears twice.
  league.Divisions = {{{1, 2}, {3, 3}, {}, {4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {2, 0, 3}, {}}};
  // Trailing NUL bytes are dropped from abbreviations, but trailing spaces stay, so "KC \0\0"
  // shows as "KC ".
  league.Abbreviations = {{1, std::string("AAA\0\0", 5)},
                          {2, "BBBBB"},
                          {3, std::string("KC \0\0", 5)},
                          {4, "T04"},
                          {5, "T05"},
                          {6, "T06"},
                          {7, "T07"},
                          {8, "T08"},
                          {9, "T09"},
                          {10, "T10"},
                          {11, "T11"},
                          {12, "T12"},
                          {13, "T13"}};
  league.WriteTo(FilePath(folder));

  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  Child<QPushButton>(window, "Button2")->click();

  QVERIFY(dialogs.Boxes.isEmpty());
  // league.dat lies beside the report, so no folder dialog is offered.
  QVERIFY(dialogs.FolderStarts.isEmpty());
  QCOMPARE(MemoText(window, "ALE"), QString("AAA\nBBBBB"));
  QCOMPARE(MemoText(window, "ALC"), QString("KC \nKC "));
  QCOMPARE(MemoText(window, "ALW"), QString());
  QCOMPARE(MemoText(window, "NLE"), QString("T04\nT05\nT06\nT07\nT08\nT09\nT10\nT11\nT12\nT13"));
  QCOMPARE(MemoText(window, "NLC"), QString("BBBBB"));
  QCOMPARE(MemoText(window, "NLW"), QString());
  // Nothing but the lists changes.
  QCOMPARE(Child<QLineEdit>(window, "edtNumGames")->text(), QString("162"));
}

void TestMainWindow::importOffersAFolderWhenTheReportFolderHasNoLeague() {
  QTemporaryDir reportFolder;
  QTemporaryDir leagueFolder;
  TOotpLeagueFiles league;
  // Only ALE has teams, so every other list is emptied by the import.
  league.Divisions[ALE] = {1, 2};
  league.Abbreviations = {{1, "AAA"}, {2, "BBB"}};
  league.WriteTo(FilePath(leagueFolder));

  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, reportFolder.path());
  window.show();
  dialogs.NextFolder = leagueFolder.path();
  Child<QPushButton>(window, "Button2")->click();

  // The folder dialog opens at the report folder because that folder holds no league.
  QCOMPARE(dialogs.FolderStarts, QStringList{reportFolder.path()});
  QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
  QCOMPARE(MemoText(window, "ALE"), QString("AAA\nBBB"));
  QCOMPARE(MemoText(window, "NLE"), QString());
  // The report stays where it was.
  QCOMPARE(Child<QLineEdit>(window, "edtFileName")->text(), reportFolder.filePath("schedule.txt"));
}

void TestMainWindow::cancellingTheLeagueFolderChangesNothing() {
  QTemporaryDir folder; // holds no league
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  const TWindowValues before = window.WindowValues();
  // NextFolder is not set, so the folder dialog returns no choice.
  Child<QPushButton>(window, "Button2")->click(); // the folder dialog is cancelled

  QCOMPARE(dialogs.FolderStarts.size(), 1);
  QVERIFY2(dialogs.Boxes.isEmpty(), qPrintable(dialogs.Boxes.value(0).Text));
  // Every control value equals its value before the click.
  QVERIFY(window.WindowValues() == before);
}

void TestMainWindow::failedImportLeavesTheListsAlone_data() {
  QTest::addColumn<int>("leagueBytes");       // -1: no league.dat, -2: a folder in its place
  QTest::addColumn<QByteArray>("secondTeam"); // team 2's abbreviation
  QTest::addColumn<bool>("teamsFile");
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("text"); // %1: the folder
  QTest::addColumn<bool>("cancelButton");
  QTest::addColumn<bool>("exactText");

  // With no league.dat, the chosen folder is checked too, and the error box has a Cancel button
  // and the title "Error".
  QTest::newRow("chosen folder without league.dat")
      << -1 << QByteArray("BBB") << false << "Error"
      << "%1/league.dat does not exist! " << true << true;
  QTest::newRow("teams.dat missing") << 1048 << QByteArray("BBB") << false << "Error"
                                     << "%1/teams.dat does not exist! " << true << true;
  QTest::newRow("league.dat shorter than a record")
      << 1000 << QByteArray("BBB") << true << "Calvora"
      << "%1/league.dat" << false << false;
  QTest::newRow("team beyond the end of teams.dat")
      << 1048 << QByteArray("BBB") << true << "Calvora"
      << "%1/teams.dat" << false << false;
  QTest::newRow("league.dat is a folder")
      << -2 << QByteArray("BBB") << true << "Calvora"
      << "Cannot read \"%1/league.dat\": Is a directory" << false << true;
  QTest::newRow("blank abbreviation")
      << 1048 << QByteArray("  ") << true << "Calvora"
      << "Cannot read \"%1/teams.dat\": the abbreviation of team 2 is blank" << false << true;
  QTest::newRow("line feed in an abbreviation")
      << 1048 << QByteArray("B\nB") << true << "Calvora"
      << "Cannot read \"%1/teams.dat\": the abbreviation of team 2 holds a control character"
      << false << true;
}

void TestMainWindow::failedImportLeavesTheListsAlone() {
  QFETCH(int, leagueBytes);
  QFETCH(QByteArray, secondTeam);
  QFETCH(bool, teamsFile);
  QFETCH(QString, title);
  QFETCH(QString, text);
  QFETCH(bool, cancelButton);
  QFETCH(bool, exactText);
  QTemporaryDir folder;
  TOotpLeagueFiles league;
  // Team 9 is listed in ALE, but teams.dat holds no record for it, so a complete league.dat fails
  // on teams.dat.
  league.Divisions[ALE] = {1, 2, 9}; // team 9 has no record
  league.Abbreviations = {{1, "AAA"}, {2, secondTeam.toStdString()}};
  if (leagueBytes >= 0) {
    // Writes only the first leagueBytes bytes of the league file.
    WriteBytes(FilePath(folder, "league.dat"),
               league.LeagueFile().substr(0, static_cast<std::size_t>(leagueBytes)));
  } else if (leagueBytes == -2) {
    // A folder named league.dat is not taken as a league, so the folder dialog is still asked.
    QDir(folder.path()).mkdir("league.dat");
  }
  if (teamsFile) {
    WriteBytes(FilePath(folder, "teams.dat"), league.TeamsFile());
  }

  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  QStringList before;
  for (const char* name : ListNames) {
    before.append(MemoText(window, name));
  }
  // When the folder dialog opens, it picks the same folder, so the same files fail a second time.
  dialogs.NextFolder = folder.path(); // the folder dialog, when asked, picks the same folder
  Child<QPushButton>(window, "Button2")->click();

  // The folder dialog opens only when there is no league.dat file: in the -1 and -2 rows.
  QCOMPARE(dialogs.FolderStarts.size(), leagueBytes < 0 ? 1 : 0);
  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(dialogs.Boxes[0].Error);
  QCOMPARE(dialogs.Boxes[0].Title, title);
  QCOMPARE(dialogs.Boxes[0].Button, cancelButton ? TErrorButton::Cancel : TErrorButton::Ok);
  const QString expected = text.arg(folder.path());
  if (exactText) {
    QCOMPARE(dialogs.Boxes[0].Text, expected);
  } else {
    QVERIFY2(dialogs.Boxes[0].Text.contains(expected), qPrintable(dialogs.Boxes[0].Text));
  }
  QStringList after;
  for (const char* name : ListNames) {
    after.append(MemoText(window, name));
  }
  // A failed import leaves all six lists as they were before.
  QCOMPARE(after, before);
}

QTEST_MAIN(TestMainWindow)
#include "main_window_test.moc"
