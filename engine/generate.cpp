#include "engine/generator.h"
#include "engine/league_rules.h"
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
  result.Search = RunSearch(progress, settings.StopAtFirst);
  // Only a season the usual plan cannot give comes from the mended one (plan_mend.h).
  // When it fails too, the usual search's outcome stands, so that its message is the one shown.
  if (result.Search != TSearchOutcome::Solved && SwitchToMendedPlan(*this)) {
    progress.Open();
    if (RunSearch(progress, settings.StopAtFirst) == TSearchOutcome::Solved) {
      result.Search = TSearchOutcome::Solved;
      result.PlanAdjusted = true;
    }
  }
  if (result.Search != TSearchOutcome::Solved) {
    result.Message = SearchOutcomeMessage(result.Search);
    return result;
  }
  ShiftOffDays();
  AnchorCalendar(settings.StartDate);

  TSeason season = MakeSeason();
  season.FRules.FStopAtFirst = settings.StopAtFirst;
  season.FRules.FStartDate = settings.StartDate;
  if (settings.LeagueRules)
    ApplyLeagueRules(season);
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
