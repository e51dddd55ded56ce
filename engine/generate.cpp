#include "engine/generator.h"
#include "engine/plan_mend.h"

namespace calvora {

namespace {

// Marks the generator busy for the life of one run, so that a second run started from
// the progress display's event processing cannot touch the state underneath it.
class TRunGuard {
public:
  explicit TRunGuard(bool& running) : FRunningFlag(running) { FRunningFlag = true; }
  ~TRunGuard() { FRunningFlag = false; }
  TRunGuard(const TRunGuard&) = delete;
  TRunGuard& operator=(const TRunGuard&) = delete;

private:
  bool& FRunningFlag;
};

} // namespace

TGenerateResult TGenerator::Generate(TSettings& settings, TProgress& progress) {
  TGenerateResult result;
  if (FRunning) {
    result.Search = TSearchOutcome::Busy;
    return result;
  }
  TRunGuard guard(FRunning);
  FPlanMended = false;

  const TCheckResult check = ReadSettings(settings);
  if (!check) {
    result.SettingsOk = false;
    result.Message = check.Message;
    return result;
  }

  progress.Open();
  BuildMatchupPlan();
  PlanWeeks();
  result.Search = RunSearch(progress, settings.StopAtFirst, settings.Complete);
  // Only a season the usual plan cannot give comes from the mended one (plan_mend.h).
  if (result.Search != TSearchOutcome::Solved && settings.Complete && SwitchToMendedPlan(*this)) {
    progress.Open();
    result.Search = RunSearch(progress, settings.StopAtFirst, settings.Complete);
    result.PlanAdjusted = result.Search == TSearchOutcome::Solved;
  }
  if (result.Search != TSearchOutcome::Solved) {
    result.Message = SearchOutcomeMessage(result.Search);
    return result;
  }
  ShiftOffDays();
  AnchorCalendar(settings.StartDate);
  return result;
}

} // namespace calvora
