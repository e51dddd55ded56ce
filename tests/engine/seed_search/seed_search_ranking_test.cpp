#include <memory>

#include <gtest/gtest.h>

#include "engine/seed_search/seed_search_ranking.h"

namespace calvora {
namespace {

// A stand-in season told apart from others by one day-table cell.
std::unique_ptr<const TSeason> SeasonMarked(Integer mark) {
  auto season = std::make_unique<TSeason>();
  season->FTeams = {{"BOS", 1, ALE}, {"NYY", 1, ALE}};
  season->FDayTable[1][1][1] = mark;
  return season;
}

void AddSeason(TSeasonRanking& ranking, const TSeedRank& rank, Integer mark) {
  std::unique_ptr<const TSeason> season = SeasonMarked(mark);
  const std::uint64_t hash = SeasonHash(*season);
  ranking.AddSeason(rank, hash, std::move(season));
}

// A season's figures given; the seed follows.
TSeedRank RankOf(Integer seed, Integer longestRun) { return TSeedRank{seed, 0, longestRun, 0, 0}; }

TEST(SeasonRanking, ASeasonIsRankedOnceUnderItsLowestSeed) {
  TSeasonRanking ranking(10);
  AddSeason(ranking, RankOf(13, 20), 1);
  AddSeason(ranking, RankOf(14, 20), 1);
  AddSeason(ranking, RankOf(15, 18), 2);
  AddSeason(ranking, RankOf(16, 18), 2);
  AddSeason(ranking, RankOf(17, 18), 2);
  AddSeason(ranking, RankOf(18, 18), 3); // the same figures, another season
  EXPECT_EQ(ranking.Ranked(), (std::vector<TRankedSeason>{{RankOf(15, 18), {16, 17}, 0},
                                                          {RankOf(18, 18), {}, 0},
                                                          {RankOf(13, 20), {14}, 0}}));
  EXPECT_EQ(ranking.Best(), RankOf(15, 18));
}

// Equal hashes only point at a season that may be the same; the seasons are then compared.
TEST(SeasonRanking, EqualHashesOfDifferentSeasonsAreTwoSeasons) {
  TSeasonRanking ranking(10);
  ranking.AddSeason(RankOf(1, 20), 42, SeasonMarked(1));
  ranking.AddSeason(RankOf(2, 20), 42, SeasonMarked(2));
  ranking.AddSeason(RankOf(3, 20), 42, SeasonMarked(1));
  EXPECT_EQ(ranking.Ranked(),
            (std::vector<TRankedSeason>{{RankOf(1, 20), {3}, 0}, {RankOf(2, 20), {}, 0}}));
}

// Only the best `kept` seasons stay. A season that fell out stays out when a later seed gives
// it again, as the seed alone ranks below it.
TEST(SeasonRanking, KeepsTheBestAndASeasonThatFellOutStaysOut) {
  TSeasonRanking ranking(2);
  EXPECT_FALSE(ranking.Best());
  AddSeason(ranking, RankOf(1, 30), 1);
  AddSeason(ranking, RankOf(2, 25), 2);
  AddSeason(ranking, RankOf(3, 20), 3); // season 1 falls out
  AddSeason(ranking, RankOf(4, 30), 1);
  AddSeason(ranking, RankOf(5, 40), 4);
  AddSeason(ranking, RankOf(6, 25), 2);
  EXPECT_EQ(ranking.Ranked(),
            (std::vector<TRankedSeason>{{RankOf(3, 20), {}, 0}, {RankOf(2, 25), {6}, 0}}));
}

TEST(SeasonRanking, ListsAFewOtherSeedsAndCountsTheRest) {
  TSeasonRanking ranking(1);
  const Integer seeds = Integer(TRankedSeason::MostListedSeeds) + 4;
  for (Integer seed = 100; seed < 100 + seeds; ++seed) {
    AddSeason(ranking, RankOf(seed, 20), 1);
  }
  const std::vector<TRankedSeason> ranked = ranking.Ranked();
  ASSERT_EQ(ranked.size(), 1u);
  EXPECT_EQ(ranked[0].FRank.FSeed, 100);
  EXPECT_EQ(ranked[0].FOtherSeeds.size(), TRankedSeason::MostListedSeeds);
  EXPECT_EQ(ranked[0].FOtherSeeds.back(), 100 + Integer(TRankedSeason::MostListedSeeds));
  EXPECT_EQ(ranked[0].FUnlistedSeeds, 3);
}

TEST(SeasonRanking, OtherSeedsTextJoinsRuns) {
  struct TCase {
    TRankedSeason season;
    const char* text;
  };
  const TCase cases[] = {
      {{{}, {}, 0}, ""},                       // no other seed
      {{{}, {14}, 0}, "14"},                   // one
      {{{}, {186, 187, 188}, 0}, "186-188"},   // a run
      {{{}, {-2, -1, 0, 7}, 0}, "-2 to 0, 7"}, // a run from a negative seed
      {{{}, {3, 9, 10}, 2}, "3, 9-10 and 2 more"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(OtherSeedsText(c.season), c.text);
  }
}

// Seasons are the same when all but the seed that made them agrees.
TEST(SeasonRanking, SameSeasonApartFromSeed) {
  const TSeason base = *SeasonMarked(1);
  struct TCase {
    const char* name;
    void (*change)(TSeason&);
    bool same;
  };
  const TCase cases[] = {
      {"another seed", [](TSeason& s) { s.FRules.FSeed = 9; }, true},
      {"a day of the table", [](TSeason& s) { s.FDayTable[2][26][7] = 1; }, false},
      {"a tally of the table", [](TSeason& s) { s.FDayTable[2][0][1] = 1; }, false},
      {"a visit count", [](TSeason& s) { s.FVisits[1][2] = 1; }, false},
      {"a team's name", [](TSeason& s) { s.FTeams[1].FName = "NYM"; }, false},
      {"the start", [](TSeason& s) { s.FSeasonStart += std::chrono::days{7}; }, false},
      {"the break", [](TSeason& s) { s.FAllStarWeek = 14; }, false},
      {"an inter-league half", [](TSeason& s) { s.FInterleagueHalf[3].FFirst = true; }, false},
  };
  for (const TCase& c : cases) {
    TSeason changed = base;
    c.change(changed);
    EXPECT_EQ(SameSeasonApartFromSeed(base, changed), c.same) << c.name;
  }
}

} // namespace
} // namespace calvora
