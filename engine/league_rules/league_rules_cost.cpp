#include "engine/league_rules/league_rules_cost.h"

#include <cstdlib>

namespace calvora {

namespace {

TScore Excess(TScore value, TScore limit) { return value > limit ? value - limit : 0; }

// Walks a team's days and series in calendar order, adding what each run of game days and
// each home stand or road trip costs when it ends.
class TTeamWalk {
public:
  explicit TTeamWalk(TRuleCostTerms& terms) : FTerms(terms) {}

  // One day, played or not: a day off ends the run of game days.
  void Day(bool game) {
    if (game) {
      ++FRun;
      return;
    }
    FTerms.AddRule(Excess(FRun, MaxGameDayRun));
    FTerms.RunDaysPastGoal += Excess(FRun, GoalGameDayRun);
    FRun = 0;
  }

  // One series of `games` games: a series straight after one of the same two teams is a
  // repeat at the same park and breaks a rule at the other; a change of park ends a stand.
  void Series(Integer entry, Integer games) {
    const bool sameSide = (entry > 0) == (FPrevious > 0);
    if (FPrevious != 0 && Opponent(FPrevious) == Opponent(entry)) {
      if (sameSide)
        ++FTerms.Repeats;
      else
        FTerms.AddRule(1);
    }
    if (FPrevious != 0 && !sameSide)
      EndStand();
    FStand += games;
    FPrevious = entry;
  }

  // The season's end ends the last run and the last stand or trip.
  void EndSeason() {
    Day(false);
    EndStand();
  }

private:
  TRuleCostTerms& FTerms;
  Integer FRun = 0;      // game days in a row so far
  Integer FPrevious = 0; // the last series, as its day-table entry; 0 before the first
  Integer FStand = 0;    // games of the present home stand or road trip

  void EndStand() {
    FTerms.AddRule(Excess(FStand, MaxStand));
    FTerms.StandGamesPastGoal += Excess(FStand, GoalStand);
    FStand = 0;
  }
};

// The week's home games on a Saturday or Sunday.
Integer WeekendHomeGames(const TTeamWeek& week) {
  Integer games = 0;
  for (std::size_t half = 0; half < 2; ++half) {
    if (week.Series[half] <= 0)
      continue;
    games += week.WeekendDays[half];
    if (week.SingleGameDayOnWeekend)
      games += week.SingleGames[half];
  }
  return games;
}

} // namespace

void TRuleCostTerms::AddRule(TScore excess) {
  if (excess > 0)
    ++Broken;
  PastRules += excess;
}

TRuleCostTerms& TRuleCostTerms::operator+=(const TRuleCostTerms& other) {
  Broken += other.Broken;
  PastRules += other.PastRules;
  Clashes += other.Clashes;
  RunDaysPastGoal += other.RunDaysPastGoal;
  StandGamesPastGoal += other.StandGamesPastGoal;
  Repeats += other.Repeats;
  Deviation += other.Deviation;
  return *this;
}

TRuleCost TRuleCostTerms::Total() const {
  return {RuleWeight * PastRules + ClashWeight * Clashes + GoalGameDayRunWeight * RunDaysPastGoal +
              GoalStandWeight * StandGamesPastGoal + RepeatWeight * Repeats +
              DeviationWeight * Deviation,
          Broken};
}

TTeamRuleTerms TeamRuleTerms(std::span<const TTeamWeek> weeks) {
  TTeamRuleTerms result;
  TTeamWalk walk(result.Terms);
  for (const TTeamWeek& week : weeks) {
    const Integer singleGames = week.SingleGames[0] + week.SingleGames[1];
    if (singleGames > 1) {
      result.Terms.Clashes += singleGames - 1;
      ++result.Terms.Broken;
    }
    for (Integer d = 1; d <= 3; ++d)
      walk.Day(week.Series[0] != 0);
    walk.Day(singleGames > 0);
    for (Integer d = 5; d <= 7; ++d)
      walk.Day(week.Series[1] != 0);
    for (std::size_t half = 0; half < 2; ++half)
      if (week.Series[half] != 0)
        walk.Series(week.Series[half], 3 + week.SingleGames[half]);
    result.WeekendHomeGames += WeekendHomeGames(week);
  }
  walk.EndSeason();
  return result;
}

TRuleCostTerms LeagueRuleTerms(std::span<const TTeamRuleTerms> teams, Integer pairsNeverMeeting,
                               Integer seriesMoved) {
  TRuleCostTerms terms;
  terms.AddRule(pairsNeverMeeting);
  terms.Deviation = seriesMoved;
  Integer totalWeekend = 0;
  for (const TTeamRuleTerms& team : teams) {
    terms += team.Terms;
    totalWeekend += team.WeekendHomeGames;
  }
  // Within the margin of the mean, in whole numbers: |n x - total| <= margin n; past it, the
  // excess is counted in whole games, rounded up.
  const auto n = static_cast<Integer>(teams.size());
  for (const TTeamRuleTerms& team : teams) {
    const Integer off = std::abs(n * team.WeekendHomeGames - totalWeekend);
    terms.AddRule((Excess(off, WeekendMargin * n) + n - 1) / n);
  }
  return terms;
}

TRuleCost GameDayRunCost(Integer run) {
  TRuleCostTerms terms;
  TTeamWalk walk(terms);
  for (Integer day = 1; day <= run; ++day)
    walk.Day(true);
  walk.Day(false);
  return terms.Total();
}

} // namespace calvora
