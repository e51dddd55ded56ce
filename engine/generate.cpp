#include "engine/generator.h"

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

  const TCheckResult check = ReadSettings(settings);
  if (!check) {
    result.SettingsOk = false;
    result.Message = check.Message;
    return result;
  }

  progress.Open();
  BuildMatchupPlan();
  PlanWeeks();
  result.Search = RunSearch(progress, settings.StopAtFirst);
  if (result.Search != TSearchOutcome::Solved) {
    result.Message = SearchOutcomeMessage(result.Search);
    return result;
  }
  ShiftOffDays();
  AnchorCalendar(settings.StartDate);

  TSeason season = MakeSeason();
  season.FRules.FStopAtFirst = settings.StopAtFirst;
  season.FRules.FStartDate = settings.StartDate;
  // Nothing is written from a season that is not sound: that would be a fault of the engine.
  if (const std::string fault = CheckSeason(season); !fault.empty()) {
    result.Search = TSearchOutcome::CheckFailed;
    result.Message = SearchOutcomeMessage(result.Search) + " " + fault;
    return result;
  }
  result.Season = std::move(season);
  return result;
}

} // namespace calvora
