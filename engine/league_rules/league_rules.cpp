#include "engine/league_rules/league_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "engine/league_rules/league_rules_cost.h"
#include "engine/league_rules/season_rounds.h"
#include "engine/season/monday_shift.h"
#include "engine/season/random_source.h"

namespace calvora {

namespace {

// Simulated annealing, the temperature falling geometrically over a fixed number of moves: the
// search must cross ridges of broken rules to reach seasons that keep them all. Later stages
// start from the best season so far, only while it still breaks a rule.
struct TAnnealing {
  double StartTemperature;
  Integer Moves;
};
constexpr TAnnealing Stages[] = {{3000, 60000}, {1000, 15000}, {1000, 15000}, {1000, 15000}};
constexpr double EndTemperature = 3;

// The season's weeks with the weekend days of each half and of the single games' day, as the
// calendar has them, and no series yet.
std::vector<TTeamWeek> CalendarWeeks(const TSeason& season) {
  std::vector<TTeamWeek> weeks(static_cast<std::size_t>(season.FNumWeeks));
  for (Integer w = 1; w <= season.FNumWeeks; ++w) {
    TTeamWeek& week = weeks[static_cast<std::size_t>(w - 1)];
    for (Integer half = 1; half <= 2; ++half) {
      const Integer first = TSeasonRounds::FirstDayOfSlot(TSeasonRounds::SlotOf(w, half));
      for (Integer d = first; d < first + 3; ++d)
        week.WeekendDays[static_cast<std::size_t>(half - 1)] +=
            IsWeekend(season.Date(w, d)) ? 1 : 0;
    }
    week.SingleGameDayOnWeekend = IsWeekend(season.Date(w, 4));
  }
  return weeks;
}

class TRoundSearch {
public:
  TRoundSearch(const TSeason& season, TSeasonRounds rounds)
      : FTeams(season.NumTeams()), FWeeks(season.FNumWeeks), FNumAL(season.FNumAL) {
    FOriginalSeries = CountSeries(rounds);
    Restore(std::move(rounds));
    for (Integer slot = 0; slot < 2 * FWeeks; ++slot)
      if (FState.FRoundOfSlot[Index(slot)] >= 0)
        FMovable[FState.FInterleagueSlot[Index(slot)] ? 1 : 0].push_back(slot);
    FTerms.assign(Index(FTeams + 1), {});
    FTeamWeeks = CalendarWeeks(season);
  }

  // Anneals from the season as read; while rules are still broken, anneals again from the best
  // season so far at a lower start, a few times at most.
  const TSeasonRounds& Run(TRandomSource& random) {
    TRuleCost best = Cost(true);
    TSeasonRounds bestState = FState;
    for (const TAnnealing& stage : Stages) {
      Restore(bestState);
      TScore cost = Cost(true).Cost;
      double temperature = stage.StartTemperature;
      const double cooling = std::pow(EndTemperature / stage.StartTemperature, 1.0 / stage.Moves);
      for (Integer move = 0; move < stage.Moves; ++move, temperature *= cooling) {
        TUndo undo;
        FTouched.clear();
        FAllTouched = false;
        if (!TryMove(random, undo))
          continue;
        FSavedTerms = FTerms;
        const TRuleCost next = Cost(FAllTouched);
        const TScore delta = next.Cost - cost;
        if (delta <= 0 || random.RandomReal() < std::exp(-double(delta) / temperature)) {
          cost = next.Cost;
          if (cost < best.Cost) {
            best = next;
            bestState = FState;
          }
        } else {
          Undo(undo);
          std::swap(FTerms, FSavedTerms);
        }
      }
      if (best.Broken == 0)
        break;
    }
    FState = std::move(bestState);
    return FState;
  }

private:
  // What undoes each move: one record per kind of move.
  struct TSlotsSwapped {
    Integer FSlotA = 0, FSlotB = 0;
  };
  struct TChainSwapped {
    Integer FRoundA = 0, FRoundB = 0, FTeam = 0;
  };
  struct TParksSwapped { // now FHost hosts FVisitor in FRoundA, and the other way in FRoundB
    Integer FRoundA = 0, FHost = 0, FVisitor = 0, FRoundB = 0;
  };
  struct TExtraMoved {
    Integer FExtra = 0, FFromRound = 0;
  };
  struct TVisitorsSwapped {
    Integer FRound = 0, FHostA = 0, FHostB = 0;
  };
  using TUndo =
      std::variant<TSlotsSwapped, TChainSwapped, TParksSwapped, TExtraMoved, TVisitorsSwapped>;

