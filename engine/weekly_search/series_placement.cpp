#include "engine/weekly_search/generator.h"

#include <cassert>
#include <charconv>
#include <cstdint>
#include <string>

namespace calvora {

namespace {

// Removes the first occurrence of a series length from a series code, digit-wise: the code's
// digits are the lengths of the series a pair still has to play.
Integer RemoveSeriesFromCodeText(Integer code, Integer games) {
  std::string digits = std::to_string(code);
  const std::size_t at = digits.find(std::to_string(games));
  if (at == std::string::npos) {
    return code;
  }
  digits.erase(at, 1);
  Integer value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value; // 0 when the code has become empty
}

// The same on the number itself for the usual case, a code of digits and a one-digit length,
// since this runs for every series placed: the digits are looked at from the first on, and
// the digits after the one removed move up one place.
Integer RemoveSeriesFromCode(Integer code, Integer games) {
  if (code < 0 || games < 1 || games > 9) {
    return RemoveSeriesFromCodeText(code, games);
  }
  std::int64_t place = 1;
  while (place * 10 <= code) {
    place *= 10;
  }
  for (; place >= 1; place /= 10) {
    if (code / place % 10 == games) {
      return static_cast<Integer>(code / (place * 10) * place + code % place);
    }
  }
  return code;
}

} // namespace

void TGenerator::PlaceHalfWeek(Integer week, Integer half, THalfWeekPairing pairing) {
  const Integer firstDay = half == 1 ? 1 : 5;
  for (Integer t = 1; t <= FNumTeams; ++t) {
    if (pairing[t] > 0) {
      PlaceSeries(pairing[t], t, week, firstDay, 3);
    }
  }
}

void TGenerator::PlaceSeries(Integer visitor, Integer host, Integer week, Integer firstDay,
                             Integer games) {
  assert(week >= 0 && week <= MaxWeeks && firstDay >= 1 && firstDay + games - 1 <= 7);
  for (Integer d = firstDay; d < firstDay + games; ++d) {
    FDayTable[host][week][d] = visitor;
    FDayTable[visitor][week][d] = -host;
  }
  FDayTable[host][0][TallyHome] += games;
  FDayTable[visitor][0][TallyAway] += games;
  const bool sameLeague = SameLeague(visitor, host);
  if (!sameLeague) {
    FDayTable[host][0][TallyInterleagueHome] += games;
    FDayTable[visitor][0][TallyInterleagueAway] += games;
  }

  FSeriesLeft[visitor][host] = RemoveSeriesFromCode(FSeriesLeft[visitor][host], games);
  // The counts fall even when the code had no such series left, so they may go below the
  // digits of the codes, and below zero.
  if (sameLeague && games >= 1 && games <= 4) {
    FSeriesLeft[visitor][SeriesCountIndex(games)] -= 1;
    FSeriesLeft[SeriesCountIndex(games)][host] -= 1;
  }

  AddGames(FVisits, visitor, host, games);
}

} // namespace calvora
