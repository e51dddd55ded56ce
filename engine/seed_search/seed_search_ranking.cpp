/*
 * Turns solved seasons into rank figures and keeps the best few distinct seasons in order.
 * TSeasonRanking holds its entries sorted best first, up to FKept of them. A season equal to a
 * kept one apart from its seed is matched first by a day-table hash and then by a full field
 * comparison, and only adds its seed to that entry. OtherSeedsText writes those extra seeds as
 * ranges.
 */
#include "engine/seed_search/seed_search_ranking.h"

#include <algorithm>
#include <tuple>

#include "engine/season/season_quality.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

TSeedRank RankSeason(Integer seed, const TSeason& season) {
  const TSeasonQuality quality = ComputeSeasonQuality(season);
  const TFigureSummary weekend = SummarizeTeamFigure(quality, &TTeamQuality::FWeekendHomeGames);
  TSeedRank rank;
  rank.FSeed = seed;
  rank.FTeamsOver20GameDays = quality.FTeamsOver20GameDays;
  rank.FLongestGameDayRun = SummarizeTeamFigure(quality, &TTeamQuality::FLongestGameDayRun).FMax;
  rank.FWeekendHomeSpread = weekend.FMax - weekend.FMin;
  rank.FLongestRoadTrip = SummarizeTeamFigure(quality, &TTeamQuality::FRoadTripGames).FMax;
  return rank;
}

// Comparing the seed last means two different seeds never tie, so sorting is deterministic.
bool RanksBefore(const TSeedRank& a, const TSeedRank& b) {
  return std::tie(a.FTeamsOver20GameDays, a.FLongestGameDayRun, a.FWeekendHomeSpread,
                  a.FLongestRoadTrip,
                  a.FSeed) < std::tie(b.FTeamsOver20GameDays, b.FLongestGameDayRun,
                                      b.FWeekendHomeSpread, b.FLongestRoadTrip, b.FSeed);
}

// Runs form only where neighbouring entries differ by one. For example, seeds 3, 4, 5, 9 with 2
// unlisted give "3-5, 9 and 2 more", and -3, -2, -1 gives "-3 to -1".
std::string OtherSeedsText(const TRankedSeason& season) {
  std::vector<std::string> runs;
  const std::vector<Integer>& seeds = season.FOtherSeeds;
  for (std::size_t first = 0; first < seeds.size();) {
    std::size_t last = first;
    while (last + 1 < seeds.size() && seeds[last + 1] == seeds[last] + 1) {
      ++last;
    }
    // "-3-1" would read as a sum: a run from a negative seed is written out.
    const std::string to = seeds[first] < 0 ? " to " : "-";
    runs.push_back(std::to_string(seeds[first]) +
                   (last > first ? to + std::to_string(seeds[last]) : ""));
    first = last + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    text += (i == 0 ? "" : ", ") + runs[i];
  }
  if (season.FUnlistedSeeds > 0) {
    text += " and " + std::to_string(season.FUnlistedSeeds) + " more";
  }
  return text;
}

// Compares every field but the seed: the rules, the teams by name, league and division, the layout
// and day table, and the interleague halves.
bool SameSeasonApartFromSeed(const TSeason& a, const TSeason& b) {
  const auto sameTeam = [](const TSeasonTeam& x, const TSeasonTeam& y) {
    return x.FName == y.FName && x.FLeague == y.FLeague && x.FDivision == y.FDivision;
  };
  const auto sameHalf = [](const TInterleagueHalf& x, const TInterleagueHalf& y) {
    return x.FFirst == y.FFirst && x.FSecond == y.FSecond;
  };
  const TSeasonRules& r = a.FRules;
  const TSeasonRules& s = b.FRules;
  return std::tie(r.FNumGames, r.FBalanced, r.FGamesVsDivTeam, r.FInterleague, r.FInterleagueSeries,
                  r.FAllStarBreak, r.FStopAtFirst, r.FStartDate) ==
             std::tie(s.FNumGames, s.FBalanced, s.FGamesVsDivTeam, s.FInterleague,
                      s.FInterleagueSeries, s.FAllStarBreak, s.FStopAtFirst, s.FStartDate) &&
         std::ranges::equal(a.FTeams, b.FTeams, sameTeam) &&
         std::tie(a.FNumAL, a.FNumWeeks, a.FHalfGames, a.FAllStarWeek, a.FDayTable, a.FVisits,
                  a.FSeasonStart, a.FFirstDayOfYear, a.FStartYearIsLeap) ==
             std::tie(b.FNumAL, b.FNumWeeks, b.FHalfGames, b.FAllStarWeek, b.FDayTable, b.FVisits,
                      b.FSeasonStart, b.FFirstDayOfYear, b.FStartYearIsLeap) &&
         std::ranges::equal(a.FInterleagueHalf, b.FInterleagueHalf, sameHalf);
}

// Only the day table is hashed, so seasons that differ elsewhere can share a hash;
// SameSeasonApartFromSeed tells them apart.
std::uint64_t SeasonHash(const TSeason& season) { return HashDayTable(season.FDayTable); }

void TSeasonRanking::AddSeason(const TSeedRank& rank, std::uint64_t hash,
                               std::unique_ptr<const TSeason> season) {
  // A repeated season keeps the rank of the first seed that brought it. Once MostListedSeeds are
  // listed, further seeds are only counted.
  for (TEntry& entry : FEntries) {
    if (entry.FHash == hash && SameSeasonApartFromSeed(*entry.FSeason, *season)) {
      TRankedSeason& ranked = entry.FRanked;
      if (ranked.FOtherSeeds.size() < TRankedSeason::MostListedSeeds) {
        ranked.FOtherSeeds.push_back(rank.FSeed);
      } else {
        ++ranked.FUnlistedSeeds;
      }
      return;
    }
  }
  // A season not kept: new, or one that fell out, which its later seeds cannot bring back.
  const auto place = std::ranges::find_if(
      FEntries, [&](const TEntry& entry) { return RanksBefore(rank, entry.FRanked.FRank); });
  // The season lands at or past FKept only when it ranks below every kept entry and the list is
  // full. For example, with FKept 100 and 100 better entries, place is index 100 and the season is
  // dropped.
  if (static_cast<std::size_t>(place - FEntries.begin()) >= FKept) {
    return;
  }
  FEntries.insert(place, TEntry{TRankedSeason{rank, {}, 0}, hash, std::move(season)});
  // Inserting into a full list makes FKept + 1 entries, so the last entry and its listed seeds are
  // dropped.
  if (FEntries.size() > FKept) {
    FEntries.pop_back();
  }
}

std::vector<TRankedSeason> TSeasonRanking::Ranked() const {
  std::vector<TRankedSeason> ranked;
  ranked.reserve(FEntries.size());
  for (const TEntry& entry : FEntries) {
    ranked.push_back(entry.FRanked);
  }
  return ranked;
}

// The entries stay sorted, so the front entry is the best.
std::optional<TSeedRank> TSeasonRanking::Best() const {
  if (FEntries.empty()) {
    return std::nullopt;
  }
  return FEntries.front().FRanked.FRank;
}

} // namespace calvora