  // A same-league pair that never meets, as a candidate host and visitor.
  struct TPair {
    Integer FHost = 0, FVisitor = 0;
  };

  static std::size_t Index(Integer i) { return static_cast<std::size_t>(i); }

  bool SameLeague(Integer a, Integer b) const { return (a <= FNumAL) == (b <= FNumAL); }

  using TSeriesCounts = std::array<std::array<Integer, MaxTeams + 1>, MaxTeams + 1>;

  // Series of v at h, [v][h].
  TSeriesCounts CountSeries(const TSeasonRounds& rounds) const {
    TSeriesCounts counts{};
    for (const TSeasonRounds::TRound& round : rounds.FRounds)
      for (Integer h = 1; h <= FTeams; ++h)
        if (round[Index(h)] > 0)
          ++counts[Index(round[Index(h)])][Index(h)];
    return counts;
  }

  // Adds to the series of v at h, keeping the distance from the season as read and the
  // count of same-league pairs that never meet.
  void AddSeries(Integer v, Integer h, Integer by) {
    Integer& count = FSeries[Index(v)][Index(h)];
    const Integer original = FOriginalSeries[Index(v)][Index(h)];
    const bool metBefore = count + FSeries[Index(h)][Index(v)] > 0;
    FDeviation -= std::abs(count - original);
    count += by;
    FDeviation += std::abs(count - original);
    const bool metAfter = count + FSeries[Index(h)][Index(v)] > 0;
    FNeverMeeting += (metBefore ? 0 : -1) + (metAfter ? 0 : 1);
  }

  void Restore(TSeasonRounds rounds) {
    FSeries = CountSeries(rounds);
    FDeviation = 0;
    FNeverMeeting = 0;
    for (Integer a = 1; a <= FTeams; ++a)
      for (Integer b = 1; b <= FTeams; ++b) {
        FDeviation += std::abs(FSeries[Index(a)][Index(b)] - FOriginalSeries[Index(a)][Index(b)]);
        if (a < b && SameLeague(a, b) &&
            FSeries[Index(a)][Index(b)] + FSeries[Index(b)][Index(a)] == 0)
          ++FNeverMeeting;
      }
    FState = std::move(rounds);
    FExtrasIn.assign(FState.FRounds.size(), {});
    for (const TSeasonRounds::TExtraGame& extra : FState.FExtras)
      CountExtra(extra, 1);
  }

  Integer& Opp(Integer round, Integer team) { return FState.FRounds[Index(round)][Index(team)]; }
  Integer Opp(Integer round, Integer team) const {
    return FState.FRounds[Index(round)][Index(team)];
  }

  void CountExtra(const TSeasonRounds::TExtraGame& extra, Integer by) {
    FExtrasIn[Index(extra.FRound)][Index(extra.FHost)] += by;
    FExtrasIn[Index(extra.FRound)][Index(extra.FVisitor)] += by;
  }

  bool TryMove(TRandomSource& random, TUndo& undo) {
    if (FNeverMeeting > 0 && random.Random(8) == 0)
      return SwapVisitors(random, undo);
    switch (random.Random(4)) {
    case 0:
      return SwapSlots(random, undo);
    case 1:
      return SwapChain(random, undo);
    case 2:
      return SwapParks(random, undo);
    default:
      return MoveExtra(random, undo);
    }
  }

  // Every move is its own inverse but for its arguments.
  void Undo(const TUndo& undo) {
    if (const auto* slots = std::get_if<TSlotsSwapped>(&undo))
      std::swap(FState.FRoundOfSlot[Index(slots->FSlotA)],
                FState.FRoundOfSlot[Index(slots->FSlotB)]);
    else if (const auto* chain = std::get_if<TChainSwapped>(&undo))
      ExchangeChain(chain->FRoundA, chain->FRoundB, chain->FTeam);
    else if (const auto* parks = std::get_if<TParksSwapped>(&undo))
      FlipParks(parks->FRoundA, parks->FHost, parks->FVisitor, parks->FRoundB);
    else if (const auto* visitors = std::get_if<TVisitorsSwapped>(&undo))
      ExchangeVisitors(visitors->FRound, visitors->FHostA, visitors->FHostB);
    else if (const auto* extra = std::get_if<TExtraMoved>(&undo))
      Reattach(extra->FExtra, extra->FFromRound);
  }

