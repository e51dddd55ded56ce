#include "engine/exact/pair_games.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/exact/series_split.h"

namespace calvora {

namespace {

using TAllowed = std::function<bool(Integer, Integer)>;
using std::to_string;

void AddPairGames(TTeamMatrix& games, Integer a, Integer b, Integer count) {
  games[a][b] += count;
  games[b][a] += count;
}

// How far apart the games of `team` against its allowed partners lie in this fill.
Integer Spread(Integer teams, const TAllowed& allowed, const TTeamMatrix& added, Integer team) {
  Integer least = -1, most = 0;
  for (Integer t = 1; t <= teams; ++t)
    if (t != team && allowed(team, t)) {
      least = least < 0 ? added[team][t] : std::min(least, added[team][t]);
      most = std::max(most, added[team][t]);
    }
  return least < 0 ? 0 : most - least;
}

// Two teams b and c that met give up one game between them, and each plays it instead against
// a team that lacks games: `a`, and another that lacks games (or `a` again when it lacks two or
// more). Used when `a` finds no partner that lacks games, or (`even`) only one that it has met
// more than others: then the trade must leave the four teams' games within 1 over their
// partners.
bool TradeGames(Integer teams, const TAllowed& allowed, Integer a, std::vector<Integer>& need,
                TTeamMatrix& added, TTeamMatrix& games, bool even) {
  auto trade = [&](Integer a2, Integer b, Integer c, Integer count) {
    AddPairGames(added, b, c, -count);
    AddPairGames(games, b, c, -count);
    AddPairGames(added, a, b, count);
    AddPairGames(games, a, b, count);
    AddPairGames(added, a2, c, count);
    AddPairGames(games, a2, c, count);
  };
  for (Integer a2 = 1; a2 <= teams; ++a2) {
    if (need[a2] <= 0 || (a2 == a && need[a] < 2))
      continue;
    for (Integer b = 1; b <= teams; ++b)
      for (Integer c = 1; c <= teams; ++c) {
        if (b == c || b == a || b == a2 || c == a || c == a2 || added[b][c] == 0 ||
            !allowed(a, b) || !allowed(a2, c))
          continue;
        trade(a2, b, c, 1);
        if (even &&
            (Spread(teams, allowed, added, a) > 1 || Spread(teams, allowed, added, a2) > 1 ||
             Spread(teams, allowed, added, b) > 1 || Spread(teams, allowed, added, c) > 1)) {
          trade(a2, b, c, -1);
          continue;
        }
        --need[a];
        --need[a2];
        return true;
      }
  }
  return false;
}

// The allowed partner of `a` that lacks games and that `a` has met least in this fill, the one
// that lacks most among equals; 0 for none.
Integer LeastMetPartner(Integer teams, const TAllowed& allowed, const std::vector<Integer>& need,
                        const TTeamMatrix& added, Integer a) {
  Integer b = 0;
  for (Integer t = 1; t <= teams; ++t) {
    if (t == a || need[t] <= 0 || !allowed(a, t))
      continue;
    if (b == 0 || added[a][t] < added[a][b] || (added[a][t] == added[a][b] && need[t] > need[b]))
      b = t;
  }
  return b;
}

// Trades that keep the games even cost a search over three teams; after this many fail in one
// fill, the layout is taken to have no even spread and none is tried again.
constexpr Integer EvenTradeAttempts = 4;

// Adds games one at a time: always to the team that lacks the most (the lowest number among
// equals), against the allowed partner it has met least so far in this fill, so every team's
// games spread evenly over its partners. Where the last teams that lack games have met each
// other more than their other partners, a trade keeps the spread. False when the needs cannot
// be met.
bool FillEvenly(Integer teams, const TAllowed& allowed, std::vector<Integer> need,
                TTeamMatrix& games) {
  TTeamMatrix added{};
  Integer evenTradesLeft = EvenTradeAttempts;
  for (;;) {
    Integer a = 0;
    for (Integer t = 1; t <= teams; ++t)
      if (need[t] > 0 && (a == 0 || need[t] > need[a]))
        a = t;
    if (a == 0)
      return true;
    const Integer b = LeastMetPartner(teams, allowed, need, added, a);
    if (b != 0) {
      AddPairGames(added, a, b, 1);
      const bool uneven =
          Spread(teams, allowed, added, a) > 1 || Spread(teams, allowed, added, b) > 1;
      AddPairGames(added, a, b, -1);
      if (uneven && evenTradesLeft > 0) {
        if (TradeGames(teams, allowed, a, need, added, games, true))
          continue;
        --evenTradesLeft;
      }
      AddPairGames(added, a, b, 1);
      AddPairGames(games, a, b, 1);
      --need[a];
      --need[b];
      continue;
    }
    if (!TradeGames(teams, allowed, a, need, added, games, false))
      return false;
  }
}

// Each team's inter-league games, in units of `unit` games: every team of the smaller league
// plays them all; the larger league's teams share the same total, the first ones one unit more
// when it does not divide.
std::vector<Integer> InterleagueUnits(const TExactLayout& layout, Integer unit) {
  const Integer teams = layout.NumTeams();
  std::vector<Integer> games(static_cast<std::size_t>(teams + 1), 0);
  if (!layout.FInterleague)
    return games;
  const Integer perTeam = 3 * layout.FInterleagueSeries / unit;
  const bool alSmaller = layout.FNumAL <= layout.NumNL();
  const Integer smaller = alSmaller ? layout.FNumAL : layout.NumNL();
  const Integer larger = teams - smaller;
  const Integer total = smaller * perTeam;
  Integer largerIndex = 0;
  for (Integer t = 1; t <= teams; ++t) {
    const bool inSmaller = (t <= layout.FNumAL) == alSmaller;
    games[t] = inSmaller ? perTeam : total / larger + (largerIndex++ < total % larger ? 1 : 0);
  }
  return games;
}

Integer DivisionSize(const TExactLayout& layout, Integer team) {
  Integer size = 0;
  for (Integer t = 1; t <= layout.NumTeams(); ++t)
    if (layout.SameDivision(t, team))
      ++size;
  return size;
}

// A pair whose games leave too few other series to come between theirs has no season; named
// with the games of the pair.
TCheckResult CheckSeriesBetween(const TExactLayout& layout, const TPairGames& pairs);

} // namespace

TCheckResult PlanPairGames(const TExactLayout& layout, TPairGames& pairs, Integer unit) {
  pairs = {};
  const Integer teams = layout.NumTeams();
  std::vector<Integer> interleague = InterleagueUnits(layout, unit);
  TTeamMatrix units{};
  if (!FillEvenly(
          teams, [&](Integer a, Integer b) { return !layout.SameLeague(a, b); }, interleague,
          units))
    return TCheckResult::Failure("# Inter-League Series out of range!");
  for (Integer a = 1; a <= teams; ++a) {
    interleague[a] *= unit;
    for (Integer b = 1; b <= teams; ++b)
      pairs.FGames[a][b] = unit * units[a][b];
  }

  std::vector<Integer> need(static_cast<std::size_t>(teams + 1), 0);
  for (Integer t = 1; t <= teams; ++t)
    need[t] = layout.FGames - interleague[t];
  TAllowed allowed = [&](Integer a, Integer b) { return layout.SameLeague(a, b); };
  if (!layout.FBalanced) {
    for (Integer a = 1; a <= teams; ++a)
      for (Integer b = a + 1; b <= teams; ++b)
        if (layout.SameDivision(a, b))
          AddPairGames(pairs.FGames, a, b, layout.FGamesVsDivTeam);
    for (Integer t = 1; t <= teams; ++t) {
      need[t] -= layout.FGamesVsDivTeam * (DivisionSize(layout, t) - 1);
      if (need[t] < 0)
        return TCheckResult::Failure(
            "# Games vs. division team and Inter-League games add up to more than the Games!");
    }
    allowed = [&](Integer a, Integer b) {
      return layout.SameLeague(a, b) && !layout.SameDivision(a, b);
    };
  }
  if (!FillEvenly(teams, allowed, need, pairs.FGames))
    return TCheckResult::Failure(layout.FBalanced
                                     ? "# Games cannot be spread over the League!"
                                     : "# Games vs. division team leave games that no team "
                                       "outside the division can play!");
  if (!SplitHomeGames(layout, pairs, {}, false))
    return TCheckResult::Failure("# Games cannot be split evenly between home and away!");
  return CheckSeriesBetween(layout, pairs);
}

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ')
    text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ')
    text.remove_suffix(1);
  return text;
}

