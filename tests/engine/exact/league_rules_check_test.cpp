#include <gtest/gtest.h>

#include "engine/season/season.h"

namespace calvora {
namespace {

// Two teams over four weeks: team 1 hosts team 2 on the days given, with the counts filled in.
TSeason TwoTeams(const std::vector<std::pair<Integer, Integer>>& weekDays, bool firstHosts) {
  TSeason season;
  season.FTeams = {{"A", 1, ALE}, {"B", 1, ALE}};
  season.FNumAL = 2;
  season.FNumWeeks = 4;
  season.FRules.FExactMatchups = true;
  for (const auto& [week, day] : weekDays) {
    const Integer host = firstHosts ? 1 : 2;
    const Integer visitor = 3 - host;
    season.FDayTable[host][week][day] = visitor;
    season.FDayTable[visitor][week][day] = -host;
    AddGames(season.FVisits, visitor, host, 1);
    season.FDayTable[host][0][TallyHome] += 1;
    season.FDayTable[visitor][0][TallyAway] += 1;
  }
  return season;
}

// The rules of a real league are checked only for seasons of exact matchups.
TEST(LeagueRulesCheck, NamesTheFirstBrokenRule) {
  std::vector<std::pair<Integer, Integer>> days;
  for (Integer week = 1; week <= 3; ++week)
    for (Integer day = 1; day <= 7; ++day)
      days.push_back({week, day});
  // 21 days in a row, all at team 1's park: the longer run of days is named first.
  TSeason season = TwoTeams(days, true);
  EXPECT_EQ(CheckLeagueRules(season), "Team 1 (A) plays 21 days in a row.");

  days.resize(14);
  season = TwoTeams(days, true);
  EXPECT_EQ(CheckLeagueRules(season), "Team 1 (A) has a home stand of 14 games.");

  // One series, then one of the same two teams at the other park.
  season = TwoTeams({{1, 1}, {1, 2}, {1, 3}}, true);
  EXPECT_EQ(CheckLeagueRules(season), "");
  const TSeason back = TwoTeams({{1, 5}, {1, 6}, {1, 7}}, false);
  for (Integer day = 5; day <= 7; ++day) {
    season.FDayTable[1][1][day] = back.FDayTable[1][1][day];
    season.FDayTable[2][1][day] = back.FDayTable[2][1][day];
  }
  EXPECT_EQ(CheckLeagueRules(season), "Team 1 (A) plays a series straight after one against the "
                                      "same team at the other park.");

  // CheckSeason asks for the rules only in this mode.
  season.FHalfGames = 3;
  season.FVisits = {};
  AddGames(season.FVisits, 2, 1, 3);
  AddGames(season.FVisits, 1, 2, 3);
  season.FDayTable[1][0] = {0, 3, 3, 0, 0, 0, 0, 0};
  season.FDayTable[2][0] = {0, 3, 3, 0, 0, 0, 0, 0};
  EXPECT_NE(CheckSeason(season), "");
  season.FRules.FExactMatchups = false;
  EXPECT_EQ(CheckSeason(season), "");
}

} // namespace
} // namespace calvora