  // Two half-weeks of the same kind, drawn as slots.
  bool DrawSlotPair(TRandomSource& random, Integer& a, Integer& b) {
    const std::vector<Integer>& ordinary = FMovable[0];
    const std::vector<Integer>& interleague = FMovable[1];
    const Integer all = static_cast<Integer>(ordinary.size() + interleague.size());
    if (all < 2)
      return false;
    const std::vector<Integer>& kind =
        random.Random(all) < static_cast<Integer>(ordinary.size()) ? ordinary : interleague;
    if (kind.size() < 2)
      return false;
    a = kind[Index(random.Random(static_cast<Integer>(kind.size())))];
    b = kind[Index(random.Random(static_cast<Integer>(kind.size())))];
    return a != b;
  }

  // The series of two rounds that are linked through a team (its opponent in one round, that
  // team's opponent in the other, and so on) trade rounds: each round still gives every team
  // at most one series, and every series keeps its teams, park and single games.
  bool SwapChain(TRandomSource& random, TUndo& undo) {
    Integer a = 0, b = 0;
    if (!DrawSlotPair(random, a, b))
      return false;
    const Integer r1 = FState.FRoundOfSlot[Index(a)];
    const Integer r2 = FState.FRoundOfSlot[Index(b)];
    const Integer team = random.Random(FTeams) + 1;
    if (Opp(r1, team) == 0 && Opp(r2, team) == 0)
      return false;
    ExchangeChain(r1, r2, team);
    FTouched = FChain;
    undo = TChainSwapped{r1, r2, team};
    return true;
  }

  void ExchangeChain(Integer r1, Integer r2, Integer team) {
    FInChain.assign(Index(FTeams + 1), false);
    FChain.clear();
    FChain.push_back(team);
    FInChain[Index(team)] = true;
    for (std::size_t i = 0; i < FChain.size(); ++i)
      for (const Integer r : {r1, r2}) {
        const Integer other = Opponent(Opp(r, FChain[i]));
        if (other != 0 && !FInChain[Index(other)]) {
          FInChain[Index(other)] = true;
          FChain.push_back(other);
        }
      }
    for (const Integer t : FChain)
      std::swap(Opp(r1, t), Opp(r2, t));
    for (TSeasonRounds::TExtraGame& extra : FState.FExtras) {
      if (!FInChain[Index(extra.FHost)] || (extra.FRound != r1 && extra.FRound != r2))
        continue;
      CountExtra(extra, -1);
      extra.FRound = extra.FRound == r1 ? r2 : r1;
      CountExtra(extra, 1);
    }
  }

  // A same-league pair that never meets is made to meet: in a round where one of them hosts a
  // visitor and the other visits a third team of the league, the two visitors trade hosts.
  // Every team keeps its home and away games; the pairs' counts move by a series each, which
  // the cost weighs against the pair that now meets.
  bool SwapVisitors(TRandomSource& random, TUndo& undo) {
    FPairCandidates.clear();
    for (Integer a = 1; a <= FTeams; ++a)
      for (Integer b = 1; b <= FTeams; ++b)
        if (a != b && SameLeague(a, b) &&
            FSeries[Index(a)][Index(b)] + FSeries[Index(b)][Index(a)] == 0)
          FPairCandidates.push_back({a, b});
    if (FPairCandidates.empty())
      return false;
    const TPair pair =
        FPairCandidates[Index(random.Random(static_cast<Integer>(FPairCandidates.size())))];
    const Integer host = pair.FHost;
    const Integer visitor = pair.FVisitor;
    const Integer r = random.Random(static_cast<Integer>(FState.FRounds.size()));
    const Integer oldVisitor = Opp(r, host);
    const Integer oldHost = -Opp(r, visitor);
    if (oldVisitor <= 0 || oldHost <= 0 || !SameLeague(host, oldVisitor) ||
        !SameLeague(host, oldHost) || FExtrasIn[Index(r)][Index(host)] != 0 ||
        FExtrasIn[Index(r)][Index(oldHost)] != 0)
      return false;
    FTouched = {host, oldHost, oldVisitor, visitor};
    ExchangeVisitors(r, host, oldHost);
    undo = TVisitorsSwapped{r, host, oldHost};
    return true;
  }