// The team a table names, matched to the lists with blanks at either end ignored; 0 for none.
Integer FindTeam(const TExactLayout& layout, std::string_view name) {
  for (Integer t = 1; t <= layout.NumTeams(); ++t)
    if (Trimmed(layout.FTeams[static_cast<std::size_t>(t - 1)].FName) == Trimmed(name))
      return t;
  return 0;
}

std::string TeamName(const TExactLayout& layout, Integer team) {
  return std::string(Trimmed(layout.FTeams[static_cast<std::size_t>(team - 1)].FName));
}

TCheckResult CheckSeriesBetween(const TExactLayout& layout, const TPairGames& pairs) {
  const auto pair = PairWithoutSeriesBetween(pairs, layout.NumTeams());
  if (!pair)
    return TCheckResult::Success();
  const auto [a, b] = *pair;
  return TCheckResult::Failure("# " + TeamName(layout, a) + " and " + TeamName(layout, b) +
                               " play " + to_string(pairs.FGames[a][b]) + " of their " +
                               to_string(layout.FGames) +
                               " games against each other, too many for series against other "
                               "teams to come between theirs!");
}

std::string Line(const TMatchupRow& row) {
  return "Line " + to_string(row.FLine) + " of the matchup table: ";
}

// A park with one game of a pair that has more would need a series of one game.
bool IsPossibleSplit(Integer games, Integer home) {
  if (home < 0 || home > games)
    return false;
  return games <= 1 || (home != 1 && games - home != 1);
}

} // namespace

