#pragma once

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "engine/season/season.h"
#include "engine/weekly_search/generator.h"

namespace calvora::testing {

// The season of the window's default settings, generated once for all export tests.
inline const TSeason& DefaultSeason() {
  static const std::unique_ptr<TSeason> season = [] {
    auto generator = std::make_unique<TGenerator>();
    TSettings settings;
    TProgress silent;
    TGenerateResult result = generator->Generate(settings, silent);
    EXPECT_TRUE(result.Solved()) << result.Message;
    return std::make_unique<TSeason>(result.Season ? std::move(*result.Season) : TSeason{});
  }();
  return *season;
}

// A season of the given teams (league 1 first, six to a division) from the Monday
// `start`, with no games booked yet.
inline std::unique_ptr<TSeason>
MakeSeason(std::initializer_list<std::string> names, Integer numAL,
           std::chrono::year_month_day start = std::chrono::year{2001} / std::chrono::April / 2) {
  auto season = std::make_unique<TSeason>();
  Integer team = 0;
  for (const std::string& name : names) {
    ++team;
    const bool first = team <= numAL;
    const Integer inLeague = first ? team - 1 : team - numAL - 1;
    const auto division = static_cast<TDivision>((first ? ALE : NLE) + std::min(inLeague / 6, 2));
    season->FTeams.push_back({name, first ? 1 : 2, division});
  }
  season->FNumAL = numAL;
  season->FNumWeeks = 2;
  season->FRules.FNumGames = 162;
  season->FRules.FSeed = 77;
  season->FRules.FStartDate = start;
  season->FSeasonStart = std::chrono::sys_days{start};
  season->FFirstDayOfYear = std::chrono::sys_days{start.year() / std::chrono::January / 1};
  return season;
}

inline void Book(TSeason& season, Integer visitor, Integer home, Integer week, Integer day) {
  season.FDayTable[home][week][day] = visitor;
  season.FDayTable[visitor][week][day] = -home;
}

// A game as the day table has it: its date and the visitor's and home team's numbers.
using TGameKey = std::tuple<std::chrono::sys_days, Integer, Integer>;

// How often each game stands in the day table, read from the home side.
inline std::map<TGameKey, int> GamesOfDayTable(const TSeason& season) {
  std::map<TGameKey, int> games;
  for (Integer home = 1; home <= season.NumTeams(); ++home) {
    for (Integer week = 1; week <= season.FNumWeeks; ++week) {
      for (Integer day = 1; day <= 7; ++day) {
        const Integer entry = season.Entry(home, week, day);
        if (IsHomeEntry(entry)) {
          ++games[{season.Date(week, day), entry, home}];
        }
      }
    }
  }
  return games;
}

// Takes one game off `games`; false when it is not there to take.
inline bool TakeGame(std::map<TGameKey, int>& games, std::chrono::sys_days date, Integer visitor,
                     Integer home) {
  const auto found = games.find({date, visitor, home});
  if (found == games.end() || found->second == 0) {
    return false;
  }
  --found->second;
  return true;
}

// A date from its text YYYY-MM-DD or YYYYMMDD; the epoch for anything else.
inline std::chrono::sys_days ParseDate(std::string text) {
  std::erase(text, '-');
  if (text.size() != 8) {
    return {};
  }
  const int y = std::stoi(text.substr(0, 4));
  const unsigned m = static_cast<unsigned>(std::stoi(text.substr(4, 2)));
  const unsigned d = static_cast<unsigned>(std::stoi(text.substr(6, 2)));
  return std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}};
}

} // namespace calvora::testing
