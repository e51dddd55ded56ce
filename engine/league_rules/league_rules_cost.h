#pragma once

#include <array>
#include <span>

#include "engine/season/season_quality.h"
#include "engine/season/tables.h"

namespace calvora {

// The league's rules and goals, and what the league-rules search pays for missing them.
// A broken rule costs far more than any number of misses of the softer goals, and two single
// games of a team on one Thursday cost more than anything: the search starts from a season
// without such a clash and must end without one.
constexpr TScore RuleWeight = 1000;     // for every unit past a rule's limit
constexpr TScore ClashWeight = 1000000; // for every single game of a team past its first on a day
constexpr Integer GoalGameDayRun = 14;
constexpr TScore GoalGameDayRunWeight = 80; // for every game day in a row past the goal
constexpr Integer MaxStand = 13;            // games of a home stand or a road trip
constexpr Integer GoalStand = 11;
constexpr TScore GoalStandWeight = 1;   // for every game of a stand or trip past the goal
constexpr TScore RepeatWeight = 300;    // a series straight after one of the same two at one park
constexpr Integer WeekendMargin = 2;    // weekend home games within the league's mean +- 2
constexpr TScore DeviationWeight = 100; // a series of a pair moved to another pair

// What a part of a season costs the league-rules search, and how many rules it breaks.
struct TRuleCost {
  TScore Cost = 0;
  Integer Broken = 0;
};

// The cost's terms, each in its own unit; the cost is their sum, each times its weight.
struct TRuleCostTerms {
  Integer Broken = 0;            // rules broken, a clash counted among them
  TScore PastRules = 0;          // units past the rules' limits (RuleWeight)
  TScore Clashes = 0;            // single games past a team's first on one day (ClashWeight)
  TScore RunDaysPastGoal = 0;    // game days in a row past GoalGameDayRun (GoalGameDayRunWeight)
  TScore StandGamesPastGoal = 0; // games of a stand or trip past GoalStand (GoalStandWeight)
  TScore Repeats = 0;            // series straight after one of the same two at one park
  TScore Deviation = 0;          // series moved from one pair to another (DeviationWeight)

  // A rule kept, or broken by `excess` units past its limit.
  void AddRule(TScore excess);
  TRuleCostTerms& operator+=(const TRuleCostTerms& other);
  TRuleCost Total() const;
};

// One week of one team as the league-rules search sees it: a three-game series in each half
// (days 1-3 and 5-7) and the single games of day 4, each of which extends a series of the
// same two teams at the same park that week.
struct TTeamWeek {
  std::array<Integer, 2> Series{};      // per half: +v at home against v, -h away at h, 0 none
  std::array<Integer, 2> SingleGames{}; // per half: day-4 games that extend its series
  std::array<Integer, 2> WeekendDays{}; // per half: its days on a Saturday or Sunday
  bool SingleGameDayOnWeekend = false;  // whether day 4 is a Saturday or Sunday
};

// A team's terms over its season, and its home games on a weekend.
struct TTeamRuleTerms {
  TRuleCostTerms Terms;
  Integer WeekendHomeGames = 0;
};

// The rules and goals of one team over its weeks, in calendar order: its runs of game days,
// its home stands and road trips, a series straight after one of the same two teams, and two
// single games on one day.
TTeamRuleTerms TeamRuleTerms(std::span<const TTeamWeek> weeks);

// The whole league's terms: every team's, each team's weekend home games within the margin
// of the league's mean, the same-league pairs that never meet (one rule, however many), and
// the series moved between pairs.
TRuleCostTerms LeagueRuleTerms(std::span<const TTeamRuleTerms> teams, Integer pairsNeverMeeting,
                               Integer seriesMoved);

// The cost of one run of `run` game days in a row: a broken rule past the limit, a small
// cost for every day past the goal below it.
TRuleCost GameDayRunCost(Integer run);

} // namespace calvora
