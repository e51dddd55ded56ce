/*
 * Moves Monday series of a day table to Thursday at random and lets a caller's test undo each
 * move. ShiftMondaySeries walks weeks and host rows, draws against ShiftOdds, and moves both
 * teams' cells through MoveSeries.
 */
#include "engine/season/monday_shift.h"

#include "engine/season/season.h"

namespace calvora {

namespace {

constexpr double ShiftOdds = 0.75;

// The series of `host` and `visitor` in week w moves from day `from` to day `to`.
void MoveSeries(TDayTable& days, Integer w, Integer host, Integer visitor, Integer from,
                Integer to) {
  days[host][w][to] = visitor;
  days[visitor][w][to] = -host;
  days[host][w][from] = 0;
  days[visitor][w][from] = 0;
}

} // namespace

void ShiftMondaySeries(TDayTable& days, Integer weeks, Integer teams, TRandomSource& random,
                       const TKeepShift& keep) {
  for (Integer w = 1; w <= weeks; ++w)
    for (Integer host = 1; host <= teams; ++host) {
      const Integer visitor = days[host][w][1];
      if (!IsHomeEntry(visitor) || days[host][w][4] != 0 || days[visitor][w][4] != 0)
        continue;
      if (random.RandomReal() >= ShiftOdds)
        continue;
      MoveSeries(days, w, host, visitor, 1, 4);
      // The series is moved before keep is asked, so keep sees the table with it on Thursday; a
      // refusal moves it back.
      if (!keep(host, visitor))
        MoveSeries(days, w, host, visitor, 4, 1);
    }
}

} // namespace calvora
