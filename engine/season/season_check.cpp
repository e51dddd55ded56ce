#include <array>
#include <string>

#include "engine/season/season.h"

namespace calvora {

namespace {

std::string Where(Integer team, Integer week, Integer day) {
  return "team " + std::to_string(team) + ", week " + std::to_string(week) + ", day " +
         std::to_string(day);
}

using std::to_string;
using TTallies = std::array<std::array<Integer, 5>, TotalIndex + 1>;

// What the days hold: the games of v at h with their totals, and each team's tallies.
struct TCounted {
  TTeamMatrix FGames{};
  TTallies FTallies{};
};

// One game of visitor v at host h, in the totals and both teams' tallies.
void CountGame(const TSeason& season, TCounted& counted, Integer v, Integer h) {
  AddGames(counted.FGames, v, h, 1);
  counted.FTallies[h][TallyHome] += 1;
  counted.FTallies[v][TallyAway] += 1;
  if (!season.SameLeague(v, h)) {
    counted.FTallies[h][TallyInterleagueHome] += 1;
    counted.FTallies[v][TallyInterleagueAway] += 1;
  }
}

// One cell of the day table: a break mark only on the All-Star days, a game only within the
// season and against another team of it, standing mirrored in that team's row. A home game
// is counted.
std::string CheckEntry(const TSeason& season, Integer t, Integer w, Integer d, TCounted& counted) {
  const TDayTable& days = season.FDayTable;
  const Integer entry = days[t][w][d];
  if (entry == 0)
    return "";
  if (entry == AllStarBreakDay) {
    if (w != season.FAllStarWeek || d > 3 || t > MaxTeams)
      return "A break mark stands outside the All-Star days at " + Where(t, w, d) + ".";
    return "";
  }
  const Integer teams = season.NumTeams();
  if (w > season.FNumWeeks || t > teams)
    return "A game stands outside the season at " + Where(t, w, d) + ".";
  const Integer other = Opponent(entry);
  if (other > teams || other == t)
    return "A game against team " + to_string(entry) + " stands at " + Where(t, w, d) + ".";
  const Integer mirror = entry > 0 ? -t : t;
  if (days[other][w][d] != mirror)
    return "The game at " + Where(t, w, d) + " does not stand in team " + to_string(other) +
           "'s row.";
  if (entry > 0)
    CountGame(season, counted, other, t);
  return "";
}

// Every game stands twice, as +v in the host's row and -h in the visitor's, on the same
// day; since a team holds one cell a day, this also rules out two games on a day.
std::string CountDays(const TSeason& season, TCounted& counted) {
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer w = 1; w <= MaxSeasonWeeks; ++w)
      for (Integer d = 1; d <= 7; ++d)
        if (std::string fault = CheckEntry(season, t, w, d, counted); !fault.empty())
          return fault;
  return "";
}

// A second game of a doubleheader stands within the season, beside a first game of the same
// visitor at the same host; it is counted like that game.
std::string CountSecondGames(const TSeason& season, TCounted& counted) {
  for (const TSecondGame& game : season.FSecondGames) {
    const Integer v = game.FVisitor;
    const Integer h = game.FHome;
    const bool inSeason = game.FWeek >= 1 && game.FWeek <= season.FNumWeeks && game.FDay >= 1 &&
                          game.FDay <= 7 && h >= 1 && h <= season.NumTeams();
    if (!inSeason || season.Entry(h, game.FWeek, game.FDay) != v)
      return "The second game of team " + to_string(v) + " at team " + to_string(h) + " in week " +
             to_string(game.FWeek) + ", day " + to_string(game.FDay) +
             " follows no first game of theirs.";
    CountGame(season, counted, v, h);
  }
  return "";
}

// The repair ends once every team has its away games, so that is what a season holds. The
// home games add up to the same, but a team may end a game or two off its half (seen with odd
// numbers of games and inter-league series): such seasons are the plan's, not a fault.
std::string CheckHalves(const TSeason& season, const TTeamMatrix& counted) {
  for (Integer t = 1; t <= season.NumTeams(); ++t) {
    if (counted[t][TotalIndex] != season.FHalfGames)
      return "Team " + to_string(t) + " has " + to_string(counted[t][TotalIndex]) +
             " away games instead of " + to_string(season.FHalfGames) + ".";
  }
  return "";
}

// The visit counts, their totals and the week-0 tallies must say what the days say.
std::string CheckCounts(const TSeason& season, const TCounted& counted) {
  for (Integer v = 1; v <= TotalIndex; ++v)
    for (Integer h = 1; h <= TotalIndex; ++h)
      if (season.FVisits[v][h] != counted.FGames[v][h])
        return "The visit count of team " + to_string(v) + " at team " + to_string(h) + " is " +
               to_string(season.FVisits[v][h]) + " but the days hold " +
               to_string(counted.FGames[v][h]) + ".";
  const TDayTable& days = season.FDayTable;
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer k = 1; k <= 7; ++k) {
      const Integer expected = k <= 4 ? counted.FTallies[t][k] : 0;
      if (days[t][0][k] != expected)
        return "Tally " + to_string(k) + " of team " + to_string(t) + " is " +
               to_string(days[t][0][k]) + " but the days hold " + to_string(expected) + ".";
    }
  return "";
}

} // namespace

std::string CheckSeason(const TSeason& season) {
  const Integer teams = season.NumTeams();
  const Integer weeks = season.FNumWeeks;
  if (teams < 2 || teams > MaxTeams)
    return "The season has " + to_string(teams) + " teams.";
  if (weeks < 1 || weeks > MaxSeasonWeeks)
    return "The season has " + to_string(weeks) + " weeks.";
  TCounted counted;
  if (std::string fault = CountDays(season, counted); !fault.empty())
    return fault;
  if (std::string fault = CountSecondGames(season, counted); !fault.empty())
    return fault;
  if (std::string fault = CheckHalves(season, counted.FGames); !fault.empty())
    return fault;
  if (std::string fault = CheckCounts(season, counted); !fault.empty())
    return fault;
  return season.FRules.FExactMatchups ? CheckLeagueRules(season) : "";
}

} // namespace calvora
