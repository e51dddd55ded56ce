#pragma once

#include <QDialog>
#include <atomic>
#include <optional>
#include <thread>

#include "engine/seed_search.h"
#include "engine/settings.h"

class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace calvora {

// "Find Best Seed...": runs the generate search for a range of seeds from the settings' seed
// on, off the window's thread, and ranks the seeds that solved. Choosing a row picks its
// seed; the dialog then closes, and ChosenSeed() tells it.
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
  void ShowProgress(const TSeedSearchProgress& progress);
  void ShowResult(const TSeedSearchResult& result);
  void StopWorker();

  TSettings FSettings;
  std::thread FWorker;
  std::atomic<bool> FCancel = false;
  std::optional<Integer> FChosenSeed;

  QSpinBox* edtSeedCount;
  QPushButton* btnSearch;
  QPushButton* btnCancel;
  QProgressBar* prgSeeds;
  QLabel* lblSeedStatus;
  QTableWidget* tblSeeds;
  QPushButton* btnUseSeed;
};

} // namespace calvora
