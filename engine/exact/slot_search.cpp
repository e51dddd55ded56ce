#include "engine/exact/slot_search.h"

#include <algorithm>
#include <cstdlib>

namespace calvora {

namespace {

// A broken rule costs more than the misses of the goals below it.
constexpr TScore RuleWeight = 1000;
constexpr Integer MaxDayRun = 20;
constexpr Integer MaxStand = 13;
constexpr Integer GoalDayRun = 14;
constexpr Integer GoalStand = 10;
constexpr TScore StandGoalWeight = 100;
constexpr TScore DayRunGoalWeight = 10;
constexpr TScore WeekendGoalWeight = 30;

constexpr Integer NoSeries = -1;

// The search's moves, per series: at most until every rule holds, then to improve the goals
// (from a threshold that a longer stand or a weekend off the mean may cross) while they hold.
constexpr Integer RuleMovesPerSeries = 400;
constexpr Integer GoalMovesPerSeries = 100;
constexpr TScore GoalThreshold = 200;

// The placement's steps, per series: at most, and without fewer series left over.
constexpr Integer MaxStepFactor = 60;
constexpr Integer StallFactor = 10;

class TSlotSearch {
public:
  TSlotSearch(const std::vector<TSeriesGames>& series, Integer teams,
              const TRoundCalendar& calendar, TRandomSource& random)
      : FSeries(series), FTeams(teams), FCalendar(calendar), FRandom(random) {
    FRoundOf.assign(FSeries.size(), NoSeries);
    FEarly.assign(FSeries.size(), false);
    FHasMidweek = std::any_of(calendar.FRounds.begin(), calendar.FRounds.end(),
                              [](const TRound& round) { return round.FMidweek; });
    FAt.assign(Index(teams + 1), std::vector<Integer>(Index(calendar.Rounds()), NoSeries));
    FTeamCost.assign(Index(teams + 1), {});
    FHomeWeekends.assign(Index(teams + 1), 0);
    FWeekendsPlayed.assign(Index(teams + 1), 0);
    FOfTeam.assign(Index(teams + 1), {});
    for (std::size_t i = 0; i < FSeries.size(); ++i) {
      FOfTeam[Index(FSeries[i].FHost)].push_back(static_cast<Integer>(i));
      FOfTeam[Index(FSeries[i].FVisitor)].push_back(static_cast<Integer>(i));
    }
  }

  bool PlaceAll();
  void Anneal(Integer moves, TScore startThreshold, bool untilRulesHold);
  Integer BrokenRules() const { return FRuleCost; }
  TSlotSchedule Schedule() const;

private:
  static std::size_t Index(Integer i) { return static_cast<std::size_t>(i); }
  Integer Draw(std::size_t n) { return FRandom.Random(static_cast<Integer>(n)); }
  Integer& At(Integer team, Integer slot) { return FAt[Index(team)][Index(slot)]; }
  Integer At(Integer team, Integer slot) const { return FAt[Index(team)][Index(slot)]; }
  const TSeriesGames& Series(Integer i) const { return FSeries[Index(i)]; }
  static Integer Other(const TSeriesGames& s, Integer team) {
    return s.FHost == team ? s.FVisitor : s.FHost;
  }

  void Put(Integer i, Integer slot) {
    const TSeriesGames& s = Series(i);
    FRoundOf[Index(i)] = slot;
    At(s.FHost, slot) = i;
    At(s.FVisitor, slot) = i;
    FHomeWeekends[Index(s.FHost)] += WeekendDays(slot, s.FGames);
    FWeekendsPlayed[Index(s.FHost)] += WeekendDays(slot, s.FGames);
    FWeekendsPlayed[Index(s.FVisitor)] += WeekendDays(slot, s.FGames);
  }
  void Lift(Integer i) {
    const TSeriesGames& s = Series(i);
    const Integer slot = FRoundOf[Index(i)];
    At(s.FHost, slot) = NoSeries;
    At(s.FVisitor, slot) = NoSeries;
    FHomeWeekends[Index(s.FHost)] -= WeekendDays(slot, s.FGames);
    FWeekendsPlayed[Index(s.FHost)] -= WeekendDays(slot, s.FGames);
    FWeekendsPlayed[Index(s.FVisitor)] -= WeekendDays(slot, s.FGames);
    FRoundOf[Index(i)] = NoSeries;
  }
  Integer FirstDay(Integer i) const {
    return FCalendar.FirstDay(FRoundOf[Index(i)], Series(i).FGames, FEarly[Index(i)]);
  }
  Integer WeekendDays(Integer round, Integer games) const {
    return FCalendar.FWeekendDays[Index(round)][Index(games)];
  }
  bool IsFree(Integer team, Integer slot) const { return At(team, slot) == NoSeries; }

