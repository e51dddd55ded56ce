/*
 * Builds and lays out the result dialog of a run: a Grid page with the matchup table, a status
 * line and three buttons, plus Season and Team pages that stay hidden until a season is handed in.
 * A caller constructs it, fills the table with FillGrid, then calls ShowSeason for a full season
 * or ShowFigures for one without calendars. ReportFileName and OotpFilesWritten should be set
 * before ShowSeason, since the export menu receives their values in that call. FillGrid widens the
 * columns and grows the window. The tab widget follows every dialog resize, and each resize of the
 * Grid page re-runs PlaceGridAndBottomRow.
 */
#include "app/output_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>

#include "app/dialogs.h"
#include "app/export_menu.h"
#include "app/keyboard.h"
#include "app/look.h"
#include "app/season_tab.h"
#include "app/table_cells.h"
#include "app/team_tab.h"
#include "app/window_placement.h"

namespace calvora {

namespace {

// The table has 41 rows and columns; index 0 of a TMatchupGrid holds the headings, which go into
// header items rather than cells.
constexpr int GridSize = 42;    // cells per row and column, headings included
constexpr int ColumnWidth = 25; // pixels, at least
constexpr int RowHeight = 14;   // pixels, at least
// The grid keeps these distances to the window's right and bottom edges as it resizes.
constexpr int GridRightGap = 1203 - 64 - 1101;
// Both gaps come from the starting layout, where the page is 1203x722 and the table sits at
// (64,40) with size 1101x637: right 1203-64-1101 = 38, bottom 722-40-637 = 45 pixels.
constexpr int GridBottomGap = 722 - 40 - 637;
// Label2's x at the starting width; PlaceGridAndBottomRow moves it left only when the page is too
// narrow for it.
constexpr int HeadingLeft = 392;
constexpr int ButtonWidth = 90; // at least
constexpr int Spacing = 8;

// Buttons are 25 pixels high and at least 90 wide, wider when their text needs it.
QPushButton* CreateButton(QWidget* parent, const char* name, const QString& text) {
  QPushButton* button = CreateFocusButton(parent, name, text);
  button->resize(std::max(ButtonWidth, button->sizeHint().width()), 25);
  return button;
}

} // namespace

// The dialog's palette gives red text, which Label1 inherits; the other labels and tabs set black
// explicitly.
TfrmOutput::TfrmOutput(TDialogs& dialogs, QWidget* parent) : QDialog(parent), FDialogs(dialogs) {
  setObjectName("frmOutput");
  setWindowTitle("frmOutput");
  setFont(WindowFont(11, true));
  QPalette redText = palette();
  redText.setColor(QPalette::WindowText, Qt::red);
  setPalette(redText);

  tabsResult = new QTabWidget(this);
  tabsResult->setObjectName("tabsResult");
  tabsResult->setDocumentMode(true);
  // The grid's page keeps the window's own red captions; the other tabs read in black.
  tabGrid = new QWidget();
  tabGrid->setObjectName("tabGrid");
  // Each resize of this page reaches eventFilter, which re-places the table and its bottom row.
  tabGrid->installEventFilter(this);
  tabsResult->addTab(tabGrid, "Grid");
  QPalette plain = QDialog::palette();
  plain.setColor(QPalette::WindowText, Qt::black);
  FSeasonTab = new TSeasonTab();
  FSeasonTab->setPalette(plain);
  FSeasonTab->setFont(WindowFont(12));
  tabsResult->addTab(FSeasonTab, "Season");
  // The Season tab gets a reference schedule's name from whatever FDialogs' open dialog returns.
  FSeasonTab->SetReferenceChooser([this] {
    return FDialogs.AskOpenFileName(
        this, TSaveFileRequest{"Retrosheet Schedules (*.txt *.TXT)", "txt", QString()});
  });
  FTeamTab = new TTeamTab();
  FTeamTab->setPalette(plain);
  FTeamTab->setFont(WindowFont(12));
  tabsResult->addTab(FTeamTab, "Team");
  tabsResult->tabBar()->setPalette(plain);
  // Tabs 1 and 2 (Season, Team) stay hidden until ShowSeason; ShowFigures reveals only tab 1.
  tabsResult->setTabVisible(1, false);
  tabsResult->setTabVisible(2, false);

  QWidget* page = tabGrid;
  Label1 = new QLabel("schedule.txt file created.", page);
  Label1->setObjectName("Label1");
  Label1->move(11, 26);
  Label1->adjustSize();

  Label2 = new QLabel("Matchup grid of  number of games played.", page);
  Label2->setObjectName("Label2");
  Label2->setFont(WindowFont(19, true));
  QPalette blackText = Label2->palette();
  blackText.setColor(QPalette::WindowText, Qt::black);
  Label2->setPalette(blackText);
  Label2->setGeometry(HeadingLeft, 1, 395, 24);
  fit::GrowToText(*Label2);

  // Row and column 0 of the grid are the table's headers, so they stay in view as the
  // cells scroll, like fixed cells.
  sgGamesPlayed = new QTableWidget(GridSize - 1, GridSize - 1, page);
  sgGamesPlayed->setObjectName("sgGamesPlayed");
  sgGamesPlayed->setFont(GridFont());
  sgGamesPlayed->setEditTriggers(QAbstractItemView::NoEditTriggers);
  sgGamesPlayed->setStyleSheet("QHeaderView::section { padding: 0px 1px; font-weight: normal; }");
  for (QHeaderView* header : {sgGamesPlayed->horizontalHeader(), sgGamesPlayed->verticalHeader()}) {
    header->setFont(GridFont());
    header->setMinimumSectionSize(1);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setTextElideMode(Qt::ElideNone);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  }
  // At least 14 pixels, or the grid font's line height plus one when taller; headers and row
  // sections share it so headings line up with cells.
  const int rowHeight = std::max(RowHeight, QFontMetrics(GridFont()).height() + 1);
  sgGamesPlayed->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
  sgGamesPlayed->horizontalHeader()->setFixedHeight(rowHeight);
  sgGamesPlayed->verticalHeader()->setDefaultSectionSize(rowHeight);
  sgGamesPlayed->verticalHeader()->setFixedWidth(ColumnWidth);
  // FillGrid sets text on these header items without creating them, so every slot must hold one
  // before it runs.
  for (int index = 0; index < GridSize - 1; ++index) {
    sgGamesPlayed->setHorizontalHeaderItem(index, TextCell(QString()));
    sgGamesPlayed->setVerticalHeaderItem(index, TextCell(QString()));
  }
  sgGamesPlayed->setGeometry(64, 40, 1101, 637);

  lblReading = new QLabel("Each row is a home team and each column a visitor: a cell counts the "
                          "visitor's games at the home team's park.",
                          page);
  lblReading->setObjectName("lblReading");
  lblReading->setFont(WindowFont(11));
  lblReading->setPalette(blackText);
  lblReading->setWordWrap(true);
  btnOpenReport = CreateButton(page, "btnOpenReport", "Open &Report");
  connect(btnOpenReport, &QPushButton::clicked, this, &TfrmOutput::btnOpenReportClick);
  btnOpenFolder = CreateButton(page, "btnOpenFolder", "Open &Folder");
  connect(btnOpenFolder, &QPushButton::clicked, this, &TfrmOutput::btnOpenFolderClick);
  FExportMenu = new TExportMenu(FDialogs, *this);
  connect(FExportMenu, &TExportMenu::Exported, this, &TfrmOutput::ShowStatus);
  btnExport = CreateButton(page, "btnExport", "&Export");
  btnExport->setMenu(FExportMenu->Menu());
  btnExport->resize(std::max(btnExport->width(), btnExport->sizeHint().width()), 25);
  // Stays disabled until ShowSeason gives the export menu a season.
  btnExport->setEnabled(false);

  tabGrid->resize(1203, 722);
  // The page's size plus the tab bar and frame, so the page itself starts at 1203x722.
  resize(QSize(1203, 722) + TabsFrame());
}

// The room the tab widget takes around a page: its frame on each side plus the tab bar's height;
// with a frame of 1 and a 20-pixel bar this is (2, 22).
QSize TfrmOutput::TabsFrame() const {
  const int frame =
      tabsResult->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tabsResult);
  return QSize(2 * frame, tabsResult->tabBar()->sizeHint().height() + 2 * frame);
}

