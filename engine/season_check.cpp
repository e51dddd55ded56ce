#include <string>

#include "engine/generator.h"
#include "engine/season_numbers.h"

namespace calvora {

namespace {

std::string Where(Integer team, Integer week, Integer day) {
  return "team " + std::to_string(team) + ", week " + std::to_string(week) + ", day " +
         std::to_string(day);
}

} // namespace

std::string TGenerator::CheckSeason() const {
  using std::to_string;
  const Integer teams = FNumTeams;
  const Integer weeks = FNumWeeks;
  if (teams < 2 || teams > MaxTeams)
    return "The season has " + to_string(teams) + " teams.";
  if (weeks < 1 || weeks > MaxWeeks)
    return "The season has " + to_string(weeks) + " weeks.";
  const Integer allStarWeek = AllStarWeek(FNumGames, FAllStarBreak, weeks);

  // Every game stands twice, as +v in the host's row and -h in the visitor's, on the same
  // day; since a team holds one cell a day, this also rules out two games on a day.
  TTeamMatrix counted{};
  std::array<std::array<Integer, 5>, TotalIndex + 1> tallies{};
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer w = 1; w <= MaxWeeks; ++w)
      for (Integer d = 1; d <= 7; ++d) {
        const Integer entry = FDayTable[t][w][d];
        if (entry == 0)
          continue;
        if (entry == AllStarBreakDay) {
          if (w != allStarWeek || d > 3 || t > MaxTeams)
            return "A break mark stands outside the All-Star days at " + Where(t, w, d) + ".";
          continue;
        }
        if (w > weeks || t > teams)
          return "A game stands outside the season at " + Where(t, w, d) + ".";
        const Integer other = entry > 0 ? entry : -entry;
        if (other > teams || other == t)
          return "A game against team " + to_string(entry) + " stands at " + Where(t, w, d) + ".";
        const Integer mirror = entry > 0 ? -t : t;
        if (FDayTable[other][w][d] != mirror)
          return "The game at " + Where(t, w, d) + " does not stand in team " + to_string(other) +
                 "'s row.";
        if (entry > 0) {
          const bool interleague = !SameLeague(t, other);
          counted[other][t] += 1;
          counted[other][TotalIndex] += 1;
          counted[TotalIndex][t] += 1;
          tallies[t][TallyHome] += 1;
          tallies[other][TallyAway] += 1;
          if (interleague) {
            tallies[t][TallyInterleagueHome] += 1;
            tallies[other][TallyInterleagueAway] += 1;
          }
        }
      }

  for (Integer t = 1; t <= teams; ++t) {
    if (counted[TotalIndex][t] != FHalfGames)
      return "Team " + to_string(t) + " has " + to_string(counted[TotalIndex][t]) +
             " home games instead of " + to_string(FHalfGames) + ".";
    if (counted[t][TotalIndex] != FHalfGames)
      return "Team " + to_string(t) + " has " + to_string(counted[t][TotalIndex]) +
             " away games instead of " + to_string(FHalfGames) + ".";
  }

  // The visit counts, their totals and the week-0 tallies must say what the days say.
  for (Integer v = 1; v <= TotalIndex; ++v)
    for (Integer h = 1; h <= TotalIndex; ++h)
      if (FVisits[v][h] != counted[v][h])
        return "The visit count of team " + to_string(v) + " at team " + to_string(h) + " is " +
               to_string(FVisits[v][h]) + " but the days hold " + to_string(counted[v][h]) + ".";
  for (Integer t = 1; t <= TotalIndex; ++t)
    for (Integer k = 1; k <= 7; ++k) {
      const Integer expected = k <= 4 ? tallies[t][k] : 0;
      if (FDayTable[t][0][k] != expected)
        return "Tally " + to_string(k) + " of team " + to_string(t) + " is " +
               to_string(FDayTable[t][0][k]) + " but the days hold " + to_string(expected) + ".";
    }
  return "";
}

} // namespace calvora