  // Hosts h1 and h2 of round r trade their visitors.
  void ExchangeVisitors(Integer r, Integer h1, Integer h2) {
    const Integer v1 = Opp(r, h1);
    const Integer v2 = Opp(r, h2);
    AddSeries(v1, h1, -1);
    AddSeries(v2, h2, -1);
    Opp(r, h1) = v2;
    Opp(r, v2) = -h1;
    Opp(r, h2) = v1;
    Opp(r, v1) = -h2;
    AddSeries(v2, h1, 1);
    AddSeries(v1, h2, 1);
  }

  // Two half-weeks of the same kind trade places.
  bool SwapSlots(TRandomSource& random, TUndo& undo) {
    Integer a = 0, b = 0;
    if (!DrawSlotPair(random, a, b))
      return false;
    std::swap(FState.FRoundOfSlot[Index(a)], FState.FRoundOfSlot[Index(b)]);
    FAllTouched = true;
    undo = TSlotsSwapped{a, b};
    return true;
  }

  // A series of B at A and one of A at B trade parks: the pair's games at each park, and every
  // team's home and away games, stay as they were. Single games go with the park they extend.
  bool SwapParks(TRandomSource& random, TUndo& undo) {
    const Integer rounds = static_cast<Integer>(FState.FRounds.size());
    const Integer r1 = random.Random(rounds);
    const Integer a = random.Random(FTeams) + 1;
    const Integer b = Opp(r1, a);
    if (b <= 0)
      return false;
    FRoundCandidates.clear();
    for (Integer r = 0; r < rounds; ++r)
      if (Opp(r, b) == a)
        FRoundCandidates.push_back(r);
    if (FRoundCandidates.empty())
      return false;
    const Integer r2 =
        FRoundCandidates[Index(random.Random(static_cast<Integer>(FRoundCandidates.size())))];
    FlipParks(r1, a, b, r2);
    FTouched = {a, b};
    undo = TParksSwapped{r1, b, a, r2};
    return true;
  }

  // In round r1 host a meets b, in round r2 b hosts a; afterwards the other way round.
  void FlipParks(Integer r1, Integer a, Integer b, Integer r2) {
    Opp(r1, a) = -b;
    Opp(r1, b) = a;
    Opp(r2, b) = -a;
    Opp(r2, a) = b;
    for (TSeasonRounds::TExtraGame& extra : FState.FExtras) {
      const bool pair =
          (extra.FHost == a && extra.FVisitor == b) || (extra.FHost == b && extra.FVisitor == a);
      if (!pair || (extra.FRound != r1 && extra.FRound != r2))
        continue;
      CountExtra(extra, -1);
      extra.FRound = extra.FRound == r1 ? r2 : r1;
      CountExtra(extra, 1);
    }
  }

  // A single game extends another series of the same two teams at the same park.
  bool MoveExtra(TRandomSource& random, TUndo& undo) {
    if (FState.FExtras.empty())
      return false;
    const Integer e = random.Random(static_cast<Integer>(FState.FExtras.size()));
    const TSeasonRounds::TExtraGame& extra = FState.FExtras[Index(e)];
    FRoundCandidates.clear();
    const Integer rounds = static_cast<Integer>(FState.FRounds.size());
    for (Integer r = 0; r < rounds; ++r)
      if (r != extra.FRound && Opp(r, extra.FHost) == extra.FVisitor)
        FRoundCandidates.push_back(r);
    if (FRoundCandidates.empty())
      return false;
    FTouched = {extra.FHost, extra.FVisitor};
    undo = TExtraMoved{e, extra.FRound};
    Reattach(e,
             FRoundCandidates[Index(random.Random(static_cast<Integer>(FRoundCandidates.size())))]);
    return true;
  }

  void Reattach(Integer e, Integer round) {
    TSeasonRounds::TExtraGame& extra = FState.FExtras[Index(e)];
    CountExtra(extra, -1);
    extra.FRound = round;
    CountExtra(extra, 1);
  }

  // The cost of the present state. Only the teams the last move touched are costed afresh
  // (all of them when `allTeams`); the others keep their terms.
  TRuleCost Cost(bool allTeams) {
    if (allTeams) {
      for (Integer t = 1; t <= FTeams; ++t)
        FTerms[Index(t)] = TermsOf(t);
    } else {
      for (const Integer t : FTouched)
        FTerms[Index(t)] = TermsOf(t);
    }
    return LeagueRuleTerms(std::span(FTerms).subspan(1), FNeverMeeting, FDeviation).Total();
  }

