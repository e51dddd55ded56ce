#include "engine/exact/exact_generate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "engine/exact/exact_layout.h"
#include "engine/exact/pair_games.h"
#include "engine/exact/series_split.h"
#include "engine/exact/slot_search.h"
#include "engine/season/random_source.h"
#include "engine/season/season_numbers.h"

namespace calvora {

namespace {

// Attempts on each calendar, each from where the random source stands, before the next.
constexpr Integer AttemptsPerCalendar = 4;
// The rounds to spare of the roomy calendars, tried when the tight ones give no season.
constexpr Integer RoomySpareRounds[] = {4, 8};
// More series than any pair count can give, for a split without a limit.
constexpr Integer MaxGames = 1 << 20;

// The rounds that hold the series of `leastGames` games or more within the leagues: a league of
// n teams plays at most n / 2 of them in a round, so in a league of odd size one team of every
// such round rests or plays the other league.
Integer LeagueRounds(const std::vector<TSeriesGames>& series, const TExactLayout& layout,
                     Integer leastGames) {
  Integer most = 0;
  for (const bool first : {true, false}) {
    const Integer perRound = (first ? layout.FNumAL : layout.NumNL()) / 2;
    Integer count = 0;
    for (const TSeriesGames& s : series)
      if (s.FGames >= leastGames && layout.SameLeague(s.FHost, s.FVisitor) &&
          (s.FHost <= layout.FNumAL) == first)
        ++count;
    if (perRound > 0)
      most = std::max(most, (count + perRound - 1) / perRound);
  }
  return most;
}

// The rounds a split needs: four-day rounds for the team or league with most series of four (and
// one to spare), three- or four-day rounds for the team or league with most series of three or
// more, and two-day rounds for the rest of the team with most series; `spare` more three-day
// rounds give the search room. A round holds at most half the teams' series (one team rests in a
// league of odd size), so the league's series may ask for more three-day rounds.
TRoundCounts RoundsFor(const std::vector<TSeriesGames>& series, const TExactLayout& layout,
                       Integer spare) {
  const Integer teams = layout.NumTeams();
  TRoundCounts counts{};
  const Integer fours =
      std::max(MostSeriesOfATeam(series, teams, 4), LeagueRounds(series, layout, 4));
  counts[4] = fours > 0 ? fours + 1 : 0;
  const Integer threes =
      std::max(MostSeriesOfATeam(series, teams, 3), LeagueRounds(series, layout, 3));
  counts[3] = std::max(0, threes - counts[4]) + spare;
  const Integer all = std::max(MostSeriesOfATeam(series, teams), LeagueRounds(series, layout, 1));
  counts[2] = std::max(0, all + spare - counts[3] - counts[4]);
  const Integer perRound = teams / 2;
  const Integer leagueRounds = (static_cast<Integer>(series.size()) + perRound - 1) / perRound;
  counts[3] += std::max(0, leagueRounds + spare - counts[2] - counts[3] - counts[4]);
  return counts;
}

// A calendar and the series split it was laid for.
struct TCandidate {
  TRoundCalendar FCalendar;
  std::vector<TSeriesGames> FSeries;
};

// The first split, from `from` towards `to` series at most per team, whose rounds fit the weeks
// with `spare` rounds to spare in the fewest weeks from `weeks.first` to `weeks.second`;
// `threeDayRounds` lays rounds of three days in place of those of two.
std::optional<TCandidate> FirstFit(const TExactLayout& layout, const TPairGames& pairs,
                                   Integer spare, Integer from, Integer to,
                                   std::pair<Integer, Integer> weeks, bool threeDayRounds = false) {
  const Integer teams = layout.NumTeams();
  const Integer step = from <= to ? 1 : -1;
  for (Integer most = from; most != to + step; most += step) {
    std::vector<TSeriesGames> series = SplitIntoSeries(pairs, teams, most);
    for (Integer w = weeks.first; w <= weeks.second; ++w) {
      const Integer allStarWeek = AllStarWeek(layout.FGames, layout.FAllStarBreak, w);
      TRoundCounts counts = RoundsFor(series, layout, spare);
      if (threeDayRounds) {
        counts[3] += counts[2];
        counts[2] = 0;
      }
      if (std::optional<TRoundCalendar> calendar = LayRounds(w, allStarWeek, counts))
        return TCandidate{std::move(*calendar), std::move(series)};
    }
  }
  return std::nullopt;
}

// The fewest and the most series that a team has in any split of the pairs' games.
std::pair<Integer, Integer> SeriesPerTeamRange(const TExactLayout& layout,
                                               const TPairGames& pairs) {
  const Integer teams = layout.NumTeams();
  return {MostSeriesOfATeam(SplitIntoSeries(pairs, teams, 0), teams),
          MostSeriesOfATeam(SplitIntoSeries(pairs, teams, MaxGames), teams)};
}

// The calendar of the week's rounds in the fewest weeks of `weeks` that holds a split, from the
// fewest series (long ones) towards the most, with a round to spare; in each week count, with as
// few weeks of two-day rounds as the split's series of two need.
std::vector<TCandidate> ChooseWeekCalendar(const TExactLayout& layout, const TPairGames& pairs,
                                           std::pair<Integer, Integer> weeks) {
  const Integer teams = layout.NumTeams();
  const auto [fewest, most] = SeriesPerTeamRange(layout, pairs);
  for (Integer w = weeks.first; w <= weeks.second; ++w)
    for (Integer limit = fewest; limit <= most; ++limit) {
      std::vector<TSeriesGames> series = SplitIntoSeries(pairs, teams, limit);
      const TRoundCounts counts = RoundsFor(series, layout, 1);
      for (Integer split = 0; split < w; ++split) {
        TRoundCalendar calendar =
            LayWeekRounds(w, AllStarWeek(layout.FGames, layout.FAllStarBreak, w), split);
        TRoundCounts lengths{};
        for (const TRound& round : calendar.FRounds)
          ++lengths[static_cast<std::size_t>(round.FLength)];
        // More weeks of two-day rounds only take longer rounds away.
        if (counts[4] > lengths[4] || counts[3] + counts[4] > lengths[3] + lengths[4])
          break;
        if (counts[2] + counts[3] + counts[4] <= calendar.Rounds())
          return {TCandidate{std::move(calendar), std::move(series)}};
      }
    }
  return {};
}

// The calendars to try in turn: with rounds to spare for the search (two, one, none), the split
// with fewest series (longer ones) and the one with most (shorter ones) that fit in `weeks`.
std::vector<TCandidate> ChooseCalendars(const TExactLayout& layout, const TPairGames& pairs,
                                        std::pair<Integer, Integer> weeks) {
  const auto [merged, unmerged] = SeriesPerTeamRange(layout, pairs);
  std::vector<TCandidate> candidates;
  for (Integer spare = 2; spare >= 0 && candidates.size() < 3; --spare)
    for (const auto& [from, to] : {std::pair{merged, unmerged}, std::pair{unmerged, merged}})
      if (std::optional<TCandidate> found = FirstFit(layout, pairs, spare, from, to, weeks))
        candidates.push_back(std::move(*found));
  return candidates;
}

// Calendars with room to spare, for the layouts whose series the tight calendars cannot place
// (dense leagues of many short series, odd leagues), in the fewest weeks from the weekly plan's
// to the longest season that hold them: first rounds of three days in place of those of two, so
// that any series of two or three fits any round, then the rounds of two days kept (they take
// fewer weeks); each with more rounds to spare.
void AddRoomyCalendars(const TExactLayout& layout, const TPairGames& pairs,
                       std::vector<TCandidate>& candidates) {
  const auto [merged, unmerged] = SeriesPerTeamRange(layout, pairs);
  for (const bool threeDays : {true, false})
    for (const Integer spare : RoomySpareRounds)
      for (const auto& [from, to] : {std::pair{merged, unmerged}, std::pair{unmerged, merged}})
        if (std::optional<TCandidate> found = FirstFit(
                layout, pairs, spare, from, to, {layout.FNumWeeks, MaxSeasonWeeks}, threeDays))
          candidates.push_back(std::move(*found));
}

// The weeks that the week's rounds and the evenly laid rounds may take in one stage of the
// search; a range whose first week is past its last is not tried.
struct TCalendarStage {
  std::pair<Integer, Integer> FWeekRounds;
  std::pair<Integer, Integer> FEvenRounds;
};

// The calendars of a stage, the fewest weeks first and the week's rounds first of equals. Planned
// inter-league games by single games may leave series too short for the weeks; by whole series
// they take fewer rounds. In the last stage a planned season keeps as many pairs of 2 and 3 games
// whole as reach half at home (fewer series), and roomy calendars follow the others.
std::vector<TCandidate> CalendarsWithin(const TExactLayout& layout, TPairGames& pairs, bool planned,
                                        const TCalendarStage& stage) {
  const bool last = stage.FEvenRounds.second == MaxSeasonWeeks;
  auto choose = [&] {
    if (last && planned)
      SplitHomeGames(layout, pairs, {}, true);
    std::vector<TCandidate> candidates = ChooseWeekCalendar(layout, pairs, stage.FWeekRounds);
    for (TCandidate& even : ChooseCalendars(layout, pairs, stage.FEvenRounds))
      candidates.push_back(std::move(even));
    std::stable_sort(candidates.begin(), candidates.end(), [](const auto& a, const auto& b) {
      return a.FCalendar.FWeeks < b.FCalendar.FWeeks;
    });
    return candidates;
  };
  std::vector<TCandidate> candidates = choose();
  if (candidates.empty() && planned && layout.FInterleague && PlanPairGames(layout, pairs, 3))
    candidates = choose();
  if (last)
    AddRoomyCalendars(layout, pairs, candidates);
  return candidates;
}

TSeason MakeExactSeason(const TExactLayout& layout, const TRoundCalendar& calendar,
                        const TSlotSchedule& schedule) {
  TSeason season;
  season.FRules.FNumGames = layout.FGames;
  season.FRules.FSeed = layout.FSeed;
  season.FRules.FBalanced = layout.FBalanced;
  season.FRules.FGamesVsDivTeam = layout.FGamesVsDivTeam;
  season.FRules.FInterleague = layout.FInterleague;
  season.FRules.FInterleagueSeries = layout.FInterleagueSeries;
  season.FRules.FAllStarBreak = layout.FAllStarBreak;
  season.FRules.FStartDate = layout.FStartDate;
  season.FRules.FExactMatchups = true;
  season.FTeams = layout.FTeams;
  season.FNumAL = layout.FNumAL;
  season.FNumWeeks = calendar.FWeeks;
  season.FHalfGames = layout.FGames / 2;
  season.FAllStarWeek = calendar.FAllStarWeek;
  for (std::size_t k = 0; k < schedule.FSeries.size(); ++k) {
    const TSeriesGames& s = schedule.FSeries[k];
    const Integer first = schedule.FFirstDayOf[k];
    for (Integer index = first; index < first + s.FGames; ++index) {
      const Integer week = TRoundCalendar::WeekOf(index);
      const Integer day = TRoundCalendar::DayOf(index);
      season.FDayTable[s.FHost][week][day] = s.FVisitor;
      season.FDayTable[s.FVisitor][week][day] = -s.FHost;
    }
    AddGames(season.FVisits, s.FVisitor, s.FHost, s.FGames);
    season.FDayTable[s.FHost][0][TallyHome] += s.FGames;
    season.FDayTable[s.FVisitor][0][TallyAway] += s.FGames;
    if (!season.SameLeague(s.FHost, s.FVisitor)) {
      season.FDayTable[s.FHost][0][TallyInterleagueHome] += s.FGames;
      season.FDayTable[s.FVisitor][0][TallyInterleagueAway] += s.FGames;
    }
  }
  if (calendar.FAllStarWeek != 0)
    for (Integer t = 1; t <= layout.NumTeams(); ++t)
      for (Integer day = 1; day <= 3; ++day)
        season.FDayTable[t][calendar.FAllStarWeek][day] = AllStarBreakDay;
  using namespace std::chrono;
  const sys_days date{layout.FStartDate};
  season.FSeasonStart = date + (Monday - weekday{date});
  const year_month_day seasonStart{season.FSeasonStart};
  season.FFirstDayOfYear = sys_days{seasonStart.year() / January / 1};
  season.FStartYearIsLeap = seasonStart.year().is_leap();
  return season;
}

// Tries each calendar in turn; true once `result` holds a season, or a fault of one.
bool SearchCalendars(const TExactLayout& layout, const TPairGames& pairs,
                     const std::vector<TCandidate>& candidates, TRandomSource& random,
                     TGenerateResult& result) {
  for (const TCandidate& candidate : candidates)
    for (Integer attempt = 0; attempt < AttemptsPerCalendar; ++attempt) {
      const std::optional<TSlotSchedule> schedule =
          ScheduleSeries(candidate.FSeries, layout.NumTeams(), candidate.FCalendar, random);
      if (!schedule)
        continue;
      TSeason season = MakeExactSeason(layout, candidate.FCalendar, *schedule);
      std::string fault = CheckSeason(season);
      if (fault.empty())
        fault = CheckPairGames(season, pairs);
      if (!fault.empty()) {
        result.Search = TSearchOutcome::CheckFailed;
        result.Message = fault;
        return true;
      }
      result.Search = TSearchOutcome::Solved;
      result.Season = std::move(season);
      return true;
    }
  return false;
}

} // namespace

TGenerateResult GenerateExactSeason(TSettings& settings, const TMatchupRows* table) {
  TGenerateResult result;
  TExactLayout layout;
  TPairGames pairs;
  TCheckResult check = ReadExactLayout(settings, layout);
  if (check)
    check = table != nullptr ? ReadPairGames(layout, *table, pairs) : PlanPairGames(layout, pairs);
  if (!check) {
    result.SettingsOk = false;
    result.Message = check.Message;
    return result;
  }
  // The rounds of the real leagues' week first, in the weekly search's weeks or one more (real
  // seasons of 27 weeks exist); then evenly laid rounds, which hold more series, in the weekly
  // search's weeks; then either kind in the day table's longer weeks, the fewest first.
  TRandomSource random;
  bool anyCalendar = false;
  const Integer weeks = layout.FNumWeeks;
  const Integer weekRoundsLast = std::min(weeks + 1, MaxSeasonWeeks);
  const std::pair<Integer, Integer> none{1, 0};
  for (const TCalendarStage& stage :
       {TCalendarStage{{weeks, weekRoundsLast}, none}, TCalendarStage{none, {weeks, MaxWeeks}},
        TCalendarStage{{weekRoundsLast + 1, MaxSeasonWeeks},
                       {std::max(weeks, MaxWeeks + 1), MaxSeasonWeeks}}}) {
    // Each stage draws from the seed, as it would alone.
    random.SetSeed(layout.FSeed);
    TPairGames stagePairs = pairs;
    const std::vector<TCandidate> candidates =
        CalendarsWithin(layout, stagePairs, table == nullptr, stage);
    anyCalendar = anyCalendar || !candidates.empty();
    if (SearchCalendars(layout, stagePairs, candidates, random, result))
      return result;
  }
  if (!anyCalendar) {
    result.SettingsOk = false;
    result.Message = "# Too many games for the weeks of a season!";
    return result;
  }
  result.Search = TSearchOutcome::NoSolution;
  result.Message = SearchOutcomeMessage(TSearchOutcome::NoSolution);
  return result;
}

} // namespace calvora
