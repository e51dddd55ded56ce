#include "engine/league_rules/season_rounds.h"

namespace calvora {

namespace {

// Games of a team in the days of a week, break marks aside.
Integer GamesInWeek(const TSeason& season, Integer team, Integer week) {
  Integer games = 0;
  for (Integer d = 1; d <= 7; ++d)
    games += IsGameEntry(season.Entry(team, week, d)) ? 1 : 0;
  return games;
}

using THalfRounds = std::array<Integer, 2>; // the rounds of a week's halves, -1 for none

// Reads the series of a half-week as a round, when it holds any; its round or -1.
Integer ReadHalfWeek(const TSeason& season, Integer w, Integer half, TSeasonRounds& rounds) {
  const Integer slot = TSeasonRounds::SlotOf(w, half);
  const TInterleagueHalf marks = season.FInterleagueHalf[static_cast<std::size_t>(w)];
  rounds.FInterleagueSlot[static_cast<std::size_t>(slot)] =
      half == 1 ? marks.FFirst : marks.FSecond;
  // The middle day of a half-week holds its series whether or not the series was moved
  // off Monday or grew by a game on Thursday.
  const Integer middle = half == 1 ? 2 : 6;
  TSeasonRounds::TRound round{};
  bool any = false;
  for (Integer t = 1; t <= season.NumTeams(); ++t) {
    const Integer entry = season.Entry(t, w, middle);
    if (entry == AllStarBreakDay)
      break;
    round[static_cast<std::size_t>(t)] = entry;
    any = any || entry != 0;
  }
  if (!any)
    return -1;
  const Integer r = static_cast<Integer>(rounds.FRounds.size());
  rounds.FRoundOfSlot[static_cast<std::size_t>(slot)] = r;
  rounds.FRounds.push_back(round);
  return r;
}

Integer EntryOf(const TSeasonRounds& rounds, Integer r, Integer team) {
  return rounds.FRounds[static_cast<std::size_t>(r)][static_cast<std::size_t>(team)];
}

// Whatever a team plays beyond its series is a single game on day 4, which extends the
// series of the same two teams at the same park. False when the week does not read so.
bool ReadSingleGames(const TSeason& season, Integer w, const THalfRounds& roundOfHalf,
                     TSeasonRounds& rounds) {
  for (Integer t = 1; t <= season.NumTeams(); ++t) {
    Integer seriesGames = 0;
    for (const Integer r : roundOfHalf)
      if (r >= 0 && EntryOf(rounds, r, t) != 0)
        seriesGames += 3;
    const Integer extra = GamesInWeek(season, t, w) - seriesGames;
    if (extra == 0)
      continue;
    const Integer thursday = season.Entry(t, w, 4);
    if (extra != 1 || !IsGameEntry(thursday))
      return false;
    if (!IsHomeEntry(thursday))
      continue; // booked once, from the host's row
    Integer extended = -1;
    for (const Integer r : roundOfHalf)
      if (extended < 0 && r >= 0 && EntryOf(rounds, r, t) == thursday)
        extended = r;
    if (extended < 0)
      return false;
    rounds.FExtras.push_back({thursday, t, extended});
  }
  return true;
}

} // namespace

TSeasonRounds ReadSeasonRounds(const TSeason& season) {
  const Integer weeks = season.FNumWeeks;
  TSeasonRounds rounds;
  rounds.FRoundOfSlot.assign(static_cast<std::size_t>(2 * weeks), -1);
  rounds.FInterleagueSlot.assign(static_cast<std::size_t>(2 * weeks), false);
  for (Integer w = 1; w <= weeks; ++w) {
    const THalfRounds roundOfHalf{ReadHalfWeek(season, w, 1, rounds),
                                  ReadHalfWeek(season, w, 2, rounds)};
    if (!ReadSingleGames(season, w, roundOfHalf, rounds))
      return {};
  }
  return rounds;
}

void WriteSeasonRounds(const TSeasonRounds& rounds, TSeason& season) {
  const Integer teams = season.NumTeams();
  const Integer weeks = season.FNumWeeks;
  for (Integer t = 1; t <= teams; ++t)
    for (Integer w = 1; w <= weeks; ++w)
      for (Integer d = 1; d <= 7; ++d)
        if (season.FDayTable[t][w][d] != AllStarBreakDay)
          season.FDayTable[t][w][d] = 0;

  std::vector<Integer> slotOfRound(rounds.FRounds.size(), -1);
  for (Integer slot = 0; slot < 2 * weeks; ++slot) {
    const Integer r = rounds.FRoundOfSlot[static_cast<std::size_t>(slot)];
    if (r < 0)
      continue;
    slotOfRound[static_cast<std::size_t>(r)] = slot;
    const Integer w = TSeasonRounds::WeekOfSlot(slot);
    const Integer first = TSeasonRounds::FirstDayOfSlot(slot);
    const TSeasonRounds::TRound& round = rounds.FRounds[static_cast<std::size_t>(r)];
    for (Integer host = 1; host <= teams; ++host) {
      const Integer visitor = round[static_cast<std::size_t>(host)];
      if (visitor <= 0)
        continue;
      for (Integer d = first; d < first + 3; ++d) {
        season.FDayTable[host][w][d] = visitor;
        season.FDayTable[visitor][w][d] = -host;
      }
    }
  }
  for (const TSeasonRounds::TExtraGame& extra : rounds.FExtras) {
    const Integer w =
        TSeasonRounds::WeekOfSlot(slotOfRound[static_cast<std::size_t>(extra.FRound)]);
    season.FDayTable[extra.FHost][w][4] = extra.FVisitor;
    season.FDayTable[extra.FVisitor][w][4] = -extra.FHost;
  }

  season.FVisits = {};
  for (Integer host = 1; host <= teams; ++host)
    for (Integer w = 1; w <= weeks; ++w)
      for (Integer d = 1; d <= 7; ++d)
        if (IsHomeEntry(season.FDayTable[host][w][d]))
          AddGames(season.FVisits, season.FDayTable[host][w][d], host, 1);
}

} // namespace calvora
