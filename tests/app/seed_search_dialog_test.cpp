// "Find Best Seed...": the dialog's search off the window's thread, its ranked table, Cancel,
// and the ways in from the main window.
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include "app/main_window.h"
#include "app/recording_dialogs.h"
#include "app/seed_search_dialog.h"
#include "support/qt_child.h"

using namespace calvora;

namespace {

using testing::Child;

// Every qWaitFor in this file uses this limit; a wait that runs out returns false, so the QVERIFY
// around it fails instead of the test hanging.
constexpr int SearchTimeout = 120000; // milliseconds; a slow machine's worst case

// Builds a TSeedRank from the first five columns of `row`, each read from its display data as an
// integer and passed in the order of the struct's fields, so that RanksBefore can compare two rows
// as the dialog ranked them. Column 5, the text of the other seeds giving the same season, is not
// part of the rank and is read on its own.
TSeedRank RowRank(const QTableWidget& table, int row) {
  auto cell = [&](int column) { return table.item(row, column)->data(Qt::DisplayRole).toInt(); };
  return TSeedRank{cell(0), cell(1), cell(2), cell(3), cell(4)};
}

// Searches `count` seeds in the dialog and waits for the end.
bool Search(TfrmSeedSearch& dialog, int count) {
  // The count must be set before the click, since the search takes it when it starts.
  Child<QSpinBox>(dialog, "edtSeedCount")->setValue(count);
  Child<QPushButton>(dialog, "btnSearch")->click();
  // The search runs off the window's thread, so its results only reach the dialog through events;
  // qWaitFor keeps processing events while it polls, and returns false if the search is still
  // running at the timeout.
  return QTest::qWaitFor([&] { return !dialog.IsSearching(); }, SearchTimeout);
}

} // namespace

// QTest runs each private slot as one test, in declaration order, under the QApplication that
// QTEST_MAIN creates.
class TestSeedSearchDialog : public QObject {
  Q_OBJECT

private slots:
  void searchRanksTheSolvedSeedsAndAChosenRowIsTheSeed();
  void cancelStopsTheSearch();
  void theTableFillsAsSeedsFinishWithTheInputsLocked();
  void theMainWindowTakesTheChosenSeed();
  void noSolutionOffersTheSearch();
};