TCheckResult ReadPairGames(const TExactLayout& layout, const TMatchupRows& rows,
                           TPairGames& pairs) {
  pairs = {};
  TTeamMatrix lineOf{};
  TTeamMatrix fixed{};
  for (const TMatchupRow& row : rows) {
    const Integer a = FindTeam(layout, row.FTeam);
    const Integer b = FindTeam(layout, row.FOpponent);
    if (a == 0 || b == 0)
      return TCheckResult::Failure(Line(row) + "unknown team \"" +
                                   (a == 0 ? row.FTeam : row.FOpponent) + "\".");
    if (a == b)
      return TCheckResult::Failure(Line(row) + "a team cannot play itself.");
    if (lineOf[a][b] != 0)
      return TCheckResult::Failure(Line(row) + "the pair " + row.FTeam + "-" + row.FOpponent +
                                   " is listed twice (first on line " + to_string(lineOf[a][b]) +
                                   ").");
    if (row.FGames < 0)
      return TCheckResult::Failure(Line(row) + "games must be 0 or more.");
    if (row.FHomeGames && !IsPossibleSplit(row.FGames, *row.FHomeGames))
      return TCheckResult::Failure(Line(row) +
                                   "impossible home split: " + to_string(*row.FHomeGames) + " of " +
                                   to_string(row.FGames) + " games at " + row.FTeam + "'s park.");
    lineOf[a][b] = lineOf[b][a] = row.FLine;
    pairs.FGames[a][b] = pairs.FGames[b][a] = row.FGames;
    if (row.FHomeGames) {
      pairs.FHome[a][b] = *row.FHomeGames;
      pairs.FHome[b][a] = row.FGames - *row.FHomeGames;
      fixed[a][b] = fixed[b][a] = 1;
    }
  }
  for (Integer t = 1; t <= layout.NumTeams(); ++t) {
    Integer sum = 0;
    for (Integer o = 1; o <= layout.NumTeams(); ++o)
      sum += pairs.FGames[t][o];
    if (sum != layout.FGames)
      return TCheckResult::Failure("The matchup table gives " + TeamName(layout, t) + " " +
                                   to_string(sum) + " games instead of " +
                                   to_string(layout.FGames) + ".");
  }
  if (!SplitHomeGames(layout, pairs, fixed, false))
    return TCheckResult::Failure("The matchup table's home games cannot give every team " +
                                 to_string(layout.FGames / 2) + " home games.");
  return CheckSeriesBetween(layout, pairs);
}