void TfrmOutput::ShowSeason(const TSeason& season) {
  FSeasonTab->ShowSeason(season);
  FTeamTab->ShowSeason(season);
  tabsResult->setTabVisible(1, true);
  tabsResult->setTabVisible(2, true);
  FExportMenu->SetSeason(season, ReportFileName, OotpFilesWritten);
  btnExport->setEnabled(true);
}

// For a season without calendars: only the Season tab appears, while the Team tab and Export stay
// off.
void TfrmOutput::ShowFigures(const TSeason& teams, const TSeasonQuality& quality) {
  FSeasonTab->ShowFigures(teams, quality);
  tabsResult->setTabVisible(1, true);
}

void TfrmOutput::ShowReportName() {
  QString status = ReportFileName + " file created";
  if (OotpFilesWritten) {
    status += "; schedule.dat and league.dat for OOTP3 written beside it";
  }
  ShowStatus(status);
}

void TfrmOutput::ShowStatus(const QString& text) {
  Label1->setText(text);
  Label1->adjustSize();
}

// The grid is indexed [column][row]: grid[c][0] heads column c, grid[0][r] heads row r, and
// grid[c][r] goes to table cell (r-1, c-1); grid[3][5] lands in row 4, column 2.
void TfrmOutput::FillGrid(const TMatchupGrid& grid) {
  for (int index = 1; index < GridSize; ++index) {
    sgGamesPlayed->horizontalHeaderItem(index - 1)->setText(QString::fromStdString(grid[index][0]));
    sgGamesPlayed->verticalHeaderItem(index - 1)->setText(QString::fromStdString(grid[0][index]));
  }
  for (int row = 1; row < GridSize; ++row) {
    for (int column = 1; column < GridSize; ++column) {
      sgGamesPlayed->setItem(row - 1, column - 1,
                             TextCell(QString::fromStdString(grid[column][row])));
    }
  }
  FitColumnsToTexts();
}

