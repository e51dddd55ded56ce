#include "app/seed_search_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/keyboard.h"
#include "app/table_cells.h"

namespace calvora {

namespace {

constexpr int DefaultSeedCount = 1000;
constexpr int MostSeeds = 1000000;

} // namespace

TfrmSeedSearch::TfrmSeedSearch(TSettings settings, QWidget* parent)
    : QDialog(parent), FSettings(std::move(settings)) {
  setObjectName("frmSeedSearch");
  setWindowTitle("Find Best Seed");
  auto* layout = new QVBoxLayout(this);

  auto* top = new QHBoxLayout();
  auto* countLabel = new QLabel("&Number of seeds:", this);
  edtSeedCount = new QSpinBox(this);
  edtSeedCount->setObjectName("edtSeedCount");
  edtSeedCount->setRange(1, MostSeeds);
  edtSeedCount->setGroupSeparatorShown(true);
  edtSeedCount->setValue(DefaultSeedCount);
  countLabel->setBuddy(edtSeedCount);
  auto* firstSeed = new QLabel(
      QString("from seed %1").arg(QString::fromStdString(FSettings.Seed).trimmed()), this);
  firstSeed->setObjectName("lblFirstSeed");
  btnSearch = CreateFocusButton(this, "btnSearch", "&Search");
  btnCancel = CreateFocusButton(this, "btnCancel", "Cancel");
  btnCancel->setEnabled(false);
  top->addWidget(countLabel);
  top->addWidget(edtSeedCount);
  top->addWidget(firstSeed);
  top->addStretch();
  top->addWidget(btnSearch);
  top->addWidget(btnCancel);
  layout->addLayout(top);

  prgSeeds = new QProgressBar(this);
  prgSeeds->setObjectName("prgSeeds");
  prgSeeds->setAccessibleName("Seeds searched");
  prgSeeds->setValue(0);
  layout->addWidget(prgSeeds);
  lblSeedStatus = new QLabel(this);
  lblSeedStatus->setObjectName("lblSeedStatus");
  lblSeedStatus->setWordWrap(true);
  layout->addWidget(lblSeedStatus);

  tblSeeds = new QTableWidget(0, 5, this);
  tblSeeds->setObjectName("tblSeeds");
  tblSeeds->setHorizontalHeaderLabels({"Seed", "Teams over 20 game days", "Longest game-day run",
                                       "Weekend home spread", "Longest road trip"});
  tblSeeds->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblSeeds->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblSeeds->setSelectionMode(QAbstractItemView::SingleSelection);
  tblSeeds->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tblSeeds->verticalHeader()->setVisible(false);
  layout->addWidget(tblSeeds);

  auto* bottom = new QHBoxLayout();
  btnUseSeed = CreateFocusButton(this, "btnUseSeed", "&Use Seed");
  btnUseSeed->setEnabled(false);
  auto* close = CreateFocusButton(this, "btnClose", "Close");
  bottom->addStretch();
  bottom->addWidget(btnUseSeed);
  bottom->addWidget(close);
  layout->addLayout(bottom);

  connect(btnSearch, &QPushButton::clicked, this, &TfrmSeedSearch::btnSearchClick);
  connect(btnCancel, &QPushButton::clicked, this, &TfrmSeedSearch::btnCancelClick);
  connect(btnUseSeed, &QPushButton::clicked, this, &TfrmSeedSearch::btnUseSeedClick);
  connect(close, &QPushButton::clicked, this, &TfrmSeedSearch::reject);
  connect(tblSeeds, &QTableWidget::itemSelectionChanged, this,
          [this] { btnUseSeed->setEnabled(!tblSeeds->selectedItems().isEmpty()); });
  connect(tblSeeds, &QTableWidget::cellDoubleClicked, this, [this] { btnUseSeedClick(); });
  resize(800, 460);
}

TfrmSeedSearch::~TfrmSeedSearch() { StopWorker(); }

void TfrmSeedSearch::btnSearchClick() {
  if (IsSearching()) {
    return;
  }
  tblSeeds->setRowCount(0);
  lblSeedStatus->clear();
  const Integer count = edtSeedCount->value();
  prgSeeds->setRange(0, int(count));
  prgSeeds->setValue(0);
  btnSearch->setEnabled(false);
  btnCancel->setEnabled(true);
  FCancel = false;
  // The search reports on its own thread; what it reports is queued to the window's. The
  // window outlives the thread: it joins it before it goes.
  FWorker = std::thread([this, settings = FSettings, count] {
    const TSeedSearchResult result = SearchSeeds(
        settings, count, 0,
        [this](const TSeedSearchProgress& progress) {
          QMetaObject::invokeMethod(
              this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
        },
        FCancel);
    QMetaObject::invokeMethod(
        this, [this, result] { ShowResult(result); }, Qt::QueuedConnection);
  });
}

void TfrmSeedSearch::btnCancelClick() { FCancel = true; }

void TfrmSeedSearch::ShowProgress(const TSeedSearchProgress& progress) {
  prgSeeds->setValue(int(progress.FSeedsDone));
  lblSeedStatus->setText(QString("%1 of %2 seeds searched, %3 solved")
                             .arg(QLocale::c().toString(qlonglong(progress.FSeedsDone)))
                             .arg(QLocale::c().toString(qlonglong(progress.FSeedsTotal)))
                             .arg(QLocale::c().toString(qlonglong(progress.FSolved))));
}

void TfrmSeedSearch::ShowResult(const TSeedSearchResult& result) {
  StopWorker();
  btnSearch->setEnabled(true);
  btnCancel->setEnabled(false);
  prgSeeds->setValue(int(result.FSeedsDone));
  if (result.Status != TSeedSearchResult::TStatus::Searched) {
    lblSeedStatus->setText(QString::fromStdString(result.FMessage));
    return;
  }
  QString status = QString("%1 of %2 seeds searched, %3 solved")
                       .arg(QLocale::c().toString(qlonglong(result.FSeedsDone)))
                       .arg(QLocale::c().toString(qlonglong(result.FSeedsTotal)))
                       .arg(QLocale::c().toString(qlonglong(result.FRanked.size())));
  if (result.FCancelled) {
    status += " (cancelled)";
  }
  if (result.FRanked.empty()) {
    status += ": " + QString::fromStdString(result.FNoSolutionMessage);
  }
  lblSeedStatus->setText(status);
  tblSeeds->setRowCount(int(result.FRanked.size()));
  for (int row = 0; row < int(result.FRanked.size()); ++row) {
    const TSeedRank& rank = result.FRanked[std::size_t(row)];
    const Integer figures[] = {rank.FSeed, rank.FTeamsOver20GameDays, rank.FLongestGameDayRun,
                               rank.FWeekendHomeSpread, rank.FLongestRoadTrip};
    for (int column = 0; column < 5; ++column) {
      tblSeeds->setItem(row, column, NumberCell(figures[column]));
    }
  }
  if (!result.FRanked.empty()) {
    tblSeeds->selectRow(0);
  }
}

void TfrmSeedSearch::btnUseSeedClick() {
  const QList<QTableWidgetItem*> selected = tblSeeds->selectedItems();
  if (selected.isEmpty() || IsSearching()) {
    return;
  }
  FChosenSeed = tblSeeds->item(selected.first()->row(), 0)->data(Qt::DisplayRole).toLongLong();
  accept();
}

void TfrmSeedSearch::reject() {
  StopWorker();
  QDialog::reject();
}

void TfrmSeedSearch::StopWorker() {
  if (FWorker.joinable()) {
    FCancel = true;
    FWorker.join();
  }
}

} // namespace calvora