namespace {

// Orients the pieces of one size so that every team hosts as many as it visits: walks that
// each end where they began (Euler), the teams with an odd number of pieces joined through an
// extra vertex 0 so that every degree is even.
void OrientPieces(Integer teams, TTeamMatrix pieces, Integer size, TPairGames& pairs) {
  for (Integer t = 1; t <= teams; ++t) {
    Integer degree = 0;
    for (Integer o = 1; o <= teams; ++o)
      degree += pieces[t][o];
    if (degree % 2 != 0)
      pieces[t][0] = pieces[0][t] = 1;
  }
  for (Integer start = 0; start <= teams; ++start) {
    Integer current = start;
    for (;;) {
      Integer next = -1;
      for (Integer o = 0; o <= teams && next < 0; ++o)
        if (pieces[current][o] != 0)
          next = o;
      if (next < 0)
        break;
      pieces[current][next] = pieces[next][current] = 0;
      if (current != 0 && next != 0)
        pairs.FHome[current][next] += size;
      current = next;
    }
  }
}

Integer HomeGames(const TPairGames& pairs, Integer teams, Integer team) {
  Integer home = 0;
  for (Integer o = 1; o <= teams; ++o)
    home += pairs.FHome[team][o];
  return home;
}

// Whether `host` holds the piece of its pair with `guest`: its park has the piece's games more.
bool Hosts(const TPairGames& pairs, const TTeamMatrix& pieceSize, Integer host, Integer guest) {
  const Integer size = pieceSize[host][guest];
  return size != 0 && pairs.FHome[host][guest] - pairs.FHome[guest][host] == size;
}

// Moves whole pieces between the parks of a pair while that brings both teams nearer half their
// games at home; the orientation leaves a team off only where pieces of different sizes meet.
void EvenOutPieces(Integer teams, Integer half, const TTeamMatrix& pieceSize, TPairGames& pairs) {
  for (Integer pass = 0; pass < 4 * teams; ++pass) {
    bool moved = false;
    for (Integer a = 1; a <= teams; ++a)
      for (Integer b = 1; b <= teams; ++b) {
        const Integer size = pieceSize[a][b];
        if (!Hosts(pairs, pieceSize, a, b))
          continue;
        const Integer excessA = HomeGames(pairs, teams, a) - half;
        const Integer excessB = HomeGames(pairs, teams, b) - half;
        const Integer before = std::abs(excessA) + std::abs(excessB);
        const Integer after = std::abs(excessA - size) + std::abs(excessB + size);
        if (after < before) {
          pairs.FHome[a][b] -= size;
          pairs.FHome[b][a] += size;
          moved = true;
        }
      }
    if (!moved)
      return;
  }
}

// A team on a path of pieces, and the games of the piece that reached it.
struct TPathStep {
  Integer FTeam = 0;
  Integer FCarry = 0;
};

// Passes pieces along a path from `start`, which has more than half its games at home: each
// team on the path hands its piece on to the next, so it gains the piece it receives and loses
// the one it gives, and the last team only gains. A path is taken when no team on it ends
// farther from half and the teams' distances from half fall in all; breadth first, so the
// shortest such path. False when there is none.
bool PassAlongPath(Integer teams, Integer half, const TTeamMatrix& pieceSize, Integer start,
                   TPairGames& pairs) {
  std::vector<Integer> excess(static_cast<std::size_t>(teams + 1), 0);
  for (Integer t = 1; t <= teams; ++t)
    excess[t] = HomeGames(pairs, teams, t) - half;
  // States are (team, carry), numbered team * 4 + carry; the start has carry 0.
  const std::size_t states = static_cast<std::size_t>(teams + 1) * 4;
  std::vector<Integer> parent(states, -1), gain(states, 0);
  auto onPath = [&](Integer state, Integer team) {
    for (; state >= 0; state = parent[static_cast<std::size_t>(state)])
      if (state / 4 == team)
        return true;
    return false;
  };
  std::vector<Integer> queue{start * 4};
  for (std::size_t k = 0; k < queue.size(); ++k) {
    const Integer state = queue[k];
    const Integer v = state / 4, carry = state % 4;
    const Integer here = std::abs(excess[v]);
    if (v != start && gain[state] + here - std::abs(excess[v] + carry) > 0) {
      for (Integer at = state; parent[at] >= 0; at = parent[at]) {
        const Integer from = parent[at] / 4, to = at / 4, size = at % 4;
        pairs.FHome[from][to] -= size;
        pairs.FHome[to][from] += size;
      }
      return true;
    }
    for (Integer w = 1; w <= teams; ++w) {
      if (!Hosts(pairs, pieceSize, v, w) || onPath(state, w))
        continue;
      const Integer size = pieceSize[v][w];
      const Integer step = here - std::abs(excess[v] + carry - size);
      const Integer next = w * 4 + size;
      if (step < 0 || parent[next] >= 0)
        continue;
      parent[next] = state;
      gain[next] = gain[state] + step;
      queue.push_back(next);
    }
  }
  return false;
}

// Passes pieces along paths while a team with more than half its games at home finds one; each
// path brings the teams nearer half in all.
void EvenOutAlongPaths(Integer teams, Integer half, const TTeamMatrix& pieceSize,
                       TPairGames& pairs) {
  for (bool passed = true; passed;) {
    passed = false;
    for (Integer t = 1; t <= teams && !passed; ++t)
      passed = HomeGames(pairs, teams, t) > half && PassAlongPath(teams, half, pieceSize, t, pairs);
  }
}

} // namespace

