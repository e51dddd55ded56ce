#include "engine/exact/round_calendar.h"

#include <algorithm>
#include <vector>

namespace calvora {

namespace {

// A run of more than 20 game days needs 21 days with no off day between; the league's off days
// come at most this many days apart, so that a team that plays in every round still rests.
constexpr Integer MostDaysBetweenOffDays = 18;

// Each one of `count` among `slots` places, spread evenly: place k takes one when k * count / slots
// steps up.
bool Falls(Integer k, Integer count, Integer slots) {
  return (k + 1) * count / slots > k * count / slots;
}

// The four-day rounds spread evenly over all rounds, then the two-day rounds over the rest.
std::vector<Integer> RoundLengths(const TRoundCounts& counts) {
  const Integer rounds = counts[2] + counts[3] + counts[4];
  std::vector<Integer> lengths(static_cast<std::size_t>(rounds), 3);
  for (Integer r = 0; r < rounds; ++r)
    if (Falls(r, counts[4], rounds))
      lengths[static_cast<std::size_t>(r)] = 4;
  const Integer rest = rounds - counts[4];
  Integer k = 0;
  for (Integer r = 0; r < rounds; ++r)
    if (lengths[static_cast<std::size_t>(r)] == 3 && Falls(k++, counts[2], rest))
      lengths[static_cast<std::size_t>(r)] = 2;
  return lengths;
}

// The fewest off days that keep every run of game days within 20 over `days` days.
Integer FewestOffDays(Integer days) {
  return (days + MostDaysBetweenOffDays - 1) / MostDaysBetweenOffDays - 1;
}

} // namespace

std::optional<TRoundCalendar> LayRounds(Integer weeks, Integer allStarWeek,
                                        const TRoundCounts& counts) {
  TRoundCalendar calendar;
  calendar.FWeeks = weeks;
  calendar.FAllStarWeek = allStarWeek;
  const Integer breakFirst = allStarWeek != 0 ? 7 * (allStarWeek - 1) : -10;
  const Integer days = 7 * weeks - (allStarWeek != 0 ? 3 : 0);
  const Integer rounds = counts[2] + counts[3] + counts[4];
  const Integer offDays = days - 2 * counts[2] - 3 * counts[3] - 4 * counts[4];
  if (rounds <= 0 || offDays < FewestOffDays(days))
    return std::nullopt;
  const std::vector<Integer> lengths = RoundLengths(counts);
  Integer day = 0;
  Integer offDaysTaken = 0;
  for (Integer r = 0; r < rounds; ++r) {
    const Integer length = lengths[static_cast<std::size_t>(r)];
    // The k-th off day falls once k / (offDays + 1) of the season's days have passed.
    const Integer played = day - (day > breakFirst ? std::min(3, day - breakFirst) : 0);
    if (offDaysTaken < offDays && played * (offDays + 1) >= (offDaysTaken + 1) * days) {
      ++day;
      ++offDaysTaken;
    }
    // A round that would run into the break starts after it; the days before it are off days.
    if (day + length > breakFirst && day < breakFirst + 3) {
      offDaysTaken += std::max(0, breakFirst - day);
      day = breakFirst + 3;
    }
    calendar.FRounds.push_back({day, length});
    day += length;
  }
  if (day > 7 * weeks)
    return std::nullopt;
  CountWeekendDays(calendar);
  return calendar;
}

TRoundCalendar LayWeekRounds(Integer weeks, Integer allStarWeek, Integer splitWeeks) {
  constexpr Integer Wednesday = 2, Thursday = 3, Friday = 4;
  TRoundCalendar calendar;
  calendar.FWeeks = weeks;
  calendar.FAllStarWeek = allStarWeek;
  const Integer playingWeeks = weeks - (allStarWeek != 0 ? 1 : 0);
  Integer k = 0;
  for (Integer week = 1; week <= weeks; ++week) {
    const Integer monday = 7 * (week - 1);
    if (week == allStarWeek) {
      calendar.FRounds.push_back({monday + Thursday, 4, {0, 3, 2, 1, 0}, false});
      continue;
    }
    if (Falls(k++, splitWeeks, playingWeeks)) {
      calendar.FRounds.push_back({monday, 2, {0, 1, 0, 0, 0}, false});
      calendar.FRounds.push_back({monday + Wednesday, 2, {0, 0, 0, 0, 0}, false});
    } else {
      calendar.FRounds.push_back({monday, 4, {0, 1, 1, 1, 0}, true});
    }
    calendar.FRounds.push_back({monday + Friday, 3, {0, 2, 1, 0, 0}, false});
  }
  CountWeekendDays(calendar);
  return calendar;
}

void CountWeekendDays(TRoundCalendar& calendar) {
  calendar.FWeekendDays.clear();
  for (Integer r = 0; r < calendar.Rounds(); ++r) {
    std::array<Integer, 5> weekend{};
    for (Integer games = 1; games <= 4; ++games) {
      const Integer first = calendar.FirstDay(r, games, false);
      for (Integer d = first; d < first + games; ++d)
        weekend[static_cast<std::size_t>(games)] += TRoundCalendar::DayOf(d) >= 6 ? 1 : 0;
    }
    calendar.FWeekendDays.push_back(weekend);
  }
}

Integer MostRoundsOfThree(Integer weeks, bool allStarBreak) {
  const Integer days = 7 * weeks - (allStarBreak ? 3 : 0);
  return (days - FewestOffDays(days)) / 3;
}

} // namespace calvora
