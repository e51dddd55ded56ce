/*
 * Copies the generator's rules, teams and filled tables into a standalone TSeason; the generator
 * itself is not changed.
 */
#include "engine/season/season_numbers.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

TSeason TGenerator::MakeSeason() const {
  TSeason season;
  season.FRules.FNumGames = FNumGames;
  season.FRules.FSeed = FSeed;
  season.FRules.FBalanced = FBalanced;
  season.FRules.FGamesVsDivTeam = FGamesVsDivTeam;
  season.FRules.FInterleague = FInterleague;
  season.FRules.FInterleagueSeries = FInterleagueSeries;
  season.FRules.FAllStarBreak = FAllStarBreak;

  // Teams are numbered in division-list order, as ReadTeams numbers them, so each list's count
  // says how many consecutive team numbers get that division.
  const Integer listSizes[DivisionCount] = {FNumALE, FNumALC, FNumALW, FNumNLE, FNumNLC, FNumNLW};
  Integer team = 1;
  for (Integer division = ALE; division < DivisionCount; ++division)
    for (Integer i = 0; i < listSizes[division] && team <= FNumTeams; ++i, ++team)
      season.FTeams.push_back(
          {FTeamAbbs[team], team <= FNumAL ? 1 : 2, static_cast<TDivision>(division)});
  // A generator set up by hand may number teams without lists.
  for (; team <= FNumTeams; ++team)
    season.FTeams.push_back({FTeamAbbs[team], team <= FNumAL ? 1 : 2, team <= FNumAL ? ALE : NLE});

  season.FNumAL = FNumAL;
  season.FNumWeeks = FNumWeeks;
  season.FHalfGames = FHalfGames;
  // The All-Star week is worked out from the games, the break and the current week count, which a
  // mended plan may have changed.
  season.FAllStarWeek = AllStarWeek(FNumGames, FAllStarBreak, FNumWeeks);
  season.FInterleagueHalf = FInterleagueHalf;
  season.FDayTable = FDayTable;
  season.FVisits = FVisits;
  season.FSeasonStart = FSeasonStart;
  season.FFirstDayOfYear = FFirstDayOfYear;
  season.FStartYearIsLeap = FStartYearIsLeap;
  return season;
}

} // namespace calvora