void TfrmOutput::FitColumnsToTexts() {
  // Every column takes the width of the widest abbreviation or number, so that no heading
  // is cut and none runs into the next.
  QHeaderView* columns = sgGamesPlayed->horizontalHeader();
  QHeaderView* rows = sgGamesPlayed->verticalHeader();
  const QFontMetrics metrics(GridFont());
  const int cellMargin =
      2 * (sgGamesPlayed->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  // One width serves all columns: it starts at 25 and takes the largest header hint or cell text
  // plus margins; with a focus margin of 1, cellMargin is 4, so a 30-pixel number makes every
  // column 34 wide.
  int width = ColumnWidth;
  for (int index = 0; index < GridSize - 1; ++index) {
    width = std::max(width, columns->sectionSizeHint(index));
    for (int row = 0; row < GridSize - 1; ++row) {
      const QTableWidgetItem* item = sgGamesPlayed->item(row, index);
      if (item != nullptr) {
        width = std::max(width, metrics.horizontalAdvance(item->text()) + cellMargin);
      }
    }
  }
  columns->setDefaultSectionSize(width);
  for (int index = 0; index < GridSize - 1; ++index) {
    columns->resizeSection(index, width);
  }
  const int headingWidth = std::max(ColumnWidth, rows->sizeHint().width());
  rows->setFixedWidth(headingWidth);

  // The window grows to show the whole grid; FitOnScreen takes it back to the screen.
  const int frame = 2 * sgGamesPlayed->frameWidth();
  // With 25-pixel headings and columns, 14-pixel rows and a 1-pixel frame, the grid needs
  // 25+41*25+2 = 1052 by 14+41*14+2 = 590; adding its place and gaps gives 64+1052+38 = 1154 by
  // 40+590+45 = 675, within 1203x722, so expandedTo leaves the size alone, as it only ever grows.
  const QSize wholeGrid(headingWidth + (GridSize - 1) * width + frame,
                        columns->height() + (GridSize - 1) * rows->defaultSectionSize() + frame);
  const QPoint gridPlace = sgGamesPlayed->pos();
  resize(size().expandedTo(QSize(gridPlace.x() + wholeGrid.width() + GridRightGap,
                                 gridPlace.y() + wholeGrid.height() + GridBottomGap) +
                           TabsFrame()));
}

// Reads back with FillGrid's [column][row] indexing; (0,0) is the blank corner, and a missing item
// reads as empty.
QString TfrmOutput::CellText(int column, int row) const {
  if (column == 0 && row == 0) {
    return QString();
  }
  const QTableWidgetItem* item = row == 0      ? sgGamesPlayed->horizontalHeaderItem(column - 1)
                                 : column == 0 ? sgGamesPlayed->verticalHeaderItem(row - 1)
                                               : sgGamesPlayed->item(row - 1, column - 1);
  return item != nullptr ? item->text() : QString();
}

void TfrmOutput::btnOpenReportClick() {
  OpenExternally(QFileInfo(ReportFileName).absoluteFilePath());
}

// Opens the folder that holds the report file.
void TfrmOutput::btnOpenFolderClick() { OpenExternally(QFileInfo(ReportFileName).absolutePath()); }

// When FDialogs cannot open the path, the error shows it with the platform's separators.
void TfrmOutput::OpenExternally(const QString& path) {
  if (!FDialogs.OpenExternally(QUrl::fromLocalFile(path))) {
    FDialogs.ShowError(
        this, ApplicationTitle,
        QString("Cannot open \"%1\": no program takes it").arg(QDir::toNativeSeparators(path)),
        TErrorButton::Ok);
  }
}

// The tab widget fills the dialog, which resizes the Grid page and so triggers eventFilter's
// layout.
void TfrmOutput::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  tabsResult->setGeometry(rect());
}

