// The result window on its own: the grid's headings, the line that says how to read it,
// and the buttons that hand the report and its folder to the desktop.
#include <QDir>
#include <QFontInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include "app/dejavu_only.h"
#include "app/output_window.h"
#include "app/recording_dialogs.h"
#include "support/qt_child.h"

using namespace calvora;

namespace {

using testing::Child;

// The default league's thirty abbreviations and ten empty slots, zeros elsewhere.
TMatchupGrid DefaultLeagueGrid() {
  const char* const teams[] = {"BOS", "BAL", "NYA", "TAM", "TOR", "CHA", "CLE", "DET",
                               "KC ", "MIN", "ANA", "OAK", "SEA", "TEX", "ATL", "PHI",
                               "MON", "NYN", "FLA", "CHN", "CIN", "HOU", "PIT", "MIL",
                               "STL", "ARZ", "COL", "LA ", "SD ", "SF "};
  TMatchupGrid grid;
  for (auto& column : grid) {
    column.fill("0");
  }
  grid[0][0].clear();
  for (int team = 1; team <= 40; ++team) {
    grid[team][0] = grid[0][team] = team <= 30 ? teams[team - 1] : "";
  }
  grid[41][0] = grid[0][41] = "TOT";
  grid[41][1] = "162";
  grid[0][31] = grid[31][0] = "XANA"; // a fourth letter
  return grid;
}

} // namespace

class TestOutputWindow : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseOnlyDejaVuSans(); }
  void everyHeadingFitsItsColumn();
  void openButtonsHandTheReportAndItsFolderToTheDesktop();
};

void TestOutputWindow::everyHeadingFitsItsColumn() {
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  output.FillGrid(DefaultLeagueGrid());
  output.show();
  auto* grid = Child<QTableWidget>(output, "sgGamesPlayed");
  QCOMPARE(QFontInfo(grid->font()).family(), QString("DejaVu Sans"));
  // The 42 x 42 grid stays whole: 41 rows and columns under their fixed headings.
  QCOMPARE(grid->columnCount(), 41);
  QCOMPARE(grid->rowCount(), 41);

  // A heading needs its text and the pixel of padding on either side.
  QHeaderView* columns = grid->horizontalHeader();
  QHeaderView* rows = grid->verticalHeader();
  const QFontMetrics metrics(columns->font());
  const int width = columns->sectionSize(0);
  for (int index = 0; index < 41; ++index) {
    const QString heading = columns->model()->headerData(index, Qt::Horizontal).toString();
    const int needed = metrics.horizontalAdvance(heading) + 2;
    QVERIFY2(columns->sectionSize(index) >= needed, qPrintable(heading));
    QVERIFY2(columns->sectionSize(index) >= columns->sectionSizeHint(index), qPrintable(heading));
    QCOMPARE(columns->sectionSize(index), width); // one width for all, "MON" and "KC " alike
    QVERIFY2(rows->width() >= needed, qPrintable(heading));
  }
  QVERIFY(width >= 25);
}

void TestOutputWindow::openButtonsHandTheReportAndItsFolderToTheDesktop() {
  QTemporaryDir folder;
  const QString saved = QDir::currentPath();
  QVERIFY(QDir::setCurrent(folder.path()));
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  output.ReportFileName = "season.txt"; // as typed: relative to the current folder
  output.ShowReportName();
  output.show();
  QVERIFY(Child<QLabel>(output, "lblReading")->isVisible());
  QCOMPARE(Child<QLabel>(output, "lblReading")->text(),
           QString("Each row is a home team and each column a visitor: a cell counts the "
                   "visitor's games at the home team's park."));
  auto* report = Child<QPushButton>(output, "btnOpenReport");
  auto* reportFolder = Child<QPushButton>(output, "btnOpenFolder");
  QCOMPARE(report->text(), QString("Open &Report"));
  QCOMPARE(reportFolder->text(), QString("Open &Folder"));

  report->click();
  reportFolder->setFocus();
  QTest::keyClick(reportFolder, Qt::Key_Return);
  const QString canonical = QDir(folder.path()).canonicalPath();
  QCOMPARE(dialogs.Opened, QList<QUrl>({QUrl::fromLocalFile(canonical + "/season.txt"),
                                        QUrl::fromLocalFile(canonical)}));
  QVERIFY(dialogs.Boxes.isEmpty());

  dialogs.OpenSucceeds = false;
  report->click();
  QDir::setCurrent(saved);
  QCOMPARE(dialogs.Boxes.size(), 1);
  QVERIFY(dialogs.Boxes[0].Error);
  QCOMPARE(dialogs.Boxes[0].Title, QString("Calvora"));
  QCOMPARE(dialogs.Boxes[0].Text,
           QString("Cannot open \"%1/season.txt\": no program takes it").arg(canonical));
}

QTEST_MAIN(TestOutputWindow)
#include "output_window_test.moc"
