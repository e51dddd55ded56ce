// What the main window remembers between runs, in a scratch settings file: never the user's.
#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/recording_dialogs.h"
#include "support/qt_child.h"

using namespace calvora;

namespace {

using testing::Child;

// Every control away from its default.
TWindowValues ChangedValues() {
  // A default-constructed TWindowValues stands for the window's defaults; each field set below
  // differs from its default.
  TWindowValues values;
  // One list per division: an empty one, an inner blank line and a trailing newline check that the
  // text is stored and read back exactly as typed, not trimmed.
  values.Lists = {"AAA\nBBB", "CCC", "", "DDD\n\nEEE", "FFF", "GGG\nHHH\n"};
  values.NumGames = "154";
  values.Seed = "1234";
  values.StartDate = QDate(1999, 3, 28);
  values.Balanced = false;
  values.AgainstDivTeam = "14";
  values.Interleague = true;
  values.InterleagueSeries = "4";
  values.AllStarBreak = false;
  values.LeagueRules = true;
  values.FileName = "/somewhere/season.txt";
  values.StopAtFirst = true;
  values.CreateOOTP = true;
  values.ExactMatchups = true;
  values.MatchupFile = "/somewhere/matchups.csv";
  return values;
}

} // namespace

// Each test reads and writes only an ini file in its own temporary folder, so nothing carries over
// between tests or reaches the user's settings.
class TestSettingsStore : public QObject {
  Q_OBJECT

private slots:
  // Test mode points QStandardPaths at test locations, so any lookup the window makes there stays
  // away from the user's folders.
  void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
  // init runs before every test; emplace destroys the previous QTemporaryDir, which removes its
  // folder, and makes a fresh one.
  void init() { QVERIFY(FFolder.emplace().isValid()); }
  void everySettingComesBackInTheNextRun();
  void unreadableValuesKeepTheirDefaults();
  void resetToDefaultsForgetsTheChanges();
  void leagueFilesKeepTheListsAndNameTheirFaults();

private:
  // Each call opens a separate QSettings on the same ini file, so each window in a test can own
  // one store, as one program run would.
  std::unique_ptr<QSettings> Store() const {
    return std::make_unique<QSettings>(FFolder->filePath("calvora.ini"), QSettings::IniFormat);
  }
  // Optional so init can replace it for each test.
  std::optional<QTemporaryDir> FFolder;
};

void TestSettingsStore::everySettingComesBackInTheNextRun() {
  TRecordingDialogs dialogs;
  const TWindowValues changed = ChangedValues();
  {
    // The first window lives in this block; its close and destruction are what save the values, as
    // at the end of a run.
    TfrmMain window(dialogs, FFolder->path());
    // The window takes ownership of the store and remembers its settings there.
    window.RememberSettingsIn(Store());
    window.show();
    window.SetWindowValues(changed);
    // Confirms that SetWindowValues reached the controls themselves, not only the values held.
    QVERIFY(!Child<QRadioButton>(window, "rbBalanced")->isChecked());
    window.close();
  }
  // A new window on the same file stands for the next run and must read back every value written
  // by the first.
  TfrmMain window(dialogs, FFolder->path());
  window.RememberSettingsIn(Store());
  window.show();
  TWindowValues shown = window.WindowValues();
  QCOMPARE(shown, changed);
  QCOMPARE(Child<QLineEdit>(window, "edtFileName")->text(), QString("/somewhere/season.txt"));
  QVERIFY(Child<QCheckBox>(window, "chkCreateOOTP")->isChecked());
  QVERIFY(Child<QCheckBox>(window, "chkLeagueRules")->isChecked());
  QCOMPARE(Child<QDateEdit>(window, "edtStartDate")->date(), QDate(1999, 3, 28));
  // Besides the values, the window's place on screen is saved.
  QVERIFY(Store()->contains("window/place"));
}

void TestSettingsStore::unreadableValuesKeepTheirDefaults() {
  {
    // Written straight into the file, each value under its own key; the store is destroyed at the
    // end of the block, which writes the file before the window reads it.
    std::unique_ptr<QSettings> store = Store();
    store->setValue("startDate", "the first of never");
    store->setValue("balanced", "maybe");
    store->setValue("seed", "77");
  }
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, FFolder->path());
  window.RememberSettingsIn(Store());
  window.show();
  // Each value is judged on its own: the unreadable date and radio choice keep their defaults
  // (2001-04-01, balanced) while the valid seed 77 is still taken.
  QCOMPARE(Child<QDateEdit>(window, "edtStartDate")->date(), QDate(2001, 4, 1));
  QVERIFY(Child<QRadioButton>(window, "rbBalanced")->isChecked());
  QCOMPARE(Child<QLineEdit>(window, "edtSeed")->text(), QString("77"));
  // No report name was remembered: the default one stands.
  QCOMPARE(Child<QLineEdit>(window, "edtFileName")->text(), FFolder->filePath("schedule.txt"));
}

