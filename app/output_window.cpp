#include "app/output_window.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include "app/look.h"

namespace calvora {

namespace {

constexpr int GridSize = 42;    // cells per row and column, headings included
constexpr int ColumnWidth = 25; // pixels
constexpr int RowHeight = 14;   // pixels
// The grid keeps these distances to the window's right and bottom edges as it resizes.
constexpr int GridRightGap = 1203 - 64 - 1101;
constexpr int GridBottomGap = 722 - 40 - 637;

QTableWidgetItem* CreateCell(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

} // namespace

TfrmOutput::TfrmOutput(QWidget* parent) : QDialog(parent) {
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
  Label2->setGeometry(392, 1, 395, 24);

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
  sgGamesPlayed->horizontalHeader()->setDefaultSectionSize(ColumnWidth);
  sgGamesPlayed->horizontalHeader()->setFixedHeight(RowHeight);
  sgGamesPlayed->verticalHeader()->setDefaultSectionSize(RowHeight);
  sgGamesPlayed->verticalHeader()->setFixedWidth(ColumnWidth);
  for (int index = 0; index < GridSize - 1; ++index) {
    sgGamesPlayed->setHorizontalHeaderItem(index, CreateCell(QString()));
    sgGamesPlayed->setVerticalHeaderItem(index, CreateCell(QString()));
  }
  sgGamesPlayed->setGeometry(64, 40, 1101, 637);

  resize(1203, 722);
  CenterOnScreen(*this);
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

void TfrmOutput::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  const QRect grid = sgGamesPlayed->geometry();
  sgGamesPlayed->setGeometry(grid.left(), grid.top(), width() - grid.left() - GridRightGap,
                             height() - grid.top() - GridBottomGap);
}

} // namespace calvora
