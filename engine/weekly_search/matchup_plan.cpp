#include "engine/weekly_search/matchup_plan.h"

#include <cmath>

namespace calvora {

namespace {

// A count at or above this is never picked, and a pick that finds nobody below it is 0.
constexpr Integer NoPickAbove = 200;

} // namespace

Integer TGenerator::FindLeastHomeTeam(bool firstLeague, Integer exclude) const {
  const TTeamRange league = League(firstLeague);
  Integer pick = 0;
  Integer best = NoPickAbove;
  for (Integer t = league.First; t <= league.Last; ++t)
    if (t != exclude && FPlanGames[TotalIndex][t] < best) {
      best = FPlanGames[TotalIndex][t];
      pick = t;
    }
  return pick;
}

Integer TGenerator::FindLeastAwayTeam(bool firstLeague, Integer exclude) const {
  const TTeamRange league = League(firstLeague);
  Integer pick = 0;
  Integer best = NoPickAbove;
  for (Integer t = league.Last; t >= league.First; --t)
    if (t != exclude && FPlanGames[t][TotalIndex] < best) {
      best = FPlanGames[t][TotalIndex];
      pick = t;
    }
  return pick;
}

Integer TGenerator::FindLeastVisitor(bool firstLeague, Integer host) const {
  const TTeamRange league = League(firstLeague);
  const Integer halfPlan = FNumPlanGames / 2;
  Integer pick = 0;
  Integer best = NoPickAbove;
  for (Integer t = league.First; t <= league.Last; ++t)
    if (t != host && FPlanGames[t][TotalIndex] < halfPlan && FPlanGames[t][host] < best) {
      best = FPlanGames[t][host];
      pick = t;
    }
  return pick;
}

namespace {

// Division rivals get half the games-vs-division value in each direction.
void PlanDivisionGames(TTeamMatrix& plan, Integer first, Integer size, Integer perDirection) {
  for (Integer v = first; v < first + size; ++v)
    for (Integer h = first; h < first + size; ++h)
      if (v != h)
        AddGames(plan, v, h, perDirection);
}

// The partner of an exchange gives up one home game against v, which goes to h: it must be a
// team of the league other than v and h at which v has a planned game. The team numbered one
// below v is the first choice; failing that the lowest such team of the league. 0 when none.
Integer FindExchangePartner(const TTeamMatrix& plan, TTeamRange league, Integer v, Integer h) {
  const auto usable = [&](Integer p) {
    return league.Holds(p) && p != v && p != h && plan[v][p] >= 1;
  };
  if (usable(v - 1))
    return v - 1;
  for (Integer p = league.First; p <= league.Last; ++p)
    if (usable(p))
      return p;
  return 0;
}

} // namespace

Integer BalancedStartPerDirection(Integer planGames, Integer leagueSize) {
  if (leagueSize < 2)
    return 0;
  const auto share = static_cast<Integer>(
      std::trunc(static_cast<double>(planGames) / static_cast<double>(leagueSize - 1)));
  return share > 0 ? share / 2 : 0;
}

void PlanStartingGames(TGenerator& g) {
  TTeamMatrix& plan = g.FPlanGames;
  if (!g.FBalanced) {
    const Integer perDirection = g.FGamesVsDivTeam / 2;
    const Integer divisionSizes[] = {g.FNumALE, g.FNumALC, g.FNumALW,
                                     g.FNumNLE, g.FNumNLC, g.FNumNLW};
    Integer first = 1;
    for (Integer size : divisionSizes) {
      PlanDivisionGames(plan, first, size, perDirection);
      first += size;
    }
    return;
  }
  for (bool firstLeague : {true, false}) {
    const TTeamRange league = g.League(firstLeague);
    const Integer perDirection = BalancedStartPerDirection(g.FNumPlanGames, league.Size());
    if (perDirection == 0)
      continue; // a share of 0 or 1 adds nothing either way
    for (Integer v = league.First; v <= league.Last; ++v)
      for (Integer h = league.First; h <= league.Last; ++h)
        if (v != h)
          AddGames(plan, v, h, perDirection);
  }
}

std::optional<TFillRound> PlayFillRound(TGenerator& g, bool firstLeague) {
  TTeamMatrix& plan = g.FPlanGames;
  const TTeamRange league = g.League(firstLeague);
  const Integer halfPlan = g.FNumPlanGames / 2;

  const Integer h = g.FindLeastHomeTeam(firstLeague, 0);
  if (h == 0)
    return std::nullopt; // no team, or every team beyond the pick limit: nothing to fill
  Integer need = halfPlan - plan[TotalIndex][h];
  if (need > league.Size() / 4)
    need = league.Size() / 4;
  if (need <= 0)
    return std::nullopt;

  bool fallback = false;
  Integer v = g.FindLeastVisitor(firstLeague, h);
  if (v == 0) {
    v = g.FindLeastAwayTeam(firstLeague, h);
    fallback = true;
  }
  if (v == 0)
    return std::nullopt; // nobody below the pick limit can visit h

  if (plan[v][TotalIndex] < halfPlan && plan[TotalIndex][h] < halfPlan) {
    AddGames(plan, v, h, 1);
    return TFillRound{h, v, 0};
  }
  if (!fallback)
    return std::nullopt; // cannot happen: a direct pick always passes the test above

  // Every other team has its away games, so v trades one of its games at p for a game at h,
  // and h visits p instead: v and p keep their totals, h gains a home and an away game.
  const Integer p = FindExchangePartner(plan, league, v, h);
  if (p == 0)
    return std::nullopt;
  AddGames(plan, v, p, -1);
  AddGames(plan, v, h, 1);
  AddGames(plan, h, p, 1);
  return TFillRound{h, v, p};
}

void TGenerator::BuildMatchupPlan() {
  PlanStartingGames(*this);
  for (bool firstLeague : {true, false})
    while (PlayFillRound(*this, firstLeague)) {
    }
}

} // namespace calvora
