/*
 * Turns a schedule read from a file into the forms the rest of the program uses: a game list for
 * the quality figures, a season with teams and visit counts only, or a full TSeason with day
 * table, tallies and calendar. SeasonOfRead builds that full season in one pass over the
 * date-ordered games. It rejects the file when a team plays twice on a day other than a pair's
 * second game, keeping such second games in FSecondGames. Afterwards it derives the half-season
 * count, marks the All-Star break and fills in the rules. NumberDoubleheaders is meant to run
 * before the checks, so that CSV and JSON doubleheaders carry the game numbers 1 and 2.
 */
#include "output/season_readers/read_season.h"

#include <algorithm>

#include "output/exports/season_games.h"

namespace calvora {

namespace {

using std::chrono::days;
using std::chrono::sys_days;

// The Monday on or before `date`.
sys_days MondayOnOrBefore(sys_days date) {
  const std::chrono::weekday weekday{date};
  // The ISO encoding runs from 1 for Monday to 7 for Sunday, so (e + 6) % 7 is the number of days
  // back to Monday: a Wednesday (3) steps back 2 days, and a Monday steps back 0.
  return date - days{(weekday.iso_encoding() + 6) % 7};
}

// The first week after the first whose days 1 to 3 hold no game, or 0.
Integer QuietWeek(const TSeason& season) {
  // Week 1 is never taken, and the search stops before the last week.
  for (Integer week = 2; week < season.FNumWeeks; ++week) {
    bool quiet = true;
    for (Integer team = 1; team <= season.NumTeams() && quiet; ++team) {
      for (Integer day = 1; day <= 3; ++day) {
        quiet = quiet && season.Entry(team, week, day) == 0;
      }
    }
    if (quiet) {
      return week;
    }
  }
  return 0;
}

// The week of the break the file names, or the quiet week when it names none.
Integer BreakWeek(const TReadSeason& read, const TSeason& season) {
  // The break is looked for only when the file's settings allow it or when the file gives no
  // settings.
  if (read.FRules && !read.FRules->FAllStarBreak) {
    return 0;
  }
  if (!read.FBreakDays.empty()) {
    const auto offset = (read.FBreakDays.front() - season.FSeasonStart).count();
    // The first named break day gives the week. A day 15 days after the season start falls in week
    // 15 / 7 + 1 = 3, and a day before the start gives no break.
    return offset >= 0 ? static_cast<Integer>(offset / 7 + 1) : 0;
  }
  return QuietWeek(season);
}

// Whether the host already has a second game that day: a third game of a pair does not fit.
bool HasSecondGame(const TSeason& season, Integer host, Integer week, Integer day) {
  // This walks back only while entries share the same week and day; because games are added in
  // date order, all of that day's second games sit at the end.
  for (auto second = season.FSecondGames.rbegin();
       second != season.FSecondGames.rend() && second->FWeek == week && second->FDay == day;
       ++second) {
    if (second->FHome == host) {
      return true;
    }
  }
  return false;
}

TSeasonRules RulesOfRead(const TReadSeason& read, const TSeason& season) {
  if (read.FRules) {
    return *read.FRules;
  }
  TSeasonRules rules;
  // This relies on FHalfGames, which SeasonOfRead sets before it calls this.
  rules.FNumGames = 2 * season.FHalfGames;
  rules.FStartDate = std::chrono::year_month_day{season.FSeasonStart};
  rules.FInterleague = std::any_of(read.FGames.begin(), read.FGames.end(), [&](const TReadGame& g) {
    return !season.SameLeague(g.FVisitor, g.FHome);
  });
  return rules;
}

} // namespace

void NumberDoubleheaders(TReadSeason& season) {
  for (std::size_t i = 1; i < season.FGames.size(); ++i) {
    TReadGame& first = season.FGames[i - 1];
    TReadGame& second = season.FGames[i];
    // Requiring the first game to be unnumbered keeps a third game in a row unpaired: once the
    // second game is 2, it cannot start a new pair. File numbering is left as it is.
    if (first.FDate == second.FDate && first.FVisitor == second.FVisitor &&
        first.FHome == second.FHome && first.FDoubleheaderGame == 0) {
      first.FDoubleheaderGame = 1;
      second.FDoubleheaderGame = 2;
    }
  }
}

TGameList GameListOf(const TReadSeason& season) {
  TGameList list;
  list.FNumTeams = season.NumTeams();
  list.FNumAL = season.FNumAL;
  list.FGames.reserve(season.FGames.size());
  for (const TReadGame& game : season.FGames) {
    // Only the date and teams are passed on; the doubleheader number and line are dropped.
    list.FGames.push_back({game.FDate, game.FVisitor, game.FHome});
  }
  return list;
}

TSeasonQuality ComputeReadQuality(const TReadSeason& season) {
  return ComputeSeasonQuality(GameListOf(season));
}

TSeason TeamsOnlySeason(const TReadSeason& season) {
  TSeason teams;
  teams.FTeams = season.FTeams;
  teams.FNumAL = season.FNumAL;
  // Above MaxTeams the teams are kept, but no visits are counted.
  if (season.NumTeams() <= MaxTeams) {
    for (const TReadGame& game : season.FGames) {
      AddGames(teams.FVisits, game.FVisitor, game.FHome, 1);
    }
  }
  return teams;
}

std::optional<TSeason> SeasonOfRead(const TReadSeason& read, std::string& whyNot) {
  if (read.NumTeams() < 2 || read.NumTeams() > MaxTeams) {
    whyNot = "it has " + std::to_string(read.NumTeams()) + " teams, a season 2 to " +
             std::to_string(MaxTeams);
    return std::nullopt;
  }
  if (read.FGames.empty()) {
    whyNot = "it holds no games";
    return std::nullopt;
  }
  TSeason season = TeamsOnlySeason(read);
  // TeamsOnlySeason has already counted each game's visits; clearing them here stops the loop
  // below from counting every game twice.
  season.FVisits = {};
  season.FSeasonStart = MondayOnOrBefore(read.FGames.front().FDate);
  const std::chrono::year_month_day start{season.FSeasonStart};
  season.FFirstDayOfYear = sys_days{start.year() / std::chrono::January / 1};
  season.FStartYearIsLeap = start.year().is_leap();
  const auto lastDay = (read.FGames.back().FDate - season.FSeasonStart).count();
  // A last game 20 days after the start Monday gives 20 / 7 + 1 = 3 weeks.
  season.FNumWeeks = static_cast<Integer>(lastDay / 7 + 1);
  if (season.FNumWeeks > MaxSeasonWeeks) {
    whyNot = "it runs over " + std::to_string(season.FNumWeeks) + " weeks, a season at most " +
             std::to_string(MaxSeasonWeeks);
    return std::nullopt;
  }
  for (const TReadGame& game : read.FGames) {
    const auto offset = (game.FDate - season.FSeasonStart).count();
    const auto week = static_cast<Integer>(offset / 7 + 1);
    const auto day = static_cast<Integer>(offset % 7 + 1);
    // Day cells hold the opponent: the home team's cell holds the visitor, and the visitor's cell
    // holds the home team negated.
    auto& home = season.FDayTable[game.FHome][week][day];
    auto& visitor = season.FDayTable[game.FVisitor][week][day];
    // A second game fits only if the same visitor is already at the same host that day, and the
    // host has no second game yet; the game goes to FSecondGames and the cells stay as they are.
    if (home == game.FVisitor && visitor == -game.FHome &&
        !HasSecondGame(season, game.FHome, week, day)) {
      season.FSecondGames.push_back({week, day, game.FVisitor, game.FHome});
    } else if (home != 0 || visitor != 0) {
      whyNot = "a team plays twice on " + IsoDate(game.FDate) +
               " other than in a doubleheader of one pair (line " + std::to_string(game.FLine) +
               ")";
      return std::nullopt;
    } else {
      home = game.FVisitor;
      visitor = -game.FHome;
    }
    AddGames(season.FVisits, game.FVisitor, game.FHome, 1);
    // Week 0 of each team's row is used for running tallies, not days.
    season.FDayTable[game.FHome][0][TallyHome] += 1;
    season.FDayTable[game.FVisitor][0][TallyAway] += 1;
    if (!season.SameLeague(game.FVisitor, game.FHome)) {
      season.FDayTable[game.FHome][0][TallyInterleagueHome] += 1;
      season.FDayTable[game.FVisitor][0][TallyInterleagueAway] += 1;
    }
  }
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    // The largest total of visits over all teams becomes the half-season count.
    season.FHalfGames = std::max(season.FHalfGames, season.FVisits[team][TotalIndex]);
  }
  season.FAllStarWeek = BreakWeek(read, season);
  if (season.FAllStarWeek > 0 && season.FAllStarWeek <= season.FNumWeeks) {
    // The break stands in every row of the table, as the weekly search marks it, or in the
    // teams' rows alone, as the exact-matchup generator does; the JSON file says which.
    const bool exact = read.FRules && read.FRules->FExactMatchups;
    // Only cells still empty are marked, so a game played in the break week stays in place.
    for (Integer team = 1; team <= (exact ? season.NumTeams() : MaxTeams); ++team) {
      for (Integer day = 1; day <= 3; ++day) {
        if (season.FDayTable[team][season.FAllStarWeek][day] == 0) {
          season.FDayTable[team][season.FAllStarWeek][day] = AllStarBreakDay;
        }
      }
    }
  } else {
    // A break week beyond the season's weeks is dropped rather than marked.
    season.FAllStarWeek = 0;
  }
  season.FRules = RulesOfRead(read, season);
  return season;
}

} // namespace calvora
