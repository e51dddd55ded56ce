#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/season/season.h"

namespace calvora {

// What the search ranks a solved seed by, each the smaller the better, in this order.
struct TSeedRank {
  Integer FSeed = 0;
  Integer FTeamsOver20GameDays = 0;
  Integer FLongestGameDayRun = 0; // over all teams
  Integer FWeekendHomeSpread = 0; // max - min of the teams' weekend home games
  Integer FLongestRoadTrip = 0;   // over all teams

  bool operator==(const TSeedRank&) const = default;
};

TSeedRank RankSeason(Integer seed, const TSeason& season);
// A total order: the figures in turn, then the lower seed.
bool RanksBefore(const TSeedRank& a, const TSeedRank& b);

// One season of the ranking and the seeds that give it. Seeds a few apart often give the same
// season (a seed's later attempts start where the next seeds' first ones do), so a season is
// ranked once, under the lowest of its seeds: the one the search picks.
struct TRankedSeason {
  static constexpr std::size_t MostListedSeeds = 8;

  TSeedRank FRank;                  // FRank.FSeed: the lowest seed that gives the season
  std::vector<Integer> FOtherSeeds; // the next lowest that give it too, ascending, at most
                                    // MostListedSeeds
  Integer FUnlistedSeeds = 0;       // the further seeds that give it

  bool operator==(const TRankedSeason&) const = default;
};

// The other seeds as a short list, runs of consecutive seeds joined: "186-188", "14",
// "3, 9-10 and 2 more", "-2 to 0"; empty when no other seed gives the season.
std::string OtherSeedsText(const TRankedSeason& season);

// A hash of a season's day table: equal for seasons that SameSeasonApartFromSeed finds equal.
std::uint64_t SeasonHash(const TSeason& season);

// Equal for seasons that differ at most in the seed that made them, which leaves every file
// written of them the same.
bool SameSeasonApartFromSeed(const TSeason& a, const TSeason& b);

// The best seasons of a search, each once, at most `kept` of them, in bounded memory however
// many seeds come. Seeds must come in ascending order: then a season's first seed is its
// lowest, its place never changes once taken, and a season that fell out can never come
// back, so the ranking holds every seed of each season it keeps.
class TSeasonRanking {
public:
  explicit TSeasonRanking(std::size_t kept) : FKept(kept) {}

  // hash: SeasonHash(*season), worked out by the caller, perhaps outside a lock.
  void AddSeason(const TSeedRank& rank, std::uint64_t hash, std::unique_ptr<const TSeason> season);

  std::vector<TRankedSeason> Ranked() const; // best first
  std::optional<TSeedRank> Best() const;

private:
  struct TEntry {
    TRankedSeason FRanked;
    std::uint64_t FHash = 0; // of the day table, to find a repeated season fast
    std::unique_ptr<const TSeason> FSeason;
  };

  std::size_t FKept;
  std::vector<TEntry> FEntries; // best first
};

} // namespace calvora
