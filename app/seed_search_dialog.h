#pragma once

#include <QDialog>
#include <atomic>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "engine/season/settings.h"
#include "engine/seed_search/seed_search.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace calvora {

// "Find Best Seed...": runs the generate search for a range of seeds from the settings' seed
// on, off the window's thread, and ranks the seasons found as they come in, each once with
// the seeds that give it. The seed count stays locked while the search runs. Choosing a row
// picks its (lowest) seed; the dialog then closes, and ChosenSeed() tells it.
class TfrmSeedSearch final : public QDialog {
  Q_OBJECT

public:
  explicit TfrmSeedSearch(TSettings settings, QWidget* parent = nullptr);
  ~TfrmSeedSearch() override;

  void btnSearchClick();
  void btnCancelClick();
  void btnUseSeedClick();

  bool IsSearching() const { return FWorker.joinable(); }
  std::optional<Integer> ChosenSeed() const { return FChosenSeed; }

protected:
  void reject() override;

private:
  // On the search's thread: keeps the latest progress and asks the window's thread to show
  // it, once until it has, so that a fast search cannot flood the window's queue.
  void PostProgress(const TSeedSearchProgress& progress);
  void ShowLatestProgress();
  void ShowProgress(const TSeedSearchProgress& progress);
  void ShowResult(const TSeedSearchResult& result);
  void ShowRanking(const std::vector<TRankedSeason>& ranked);
  void LockInputs(bool searching);
  void StopWorker();

  TSettings FSettings;
  std::thread FWorker;
  std::atomic<bool> FCancel = false;
  std::optional<Integer> FChosenSeed;
  std::mutex FLatestMutex;
  std::optional<TSeedSearchProgress> FLatest; // under FLatestMutex
  std::vector<TRankedSeason> FShownRanking;

  QSpinBox* edtSeedCount;
  QPushButton* btnSearch;
  QPushButton* btnCancel;
  QProgressBar* prgSeeds;
  QLabel* lblSeedStatus;
  QTableWidget* tblSeeds;
  QPushButton* btnUseSeed;
};

} // namespace calvora