namespace {

bool HasHalfAtHome(const TExactLayout& layout, const TPairGames& pairs) {
  for (Integer t = 1; t <= layout.NumTeams(); ++t)
    if (HomeGames(pairs, layout.NumTeams(), t) != layout.FGames / 2)
      return false;
  return true;
}

// With whole pieces of 2 and 3 games a team may end off its half; pieces of one game each, the
// rest split evenly, always end on it, since every team's games are even. Pairs marked in
// `broken` split so, the others keep their pairs of 2 and 3 games whole.
bool SplitWithBroken(const TExactLayout& layout, TPairGames& pairs, const TTeamMatrix& fixed,
                     const TTeamMatrix& broken) {
  const Integer teams = layout.NumTeams();
  std::array<TTeamMatrix, 4> pieces{};
  TTeamMatrix pieceSize{};
  for (Integer a = 1; a <= teams; ++a)
    for (Integer b = a + 1; b <= teams; ++b) {
      if (fixed[a][b] != 0)
        continue;
      const Integer games = pairs.FGames[a][b];
      const Integer size = games >= 4 || broken[a][b] != 0 ? games % 2 : games;
      pairs.FHome[a][b] = pairs.FHome[b][a] = (games - size) / 2;
      if (size > 0) {
        pieces[static_cast<std::size_t>(size)][a][b] =
            pieces[static_cast<std::size_t>(size)][b][a] = 1;
        pieceSize[a][b] = pieceSize[b][a] = size;
      }
    }
  for (Integer size = 1; size <= 3; ++size)
    OrientPieces(teams, pieces[static_cast<std::size_t>(size)], size, pairs);
  EvenOutPieces(teams, layout.FGames / 2, pieceSize, pairs);
  if (!HasHalfAtHome(layout, pairs))
    EvenOutAlongPaths(teams, layout.FGames / 2, pieceSize, pairs);
  return HasHalfAtHome(layout, pairs);
}

// Marks in `broken` one whole pair of 2 or 3 games of each team off its half, with a partner
// off its half where there is one. False when no team off its half has one left.
bool BreakPiecesOffHalf(const TExactLayout& layout, const TPairGames& pairs,
                        const TTeamMatrix& fixed, TTeamMatrix& broken) {
  const Integer teams = layout.NumTeams();
  auto offHalf = [&](Integer t) { return HomeGames(pairs, teams, t) != layout.FGames / 2; };
  bool any = false;
  for (Integer a = 1; a <= teams; ++a) {
    if (!offHalf(a))
      continue;
    Integer pick = 0;
    for (Integer b = 1; b <= teams; ++b) {
      const Integer games = pairs.FGames[a][b];
      if (b == a || fixed[a][b] != 0 || broken[a][b] != 0 || games < 2 || games > 3)
        continue;
      if (pick == 0 || (offHalf(b) && !offHalf(pick)))
        pick = b;
    }
    if (pick != 0) {
      broken[a][pick] = broken[pick][a] = 1;
      any = true;
    }
  }
  return any;
}

} // namespace

// Whole pairs of 2 and 3 games first; where teams end off their half, with `splitFew` only some
// of their pairs split (a series of one game at each park) and the split starts again; as a last
// resort every pair splits.
bool SplitHomeGames(const TExactLayout& layout, TPairGames& pairs, const TTeamMatrix& fixed,
                    bool splitFew) {
  const TPairGames before = pairs;
  TTeamMatrix broken{};
  for (Integer attempt = 0; attempt <= (splitFew ? layout.NumTeams() : 0); ++attempt) {
    pairs = before;
    if (SplitWithBroken(layout, pairs, fixed, broken))
      return true;
    if (!BreakPiecesOffHalf(layout, pairs, fixed, broken))
      break;
  }
  pairs = before;
  TTeamMatrix all{};
  for (auto& row : all)
    row.fill(1);
  return SplitWithBroken(layout, pairs, fixed, all);
}

std::string CheckPairGames(const TSeason& season, const TPairGames& pairs) {
  for (Integer h = 1; h <= season.NumTeams(); ++h)
    for (Integer v = 1; v <= season.NumTeams(); ++v)
      if (h != v && season.FVisits[v][h] != pairs.FHome[h][v])
        return "Team " + to_string(v) + " plays " + to_string(season.FVisits[v][h]) +
               " games at team " + to_string(h) + " instead of " + to_string(pairs.FHome[h][v]) +
               ".";
  return "";
}

} // namespace calvora
