#include "output/exports/json_export.h"

#include <nlohmann/json.hpp>

#include "engine/season/season_quality.h"
#include "output/exports/quality_json.h"
#include "output/exports/season_games.h"
#include "output/files/atomic_file.h"

namespace calvora {

namespace {

// Keys stay in the order written, which is the order the README lists them.
using TJson = nlohmann::ordered_json;

constexpr int SchemaVersion = 1;

TJson SettingsJson(const TSeasonRules& rules) {
  TJson settings = {
      {"games", rules.FNumGames},
      {"seed", rules.FSeed},
      {"balanced", rules.FBalanced},
      {"games_vs_division_team", rules.FGamesVsDivTeam},
      {"interleague", rules.FInterleague},
      {"interleague_series", rules.FInterleagueSeries},
      {"all_star_break", rules.FAllStarBreak},
      {"stop_at_first", rules.FStopAtFirst},
      {"start_date", IsoDate(std::chrono::sys_days{rules.FStartDate})},
  };
  // Only a season of exact matchups says so: the weekly search's files stay as they were.
  if (rules.FExactMatchups)
    settings["exact_matchups"] = true;
  return settings;
}

TJson CalendarJson(const TSeason& season) {
  TJson breakDays = TJson::array();
  if (season.FAllStarWeek > 0) {
    for (Integer day = 1; day <= 3; ++day) {
      breakDays.push_back(IsoDate(season.Date(season.FAllStarWeek, day)));
    }
  }
  return {
      {"first_day", IsoDate(season.FSeasonStart)},
      {"weeks", season.FNumWeeks},
      {"home_games", season.FHalfGames},
      {"all_star_break", std::move(breakDays)},
  };
}

TJson TeamsJson(const TSeason& season) {
  TJson teams = TJson::array();
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    teams.push_back({
        {"number", team},
        {"name", season.Name(team)},
        {"code", TeamCode(season, team)},
        {"league", LeagueCode(season, team)},
        {"division", DivisionName(season, team)},
    });
  }
  return teams;
}

// One entry per day with games, each game by its teams' numbers.
TJson DaysJson(const TSeason& season) {
  TJson days = TJson::array();
  std::chrono::sys_days current{};
  for (const TSeasonGame& game : ListSeasonGames(season)) {
    if (days.empty() || game.FDate != current) {
      current = game.FDate;
      days.push_back({{"date", IsoDate(current)}, {"games", TJson::array()}});
    }
    days.back()["games"].push_back({{"visitor", game.FVisitor}, {"home", game.FHome}});
  }
  return days;
}

} // namespace

std::string FormatSeasonJson(const TSeason& season) {
  TJson document = {
      {"format", "calvora-season"},
      {"version", SchemaVersion},
      {"settings", SettingsJson(season.FRules)},
      {"calendar", CalendarJson(season)},
      {"teams", TeamsJson(season)},
      {"days", DaysJson(season)},
      {"quality", QualityJson(season, ComputeSeasonQuality(season))},
  };
  // Team names may come in any 8-bit encoding; bytes that are not UTF-8 become U+FFFD.
  return document.dump(2, ' ', false, TJson::error_handler_t::replace) + "\n";
}

TFileResult WriteSeasonJson(const TSeason& season, const std::filesystem::path& path) {
  return ReplaceFileContents(path, FormatSeasonJson(season));
}

} // namespace calvora