void TestSettingsStore::resetToDefaultsForgetsTheChanges() {
  {
    std::unique_ptr<QSettings> store = Store();
    // Values saved straight into the store, as a previous run would have left them.
    SaveWindowValues(*store, ChangedValues());
  }
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, FFolder->path());
  window.RememberSettingsIn(Store());
  window.show();
  QCOMPARE(window.WindowValues().Lists, ChangedValues().Lists);

  // Asked first; declined, nothing changes.
  dialogs.ConfirmsQuestions = false;
  window.findChild<QAction*>("actResetToDefaults")->trigger();
  QCOMPARE(dialogs.Questions.size(), 1);
  QCOMPARE(window.WindowValues().Lists, ChangedValues().Lists);

  // The window's first defaults: every list and setting, and the report beside the program.
  dialogs.ConfirmsQuestions = true;
  window.findChild<QAction*>("actResetToDefaults")->trigger();
  QCOMPARE(dialogs.Questions.size(), 2);
  TWindowValues defaults;
  // The default lists keep their padding ("KC ", "LA ") and the third one's trailing newline, so
  // the comparison is of exact text.
  defaults.Lists = {"BOS\nBAL\nNYA\nTAM\nTOR",      "CHA\nCLE\nDET\nKC \nMIN",
                    "ANA\nOAK\nSEA\nTEX\n",         "ATL\nPHI\nMON\nNYN\nFLA",
                    "CHN\nCIN\nHOU\nPIT\nMIL\nSTL", "ARZ\nCOL\nLA \nSD \nSF "};
  defaults.NumGames = "162";
  defaults.Seed = "5000";
  defaults.StartDate = QDate(2001, 4, 1);
  defaults.AgainstDivTeam = "18";
  defaults.InterleagueSeries = "6";
  // The default report sits in the folder the window was given.
  defaults.FileName = FFolder->filePath("schedule.txt");
  TWindowValues shown = window.WindowValues();
  // The lists are compared on their own first, so a difference there is reported apart from the
  // other values.
  QCOMPARE(shown.Lists, defaults.Lists);
  QVERIFY(shown == defaults);
}

void TestSettingsStore::leagueFilesKeepTheListsAndNameTheirFaults() {
  TRecordingDialogs dialogs;
  // No store is attached here, so only the league file carries the lists.
  TfrmMain window(dialogs, FFolder->path());
  window.show();
  auto* ale = Child<QPlainTextEdit>(window, "ALE");
  auto* nlw = Child<QPlainTextEdit>(window, "NLW");
  // The inner blank line must survive the save and the open.
  ale->setPlainText("AAA\n\nBBB");
  const QString league = FFolder->filePath("league.txt");
  // NextFileName is the name the save dialog will return; no box afterwards means the save went
  // through.
  dialogs.NextFileName = league;
  window.findChild<QAction*>("actSaveLeagueFile")->trigger();
  QVERIFY(dialogs.Boxes.isEmpty());

  // Two lists are cleared so that opening the file must restore both ALE's text and NLW's
  // untouched default, showing that the file holds every list.
  ale->clear();
  nlw->clear();
  dialogs.NextOpenName = league;
  window.findChild<QAction*>("actOpenLeagueFile")->trigger();
  QVERIFY(dialogs.Boxes.isEmpty());
  QCOMPARE(ale->toPlainText(), QString("AAA\n\nBBB"));
  QCOMPARE(nlw->toPlainText(), QString("ARZ\nCOL\nLA \nSD \nSF "));

  // A faulty file is named with its line, and the lists stay as they are.
  QFile bad(FFolder->filePath("bad.txt"));
  QVERIFY(bad.open(QIODevice::WriteOnly));
  // The first header and its name are valid; the third line's header is not.
  bad.write("[ALE]\nX\n[ALQ]\n");
  bad.close();
  dialogs.NextOpenName = bad.fileName();
  window.findChild<QAction*>("actOpenLeagueFile")->trigger();
  QCOMPARE(dialogs.Boxes.size(), 1);
  QCOMPARE(dialogs.Boxes[0].Text, bad.fileName() + " line 3: unknown list header \"[ALQ]\"");
  // Nothing from the bad file is applied, not even its valid first list, so ALE keeps "AAA\n\nBBB"
  // rather than "X".
  QCOMPARE(ale->toPlainText(), QString("AAA\n\nBBB"));

  // A name the window refuses is never saved.
  ale->setPlainText("A\tB");
  dialogs.NextFileName = FFolder->filePath("tab.txt");
  window.findChild<QAction*>("actSaveLeagueFile")->trigger();
  QCOMPARE(dialogs.Boxes.size(), 2);
  QVERIFY(!QFile::exists(FFolder->filePath("tab.txt")));
}

QTEST_MAIN(TestSettingsStore)
#include "settings_store_test.moc"
