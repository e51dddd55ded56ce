#pragma once

#include <QWidget>

#include "engine/season/progress.h"

class QLabel;
class QProgressBar;

namespace calvora {

// The small window that shows the search at work: the attempt, the week being filled
// and the repair pass. The search drives it through TProgress; it is shown when the
// settings have passed their checks and closed when the search ends.
class TfrmProgress final : public QWidget, public TProgress {
  Q_OBJECT

public:
  TfrmProgress();

  void Open() override;
  void SetWeekMax(int weeks) override;
  void SetAttempt(int attempt) override;
  void SetWeek(int week) override;
  void SetLeftovers(int progress) override;
  void ProcessEvents() override;
  void Close() override;

  // Whether the search got as far as showing this window.
  bool WasOpened() const { return FOpened; }

private:
  QLabel* Label1;
  QProgressBar* prgCount;
  QProgressBar* prgWeek;
  QProgressBar* pgrLeftovers; // the red gauge
  bool FOpened = false;
};

} // namespace calvora
