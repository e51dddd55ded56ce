#include "engine/exact/exact_layout.h"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/exact/round_calendar.h"
#include "engine/season/integer_text.h"
#include "engine/season/season_numbers.h"
#include "engine/season/team_name.h"

namespace calvora {

namespace {

// The teams of the lists, numbered in list order, each with its league and list.
TCheckResult ReadTeams(TSettings& settings, TExactLayout& layout) {
  for (auto& list : settings.Lists)
    RemoveBlankTeamLines(list);
  std::size_t count = 0;
  for (const auto& list : settings.Lists)
    count += list.size();
  if (count > static_cast<std::size_t>(MaxTeams))
    return TCheckResult::Failure("# Teams must be 40 or fewer!");
  layout.FTeams.clear();
  for (Integer division = ALE; division < DivisionCount; ++division)
    for (const std::string& name : settings.Lists[static_cast<std::size_t>(division)])
      layout.FTeams.push_back({name, division < NLE ? 1 : 2, static_cast<TDivision>(division)});
  layout.FNumAL = static_cast<Integer>(settings.Lists[ALE].size() + settings.Lists[ALC].size() +
                                       settings.Lists[ALW].size());
  if (layout.FNumAL == 1 || layout.NumNL() == 1 || layout.NumTeams() < 2)
    return TCheckResult::Failure("# Each League must have at least 2 teams!");
  return TCheckResult::Success();
}

TCheckResult ReadNumber(const std::string& text, Integer& value) {
  const std::optional<Integer> number = ParseInteger(text);
  if (!number)
    return TCheckResult::Failure(InvalidIntegerMessage(text));
  value = *number;
  return TCheckResult::Success();
}

// The rounds a search needs beyond the fewest that hold a team's series (the calendars give it
// up to two).
constexpr Integer SpareRounds = 3;

// A league of odd size n plays at most (n - 1) / 2 league series in a round, so in the rounds
// of the season's weeks (less those the search needs to spare) its teams play at most
// 3 x rounds x (n - 1) league games; the inter-league games, the smaller league's series shared
// by both, make up the rest. The least number of series that leaves no more, even when the
// smaller league is odd (see below); 0 with no odd league.
Integer LeastInterleagueSeries(const TExactLayout& layout) {
  const Integer rounds = MostRoundsOfThree(layout.FNumWeeks, layout.FAllStarBreak) - SpareRounds;
  const Integer smaller = std::min(layout.FNumAL, layout.NumNL());
  Integer least = 0;
  for (const Integer n : {layout.FNumAL, layout.NumNL()})
    if (n % 2 != 0) {
      const Integer games = n * layout.FGames - 3 * rounds * (n - 1);
      least = std::max(least, (games + 3 * smaller - 1) / (3 * smaller));
    }
  return smaller % 2 != 0 ? least + least % 2 : least;
}

// A league of odd size leaves one team without a league rival in every round unless
// another plays the other league; an odd number of inter-league games per team leaves the
// league's games odd in total, which no pairing can hold.
TCheckResult CheckInterleague(const TExactLayout& layout) {
  if (!layout.FInterleague)
    return TCheckResult::Success();
  if (layout.FNumAL == 0 || layout.NumNL() == 0)
    return TCheckResult::Failure("# Inter-League play needs teams in both Leagues!");
  const Integer smaller = std::min(layout.FNumAL, layout.NumNL());
  const Integer larger = std::max(layout.FNumAL, layout.NumNL());
  if (layout.FInterleagueSeries < 0 || 3 * std::int64_t{layout.FInterleagueSeries} > layout.FGames)
    return TCheckResult::Failure("# Inter-League Series out of range!");
  const Integer games = 3 * layout.FInterleagueSeries;
  // The larger league shares the smaller's inter-league games; each of its teams must be able
  // to play them against the smaller league's teams.
  if (std::int64_t{smaller} * games > std::int64_t{larger} * layout.FGames)
    return TCheckResult::Failure("# Inter-League Series out of range!");
  const Integer least = LeastInterleagueSeries(layout);
  if (layout.FInterleagueSeries < least)
    return TCheckResult::Failure("# Inter-League Series must be at least " + std::to_string(least) +
                                 " when a League has an odd number of teams!");
  if (smaller % 2 != 0 && games % 2 != 0)
    return TCheckResult::Failure(
        "# Inter-League Series must be EVEN when a League has an odd number of teams!");
  return TCheckResult::Success();
}

TCheckResult CheckDivisionGames(const TExactLayout& layout) {
  if (layout.FBalanced)
    return TCheckResult::Success();
  if (layout.FGamesVsDivTeam < 0)
    return TCheckResult::Failure("# Games vs. division team must be 0 or more!");
  std::array<Integer, DivisionCount> sizes{};
  for (const TSeasonTeam& team : layout.FTeams)
    ++sizes[static_cast<std::size_t>(team.FDivision)];
  for (Integer size : sizes)
    if (size > 1 && std::int64_t{layout.FGamesVsDivTeam} * (size - 1) > layout.FGames)
      return TCheckResult::Failure("# Too many Games vs. division team!");
  return TCheckResult::Success();
}

} // namespace

TCheckResult ReadExactLayout(TSettings& settings, TExactLayout& layout) {
  if (TCheckResult r = ReadNumber(settings.Seed, layout.FSeed); !r)
    return r;
  layout.FAllStarBreak = settings.AllStarBreak;
  if (TCheckResult r = ReadNumber(settings.NumGames, layout.FGames); !r)
    return r;
  if (layout.FGames < 40 || layout.FGames > 162)
    return TCheckResult::Failure("# Games must be between 40 and 162!");
  if (layout.FGames % 2 != 0)
    return TCheckResult::Failure("# Games must be EVEN!!");
  layout.FInterleague = settings.Interleague;
  layout.FInterleagueSeries = 0;
  if (layout.FInterleague)
    if (TCheckResult r = ReadNumber(settings.InterleagueSeries, layout.FInterleagueSeries); !r)
      return r;
  layout.FBalanced = settings.Balanced;
  if (TCheckResult r = ReadNumber(settings.AgainstDivTeam, layout.FGamesVsDivTeam); !r)
    return r;
  if (TCheckResult r = ReadTeams(settings, layout); !r)
    return r;
  layout.FStartDate = settings.StartDate;
  const TSeasonNumbers numbers = PlanSeasonNumbers(layout.FGames, layout.FAllStarBreak);
  layout.FNumWeeks = numbers.NumWeeks;
  layout.FAllStarWeek = AllStarWeek(layout.FGames, layout.FAllStarBreak, numbers.NumWeeks);
  if (TCheckResult r = CheckInterleague(layout); !r)
    return r;
  if (TCheckResult r = CheckDivisionGames(layout); !r)
    return r;
  return TCheckResult::Success();
}

} // namespace calvora