  void PlaceByRounds(std::vector<Integer>& unplaced);
  Integer LongestFitting(const std::vector<Integer>& candidates, Integer length) const;
  bool PlaceLeftovers(std::vector<Integer>& unplaced);
  std::vector<Integer> Chain(Integer i, Integer slotA, Integer slotB) const;
  bool SwapChain(const std::vector<Integer>& chain, Integer slotA, Integer slotB);

  // A cost and how many rules it counts broken.
  struct TCost {
    TScore FCost = 0;
    Integer FBroken = 0;
    void Add(TScore cost) {
      FCost += cost;
      FBroken += cost >= RuleWeight ? 1 : 0;
    }
    // A run of games or days that grows from `from` to `to`: each step past `goal` costs
    // `goalWeight`, and each past `rule` breaks a rule.
    void AddRun(Integer from, Integer to, Integer goal, TScore goalWeight, Integer rule) {
      const Integer overRule = std::max(0, to - std::max(from, rule));
      const Integer overGoal = std::max(0, to - std::max(from, goal)) - overRule;
      FCost += overRule * RuleWeight + overGoal * goalWeight;
      FBroken += overRule;
    }
  };
  TCost TeamCost(Integer team) const;
  TCost WeekendCost() const;
  void SumRules();
  void ComputeAllCosts();
  // Recomputes the costs of the teams touched and returns the new total.
  TScore Recost(const std::vector<Integer>& teams);

  // A move, applied: the teams it touched and what undoes it.
  struct TMove {
    enum { Kempe, PairSlots, Parks, Early } FKind = Kempe;
    std::vector<Integer> FChain;
    Integer FSlotA = 0, FSlotB = 0;
    Integer FFirst = 0, FSecond = 0;
    std::vector<Integer> FTouched;
  };
  bool TryKempeMove(TMove& move);
  bool TryPairSlotsMove(TMove& move);
  bool TryParksMove(TMove& move);
  bool TryEarlyMove(TMove& move);
  bool TryRestMove(TMove& move);
  bool SwapChainOf(Integer i, TMove& move);
  void SwapPairSlots(Integer first, Integer second);
  void SwapParks(Integer first, Integer second);
  void Undo(const TMove& move);
  // Another series of the same two teams for which `fits` holds, from a random start.
  template <class TFits> Integer FindPartnerSeries(Integer i, TFits fits);
  Integer PickSeries();

