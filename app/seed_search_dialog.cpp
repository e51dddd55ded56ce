/*
 * Runs a seed search on a worker thread and shows its progress and ranking as they arrive. Search
 * starts the thread with a copy of the settings. The thread reports through PostProgress, which
 * keeps only the latest report under FLatestMutex and queues at most one ShowLatestProgress at a
 * time. When the search ends, the thread queues ShowResult, which joins it, so IsSearching turns
 * false and any late progress is dropped. LockInputs keeps the controls in step with IsSearching,
 * and Use Seed reads the chosen seed from the first column of the selected row.
 */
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
#include "command/season_maker.h"

namespace calvora {

namespace {

// These bound the seed count box: it starts at 1,000 and cannot go above 1,000,000, so the
// progress bar's int range is always in reach.
constexpr int DefaultSeedCount = 1000;
constexpr int MostSeeds = 1000000;

// "584 of 1,000,000 seeds searched, 584 solved": grouped as the seed count box shows it.
QString SearchedText(Integer done, Integer total, Integer solved) {
  // The C locale omits group separators by default. Setting the default options turns them on, so
  // 1000000 reads as "1,000,000" whatever the user's locale.
  QLocale locale = QLocale::c();
  locale.setNumberOptions(QLocale::DefaultNumberOptions);
  return QString("%1 of %2 seeds searched, %3 solved")
      .arg(locale.toString(qlonglong(done)), locale.toString(qlonglong(total)),
           locale.toString(qlonglong(solved)));
}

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

