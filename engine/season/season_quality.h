#pragma once

#include <array>
#include <chrono>
#include <string_view>
#include <vector>

#include "engine/season/season.h"

namespace calvora {

// The figures of one team. A team's games are taken in date order; "runs" of games are
// not broken by off days, runs of days are calendar days.
struct TTeamQuality {
  Integer FTeam = 0; // 1..N
  Integer FGames = 0;
  Integer FHome = 0;
  Integer FAway = 0;
  Integer FOffDays = 0;           // game-free days strictly between its first and last game day
  Integer FLongestGameDayRun = 0; // consecutive calendar days each with a game
  Integer FLongestBreak = 0;      // consecutive game-free days between its first and last game
  Integer FHomeStandGames = 0;    // longest run of consecutive games all at home
  Integer FRoadTripGames = 0;     // longest run of consecutive games all away
  Integer FSemiRepeaters = 0;     // series followed by one against the same team at the other park
  Integer FWeekendHomeGames = 0;  // home games on a Saturday or Sunday
  Integer FInterleagueGames = 0;  // games against the other league
};

// Two teams that meet at least once; FTeamA < FTeamB.
struct TPairQuality {
  Integer FTeamA = 0;
  Integer FTeamB = 0;
  Integer FGames = 0;
  Integer FHomeImbalance = 0; // |games at A's park - games at B's park|
};

// The most days in a row on which a team may play under a real league's rules: the quality
// figures count the teams past it, and the league-rules reordering keeps every team within it.
inline constexpr Integer MaxGameDayRun = 20;

// The figures that tell how well a season reads for its teams, computed from the season alone.
struct TSeasonQuality {
  Integer FTeams = 0;
  Integer FGames = 0;               // the league's total
  Integer FSeasonDays = 0;          // first to last game day of the season, both included
  Integer FTeamsOver20GameDays = 0; // teams with a run of game days past MaxGameDayRun
  Integer FSameLeaguePairsNeverMeeting = 0;
  // The league's series of 1, 2, 3, 4 and 5 or more games, each series once. A series is a
  // maximal run of games between two teams at one park, each game the next of both teams.
  std::array<Integer, 5> FSeriesMix{};
  std::vector<TTeamQuality> FPerTeam; // team t at FPerTeam[t - 1]
  std::vector<TPairQuality> FPairs;   // the meeting pairs, ordered by (FTeamA, FTeamB)
};

TSeasonQuality ComputeSeasonQuality(const TSeason& season);

// One game of a season given as a list of games.
struct TDatedGame {
  std::chrono::sys_days FDate{};
  Integer FVisitor = 0; // 1..FNumTeams
  Integer FHome = 0;
};

// A season as its games alone, as a schedule read from a file holds it: a team may play
// twice on a day and the season may run past the day table's weeks. Teams 1..FNumAL form the
// first league.
struct TGameList {
  Integer FNumTeams = 0;
  Integer FNumAL = 0;
  std::vector<TDatedGame> FGames; // in date order
};

// The same figures from a list of games. The second game of a day adds a game but no game
// day; two games of one day between the same teams at one park are one series.
TSeasonQuality ComputeSeasonQuality(const TGameList& games);

// Min, median and max of a figure; the median of an even count is the mean of the two
// middle values. All zero for no values.
struct TFigureSummary {
  Integer FMin = 0;
  double FMedian = 0;
  Integer FMax = 0;
};

TFigureSummary SummarizeFigure(std::vector<Integer> values);

// The per-team figures by their names, in the order tables and files show them.
struct TTeamFigure {
  std::string_view FName;
  Integer TTeamQuality::*FField;
};
inline constexpr std::array<TTeamFigure, 11> TeamFigures{{
    {"games", &TTeamQuality::FGames},
    {"home", &TTeamQuality::FHome},
    {"away", &TTeamQuality::FAway},
    {"off_days", &TTeamQuality::FOffDays},
    {"longest_game_day_run", &TTeamQuality::FLongestGameDayRun},
    {"longest_break", &TTeamQuality::FLongestBreak},
    {"home_stand_games", &TTeamQuality::FHomeStandGames},
    {"road_trip_games", &TTeamQuality::FRoadTripGames},
    {"semi_repeaters", &TTeamQuality::FSemiRepeaters},
    {"weekend_home_games", &TTeamQuality::FWeekendHomeGames},
    {"interleague_games", &TTeamQuality::FInterleagueGames},
}};

// The pair figures by their names.
struct TPairFigure {
  std::string_view FName;
  Integer TPairQuality::*FField;
};
inline constexpr std::array<TPairFigure, 2> PairFigures{{
    {"games_per_pair", &TPairQuality::FGames},
    {"pair_home_imbalance", &TPairQuality::FHomeImbalance},
}};

// A figure's summary by name: the per-team figures over the teams, then the pair figures over
// the meeting pairs.
struct TNamedSummary {
  std::string_view FName;
  TFigureSummary FSummary;
};
std::vector<TNamedSummary> SummarizeFigures(const TSeasonQuality& quality);

// One team figure over all teams, and its summary.
std::vector<Integer> TeamFigureValues(const TSeasonQuality& quality, Integer TTeamQuality::*field);
TFigureSummary SummarizeTeamFigure(const TSeasonQuality& quality, Integer TTeamQuality::*field);

} // namespace calvora