// The event is always passed on; only Grid page resizes get extra work.
bool TfrmOutput::eventFilter(QObject* watched, QEvent* event) {
  if (watched == tabGrid && event->type() == QEvent::Resize) {
    PlaceGridAndBottomRow();
  }
  return QDialog::eventFilter(watched, event);
}

void TfrmOutput::PlaceGridAndBottomRow() {
  // Under the grid: the line that says how to read it on the left, wrapped when the window
  // is narrow, and the two buttons at the grid's right edge. The grid takes the rest.
  const QPoint gridPlace = sgGamesPlayed->pos();
  // The table's right edge keeps the 38-pixel gap to the page's right edge.
  const int gridRight = tabGrid->width() - GridRightGap;
  // The heading keeps its place unless the window is too narrow for it there.
  Label2->move(std::clamp(tabGrid->width() - Spacing - Label2->width(), 0, HeadingLeft),
               Label2->y());
  // Buttons are laid right to left from the table's right edge; only their x counts here, since y
  // is set once the row height is known.
  btnOpenFolder->move(gridRight - btnOpenFolder->width(), 0);
  btnOpenReport->move(btnOpenFolder->x() - Spacing - btnOpenReport->width(), 0);
  btnExport->move(btnOpenReport->x() - Spacing - btnExport->width(), 0);
  // The reading line spans from the table's left edge to the Export button, at least 1 pixel so
  // heightForWidth gets a positive width.
  const int readingWidth = std::max(1, btnExport->x() - Spacing - gridPlace.x());
  lblReading->resize(readingWidth, lblReading->heightForWidth(readingWidth));
  const int rowHeight = std::max(lblReading->height(), btnOpenReport->height());
  // At least 45; a label wrapped to 30 pixels beside 25-pixel buttons gives 8+30+8 = 46.
  const int bottomGap = std::max(GridBottomGap, Spacing + rowHeight + Spacing);

  // The table takes whatever height the bottom row leaves.
  sgGamesPlayed->setGeometry(gridPlace.x(), gridPlace.y(), gridRight - gridPlace.x(),
                             tabGrid->height() - gridPlace.y() - bottomGap);
  // Buttons and the reading line are centred vertically within the row's height.
  const int top = tabGrid->height() - bottomGap + Spacing;
  btnOpenFolder->move(btnOpenFolder->x(), top + (rowHeight - btnOpenFolder->height()) / 2);
  btnOpenReport->move(btnOpenReport->x(), btnOpenFolder->y());
  btnExport->move(btnExport->x(), btnOpenFolder->y());
  lblReading->move(gridPlace.x(), top + (rowHeight - lblReading->height()) / 2);
}

void TfrmOutput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows the program asks for, not spontaneous ones from the window system, bring the grown
  // window back onto the screen.
  if (!event->spontaneous()) {
    FitOnScreen(*this);
  }
}

} // namespace calvora
