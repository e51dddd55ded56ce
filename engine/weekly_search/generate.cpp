#include <cstdint>
#include <string>

#include "engine/weekly_search/generator.h"
#include "engine/weekly_search/plan_mend.h"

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

// The rounds of attempts the mended plan gets. Its seasons are rare at the tightest settings
// (40 games with 6 inter-league series and the break: 5 of 200 seeds in one round), so it
// tries further seeds before it gives up; a round costs what a failed run costs.
constexpr Integer MendedRounds = 5;

// The seeds of one round's attempts lie beyond those of the rounds before it.
constexpr std::uint32_t MendedRoundSeedStep = 1000;

} // namespace

bool TGenerator::RunMendedSearch(TProgress& progress, bool stopAtFirst) {
  const Integer seed = FSeed;
  bool solved = false;
  for (Integer round = 0; round < MendedRounds && !solved; ++round) {
    FSeed = static_cast<Integer>(static_cast<std::uint32_t>(seed) +
                                 static_cast<std::uint32_t>(round) * MendedRoundSeedStep);
    progress.Open();
    solved = RunSearch(progress, stopAtFirst) == TSearchOutcome::Solved;
  }
  // The season is the seed's, whichever round found it.
  FSeed = seed;
  return solved;
}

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
  const bool mended = result.Search != TSearchOutcome::Solved && SwitchToMendedPlan(*this);
  if (mended && RunMendedSearch(progress, settings.StopAtFirst)) {
    result.Search = TSearchOutcome::Solved;
    result.PlanAdjusted = true;
  }
  // When the mended search fails too, the usual search's outcome and message stand, and say
  // which settings to change: where all the mended rounds found nothing, another seed seldom
  // will.
  if (result.Search != TSearchOutcome::Solved) {
    result.Message = SearchOutcomeMessage(result.Search);
    if (mended && result.Search == TSearchOutcome::NoSolution) {
      result.Message += " " + MendedPlanFailedHint(FBalanced, FInterleague, FAllStarBreak);
      result.SettingsHinted = true;
    }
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