void TestSeedSearchDialog::searchRanksTheSolvedSeedsAndAChosenRowIsTheSeed() {
  TfrmSeedSearch dialog(TSettings{});
  // The text check pins the grouped form "1,000" that the status label also shows after a
  // cancelled search.
  QCOMPARE(Child<QSpinBox>(dialog, "edtSeedCount")->value(), 1000);
  QCOMPARE(Child<QSpinBox>(dialog, "edtSeedCount")->text(), QString("1,000"));
  // With the default settings the four seeds searched are 5000 to 5003, which is why the expected
  // map below is keyed by those seeds.
  QVERIFY(Search(dialog, 4));

  // Seeds 5001 and 5002 give the same season: it is one row, under 5001.
  auto* table = Child<QTableWidget>(dialog, "tblSeeds");
  QCOMPARE(table->rowCount(), 3);
  // The bar counts seeds searched (4), not rows (3): two of the seeds share one row.
  QCOMPARE(Child<QProgressBar>(dialog, "prgSeeds")->value(), 4);
  QCOMPARE(Child<QLabel>(dialog, "lblSeedStatus")->text(),
           QString("4 of 4 seeds searched, 4 solved"));
  // Each pair of neighbouring rows must keep RanksBefore, so the table is sorted best first and
  // the loop needs at least two rows to test anything.
  for (int row = 0; row + 1 < table->rowCount(); ++row) {
    QVERIFY(RanksBefore(RowRank(*table, row), RowRank(*table, row + 1)));
  }
  // Keyed by seed so the check holds whatever order the ranking puts the rows in; 5001 carries
  // "5002" because 5002 gave the same season.
  QMap<Integer, QString> others;
  for (int row = 0; row < table->rowCount(); ++row) {
    others[RowRank(*table, row).FSeed] = table->item(row, 5)->text();
  }
  QCOMPARE(others, (QMap<Integer, QString>{{5000, ""}, {5001, "5002"}, {5003, ""}}));

  // Row 1 rather than 0, so the chosen seed comes from the selection and not just from the best
  // row.
  table->selectRow(1);
  Child<QPushButton>(dialog, "btnUseSeed")->click();
  QCOMPARE(dialog.ChosenSeed(), std::optional<Integer>(RowRank(*table, 1).FSeed));
  QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

void TestSeedSearchDialog::cancelStopsTheSearch() {
  TfrmSeedSearch dialog(TSettings{});
  Child<QPushButton>(dialog, "btnSearch")->click();
  // Clicking Search marks the dialog as searching at once, before any seed finishes, so the Cancel
  // below lands on a running search.
  QVERIFY(dialog.IsSearching());
  QVERIFY(Child<QPushButton>(dialog, "btnCancel")->isEnabled());
  Child<QPushButton>(dialog, "btnCancel")->click();
  QVERIFY(QTest::qWaitFor([&] { return !dialog.IsSearching(); }, SearchTimeout));
  QVERIFY2(Child<QLabel>(dialog, "lblSeedStatus")->text().contains("(cancelled)"),
           qPrintable(Child<QLabel>(dialog, "lblSeedStatus")->text()));
  // Cancel must stop the run before all 1000 seeds, while the status keeps the total asked for.
  QVERIFY(Child<QProgressBar>(dialog, "prgSeeds")->value() < 1000);
  QVERIFY(Child<QLabel>(dialog, "lblSeedStatus")->text().contains(" of 1,000 seeds searched"));
  QVERIFY(Child<QPushButton>(dialog, "btnSearch")->isEnabled());
  // No row was used, so the dialog gives back no seed.
  QVERIFY(!dialog.ChosenSeed());
}

// The seasons found so far are ranked in the table while the search runs; the seed count and
// Use Seed wait for its end.
void TestSeedSearchDialog::theTableFillsAsSeedsFinishWithTheInputsLocked() {
  TfrmSeedSearch dialog(TSettings{});
  dialog.show();
  auto* count = Child<QSpinBox>(dialog, "edtSeedCount");
  auto* table = Child<QTableWidget>(dialog, "tblSeeds");
  // A million seeds keeps the search running for the whole test, so every check before Cancel sees
  // it in progress.
  count->setValue(1000000); // far more than the test waits for
  Child<QPushButton>(dialog, "btnSearch")->click();
  // Waits for two rows so the ranking loop has at least one pair to compare while the search is
  // still going.
  QVERIFY(QTest::qWaitFor([&] { return table->rowCount() >= 2; }, SearchTimeout));
  QVERIFY(dialog.IsSearching());
  for (int row = 0; row + 1 < table->rowCount(); ++row) {
    QVERIFY(RanksBefore(RowRank(*table, row), RowRank(*table, row + 1)));
  }
  QVERIFY(!count->isEnabled());
  QVERIFY(!Child<QPushButton>(dialog, "btnSearch")->isEnabled());
  table->selectRow(0);
  // Even with a row selected, Use Seed stays off until the search ends.
  QVERIFY(!Child<QPushButton>(dialog, "btnUseSeed")->isEnabled());
  // A disabled spin box ignores the typed key, so the value stays at 1000000.
  QTest::keyClicks(count, "9");
  QCOMPARE(count->value(), 1000000);

  Child<QPushButton>(dialog, "btnCancel")->click();
  QVERIFY(QTest::qWaitFor([&] { return !dialog.IsSearching(); }, SearchTimeout));
  QVERIFY(count->isEnabled());
  // Cancelling keeps the rows already found and the selection made during the search, and that
  // selection now enables Use Seed.
  QVERIFY(table->rowCount() >= 2);
  QCOMPARE(table->selectedItems().first()->row(), 0);
  QVERIFY(Child<QPushButton>(dialog, "btnUseSeed")->isEnabled());
}

void TestSeedSearchDialog::theMainWindowTakesTheChosenSeed() {
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  Child<QLineEdit>(window, "edtSeed")->setText("700");
  Child<QCheckBox>(window, "chkLeagueRules")->setChecked(true);
  std::optional<Integer> best;
  // The recording dialogs call this while the dialog is modal. A failing QVERIFY or QCOMPARE here
  // returns from the lambda only, but it still fails the test, and it leaves `best` empty, so the
  // check on `best` below fails as well.
  dialogs.OnModal = [&](QDialog& shown) {
    auto& dialog = dynamic_cast<TfrmSeedSearch&>(shown);
    // Two seeds from 700: only 700 and 701 are searched, which bounds what `best` can be.
    QVERIFY(Search(dialog, 2));
    auto* table = Child<QTableWidget>(dialog, "tblSeeds");
    QVERIFY(table->rowCount() > 0);
    // The seasons searched keep the league's rules, as the box asks.
    for (int row = 0; row < table->rowCount(); ++row) {
      // With chkLeagueRules checked, no team may have more than 20 game days in a row in any
      // season found.
      QCOMPARE(RowRank(*table, row).FTeamsOver20GameDays, 0);
    }
    best = RowRank(*table, 0).FSeed;
    Child<QPushButton>(dialog, "btnUseSeed")->click(); // the best row is chosen at the end
  };
  window.findChild<QAction*>("actFindBestSeed")->trigger();
  // The action opens exactly one modal window, the seed search.
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmSeedSearch"});
  // An empty optional compares unequal to both numbers, so this also fails if the lambda never
  // ran.
  QVERIFY(best == 700 || best == 701);
  // Using a seed writes it back into the main window's seed field.
  QCOMPARE(Child<QLineEdit>(window, "edtSeed")->text(), QString::number(*best));
}

void TestSeedSearchDialog::noSolutionOffersTheSearch() {
  // 40 games with inter-league play and no break leave the search without a season.
  QTemporaryDir folder;
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.show();
  Child<QLineEdit>(window, "edtNumGames")->setText("40");
  Child<QCheckBox>(window, "chkInterleague")->setChecked(true);
  Child<QCheckBox>(window, "chkAllStarBreak")->setChecked(false);

  // Declining the offer records it but opens no dialog; the offer text keeps its '&' mnemonic.
  dialogs.TakeOffer = false;
  // Button1 starts the season run that fails with these settings.
  Child<QPushButton>(window, "Button1")->click();
  QCOMPARE(dialogs.Boxes.size(), 1);
  QCOMPARE(dialogs.Boxes[0].Text,
           QString("Error - No Solution Found! - Try a different Rand Seed. These settings leave "
                   "the weekly plan almost no room: more games, fewer inter-league series or the "
                   "All-Star break give it more."));
  QCOMPARE(dialogs.Offers, QStringList{"Find Best &Seed..."});
  QVERIFY(dialogs.ModalWindows.isEmpty());

  // Taking the offer opens the search dialog. The lambda only checks its name and clicks no row,
  // so the dialog closes without a seed and the field keeps the default 5000.
  dialogs.TakeOffer = true;
  dialogs.OnModal = [](QDialog& shown) { QCOMPARE(shown.objectName(), QString("frmSeedSearch")); };
  Child<QPushButton>(window, "Button1")->click();
  QCOMPARE(dialogs.ModalWindows, QStringList{"frmSeedSearch"});
  QCOMPARE(Child<QLineEdit>(window, "edtSeed")->text(), QString("5000"));
}

// QTEST_MAIN supplies main(); the .moc include is needed because the Q_OBJECT class is defined in
// this .cpp.
QTEST_MAIN(TestSeedSearchDialog)
#include "seed_search_dialog_test.moc"
