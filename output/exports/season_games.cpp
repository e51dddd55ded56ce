/*
 * Builds the exported list of a season's games from the schedule grid, then gives each game its
 * per-team game numbers and its place in a series. ListSeasonGames scans weeks, days and home
 * teams in that order and emits one game per home entry, or two for a doubleheader. NumberGames
 * then counts each team's games in list order and links a game to the previous one when that game
 * was the last of both teams at the same home team. MarkSeries turns those links into position and
 * length. The order of these steps matters: MarkSeries needs the links NumberGames fills, and both
 * rely on the list being in play order.
 */
#include "output/exports/season_games.h"

#include <algorithm>
#include <array>

namespace calvora {

namespace {

// Numbers each team's games and links every game to the one before it of both teams.
void NumberGames(std::vector<TSeasonGame>& games, Integer numTeams,
                 std::vector<std::size_t>& continues) {
  // None marks "no game" in lastGame and continues; size_t(-1) can never be a valid index.
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  // Both vectors are indexed by team number 1..numTeams, so they hold numTeams+1 slots and slot 0
  // is unused.
  std::vector<Integer> played(static_cast<std::size_t>(numTeams) + 1, 0);
  std::vector<std::size_t> lastGame(static_cast<std::size_t>(numTeams) + 1, None);
  continues.assign(games.size(), None);
  for (std::size_t i = 0; i < games.size(); ++i) {
    TSeasonGame& game = games[i];
    const auto visitor = static_cast<std::size_t>(game.FVisitor);
    const auto home = static_cast<std::size_t>(game.FHome);
    // Numbers follow list order, so the two entries of a doubleheader get consecutive numbers,
    // such as 41 and 42.
    game.FVisitorGameNumber = ++played[visitor];
    game.FHomeGameNumber = ++played[home];
    const std::size_t previous = lastGame[home];
    // The link holds only when both teams last played the same game and that game had this home
    // team. For example, if 3 visits 5 on days 1 and 2, day 2 links to day 1. If 3 played 7 in
    // between, lastGame[visitor] differs and no link forms. If 5 had been the visitor, the FHome
    // test fails.
    if (previous != None && previous == lastGame[visitor] && games[previous].FHome == game.FHome) {
      continues[i] = previous;
    }
    lastGame[visitor] = i;
    lastGame[home] = i;
  }
}

// Gives every game its place in its series and the series' length.
void MarkSeries(std::vector<TSeasonGame>& games, const std::vector<std::size_t>& continues) {
  constexpr std::size_t None = static_cast<std::size_t>(-1);
  for (std::size_t i = 0; i < games.size(); ++i) {
    // Links always point to earlier indices, so the predecessor's FSeriesGame is already set, and
    // a chain of three games gets 1, 2, 3.
    games[i].FSeriesGame = continues[i] == None ? 1 : games[continues[i]].FSeriesGame + 1;
  }
  // Walking backwards, the last game of a series is the first one met and knows the length.
  std::vector<bool> hasNext(games.size(), false);
  for (std::size_t i = games.size(); i-- > 0;) {
    // A game that no later game continues ends its series, so its own FSeriesGame is the length.
    if (!hasNext[i]) {
      games[i].FSeriesLength = games[i].FSeriesGame;
    }
    if (continues[i] != None) {
      hasNext[continues[i]] = true;
      // The predecessor is visited later in this backward walk with hasNext set, so it keeps this
      // length and passes it further back along the chain.
      games[continues[i]].FSeriesLength = games[i].FSeriesLength;
    }
  }
}

// Whether `home`'s game of that day is the first of a doubleheader.
bool HasSecondGame(const TSeason& season, Integer week, Integer day, Integer home) {
  // This is a linear scan of FSecondGames for each home game, matching on week, day and home team.
  return std::any_of(season.FSecondGames.begin(), season.FSecondGames.end(),
                     [&](const TSecondGame& second) {
                       return second.FWeek == week && second.FDay == day && second.FHome == home;
                     });
}

} // namespace

std::vector<TSeasonGame> ListSeasonGames(const TSeason& season) {
  std::vector<TSeasonGame> games;
  for (Integer week = 1; week <= season.FNumWeeks; ++week) {
    for (Integer day = 1; day <= 7; ++day) {
      for (Integer home = 1; home <= season.NumTeams(); ++home) {
        const Integer entry = season.Entry(home, week, day);
        // The entry is skipped unless IsHomeEntry accepts it and it is no greater than NumTeams.
        if (!IsHomeEntry(entry) || entry > season.NumTeams()) {
          continue;
        }
        TSeasonGame game;
        game.FDate = season.Date(week, day);
        game.FWeek = week;
        game.FDay = day;
        game.FVisitor = entry;
        game.FHome = home;
        game.FInterleague = !season.SameLeague(entry, home);
        // The same game is pushed twice, first as game 1 and then as game 2, so the second
        // directly follows the first.
        if (HasSecondGame(season, week, day, home)) {
          game.FDoubleheaderGame = 1;
          games.push_back(game);
          game.FDoubleheaderGame = 2;
        }
        games.push_back(game);
      }
    }
  }
  std::vector<std::size_t> continues;
  NumberGames(games, season.NumTeams(), continues);
  MarkSeries(games, continues);
  return games;
}

std::string TeamCode(const TSeason& season, Integer team) {
  const std::string& name = season.Name(team);
  const std::size_t end = name.find_last_not_of(' ');
  // An empty or all-blank name gives an empty string.
  return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

std::string_view LeagueCode(const TSeason& season, Integer team) {
  // Any league value other than 1 yields "NL".
  return season.Team(team).FLeague == 1 ? "AL" : "NL";
}

std::string_view DivisionName(const TSeason& season, Integer team) {
  static constexpr std::array<std::string_view, 3> Names = {"East", "Central", "West"};
  // The modulo keeps the index inside the three-entry table whatever the division value.
  return Names[static_cast<std::size_t>(season.Team(team).FDivision) % 3];
}

std::string_view WeekdayName(std::chrono::sys_days date) {
  static constexpr std::array<std::string_view, 7> Names = {"Sun", "Mon", "Tue", "Wed",
                                                            "Thu", "Fri", "Sat"};
  // c_encoding gives 0 for Sunday through 6 for Saturday, which matches the table order.
  return Names[std::chrono::weekday{date}.c_encoding()];
}

} // namespace calvora
