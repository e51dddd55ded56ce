/*
 * Checks a schedule read from a file and returns each fault it finds as one line of text.
 * CheckReadSeason computes the quality figures once and hands them, with the season, to checks
 * that all append to one shared list in a fixed order: days, teams, pairs, then the league rules
 * when the rules ask for them. Each message names teams by the codes CodeOfName makes from their
 * names. The checks only report: none stops the others or changes the season.
 */
#include "output/season_readers/read_check.h"

#include <cstdlib>

#include "output/exports/season_games.h"
#include "output/season_readers/team_directory.h"

namespace calvora {

namespace {

using std::to_string;

// The team number is 1-based, as TReadSeason::Name takes it.
std::string Code(const TReadSeason& season, Integer team) { return CodeOfName(season.Name(team)); }

// Two games of one day make a doubleheader when the file numbers them 1 and 2 and they are
// between the same teams.
bool IsDoubleheader(const TReadGame& first, const TReadGame& second) {
  // Either team may be at home in each game, so a pair that swaps parks between games 1 and 2
  // still counts.
  const bool samePair = (first.FVisitor == second.FVisitor && first.FHome == second.FHome) ||
                        (first.FVisitor == second.FHome && first.FHome == second.FVisitor);
  // Only a file numbering of exactly 1 then 2 counts, so two unnumbered games, or games 2 and 3,
  // are still a fault.
  return samePair && first.FDoubleheaderGame == 1 && second.FDoubleheaderGame == 2;
}

// A team with more than one game on a day, save a doubleheader.
void CheckDays(const TReadSeason& season, std::vector<std::string>& faults) {
  // The inner loop below groups games by runs of equal dates, so a day is whole only because
  // FGames is in date order.
  std::size_t dayStart = 0;
  while (dayStart < season.FGames.size()) {
    std::size_t dayEnd = dayStart;
    while (dayEnd < season.FGames.size() &&
           season.FGames[dayEnd].FDate == season.FGames[dayStart].FDate) {
      ++dayEnd;
    }
    // Each team's games of the day, in the file's order.
    std::map<Integer, std::vector<const TReadGame*>> ofTeam;
    for (std::size_t i = dayStart; i < dayEnd; ++i) {
      ofTeam[season.FGames[i].FVisitor].push_back(&season.FGames[i]);
      ofTeam[season.FGames[i].FHome].push_back(&season.FGames[i]);
    }
    for (const auto& [team, games] : ofTeam) {
      // Exactly two games of a team are let through only as a doubleheader, taken in file order;
      // three games are always a fault, whatever their numbers.
      if (games.size() < 2 || (games.size() == 2 && IsDoubleheader(*games[0], *games[1]))) {
        continue;
      }
      std::string lines;
      for (const TReadGame* game : games) {
        // The lines are joined with ", " only between numbers, because the separator is left out
        // while the string is still empty.
        lines += (lines.empty() ? "" : ", ") + to_string(game->FLine);
      }
      faults.push_back(IsoDate(season.FGames[dayStart].FDate) + ": " + Code(season, team) +
                       " plays " + to_string(games.size()) + " games (lines " + lines + ")");
    }
    dayStart = dayEnd;
  }
}

// Each team's games and home games against the season's numbers.
void CheckTeams(const TReadSeason& season, const TSeasonQuality& quality, const TCheckRules& rules,
                std::vector<std::string>& faults) {
  // A zero or negative count turns this check off.
  if (rules.FGames <= 0) {
    return;
  }
  // Half of every team's games are at home, as in every season the generators make.
  const Integer half = rules.FGames / 2;
  for (const TTeamQuality& team : quality.FPerTeam) {
    const std::string code = Code(season, team.FTeam);
    if (team.FGames != 2 * half) {
      faults.push_back(code + " plays " + to_string(team.FGames) + " games instead of " +
                       to_string(2 * half));
    }
    if (team.FHome != half) {
      faults.push_back(code + " has " + to_string(team.FHome) + " home games instead of " +
                       to_string(half));
    }
  }
}

// Each pair's games, and those at the park of its lower code, against the table; pairs by
// their codes.
void CheckPairs(const TReadSeason& season, const TCheckRules& rules,
                std::vector<std::string>& faults) {
  if (rules.FPairGames.empty()) {
    return;
  }
  // Keyed by the two codes with the lower one first, so both parks of a pair share one entry; the
  // second value counts games hosted by the lower code.
  std::map<std::pair<std::string, std::string>, std::pair<Integer, Integer>> played;
  for (const TReadGame& game : season.FGames) {
    const std::string host = Code(season, game.FHome);
    const std::string visitor = Code(season, game.FVisitor);
    auto& [games, atFirst] =
        played[host < visitor ? std::pair(host, visitor) : std::pair(visitor, host)];
    ++games;
    // For example, host "ABC" against visitor "XYZ" falls under ("ABC", "XYZ") and adds one hosted
    // game; the reverse adds a game but none hosted.
    atFirst += host < visitor ? 1 : 0;
  }
  for (const auto& [pair, wanted] : rules.FPairGames) {
    const auto found = played.find(pair);
    // A pair in the table that never meets is compared as zero games and zero hosted.
    const auto [games, atFirst] = found == played.end() ? std::pair(0, 0) : found->second;
    if (games != wanted) {
      faults.push_back(pair.first + " and " + pair.second + " meet " + to_string(games) +
                       " times instead of " + to_string(wanted));
    }
    // The hosted count is checked only for pairs that FPairHomeGames lists.
    const auto home = rules.FPairHomeGames.find(pair);
    if (home != rules.FPairHomeGames.end() && atFirst != home->second) {
      faults.push_back(pair.first + " hosts " + pair.second + " " + to_string(atFirst) +
                       " times instead of " + to_string(home->second));
    }
  }
  // A second pass catches pairs that played but are missing from the table.
  for (const auto& [pair, count] : played) {
    if (rules.FPairGames.count(pair) == 0) {
      faults.push_back(pair.first + " and " + pair.second + " meet " + to_string(count.first) +
                       " times, but the table has no row for them");
    }
  }
}

// The rules --league-rules keeps, from the figures.
void CheckLeagueRules(const TReadSeason& season, const TSeasonQuality& quality,
                      std::vector<std::string>& faults) {
  constexpr Integer MostStand = 13;
  constexpr Integer WeekendMargin = 2;
  // Each league's teams and weekend home games.
  Integer teams[3] = {};
  Integer weekend[3] = {};
  for (const TTeamQuality& team : quality.FPerTeam) {
    const Integer league = season.FTeams[std::size_t(team.FTeam - 1)].FLeague;
    ++teams[league];
    weekend[league] += team.FWeekendHomeGames;
  }
  for (const TTeamQuality& team : quality.FPerTeam) {
    const std::string code = Code(season, team.FTeam);
    if (team.FLongestGameDayRun > MaxGameDayRun) {
      faults.push_back(code + " plays " + to_string(team.FLongestGameDayRun) +
                       " days in a row, more than " + to_string(MaxGameDayRun));
    }
    if (team.FHomeStandGames > MostStand) {
      faults.push_back(code + " has a home stand of " + to_string(team.FHomeStandGames) +
                       " games, more than " + to_string(MostStand));
    }
    if (team.FRoadTripGames > MostStand) {
      faults.push_back(code + " has a road trip of " + to_string(team.FRoadTripGames) +
                       " games, more than " + to_string(MostStand));
    }
    if (team.FSemiRepeaters > 0) {
      faults.push_back(code + " has " + to_string(team.FSemiRepeaters) +
                       " series followed by one against the same team at the other park");
    }
    // Within the margin of the league's mean, in whole numbers: |n * w - total| <= margin * n.
    const Integer league = season.FTeams[std::size_t(team.FTeam - 1)].FLeague;
    const Integer n = teams[league];
    // The mean is kept as a total so no division is needed. With 15 teams and 120 weekend home
    // games in all (mean 8), 11 gives |165 - 120| = 45 > 30, a fault, while 10 gives exactly 30
    // and passes.
    if (std::abs(n * team.FWeekendHomeGames - weekend[league]) > WeekendMargin * n) {
      faults.push_back(code + " has " + to_string(team.FWeekendHomeGames) +
                       " weekend home games, more than " + to_string(WeekendMargin) +
                       " from its league's mean");
    }
  }
  if (quality.FSameLeaguePairsNeverMeeting > 0) {
    faults.push_back(to_string(quality.FSameLeaguePairsNeverMeeting) +
                     " pairs of teams of one league never meet");
  }
}

} // namespace

std::vector<std::string> CheckReadSeason(const TReadSeason& season, const TCheckRules& rules) {
  std::vector<std::string> faults;
  // Computed once, because CheckTeams and CheckLeagueRules both read the same figures.
  const TSeasonQuality quality = ComputeReadQuality(season);
  CheckDays(season, faults);
  CheckTeams(season, quality, rules, faults);
  CheckPairs(season, rules, faults);
  if (rules.FLeagueRules) {
    CheckLeagueRules(season, quality, faults);
  }
  return faults;
}

} // namespace calvora
