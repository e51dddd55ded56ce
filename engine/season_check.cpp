#include <string>

#include "engine/season.h"

namespace calvora {

namespace {

std::string Where(Integer team, Integer week, Integer day) {
  return "team " + std::to_string(team) + ", week " + std::to_string(week) + ", day " +
         std::to_string(day);
}

} // namespace

std::string CheckSeason(const TSeason& season) {
  using std::to_string;
  const Integer teams = season.NumTeams();
  const Integer weeks = season.FNumWeeks;
  if (teams < 2 || teams > MaxTeams)
    return "The season has " + to_string(teams) + " teams.";
  if (weeks < 1 || weeks > MaxWeeks)
    return "The season has " + to_string(weeks) + " weeks.";
  const TDayTable& days = season.FDayTable;

  // Every game stands twice, as +v in the host's row and -h in the visitor's, on the same
  // day; since a team holds one cell a day, this also rules out two games on a day.
  TTeamMatrix counted{};
  std::array<std::array<Integer, 5>, TotalIndex + 1> tallies{};
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer w = 1; w <= MaxWeeks; ++w)
      for (Integer d = 1; d <= 7; ++d) {
        const Integer entry = days[t][w][d];
        if (entry == 0)
          continue;
        if (entry == AllStarBreakDay) {
          if (w != season.FAllStarWeek || d > 3 || t > MaxTeams)
            return "A break mark stands outside the All-Star days at " + Where(t, w, d) + ".";
          continue;
        }
        if (w > weeks || t > teams)
          return "A game stands outside the season at " + Where(t, w, d) + ".";
        const Integer other = Opponent(entry);
        if (other > teams || other == t)
          return "A game against team " + to_string(entry) + " stands at " + Where(t, w, d) + ".";
        const Integer mirror = entry > 0 ? -t : t;
        if (days[other][w][d] != mirror)
          return "The game at " + Where(t, w, d) + " does not stand in team " + to_string(other) +
                 "'s row.";
        if (entry > 0) {
          AddGames(counted, other, t, 1);
          tallies[t][TallyHome] += 1;
          tallies[other][TallyAway] += 1;
          if (!season.SameLeague(t, other)) {
            tallies[t][TallyInterleagueHome] += 1;
            tallies[other][TallyInterleagueAway] += 1;
          }
        }
      }

  // The repair ends once every team has its away games, so that is what a season holds. The
  // home games add up to the same, but a team may end a game or two off its half (seen with odd
  // numbers of games and inter-league series): such seasons are the plan's, not a fault.
  for (Integer t = 1; t <= teams; ++t) {
    if (counted[t][TotalIndex] != season.FHalfGames)
      return "Team " + to_string(t) + " has " + to_string(counted[t][TotalIndex]) +
             " away games instead of " + to_string(season.FHalfGames) + ".";
  }

  // The visit counts, their totals and the week-0 tallies must say what the days say.
  for (Integer v = 1; v <= TotalIndex; ++v)
    for (Integer h = 1; h <= TotalIndex; ++h)
      if (season.FVisits[v][h] != counted[v][h])
        return "The visit count of team " + to_string(v) + " at team " + to_string(h) + " is " +
               to_string(season.FVisits[v][h]) + " but the days hold " + to_string(counted[v][h]) +
               ".";
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer k = 1; k <= 7; ++k) {
      const Integer expected = k <= 4 ? tallies[t][k] : 0;
      if (days[t][0][k] != expected)
        return "Tally " + to_string(k) + " of team " + to_string(t) + " is " +
               to_string(days[t][0][k]) + " but the days hold " + to_string(expected) + ".";
    }
  return "";
}

} // namespace calvora
