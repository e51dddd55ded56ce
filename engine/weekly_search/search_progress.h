#pragma once

#include "engine/season/progress.h"

namespace calvora {

// The search's progress as a display shows it: the attempt, the week being filled, and the
// repair gauge, which counts the repair passes and runs up to its end when an attempt is solved.
class TSearchProgress {
public:
  static constexpr int GaugeEnd = 100;

  explicit TSearchProgress(TProgress& display) : FDisplay(display) {}

  void StartRun(int weeks) { FDisplay.SetWeekMax(weeks); }
  void StartAttempt(int attempt) {
    FDisplay.SetAttempt(attempt);
    FDisplay.SetWeek(1);
    FDisplay.SetLeftovers(0);
  }
  // Once per week, and only here may the display process its events: once per draw would cost
  // more than the draws.
  void StartWeek(int week) {
    FDisplay.SetWeek(week);
    FDisplay.ProcessEvents();
  }
  void StartRepairPass(int pass) { FDisplay.SetLeftovers(pass); }
  void ShowSolvedInPass(int pass) {
    for (int gauge = pass; gauge <= GaugeEnd; ++gauge) {
      FDisplay.SetLeftovers(gauge);
    }
  }
  void EndRun() { FDisplay.Close(); }

private:
  TProgress& FDisplay;
};

} // namespace calvora