  // The team's weeks as the rounds in their slots give them, and their terms.
  TTeamRuleTerms TermsOf(Integer team) {
    for (Integer w = 1; w <= FWeeks; ++w) {
      TTeamWeek& week = FTeamWeeks[Index(w - 1)];
      for (Integer half = 1; half <= 2; ++half) {
        const Integer slot = TSeasonRounds::SlotOf(w, half);
        const Integer round = FState.FRoundOfSlot[Index(slot)];
        week.Series[Index(half - 1)] = round >= 0 ? Opp(round, team) : 0;
        week.SingleGames[Index(half - 1)] = round >= 0 ? FExtrasIn[Index(round)][Index(team)] : 0;
      }
    }
    return TeamRuleTerms(FTeamWeeks);
  }

  Integer FTeams;
  Integer FWeeks;
  TSeasonRounds FState;
  std::vector<std::array<Integer, MaxTeams + 1>> FExtrasIn; // single games [round][team]
  std::array<std::vector<Integer>, 2> FMovable;             // ordinary and inter-league slots
  std::vector<TTeamRuleTerms> FTerms; // [team], of the present state; [0] unused
  std::vector<TTeamRuleTerms> FSavedTerms;
  std::vector<TTeamWeek> FTeamWeeks; // [week - 1]: the calendar's weekend days, and one team's
                                     // series while it is costed
  std::vector<Integer> FTouched;     // the teams whose days the last move changed
  bool FAllTouched = false;
  std::vector<TPair> FPairCandidates;    // of the visitors' swap
  std::vector<Integer> FRoundCandidates; // rounds, of the parks' swap and the single game's move
  std::vector<Integer> FChain;           // the teams of a chain of two rounds
  std::vector<bool> FInChain;
  Integer FNumAL;
  TSeriesCounts FOriginalSeries{}; // series of v at h in the season as read
  TSeriesCounts FSeries{};
  Integer FDeviation = 0;    // sum over (v, h) of |series now - series as read|
  Integer FNeverMeeting = 0; // same-league pairs without a series
};

// The most days in a row on which the team plays.
Integer LongestGameDayRun(const TSeason& season, Integer team) {
  Integer longest = 0;
  Integer run = 0;
  for (Integer w = 1; w <= season.FNumWeeks; ++w)
    for (Integer d = 1; d <= 7; ++d) {
      run = IsGameEntry(season.Entry(team, w, d)) ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  return longest;
}

// A Monday series moves to Tuesday-Thursday as in the ordinary finishing, with the same odds,
// but only when neither team's longest run of game days grows past the goal by it.
void ShiftMondays(TSeason& season, TRandomSource& random) {
  std::vector<Integer> longest(static_cast<std::size_t>(season.NumTeams() + 1), 0);
  for (Integer t = 1; t <= season.NumTeams(); ++t)
    longest[static_cast<std::size_t>(t)] = LongestGameDayRun(season, t);
  ShiftMondaySeries(season.FDayTable, season.FNumWeeks, season.NumTeams(), random,
                    [&](Integer host, Integer visitor) {
                      Integer& hostLongest = longest[static_cast<std::size_t>(host)];
                      Integer& visitorLongest = longest[static_cast<std::size_t>(visitor)];
                      const Integer hostRun = LongestGameDayRun(season, host);
                      const Integer visitorRun = LongestGameDayRun(season, visitor);
                      if (hostRun > std::max(GoalGameDayRun, hostLongest) ||
                          visitorRun > std::max(GoalGameDayRun, visitorLongest))
                        return false;
                      hostLongest = std::max(hostRun, hostLongest);
                      visitorLongest = std::max(visitorRun, visitorLongest);
                      return true;
                    });
}

} // namespace

void ApplyLeagueRules(TSeason& season) {
  TSeasonRounds rounds = ReadSeasonRounds(season);
  if (rounds.FRounds.empty())
    return;
  TRandomSource random;
  random.SetSeed(season.FRules.FSeed);
  TRoundSearch search(season, std::move(rounds));
  TSeason reordered = season;
  WriteSeasonRounds(search.Run(random), reordered);
  ShiftMondays(reordered, random);
  // The moves keep a season sound by construction; should that ever fail, the season as it
  // came is still a season.
  if (CheckSeason(reordered).empty())
    season = std::move(reordered);
}

} // namespace calvora