  std::vector<TSeriesGames> FSeries; // the parks change with SwapParks
  Integer FTeams;
  TRoundCalendar FCalendar;
  TRandomSource& FRandom;
  std::vector<Integer> FRoundOf;
  std::vector<bool> FEarly; // a midweek series of three from Monday to Wednesday
  bool FHasMidweek = false;
  std::vector<std::vector<Integer>> FAt; // [team][slot]: series or NoSeries
  std::vector<std::vector<Integer>> FOfTeam;
  std::vector<Integer> FHomeWeekends;   // weekend home games, per team
  std::vector<Integer> FWeekendsPlayed; // weekend games, per team
  std::vector<TCost> FTeamCost;
  TCost FWeekendCost;
  TScore FCost = 0;
  Integer FRuleCost = 0;
};

// The series of slots A and B linked to series i through shared teams: swapping their slots
// keeps every team at one series per slot.
std::vector<Integer> TSlotSearch::Chain(Integer i, Integer slotA, Integer slotB) const {
  std::vector<Integer> chain{i};
  std::vector<Integer> teams{Series(i).FHost, Series(i).FVisitor};
  for (std::size_t k = 0; k < teams.size(); ++k)
    for (Integer slot : {slotA, slotB}) {
      const Integer j = At(teams[k], slot);
      if (j == NoSeries || std::find(chain.begin(), chain.end(), j) != chain.end())
        continue;
      chain.push_back(j);
      teams.push_back(Other(Series(j), teams[k]));
    }
  return chain;
}

bool TSlotSearch::SwapChain(const std::vector<Integer>& chain, Integer slotA, Integer slotB) {
  for (Integer j : chain) {
    const Integer to = FRoundOf[Index(j)] == slotA ? slotB : slotA;
    if (!FCalendar.Takes(to, Series(j).FGames))
      return false;
  }
  std::vector<Integer> targets;
  for (Integer j : chain) {
    targets.push_back(FRoundOf[Index(j)] == slotA ? slotB : slotA);
    Lift(j);
  }
  for (std::size_t k = 0; k < chain.size(); ++k)
    Put(chain[k], targets[k]);
  return true;
}

// Round by round, a matching of the series still to place: the teams with the most series left
// choose first, each the free partner with the most series left among those it still has to meet
// (not the one it just met), and of that pair a series that fills the round if one does.
void TSlotSearch::PlaceByRounds(std::vector<Integer>& unplaced) {
  std::vector<std::vector<std::vector<Integer>>> pending(
      Index(FTeams + 1), std::vector<std::vector<Integer>>(Index(FTeams + 1)));
  std::vector<Integer> left(Index(FTeams + 1), 0);
  for (std::size_t i = 0; i < FSeries.size(); ++i) {
    const TSeriesGames& s = FSeries[i];
    pending[Index(s.FHost)][Index(s.FVisitor)].push_back(static_cast<Integer>(i));
    pending[Index(s.FVisitor)][Index(s.FHost)].push_back(static_cast<Integer>(i));
    ++left[Index(s.FHost)];
    ++left[Index(s.FVisitor)];
  }
  std::vector<Integer> lastOpponent(Index(FTeams + 1), 0);
  std::vector<Integer> order(Index(FTeams));
  std::vector<Integer> tieBreak(Index(FTeams + 1), 0);
  for (Integer round = 0; round < FCalendar.Rounds(); ++round) {
    const Integer length = FCalendar.FRounds[Index(round)].FLength;
    for (Integer t = 1; t <= FTeams; ++t) {
      order[Index(t - 1)] = t;
      tieBreak[Index(t)] = Draw(1 << 16);
    }
    auto before = [&](Integer a, Integer b) {
      return left[Index(a)] != left[Index(b)] ? left[Index(a)] > left[Index(b)]
                                              : tieBreak[Index(a)] < tieBreak[Index(b)];
    };
    std::sort(order.begin(), order.end(), before);
    std::vector<bool> busy(Index(FTeams + 1), false);
    for (Integer a : order) {
      if (busy[Index(a)] || left[Index(a)] == 0)
        continue;
      Integer partner = 0, pick = NoSeries;
      for (Integer b : order) {
        if (b == a || busy[Index(b)] || b == lastOpponent[Index(a)] ||
            (partner != 0 && !before(b, partner)))
          continue;
        const Integer best = LongestFitting(pending[Index(a)][Index(b)], length);
        if (best != NoSeries) {
          partner = b;
          pick = best;
        }
      }
      if (pick == NoSeries)
        continue;
      Put(pick, round);
      for (auto [x, y] : {std::pair{a, partner}, std::pair{partner, a}}) {
        auto& list = pending[Index(x)][Index(y)];
        list.erase(std::find(list.begin(), list.end(), pick));
        --left[Index(x)];
        busy[Index(x)] = true;
        lastOpponent[Index(x)] = y;
      }
    }
  }
  for (Integer a = 1; a <= FTeams; ++a)
    for (Integer b = a + 1; b <= FTeams; ++b)
      unplaced.insert(unplaced.end(), pending[Index(a)][Index(b)].begin(),
                      pending[Index(a)][Index(b)].end());
}

// Of the series in `candidates`, the longest that a round of `length` days takes, the first of
// equals; NoSeries when none fits.
Integer TSlotSearch::LongestFitting(const std::vector<Integer>& candidates, Integer length) const {
  Integer best = NoSeries;
  for (Integer i : candidates)
    if (Series(i).FGames <= length && (best == NoSeries || Series(i).FGames > Series(best).FGames))
      best = i;
  return best;
}

// Places the series left over by the rounds with a tabu search over partial placements: each
// step puts a left-over series in the round that lifts out fewest others (those lifted may not go
// back to that round for a while), until none is left. It gives up when the fewest left over has
// not fallen for a long while: a calendar too tight for the series rarely comes right later.
bool TSlotSearch::PlaceLeftovers(std::vector<Integer>& unplaced) {
  const std::size_t rounds = Index(FCalendar.Rounds());
  std::vector<Integer> tabuUntil(FSeries.size() * rounds, 0);
  const Integer patience = StallFactor * static_cast<Integer>(FSeries.size());
  std::size_t fewest = unplaced.size();
  Integer lastFall = 0;
  for (Integer step = 1; !unplaced.empty(); ++step) {
    if (unplaced.size() < fewest) {
      fewest = unplaced.size();
      lastFall = step;
    }
    if (step > MaxStepFactor * static_cast<Integer>(FSeries.size()) || step - lastFall > patience)
      return false;
    Integer bestCost = 3, bestDraw = 0;
    std::size_t bestK = 0;
    Integer bestRound = -1;
    for (std::size_t k = 0; k < unplaced.size(); ++k) {
      const TSeriesGames& s = Series(unplaced[k]);
      for (Integer round = 0; round < FCalendar.Rounds(); ++round) {
        if (!FCalendar.Takes(round, s.FGames))
          continue;
        const Integer cost = (IsFree(s.FHost, round) ? 0 : 1) + (IsFree(s.FVisitor, round) ? 0 : 1);
        if (cost > bestCost ||
            (cost > 0 && tabuUntil[Index(unplaced[k]) * rounds + Index(round)] > step))
          continue;
        const Integer draw = Draw(1 << 16);
        if (cost < bestCost || draw < bestDraw) {
          bestCost = cost;
          bestDraw = draw;
          bestK = k;
          bestRound = round;
        }
      }
    }
    if (bestRound < 0)
      continue;
    const Integer i = unplaced[bestK];
    unplaced.erase(unplaced.begin() + static_cast<std::ptrdiff_t>(bestK));
    const TSeriesGames& s = Series(i);
    for (Integer team : {s.FHost, s.FVisitor})
      if (const Integer j = At(team, bestRound); j != NoSeries) {
        Lift(j);
        unplaced.push_back(j);
        tabuUntil[Index(j) * rounds + Index(bestRound)] =
            step + 5 + Draw(10) + static_cast<Integer>(unplaced.size()) * 6 / 10;
      }
    Put(i, bestRound);
  }
  return true;
}

bool TSlotSearch::PlaceAll() {
  std::vector<Integer> unplaced;
  PlaceByRounds(unplaced);
  if (!PlaceLeftovers(unplaced))
    return false;
  ComputeAllCosts();
  return true;
}

// The cost of a team's season: the broken rules (each day past 20 in a row, each game of a stand
// or trip past 13, each series straight after one against the same team) and the goals (runs of
// days past 14, stands and trips past 10).
TSlotSearch::TCost TSlotSearch::TeamCost(Integer team) const {
  TCost cost;
  Integer lastOpponent = 0, homeRun = 0, awayRun = 0, dayRun = 0, lastDay = -2;
  for (Integer round = 0; round < FCalendar.Rounds(); ++round) {
    const Integer i = At(team, round);
    if (i == NoSeries)
      continue;
    const TSeriesGames& s = Series(i);
    const Integer opponent = Other(s, team);
    if (opponent == lastOpponent)
      cost.Add(RuleWeight);
    lastOpponent = opponent;
    Integer& run = s.FHost == team ? homeRun : awayRun;
    (s.FHost == team ? awayRun : homeRun) = 0;
    cost.AddRun(run, run + s.FGames, GoalStand, StandGoalWeight, MaxStand);
    run += s.FGames;
    const Integer first = FirstDay(i);
    if (first != lastDay + 1)
      dayRun = 0;
    cost.AddRun(dayRun, dayRun + s.FGames, GoalDayRun, DayRunGoalWeight, MaxDayRun);
    dayRun += s.FGames;
    lastDay = first + s.FGames - 1;
  }
  return cost;
}

// Weekend home games within 2 of the league's mean as a rule, compared in whole numbers as
// teams x games against the league's total. As a goal each team hosts half the weekend games it
// plays: teams that play equal weekends then host equal ones, and with an odd number of weekends
// only a team that rests on one can host exactly half.
TSlotSearch::TCost TSlotSearch::WeekendCost() const {
  Integer total = 0;
  for (Integer t = 1; t <= FTeams; ++t)
    total += FHomeWeekends[Index(t)];
  TCost cost;
  for (Integer t = 1; t <= FTeams; ++t) {
    const Integer deviation = std::abs(FHomeWeekends[Index(t)] * FTeams - total);
    const Integer offHalf = std::abs(2 * FHomeWeekends[Index(t)] - FWeekendsPlayed[Index(t)]);
    cost.Add(deviation > 2 * FTeams ? RuleWeight : WeekendGoalWeight * offHalf / 2);
  }
  return cost;
}

void TSlotSearch::SumRules() {
  FRuleCost = FWeekendCost.FBroken;
  for (Integer t = 1; t <= FTeams; ++t)
    FRuleCost += FTeamCost[Index(t)].FBroken;
}

void TSlotSearch::ComputeAllCosts() {
  FCost = 0;
  for (Integer t = 1; t <= FTeams; ++t) {
    FTeamCost[Index(t)] = TeamCost(t);
    FCost += FTeamCost[Index(t)].FCost;
  }
  FWeekendCost = WeekendCost();
  FCost += FWeekendCost.FCost;
  SumRules();
}

TScore TSlotSearch::Recost(const std::vector<Integer>& teams) {
  TScore cost = FCost - FWeekendCost.FCost;
  for (Integer t : teams)
    cost -= FTeamCost[Index(t)].FCost;
  for (Integer t : teams) {
    FTeamCost[Index(t)] = TeamCost(t);
    cost += FTeamCost[Index(t)].FCost;
  }
  FWeekendCost = WeekendCost();
  return cost + FWeekendCost.FCost;
}

// A series of a team that breaks a rule, half the time; any series otherwise.
Integer TSlotSearch::PickSeries() {
  if (Draw(2) == 0) {
    const Integer start = 1 + Draw(Index(FTeams));
    for (Integer k = 0; k < FTeams; ++k) {
      const Integer t = 1 + (start - 1 + k) % FTeams;
      if (FTeamCost[Index(t)].FBroken > 0 && !FOfTeam[Index(t)].empty())
        return FOfTeam[Index(t)][Index(Draw(FOfTeam[Index(t)].size()))];
    }
  }
  return Draw(FSeries.size());
}

bool TSlotSearch::TryKempeMove(TMove& move) {
  const Integer i = PickSeries();
  move.FKind = TMove::Kempe;
  move.FSlotA = FRoundOf[Index(i)];
  // Mostly a nearby round, so that a move changes a little of the order.
  if (Draw(4) != 0) {
    const Integer distance = 1 + Draw(8);
    move.FSlotB = move.FSlotA + (Draw(2) == 0 ? distance : -distance);
  } else {
    move.FSlotB = Draw(Index(FCalendar.Rounds()));
  }
  if (move.FSlotB < 0 || move.FSlotB >= FCalendar.Rounds() || move.FSlotB == move.FSlotA)
    return false;
  return SwapChainOf(i, move);
}

// Swaps the chain of series i between the move's two slots; false when a series does not fit.
bool TSlotSearch::SwapChainOf(Integer i, TMove& move) {
  move.FChain = Chain(i, move.FSlotA, move.FSlotB);
  if (!SwapChain(move.FChain, move.FSlotA, move.FSlotB))
    return false;
  move.FTouched.clear();
  for (Integer j : move.FChain)
    for (Integer t : {Series(j).FHost, Series(j).FVisitor})
      if (std::find(move.FTouched.begin(), move.FTouched.end(), t) == move.FTouched.end())
        move.FTouched.push_back(t);
  return true;
}

// A team's rest moves from a weekday round to the first weekend, from a random one, whose chain
// fits: with an odd number of weekends only the teams that rest on one can host exactly half of
// those they play.
bool TSlotSearch::TryRestMove(TMove& move) {
  const Integer team = 1 + Draw(Index(FTeams));
  const Integer rounds = FCalendar.Rounds();
  move.FKind = TMove::Kempe;
  move.FSlotA = NoSeries;
  const Integer start = Draw(Index(rounds));
  for (Integer k = 0; k < rounds && move.FSlotA == NoSeries; ++k) {
    const Integer round = (start + k) % rounds;
    if (IsFree(team, round) && WeekendDays(round, 3) == 0)
      move.FSlotA = round;
  }
  if (move.FSlotA == NoSeries)
    return false;
  const Integer from = Draw(Index(rounds));
  for (Integer k = 0; k < rounds; ++k) {
    move.FSlotB = (from + k) % rounds;
    if (WeekendDays(move.FSlotB, 3) > 0 && !IsFree(team, move.FSlotB) &&
        SwapChainOf(At(team, move.FSlotB), move))
      return true;
  }
  return false;
}

template <class TFits> Integer TSlotSearch::FindPartnerSeries(Integer i, TFits fits) {
  const std::vector<Integer>& ofHost = FOfTeam[Index(Series(i).FHost)];
  const std::size_t start = Index(Draw(ofHost.size()));
  for (std::size_t k = 0; k < ofHost.size(); ++k) {
    const Integer j = ofHost[(start + k) % ofHost.size()];
    if (j != i && Other(Series(j), Series(i).FHost) == Other(Series(i), Series(i).FHost) && fits(j))
      return j;
  }
  return NoSeries;
}

void TSlotSearch::SwapPairSlots(Integer first, Integer second) {
  const Integer slotFirst = FRoundOf[Index(first)];
  const Integer slotSecond = FRoundOf[Index(second)];
  Lift(first);
  Lift(second);
  Put(first, slotSecond);
  Put(second, slotFirst);
}

void TSlotSearch::SwapParks(Integer first, Integer second) {
  for (Integer i : {first, second}) {
    const Integer slot = FRoundOf[Index(i)];
    Lift(i);
    std::swap(FSeries[Index(i)].FHost, FSeries[Index(i)].FVisitor);
    Put(i, slot);
  }
}

// Two series of one pair, of different lengths, trade slots: both teams stand in both slots.
bool TSlotSearch::TryPairSlotsMove(TMove& move) {
  const Integer i = PickSeries();
  const Integer j = FindPartnerSeries(i, [&](Integer k) {
    return Series(k).FGames != Series(i).FGames &&
           FCalendar.Takes(FRoundOf[Index(k)], Series(i).FGames) &&
           FCalendar.Takes(FRoundOf[Index(i)], Series(k).FGames);
  });
  if (j == NoSeries)
    return false;
  move.FKind = TMove::PairSlots;
  move.FFirst = i;
  move.FSecond = j;
  move.FTouched = {Series(i).FHost, Series(i).FVisitor};
  SwapPairSlots(i, j);
  return true;
}

// Two equal series of one pair at its two parks trade parks: the pair's split stays.
bool TSlotSearch::TryParksMove(TMove& move) {
  const Integer i = PickSeries();
  const Integer j = FindPartnerSeries(i, [&](Integer k) {
    return Series(k).FGames == Series(i).FGames && Series(k).FHost != Series(i).FHost;
  });
  if (j == NoSeries)
    return false;
  move.FKind = TMove::Parks;
  move.FFirst = i;
  move.FSecond = j;
  move.FTouched = {Series(i).FHost, Series(i).FVisitor};
  SwapParks(i, j);
  return true;
}

// A midweek series of three moves its off day between Monday and Thursday.
bool TSlotSearch::TryEarlyMove(TMove& move) {
  const Integer i = PickSeries();
  if (!FCalendar.CanStartEarly(FRoundOf[Index(i)], Series(i).FGames))
    return false;
  move.FKind = TMove::Early;
  move.FFirst = i;
  move.FTouched = {Series(i).FHost, Series(i).FVisitor};
  FEarly[Index(i)] = !FEarly[Index(i)];
  return true;
}

void TSlotSearch::Undo(const TMove& move) {
  if (move.FKind == TMove::Early)
    FEarly[Index(move.FFirst)] = !FEarly[Index(move.FFirst)];
  else if (move.FKind == TMove::Kempe)
    SwapChain(move.FChain, move.FSlotA, move.FSlotB);
  else if (move.FKind == TMove::PairSlots)
    SwapPairSlots(move.FFirst, move.FSecond);
  else
    SwapParks(move.FFirst, move.FSecond);
}

// Threshold accepting: a move that costs at most a random share of a threshold that falls from
// `startThreshold` to 0 is kept. Kempe chains keep every team at one series per slot; the moves
// within a pair keep every pair's split. Until every rule holds the search may break rules, and
// stops once they hold when `untilRulesHold`; from then on it keeps them.
void TSlotSearch::Anneal(Integer moves, TScore startThreshold, bool untilRulesHold) {
  TMove move;
  std::vector<TCost> savedCosts;
  for (Integer step = 0; step < moves; ++step) {
    if (untilRulesHold && FRuleCost == 0)
      return;
    const TScore threshold = startThreshold * (moves - step) / moves;
    const Integer kind = Draw(FHasMidweek ? 12 : 10);
    const bool applied = kind < 6    ? TryKempeMove(move)
                         : kind < 8  ? TryPairSlotsMove(move)
                         : kind < 10 ? TryParksMove(move)
                         : kind < 11 ? TryEarlyMove(move)
                                     : TryRestMove(move);
    if (!applied)
      continue;
    savedCosts.clear();
    for (Integer t : move.FTouched)
      savedCosts.push_back(FTeamCost[Index(t)]);
    const TCost savedWeekend = FWeekendCost;
    const TScore next = Recost(move.FTouched);
    const TScore delta = next - FCost;
    const Integer brokenBefore = FRuleCost;
    SumRules();
    const bool keepsRules = brokenBefore > 0 || FRuleCost == 0;
    if (keepsRules &&
        (delta <= 0 || delta <= FRandom.Random(static_cast<Integer>(threshold) + 1) / 4)) {
      FCost = next;
      continue;
    }
    FRuleCost = brokenBefore;
    Undo(move);
    for (std::size_t k = 0; k < move.FTouched.size(); ++k)
      FTeamCost[Index(move.FTouched[k])] = savedCosts[k];
    FWeekendCost = savedWeekend;
  }
}

TSlotSchedule TSlotSearch::Schedule() const {
  TSlotSchedule schedule{FSeries, FRoundOf, {}};
  for (std::size_t i = 0; i < FSeries.size(); ++i)
    schedule.FFirstDayOf.push_back(FirstDay(static_cast<Integer>(i)));
  return schedule;
}

} // namespace

std::optional<TSlotSchedule> ScheduleSeries(const std::vector<TSeriesGames>& series, Integer teams,
                                            const TRoundCalendar& calendar, TRandomSource& random) {
  TSlotSearch search(series, teams, calendar, random);
  if (!search.PlaceAll())
    return std::nullopt;
  const Integer count = static_cast<Integer>(series.size());
  search.Anneal(RuleMovesPerSeries * count, 2 * RuleWeight, true);
  if (search.BrokenRules() != 0)
    return std::nullopt;
  search.Anneal(GoalMovesPerSeries * count, GoalThreshold, false);
  if (search.BrokenRules() != 0)
    return std::nullopt;
  return search.Schedule();
}

} // namespace calvora