  tblSeeds = new QTableWidget(0, 6, this);
  tblSeeds->setObjectName("tblSeeds");
  tblSeeds->setHorizontalHeaderLabels({"Seed", "Teams over 20 game days", "Longest game-day run",
                                       "Weekend home spread", "Longest road trip",
                                       "Same season from seeds"});
  tblSeeds->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tblSeeds->setSelectionBehavior(QAbstractItemView::SelectRows);
  tblSeeds->setSelectionMode(QAbstractItemView::SingleSelection);
  tblSeeds->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  tblSeeds->horizontalHeader()->setStretchLastSection(true);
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
  // Use Seed needs a selected row and no running search.
  connect(tblSeeds, &QTableWidget::itemSelectionChanged, this, [this] {
    btnUseSeed->setEnabled(!IsSearching() && !tblSeeds->selectedItems().isEmpty());
  });
  connect(tblSeeds, &QTableWidget::cellDoubleClicked, this, [this] { btnUseSeedClick(); });
  resize(900, 460);
}

TfrmSeedSearch::~TfrmSeedSearch() { StopWorker(); }

void TfrmSeedSearch::btnSearchClick() {
  // Ignored while a worker runs, because assigning a new thread to a still-joinable FWorker would
  // end the program.
  if (IsSearching()) {
    return;
  }
  ShowRanking({});
  lblSeedStatus->clear();
  const Integer count = edtSeedCount->value();
  prgSeeds->setRange(0, int(count));
  prgSeeds->setValue(0);
  LockInputs(true);
  // FCancel and FLatest are reset before the thread starts, so a cancel or a report left from an
  // earlier search cannot reach this one.
  FCancel = false;
  {
    const std::lock_guard lock(FLatestMutex);
    FLatest.reset();
  }
  // The search reports on its own thread; what it reports is queued to the window's. The
  // window outlives the thread: it joins it before it goes.
  FWorker = std::thread([this, settings = FSettings, count] {
    // The worker searches with its own copy of the settings. FCancel is passed so that Cancel and
    // StopWorker can stop it early.
    const TSeedSearchResult result = SearchSeeds(
        settings, count, 0, [this](const TSeedSearchProgress& progress) { PostProgress(progress); },
        FCancel, {}, SeasonMakerFor(settings));
    QMetaObject::invokeMethod(
        this, [this, result] { ShowResult(result); }, Qt::QueuedConnection);
  });
}

// This only raises the flag. The worker still goes on to queue ShowResult once the search returns.
void TfrmSeedSearch::btnCancelClick() { FCancel = true; }

void TfrmSeedSearch::PostProgress(const TSeedSearchProgress& progress) {
  // If FLatest already holds a report, a ShowLatestProgress is queued and has not yet run. The new
  // report replaces the old one and nothing more is queued. For example, three reports before the
  // window's thread catches up give one call, which shows the third.
  bool posted = false;
  {
    const std::lock_guard lock(FLatestMutex);
    posted = FLatest.has_value();
    FLatest = progress;
  }
  if (!posted) {
    QMetaObject::invokeMethod(
        this, [this] { ShowLatestProgress(); }, Qt::QueuedConnection);
  }
}

void TfrmSeedSearch::ShowLatestProgress() {
  std::optional<TSeedSearchProgress> latest;
  {
    const std::lock_guard lock(FLatestMutex);
    // Swapping leaves FLatest empty, so the next report queues a new call.
    latest.swap(FLatest);
  }
  // The result may have been shown already: the last progress then has nothing to add.
  if (latest && IsSearching()) {
    ShowProgress(*latest);
  }
}

void TfrmSeedSearch::ShowProgress(const TSeedSearchProgress& progress) {
  prgSeeds->setValue(int(progress.FSeedsDone));
  lblSeedStatus->setText(SearchedText(progress.FSeedsDone, progress.FSeedsTotal, progress.FSolved));
  ShowRanking(progress.FRanked);
}

void TfrmSeedSearch::ShowResult(const TSeedSearchResult& result) {
  // Joining here is short, because the worker queues this call as its last step. Afterwards
  // IsSearching is false, which LockInputs and ShowLatestProgress rely on.
  StopWorker();
  LockInputs(false);
  prgSeeds->setValue(int(result.FSeedsDone));
  // Any status other than Searched shows only the result's message over an empty table.
  if (result.Status != TSeedSearchResult::TStatus::Searched) {
    ShowRanking({});
    lblSeedStatus->setText(QString::fromStdString(result.FMessage));
    return;
  }
  QString status = SearchedText(result.FSeedsDone, result.FSeedsTotal, result.FSolved);
  if (result.FCancelled) {
    status += " (cancelled)";
  }
  // An empty ranking appends the no-solution message, as in "1,000 of 1,000 seeds searched, 0
  // solved: " followed by that message.
  if (result.FRanked.empty()) {
    status += ": " + QString::fromStdString(result.FNoSolutionMessage);
  }
  lblSeedStatus->setText(status);
  ShowRanking(result.FRanked);
  if (!result.FRanked.empty()) {
    // Selecting the best row enables Use Seed, since the search has already stopped.
    tblSeeds->selectRow(0);
  }
}

// Rebuilt only when the ranking changed: most seeds rank below the seasons shown.
void TfrmSeedSearch::ShowRanking(const std::vector<TRankedSeason>& ranked) {
  if (ranked == FShownRanking && tblSeeds->rowCount() == int(ranked.size())) {
    return;
  }
  FShownRanking = ranked;
  // The selection is dropped before the rows change, because a selected row could now hold another
  // seed.
  tblSeeds->clearSelection();
  tblSeeds->setRowCount(int(ranked.size()));
  for (int row = 0; row < int(ranked.size()); ++row) {
    const TRankedSeason& season = ranked[std::size_t(row)];
    const TSeedRank& rank = season.FRank;
    const Integer figures[] = {rank.FSeed, rank.FTeamsOver20GameDays, rank.FLongestGameDayRun,
                               rank.FWeekendHomeSpread, rank.FLongestRoadTrip};
    // Columns 0 to 4 hold the rank's numbers in header order as NumberCell items; column 5 is
    // text.
    for (int column = 0; column < 5; ++column) {
      tblSeeds->setItem(row, column, NumberCell(figures[column]));
    }
    tblSeeds->setItem(row, 5, TextCell(QString::fromStdString(OtherSeedsText(season))));
  }
}

// While a search runs, only Cancel and Close answer: a seed count typed now would not be the
// one searched, and a row may yet move.
void TfrmSeedSearch::LockInputs(bool searching) {
  edtSeedCount->setEnabled(!searching);
  btnSearch->setEnabled(!searching);
  btnCancel->setEnabled(searching);
  btnUseSeed->setEnabled(!searching && !tblSeeds->selectedItems().isEmpty());
}

void TfrmSeedSearch::btnUseSeedClick() {
  const QList<QTableWidgetItem*> selected = tblSeeds->selectedItems();
  if (selected.isEmpty() || IsSearching()) {
    return;
  }
  // Column 0 holds the seed as a number (NumberCell), so it reads back without parsing the shown
  // text.
  FChosenSeed = tblSeeds->item(selected.first()->row(), 0)->data(Qt::DisplayRole).toLongLong();
  accept();
}

void TfrmSeedSearch::reject() {
  // Close and Escape both come here. The worker is joined first so that it never outlives the
  // dialog.
  StopWorker();
  QDialog::reject();
}

void TfrmSeedSearch::StopWorker() {
  if (FWorker.joinable()) {
    // Raising FCancel first lets the search end early, so the join waits only until the search
    // notices it.
    FCancel = true;
    FWorker.join();
  }
}

} // namespace calvora
