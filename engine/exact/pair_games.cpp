#include "engine/exact/pair_games.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string_view>
#include <vector>

namespace calvora {

namespace {

using TAllowed = std::function<bool(Integer, Integer)>;
using std::to_string;

void AddPairGames(TTeamMatrix& games, Integer a, Integer b, Integer count) {
  games[a][b] += count;
  games[b][a] += count;
}

// When a team that lacks games finds no partner that lacks any, two teams b and c that met give
// up one game between them, and each plays it instead against a team that lacks games: the team
// itself, and another that lacks games (or the team again when it lacks two or more).
bool TradeGames(Integer teams, const TAllowed& allowed, Integer a, std::vector<Integer>& need,
                TTeamMatrix& added, TTeamMatrix& games) {
  for (Integer a2 = 1; a2 <= teams; ++a2) {
    if (need[a2] <= 0 || (a2 == a && need[a] < 2))
      continue;
    for (Integer b = 1; b <= teams; ++b)
      for (Integer c = 1; c <= teams; ++c) {
        if (b == c || b == a || b == a2 || c == a || c == a2 || added[b][c] == 0 ||
            !allowed(a, b) || !allowed(a2, c))
          continue;
        AddPairGames(added, b, c, -1);
        AddPairGames(games, b, c, -1);
        AddPairGames(added, a, b, 1);
        AddPairGames(games, a, b, 1);
        AddPairGames(added, a2, c, 1);
        AddPairGames(games, a2, c, 1);
        --need[a];
        --need[a2];
        return true;
      }
  }
  return false;
}

// Adds games one at a time: always to the team that lacks the most (the lowest number among
// equals), against the allowed partner it has met least so far in this fill, so every team's
// games spread evenly over its partners. False when the needs cannot be met.
bool FillEvenly(Integer teams, const TAllowed& allowed, std::vector<Integer> need,
                TTeamMatrix& games) {
  TTeamMatrix added{};
  for (;;) {
    Integer a = 0;
    for (Integer t = 1; t <= teams; ++t)
      if (need[t] > 0 && (a == 0 || need[t] > need[a]))
        a = t;
    if (a == 0)
      return true;
    Integer b = 0;
    for (Integer t = 1; t <= teams; ++t) {
      if (t == a || need[t] <= 0 || !allowed(a, t))
        continue;
      if (b == 0 || added[a][t] < added[a][b] || (added[a][t] == added[a][b] && need[t] > need[b]))
        b = t;
    }
    if (b != 0) {
      AddPairGames(added, a, b, 1);
      AddPairGames(games, a, b, 1);
      --need[a];
      --need[b];
      continue;
    }
    if (!TradeGames(teams, allowed, a, need, added, games))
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
    for (Integer t = 1; t <= teams; ++t)
      need[t] -= layout.FGamesVsDivTeam * (DivisionSize(layout, t) - 1);
    allowed = [&](Integer a, Integer b) {
      return layout.SameLeague(a, b) && !layout.SameDivision(a, b);
    };
  }
  if (!FillEvenly(teams, allowed, need, pairs.FGames))
    return TCheckResult::Failure(layout.FBalanced
                                     ? "# Games cannot be spread over the League!"
                                     : "# Games vs. division team leave games that no team "
                                       "outside the division can play!");
  if (!SplitHomeGames(layout, pairs, {}))
    return TCheckResult::Failure("# Games cannot be split evenly between home and away!");
  return TCheckResult::Success();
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
      return TCheckResult::Failure(
          "The matchup table gives " + std::string(Trimmed(layout.FTeams[t - 1].FName)) + " " +
          to_string(sum) + " games instead of " + to_string(layout.FGames) + ".");
  }
  if (!SplitHomeGames(layout, pairs, fixed))
    return TCheckResult::Failure("The matchup table's home games cannot give every team " +
                                 to_string(layout.FGames / 2) + " home games.");
  return TCheckResult::Success();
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

// Moves whole pieces between the parks of a pair while that brings both teams nearer half their
// games at home; the orientation leaves a team off only where pieces of different sizes meet.
void EvenOutPieces(Integer teams, Integer half, const TTeamMatrix& pieceSize, TPairGames& pairs) {
  for (Integer pass = 0; pass < 4 * teams; ++pass) {
    bool moved = false;
    for (Integer a = 1; a <= teams; ++a)
      for (Integer b = 1; b <= teams; ++b) {
        const Integer size = pieceSize[a][b];
        if (size == 0 || pairs.FHome[a][b] < size)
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

} // namespace

namespace {

bool HasHalfAtHome(const TExactLayout& layout, const TPairGames& pairs) {
  for (Integer t = 1; t <= layout.NumTeams(); ++t)
    if (HomeGames(pairs, layout.NumTeams(), t) != layout.FGames / 2)
      return false;
  return true;
}

// With whole pieces of 2 and 3 games a team may end off its half; pieces of one game each, the
// rest split evenly, always end on it, since every team's games are even.
bool SplitHomeGames(const TExactLayout& layout, TPairGames& pairs, const TTeamMatrix& fixed,
                    bool wholePieces) {
  const Integer teams = layout.NumTeams();
  std::array<TTeamMatrix, 4> pieces{};
  TTeamMatrix pieceSize{};
  for (Integer a = 1; a <= teams; ++a)
    for (Integer b = a + 1; b <= teams; ++b) {
      if (fixed[a][b] != 0)
        continue;
      const Integer games = pairs.FGames[a][b];
      const Integer size = games >= 4 || !wholePieces ? games % 2 : games;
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
  return HasHalfAtHome(layout, pairs);
}

} // namespace

bool SplitHomeGames(const TExactLayout& layout, TPairGames& pairs, const TTeamMatrix& fixed) {
  const TPairGames before = pairs;
  if (SplitHomeGames(layout, pairs, fixed, true))
    return true;
  pairs = before;
  return SplitHomeGames(layout, pairs, fixed, false);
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
