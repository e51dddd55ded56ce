#include "app/output_window.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>

#include "app/dialogs.h"
#include "app/keyboard.h"
#include "app/look.h"
#include "app/window_placement.h"

namespace calvora {

namespace {

constexpr int GridSize = 42;    // cells per row and column, headings included
constexpr int ColumnWidth = 25; // pixels, at least
constexpr int RowHeight = 14;   // pixels, at least
// The grid keeps these distances to the window's right and bottom edges as it resizes.
constexpr int GridRightGap = 1203 - 64 - 1101;
constexpr int GridBottomGap = 722 - 40 - 637;
constexpr int HeadingLeft = 392;
constexpr int ButtonWidth = 90; // at least
constexpr int Spacing = 8;

QTableWidgetItem* CreateCell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

QPushButton* CreateButton(QWidget* parent, const char* name, const QString& text) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(name);
  // Return presses the focused button only, never one while the grid has the focus.
  button->setAutoDefault(false);
  PressOnReturn(*button);
  button->resize(std::max(ButtonWidth, button->sizeHint().width()), 25);
  return button;
}

} // namespace

TfrmOutput::TfrmOutput(TDialogs& dialogs, QWidget* parent) : QDialog(parent), FDialogs(dialogs) {
  setObjectName("frmOutput");
  setWindowTitle("frmOutput");
  setFont(WindowFont(11, true));
  QPalette redText = palette();
  redText.setColor(QPalette::WindowText, Qt::red);
  setPalette(redText);

  Label1 = new QLabel("schedule.txt file created.", this);
  Label1->setObjectName("Label1");
  Label1->move(11, 26);
  Label1->adjustSize();

  Label2 = new QLabel("Matchup grid of  number of games played.", this);
  Label2->setObjectName("Label2");
  Label2->setFont(WindowFont(19, true));
  QPalette blackText = Label2->palette();
  blackText.setColor(QPalette::WindowText, Qt::black);
  Label2->setPalette(blackText);
  Label2->setGeometry(HeadingLeft, 1, 395, 24);
  fit::GrowToText(*Label2);

  // Row and column 0 of the grid are the table's headers, so they stay in view as the
  // cells scroll, like fixed cells.
  sgGamesPlayed = new QTableWidget(GridSize - 1, GridSize - 1, this);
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
  const int rowHeight = std::max(RowHeight, QFontMetrics(GridFont()).height() + 1);
  sgGamesPlayed->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
  sgGamesPlayed->horizontalHeader()->setFixedHeight(rowHeight);
  sgGamesPlayed->verticalHeader()->setDefaultSectionSize(rowHeight);
  sgGamesPlayed->verticalHeader()->setFixedWidth(ColumnWidth);
  for (int index = 0; index < GridSize - 1; ++index) {
    sgGamesPlayed->setHorizontalHeaderItem(index, CreateCell(QString()));
    sgGamesPlayed->setVerticalHeaderItem(index, CreateCell(QString()));
  }
  sgGamesPlayed->setGeometry(64, 40, 1101, 637);

  lblReading = new QLabel("Each row is a home team and each column a visitor: a cell counts the "
                          "visitor's games at the home team's park.",
                          this);
  lblReading->setObjectName("lblReading");
  lblReading->setFont(WindowFont(11));
  lblReading->setPalette(blackText);
  lblReading->setWordWrap(true);
  btnOpenReport = CreateButton(this, "btnOpenReport", "Open &Report");
  connect(btnOpenReport, &QPushButton::clicked, this, &TfrmOutput::btnOpenReportClick);
  btnOpenFolder = CreateButton(this, "btnOpenFolder", "Open &Folder");
  connect(btnOpenFolder, &QPushButton::clicked, this, &TfrmOutput::btnOpenFolderClick);

  resize(1203, 722);
}

void TfrmOutput::ShowReportName() {
  Label1->setText(ReportFileName + " file created");
  Label1->adjustSize();
}

void TfrmOutput::FillGrid(const TMatchupGrid& grid) {
  for (int index = 1; index < GridSize; ++index) {
    sgGamesPlayed->horizontalHeaderItem(index - 1)->setText(QString::fromStdString(grid[index][0]));
    sgGamesPlayed->verticalHeaderItem(index - 1)->setText(QString::fromStdString(grid[0][index]));
  }
  for (int row = 1; row < GridSize; ++row) {
    for (int column = 1; column < GridSize; ++column) {
      sgGamesPlayed->setItem(row - 1, column - 1,
                             CreateCell(QString::fromStdString(grid[column][row])));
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
  const QSize wholeGrid(headingWidth + (GridSize - 1) * width + frame,
                        columns->height() + (GridSize - 1) * rows->defaultSectionSize() + frame);
  const QPoint gridPlace = sgGamesPlayed->pos();
  resize(size().expandedTo(QSize(gridPlace.x() + wholeGrid.width() + GridRightGap,
                                 gridPlace.y() + wholeGrid.height() + GridBottomGap)));
}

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

void TfrmOutput::btnOpenFolderClick() { OpenExternally(QFileInfo(ReportFileName).absolutePath()); }

void TfrmOutput::OpenExternally(const QString& path) {
  if (!FDialogs.OpenExternally(QUrl::fromLocalFile(path))) {
    FDialogs.ShowError(
        this, ApplicationTitle,
        QString("Cannot open \"%1\": no program takes it").arg(QDir::toNativeSeparators(path)),
        TErrorButton::Ok);
  }
}

void TfrmOutput::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  PlaceGridAndBottomRow();
}

void TfrmOutput::PlaceGridAndBottomRow() {
  // Under the grid: the line that says how to read it on the left, wrapped when the window
  // is narrow, and the two buttons at the grid's right edge. The grid takes the rest.
  const QPoint gridPlace = sgGamesPlayed->pos();
  const int gridRight = width() - GridRightGap;
  // The heading keeps its place unless the window is too narrow for it there.
  Label2->move(std::clamp(width() - Spacing - Label2->width(), 0, HeadingLeft), Label2->y());
  btnOpenFolder->move(gridRight - btnOpenFolder->width(), 0);
  btnOpenReport->move(btnOpenFolder->x() - Spacing - btnOpenReport->width(), 0);
  const int readingWidth = std::max(1, btnOpenReport->x() - Spacing - gridPlace.x());
  lblReading->resize(readingWidth, lblReading->heightForWidth(readingWidth));
  const int rowHeight = std::max(lblReading->height(), btnOpenReport->height());
  const int bottomGap = std::max(GridBottomGap, Spacing + rowHeight + Spacing);

  sgGamesPlayed->setGeometry(gridPlace.x(), gridPlace.y(), gridRight - gridPlace.x(),
                             height() - gridPlace.y() - bottomGap);
  const int top = height() - bottomGap + Spacing;
  btnOpenFolder->move(btnOpenFolder->x(), top + (rowHeight - btnOpenFolder->height()) / 2);
  btnOpenReport->move(btnOpenReport->x(), btnOpenFolder->y());
  lblReading->move(gridPlace.x(), top + (rowHeight - lblReading->height()) / 2);
}

void TfrmOutput::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) {
    FitOnScreen(*this);
  }
}

} // namespace calvora
