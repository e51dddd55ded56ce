#include "engine/season/season_quality.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace calvora {

namespace {

// One game of a team, on the calendar day counted from the season's first day (0).
struct TTeamGame {
  Integer FDay = 0;
  Integer FOpponent = 0;
  bool FHome = false;
};

// A team's series: consecutive games of its list.
struct TTeamSeries {
  Integer FOpponent = 0;
  bool FHome = false;
  Integer FGames = 0;
};

// What the figures are computed from: each team's games in date order on calendar days
// counted from `FFirstDay`, whatever the season came as.
struct TQualitySource {
  std::chrono::sys_days FFirstDay{};
  Integer FDays = 0; // calendar days 0..FDays-1 hold every game
  Integer FTeams = 0;
  Integer FNumAL = 0;
  std::vector<std::vector<TTeamGame>> FGames; // team t at [t]
  bool SameLeague(Integer a, Integer b) const { return (a <= FNumAL) == (b <= FNumAL); }
};

// The second games of doubleheaders, each after its first game in both teams' lists.
void AddSecondGames(const TSeason& season, TQualitySource& source) {
  const auto byDay = [](const TTeamGame& a, const TTeamGame& b) { return a.FDay < b.FDay; };
  for (const TSecondGame& game : season.FSecondGames) {
    const bool known = game.FVisitor >= 1 && game.FVisitor <= season.NumTeams() &&
                       game.FHome >= 1 && game.FHome <= season.NumTeams();
    if (!known || game.FVisitor == game.FHome) {
      continue;
    }
    const Integer day = 7 * (game.FWeek - 1) + (game.FDay - 1);
    for (const auto& [team, opponent, home] : {std::tuple{game.FHome, game.FVisitor, true},
                                               std::tuple{game.FVisitor, game.FHome, false}}) {
      auto& games = source.FGames[static_cast<std::size_t>(team)];
      const TTeamGame second{day, opponent, home};
      games.insert(std::upper_bound(games.begin(), games.end(), second, byDay), second);
    }
  }
}

// Each team's games in date order; the day table's order is the calendar's.
TQualitySource CollectGames(const TSeason& season) {
  TQualitySource source;
  source.FFirstDay = season.FSeasonStart;
  source.FDays = 7 * std::clamp(season.FNumWeeks, 0, MaxSeasonWeeks);
  source.FTeams = season.NumTeams();
  source.FNumAL = season.FNumAL;
  auto& games = source.FGames;
  games.resize(static_cast<std::size_t>(season.NumTeams() + 1));
  // Only the table's rows are read, whatever the counts claim.
  const Integer teams = std::min(season.NumTeams(), MaxTeams);
  const Integer weeks = std::clamp(season.FNumWeeks, 0, MaxSeasonWeeks);
  for (Integer team = 1; team <= teams; ++team) {
    for (Integer week = 1; week <= weeks; ++week) {
      for (Integer day = 1; day <= 7; ++day) {
        const Integer entry = season.Entry(team, week, day);
        // A sound season has no other opponents; an unsound one must not make this read
        // outside the teams.
        if (IsGameEntry(entry) && Opponent(entry) >= 1 && Opponent(entry) <= season.NumTeams()) {
          games[team].push_back({7 * (week - 1) + (day - 1), Opponent(entry), IsHomeEntry(entry)});
        }
      }
    }
  }
  AddSecondGames(season, source);
  return source;
}

// Each team's games from a list in date order; games naming no team of the list are left out.
TQualitySource CollectGames(const TGameList& list) {
  TQualitySource source;
  source.FTeams = list.FNumTeams;
  source.FNumAL = list.FNumAL;
  source.FGames.resize(static_cast<std::size_t>(std::max(list.FNumTeams, 0) + 1));
  if (list.FGames.empty()) {
    return source;
  }
  source.FFirstDay = list.FGames.front().FDate;
  for (const TDatedGame& game : list.FGames) {
    const Integer day = static_cast<Integer>((game.FDate - source.FFirstDay).count());
    const auto known = [&list](Integer team) { return team >= 1 && team <= list.FNumTeams; };
    if (day < source.FDays - 1 || !known(game.FVisitor) || !known(game.FHome) ||
        game.FVisitor == game.FHome) {
      continue; // out of date order or not a game between two teams of the list
    }
    source.FDays = day + 1;
    source.FGames[game.FHome].push_back({day, game.FVisitor, true});
    source.FGames[game.FVisitor].push_back({day, game.FHome, false});
  }
  return source;
}

// gamesUpTo[team][day]: the team's games on calendar days 0..day.
std::vector<std::vector<Integer>> CountGamesUpTo(const TQualitySource& source) {
  const auto& games = source.FGames;
  const Integer days = source.FDays;
  std::vector<std::vector<Integer>> gamesUpTo(games.size(),
                                              std::vector<Integer>(static_cast<std::size_t>(days)));
  for (std::size_t team = 1; team < games.size(); ++team) {
    std::size_t next = 0;
    Integer count = 0;
    for (Integer day = 0; day < days; ++day) {
      while (next < games[team].size() && games[team][next].FDay == day) {
        ++count;
        ++next;
      }
      gamesUpTo[team][day] = count;
    }
  }
  return gamesUpTo;
}

// Splits a team's games into its series. Two consecutive games of the team continue a series
// when they are against the same opponent at the same park and the opponent has no game
// between them; the relation is the same seen from either team.
std::vector<TTeamSeries> SplitIntoSeries(const std::vector<TTeamGame>& games,
                                         const std::vector<std::vector<Integer>>& gamesUpTo) {
  std::vector<TTeamSeries> series;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const TTeamGame& game = games[i];
    bool continues = false;
    if (i > 0) {
      const TTeamGame& previous = games[i - 1];
      const auto& opponentUpTo = gamesUpTo[game.FOpponent];
      // Two games of one day (a doubleheader) against the same team at the same park are
      // always one series.
      continues = previous.FOpponent == game.FOpponent && previous.FHome == game.FHome &&
                  (game.FDay == previous.FDay ||
                   opponentUpTo[game.FDay - 1] == opponentUpTo[previous.FDay]);
    }
    if (continues) {
      ++series.back().FGames;
    } else {
      series.push_back({game.FOpponent, game.FHome, 1});
    }
  }
  return series;
}

