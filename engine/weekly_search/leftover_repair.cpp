#include "engine/weekly_search/generator.h"
#include "engine/weekly_search/plan_mend.h"

#include <bit>
#include <cstdint>
#include <vector>

namespace calvora {

namespace {

// Passes in a row without a booking after which the repair gives up.
constexpr Integer MaxMisses = 100;

// The teams short of the most home games; none when no team is short.
TTeamSet NeediestHomes(const TTeamMatrix& visits, Integer teams, Integer half) {
  TTeamSet neediest = 0;
  Integer largestDeficit = 0;
  for (Integer k = 1; k <= teams; ++k) {
    const Integer deficit = half - visits[TotalIndex][k];
    if (deficit > largestDeficit) {
      largestDeficit = deficit;
      neediest = TeamBit(k);
    } else if (deficit == largestDeficit && deficit > 0) {
      neediest |= TeamBit(k);
    }
  }
  return neediest;
}

// The first of the teams met going round 1..N from start on; 0 for no teams.
Integer FirstFrom(TTeamSet teams, Integer start) {
  const TTeamSet fromStart = teams & ~(TeamBit(start) - 1);
  const TTeamSet round = fromStart != 0 ? fromStart : teams;
  return round != 0 ? std::countr_zero(round) : 0;
}

// Completion is judged by the away games, although the host is chosen by its home games.
bool AwayGamesComplete(const TTeamMatrix& visits, Integer teams, Integer half) {
  for (Integer k = 1; k <= teams; ++k) {
    if (visits[k][TotalIndex] != half)
      return false;
  }
  return true;
}

} // namespace

bool TGenerator::PlaceLeftovers(TDayTable& dayTable, TTeamMatrix& visits) {
  if (FPlanMended)
    return PlaceLeftoversBySearch(*this, dayTable, visits);
  // The caller's tables change only when the season is completed: the bookings are made in
  // them and taken back when the repair gives up, which costs less than working on copies.
  TDayTable& days = dayTable;
  TTeamMatrix& placed = visits;
  struct TBooking {
    Integer Visitor, Home, Week;
  };
  std::vector<TBooking> bookings;
  auto giveUp = [&] {
    for (const TBooking& b : bookings) {
      days[b.Home][b.Week][4] = 0;
      days[b.Visitor][b.Week][4] = 0;
      days[b.Home][0][TallyHome] -= 1;
      days[b.Visitor][0][TallyAway] -= 1;
      AddGames(placed, b.Visitor, b.Home, -1);
    }
    return false;
  };
  const Integer teams = FNumTeams;
  const Integer half = FHalfGames;
  Integer misses = 0;

  // The tables stand still between bookings, and so does what a pass learns from them: the
  // teams short of the most home games, those of them that found no visitor, and whether the
  // season is complete.
  TTeamSet neediest = NeediestHomes(placed, teams, half);
  TTeamSet stuck = 0;
  bool complete = AwayGamesComplete(placed, teams, half);

  for (;;) {
    // The host is the team short of the most home games; ties go to the team seen first
    // from a random starting point.
    const Integer home = FirstFrom(neediest, FRandom.Random(teams) + 1);
    if (home == 0)
      return giveUp();

    const TTeamRange league = LeagueOf(home);
    const Integer lo = league.First;
    const Integer hi = league.Last;
    const Integer size = league.Size();

    // The visitor with the fewest games at home so far among those that have a week to take
    // one more; ties go to the team seen first from a random starting point.
    const Integer visitorStart = FRandom.Random(size) + lo;
    Integer best = 99;
    Integer visitor = 0;
    Integer week = 0;
    const bool foundNoneBefore = (stuck & TeamBit(home)) != 0; // and nothing has changed since
    for (Integer i = 0, k = visitorStart; i < size && !foundNoneBefore;
         ++i, k = k == hi ? lo : k + 1) {
      if (k == home || placed[k][home] >= best)
        continue;
      const Integer found = FindExtraGameWeek(days, k, home);
      if (found != 0) {
        best = placed[k][home];
        visitor = k;
        week = found;
      }
    }

    if (visitor > 0) {
      BookGames(days, placed, visitor, home, week, 4, 1);
      bookings.push_back({visitor, home, week});
      misses = 0;
      // Only the host's deficit has changed, by one: it leaves the neediest unless it was the
      // only one.
      neediest &= ~TeamBit(home);
      if (neediest == 0)
        neediest = NeediestHomes(placed, teams, half);
      stuck = 0;
      complete = AwayGamesComplete(placed, teams, half);
    } else {
      ++misses;
      stuck |= TeamBit(home);
    }

    if (complete)
      return true;
    if (misses >= MaxMisses)
      return giveUp();
    // Once every candidate host has found no visitor, each pass left misses in the same way:
    // their draws are made in one step.
    if (visitor == 0 && (neediest & ~stuck) == 0) {
      FRandom.Skip(static_cast<std::uint32_t>(2 * (MaxMisses - misses)));
      return giveUp();
    }
  }
}

Integer TGenerator::FindExtraGameWeek(const TDayTable& dayTable, Integer visitor,
                                      Integer home) const {
  if (dayTable[home][0][TallyHome] >= FHalfGames)
    return 0;
  if (dayTable[visitor][0][TallyAway] >= FHalfGames)
    return 0;
  // The latest week in which home hosts visitor in a series and Thursday is free for both.
  for (Integer w = FNumWeeks; w >= 1; --w) {
    const auto& homeWeek = dayTable[home][w];
    if ((homeWeek[2] == visitor || homeWeek[5] == visitor) && homeWeek[4] == 0 &&
        dayTable[visitor][w][4] == 0)
      return w;
  }
  return 0;
}

void TGenerator::BookGames(TDayTable& dayTable, TTeamMatrix& visits, Integer visitor, Integer home,
                           Integer week, Integer firstDay, Integer count) {
  for (Integer d = firstDay; d < firstDay + count; ++d) {
    dayTable[home][week][d] = visitor;
    dayTable[visitor][week][d] = -home;
  }
  dayTable[home][0][TallyHome] += count;
  dayTable[visitor][0][TallyAway] += count;
  AddGames(visits, visitor, home, count);
}

} // namespace calvora
