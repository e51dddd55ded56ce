#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace calvora {

// A 32-bit signed integer, the width of every count and team number in the tables.
using Integer = std::int32_t;
// Scores are 64-bit; lower is better.
using TScore = std::int64_t;

constexpr Integer MaxTeams = 40;
constexpr Integer TotalIndex = 41; // row and column of the totals in the team matrices
// The most weeks the weekly search plans.
constexpr Integer MaxWeeks = 26;
// The most weeks a season's day table holds: a season read from a file or made to exact
// matchups may run past the weekly search's limit, as real seasons of 27 weeks do.
constexpr Integer MaxSeasonWeeks = 30;

// The tables are indexed from 1 exactly as the algorithms count; index 0 of a team or
// day dimension is never used. Week 0 of the day table holds the per-team tallies.

// [visitor][host] with totals in row and column 41: [v][41] away games of v, [41][h] home games of
// h.
using TTeamMatrix = std::array<std::array<Integer, TotalIndex + 1>, TotalIndex + 1>;
// Series codes [v][h] (v, h in 1..40) and, for L = 1..4, counts [v][40 + L] and [40 + L][h].
using TSeriesMatrix = std::array<std::array<Integer, 45>, 45>;
// The row and column of the series counts of length L.
constexpr Integer SeriesCountIndex(Integer length) { return MaxTeams + length; }
// Only 3-game series are planned: [ThreeGameSeries][h] home series of h, [v][ThreeGameSeries]
// away series of v.
constexpr Integer ThreeGameSeries = SeriesCountIndex(3);
// [team 1..41][week 0..30][day 1..7]: +v home against v, -h away at h, 0 free, 99 All-Star break.
using TDayTable =
    std::array<std::array<std::array<Integer, 8>, MaxSeasonWeeks + 1>, TotalIndex + 1>;
// [0] = 1 for a complete draw; [h] > 0 h hosts [h]; [v] < 0 v visits -[v]; 0 no game.
using THalfWeekPairing = std::array<Integer, MaxTeams + 1>;
// Team abbreviations 1..40, exactly as typed (trailing blanks kept).
using TTeamAbbList = std::array<std::string, MaxTeams + 1>;

struct TInterleagueHalf {
  bool FFirst = false;  // days 1 to 3
  bool FSecond = false; // days 5 to 7
};
using TInterleagueHalves = std::array<TInterleagueHalf, MaxSeasonWeeks + 1>; // weeks 1..30

constexpr Integer AllStarBreakDay = 99;

// A set of teams 1..40, team t as bit t.
using TTeamSet = std::uint64_t;
constexpr TTeamSet TeamBit(Integer team) { return TTeamSet{1} << team; }

// Teams First..Last, such as the teams of one league.
struct TTeamRange {
  Integer First = 1;
  Integer Last = 0;
  Integer Size() const { return Last - First + 1; }
  bool Holds(Integer team) const { return team >= First && team <= Last; }
};

// Adds games of visitor v at host h to their cell and to both totals.
inline void AddGames(TTeamMatrix& matrix, Integer v, Integer h, Integer games) {
  matrix[v][h] += games;
  matrix[v][TotalIndex] += games;
  matrix[TotalIndex][h] += games;
}

// The week-0 tallies of the day table.
constexpr int TallyHome = 1;
constexpr int TallyAway = 2;
constexpr int TallyInterleagueHome = 3;
constexpr int TallyInterleagueAway = 4;

} // namespace calvora