// The longest run of consecutive games whose park side satisfies `home`.
Integer LongestSideRun(const std::vector<TTeamGame>& games, bool home) {
  Integer longest = 0;
  Integer run = 0;
  for (const TTeamGame& game : games) {
    run = game.FHome == home ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

TTeamQuality TeamQuality(const TQualitySource& source, Integer team,
                         const std::vector<TTeamGame>& games,
                         const std::vector<TTeamSeries>& series) {
  TTeamQuality quality;
  quality.FTeam = team;
  quality.FGames = static_cast<Integer>(games.size());
  Integer dayRun = 0;
  for (std::size_t i = 0; i < games.size(); ++i) {
    const TTeamGame& game = games[i];
    if (game.FHome) {
      ++quality.FHome;
      if (IsWeekend(source.FFirstDay + std::chrono::days{game.FDay})) {
        ++quality.FWeekendHomeGames;
      }
    } else {
      ++quality.FAway;
    }
    if (!source.SameLeague(team, game.FOpponent)) {
      ++quality.FInterleagueGames;
    }
    // The second game of a day neither adds a game day nor ends a run of them.
    const bool sameDay = i > 0 && game.FDay == games[i - 1].FDay;
    const Integer gap = i > 0 && !sameDay ? game.FDay - games[i - 1].FDay - 1 : 0;
    quality.FOffDays += gap;
    quality.FLongestBreak = std::max(quality.FLongestBreak, gap);
    if (!sameDay) {
      dayRun = i > 0 && gap == 0 ? dayRun + 1 : 1;
    }
    quality.FLongestGameDayRun = std::max(quality.FLongestGameDayRun, dayRun);
  }
  quality.FHomeStandGames = LongestSideRun(games, true);
  quality.FRoadTripGames = LongestSideRun(games, false);
  for (std::size_t i = 1; i < series.size(); ++i) {
    if (series[i].FOpponent == series[i - 1].FOpponent && series[i].FHome != series[i - 1].FHome) {
      ++quality.FSemiRepeaters;
    }
  }
  return quality;
}

TSeasonQuality ComputeQuality(const TQualitySource& source) {
  TSeasonQuality quality;
  const Integer teams = source.FTeams;
  quality.FTeams = teams;
  const auto& games = source.FGames;
  const auto gamesUpTo = CountGamesUpTo(source);

  Integer firstDay = -1;
  Integer lastDay = -1;
  // gamesAt[host][visitor]
  std::vector<std::vector<Integer>> gamesAt(
      static_cast<std::size_t>(teams + 1),
      std::vector<Integer>(static_cast<std::size_t>(teams + 1)));
  for (Integer team = 1; team <= teams; ++team) {
    const auto& teamGames = games[team];
    const auto series = SplitIntoSeries(teamGames, gamesUpTo);
    quality.FPerTeam.push_back(TeamQuality(source, team, teamGames, series));
    // Each series counted once: at its host.
    for (const TTeamSeries& one : series) {
      if (one.FHome) {
        ++quality.FSeriesMix[static_cast<std::size_t>(std::min(one.FGames, 5) - 1)];
      }
    }
    for (const TTeamGame& game : teamGames) {
      if (game.FHome) {
        ++gamesAt[team][game.FOpponent];
        ++quality.FGames;
      }
    }
    if (!teamGames.empty()) {
      firstDay = firstDay < 0 ? teamGames.front().FDay : std::min(firstDay, teamGames.front().FDay);
      lastDay = std::max(lastDay, teamGames.back().FDay);
    }
    if (quality.FPerTeam.back().FLongestGameDayRun > MaxGameDayRun) {
      ++quality.FTeamsOver20GameDays;
    }
  }
  quality.FSeasonDays = firstDay < 0 ? 0 : lastDay - firstDay + 1;

  for (Integer a = 1; a <= teams; ++a) {
    for (Integer b = a + 1; b <= teams; ++b) {
      const Integer atA = gamesAt[a][b];
      const Integer atB = gamesAt[b][a];
      if (atA + atB > 0) {
        quality.FPairs.push_back({a, b, atA + atB, std::abs(atA - atB)});
      } else if (source.SameLeague(a, b)) {
        ++quality.FSameLeaguePairsNeverMeeting;
      }
    }
  }
  return quality;
}

} // namespace

TSeasonQuality ComputeSeasonQuality(const TSeason& season) {
  return ComputeQuality(CollectGames(season));
}

TSeasonQuality ComputeSeasonQuality(const TGameList& games) {
  return ComputeQuality(CollectGames(games));
}

TFigureSummary SummarizeFigure(std::vector<Integer> values) {
  if (values.empty()) {
    return {};
  }
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  const double median = n % 2 != 0 ? double(values[n / 2])
                                   : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2.0;
  return {values.front(), median, values.back()};
}

std::vector<Integer> TeamFigureValues(const TSeasonQuality& quality, Integer TTeamQuality::*field) {
  std::vector<Integer> values;
  values.reserve(quality.FPerTeam.size());
  for (const TTeamQuality& team : quality.FPerTeam) {
    values.push_back(team.*field);
  }
  return values;
}

TFigureSummary SummarizeTeamFigure(const TSeasonQuality& quality, Integer TTeamQuality::*field) {
  return SummarizeFigure(TeamFigureValues(quality, field));
}

std::vector<TNamedSummary> SummarizeFigures(const TSeasonQuality& quality) {
  std::vector<TNamedSummary> summaries;
  for (const TTeamFigure& figure : TeamFigures) {
    summaries.push_back({figure.FName, SummarizeTeamFigure(quality, figure.FField)});
  }
  for (const TPairFigure& figure : PairFigures) {
    std::vector<Integer> values;
    for (const TPairQuality& pair : quality.FPairs) {
      values.push_back(pair.*figure.FField);
    }
    summaries.push_back({figure.FName, SummarizeFigure(std::move(values))});
  }
  return summaries;
}

} // namespace calvora
