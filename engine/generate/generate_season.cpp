#include "engine/generate/generate_season.h"

#include <string>
#include <utility>

#include "engine/league_rules/league_rules.h"

namespace calvora {

TGenerateResult GenerateSeason(TGenerator& generator, TSettings& settings, TProgress& progress) {
  TGenerateResult result = generator.Generate(settings, progress);
  if (!result.Solved() || !settings.LeagueRules) {
    return result;
  }
  ApplyLeagueRules(*result.Season);
  // Nothing is written from a season that is not sound: that would be a fault of the engine.
  if (const std::string fault = CheckSeason(*result.Season); !fault.empty()) {
    result.Search = TSearchOutcome::CheckFailed;
    result.Message = SearchOutcomeMessage(result.Search) + " " + fault;
    result.Season.reset();
  }
  return result;
}

} // namespace calvora
