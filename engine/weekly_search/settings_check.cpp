#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/season/integer_text.h"
#include "engine/season/season_numbers.h"
#include "engine/season/team_name.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

namespace {

Integer ListSize(const std::vector<std::string>& lines) {
  return static_cast<Integer>(lines.size());
}

// The largest games-vs-division value an unbalanced plan takes: beyond it the planned counts
// and the squared plan distances no longer fit 32 bits, and the plan's fill runs for ages.
constexpr Integer MaxGamesVsDivTeam = 1000;

} // namespace

TCheckResult TGenerator::ReadSettings(TSettings& settings) {
  if (TCheckResult numbers = ReadSeasonNumbers(settings); !numbers)
    return numbers;
  FPlanGames = {};
  FVisits = {};
  if (TCheckResult teams = ReadTeams(settings); !teams)
    return teams;
  return CheckLeagueShape();
}

// The seed, the season's length, the inter-league series and the games against a division
// team, in the window's order.
TCheckResult TGenerator::ReadSeasonNumbers(const TSettings& settings) {
  std::optional<Integer> number = ParseInteger(settings.Seed);
  if (!number)
    return TCheckResult::Failure(InvalidIntegerMessage(settings.Seed));
  FSeed = *number;

  FAllStarBreak = settings.AllStarBreak;

  number = ParseInteger(settings.NumGames);
  if (!number)
    return TCheckResult::Failure(InvalidIntegerMessage(settings.NumGames));
  FNumGames = *number;
  if (FNumGames < 40 || FNumGames > 162)
    return TCheckResult::Failure("# Games must be between 40 and 162!");

  FInterleague = settings.Interleague;
  if (FInterleague) {
    number = ParseInteger(settings.InterleagueSeries);
    if (!number)
      return TCheckResult::Failure(InvalidIntegerMessage(settings.InterleagueSeries));
    FInterleagueSeries = *number;
  } else {
    FInterleagueSeries = 0;
  }

  // The plan games, worked out in 64 bits: a series count far out of range must not wrap.
  const std::int64_t planGames =
      std::int64_t{FNumGames} - 14 - 3 * std::int64_t{FInterleagueSeries};
  if (planGames < std::numeric_limits<Integer>::min() ||
      planGames > std::numeric_limits<Integer>::max())
    return TCheckResult::Failure("# Inter-League Series out of range!");
  FNumPlanGames = static_cast<Integer>(planGames);
  if (FNumPlanGames % 2 != 0)
    return TCheckResult::Failure("# Games must be EVEN!!");

  number = ParseInteger(settings.AgainstDivTeam);
  if (!number)
    return TCheckResult::Failure(InvalidIntegerMessage(settings.AgainstDivTeam));
  FGamesVsDivTeam = *number;

  FBalanced = settings.Balanced;
  return TCheckResult::Success();
}

// The teams of the six lists, numbered in list order, and the size of each division and
// league; both leagues must have an even number of teams.
TCheckResult TGenerator::ReadTeams(TSettings& settings) {
  for (auto& list : settings.Lists)
    RemoveBlankTeamLines(list);

  Integer teamCount = 0;
  for (const auto& list : settings.Lists)
    teamCount += ListSize(list);
  // Checked before any team is numbered, so that no slot beyond the tables is ever written.
  if (teamCount > MaxTeams)
    return TCheckResult::Failure("# Teams must be 40 or fewer!");

  FTeamAbbs = {};
  Integer slot = 1;
  for (const auto& list : settings.Lists)
    for (const std::string& line : list)
      FTeamAbbs[slot++] = line;

  FNumALE = ListSize(settings.Lists[ALE]);
  FNumALC = ListSize(settings.Lists[ALC]);
  FNumALW = ListSize(settings.Lists[ALW]);
  FNumNLE = ListSize(settings.Lists[NLE]);
  FNumNLC = ListSize(settings.Lists[NLC]);
  FNumNLW = ListSize(settings.Lists[NLW]);
  FNumAL = FNumALE + FNumALC + FNumALW;
  FNumNL = FNumNLE + FNumNLC + FNumNLW;
  FNumTeams = FNumAL + FNumNL;

  if (FNumTeams % 2 != 0 || FNumAL % 2 != 0 || FNumNL % 2 != 0)
    return TCheckResult::Failure("# Teams must be EVEN!!");
  if (FNumAL == 0 || FNumNL == 0)
    return TCheckResult::Failure("# Each League must have teams!");
  return TCheckResult::Success();
}

// The limits that depend on the numbers and the teams together.
TCheckResult TGenerator::CheckLeagueShape() const {
  // The inter-league half-weeks are marked from week numbers that the season's length and
  // the series count decide; marks past the last week of the table cannot be held.
  if (FInterleague) {
    const TSeasonNumbers season = PlanSeasonNumbers(FNumGames, FAllStarBreak);
    const Integer allStarWeek = AllStarWeek(FNumGames, FAllStarBreak, season.NumWeeks);
    for (const TInterleagueBlock& block :
         InterleagueBlocks(season.NumWeeks, allStarWeek, FInterleagueSeries))
      if (block.LastWeek() > MaxWeeks)
        return TCheckResult::Failure("# Too many Inter-League Series for this season!");
  }

  if (!FBalanced && (FGamesVsDivTeam < -MaxGamesVsDivTeam || FGamesVsDivTeam > MaxGamesVsDivTeam))
    return TCheckResult::Failure("# Games vs. division team must be between -1000 and 1000!");

  // The two teams of a league of two meet in every half-week of their own, and no series may
  // follow another of the same two teams: from the second week on no half-week can be drawn.
  if (FNumAL == 2 || FNumNL == 2)
    return TCheckResult::Failure("# Each League must have at least 4 teams!");

  return TCheckResult::Success();
}

} // namespace calvora
