/*
 * Checks that ListSeasonGames turns the games booked into a season into one row per game, in date
 * order. Each row carries the date, both teams' running game counts, the game's place in its
 * series and the series' length, and whether the two teams are in different leagues. It also
 * checks the small text helpers that exports use for team codes, league and division names,
 * weekdays and ISO dates.
 */
#include "output/exports/season_games.h"

#include <gtest/gtest.h>

#include "support/export_fixture.h"

namespace calvora {
namespace {

using namespace std::chrono;
using testing::Book;
using testing::MakeSeason;

TEST(ListSeasonGamesTest, NumbersEachTeamsGamesAndFindsTheSeries) {
  auto season = MakeSeason({"BOS", "NYA", "ATL", "PHI"}, 2);
  // Book's arguments are visitor, home, week and day, as the expected table's rows show in the
  // same order.
  Book(*season, 2, 1, 1, 1);
  Book(*season, 2, 1, 1, 2);
  Book(*season, 2, 1, 1, 4); // after an off day of both: the same series
  Book(*season, 1, 2, 1, 5); // the other park: a new series
  Book(*season, 3, 1, 1, 6);
  Book(*season, 4, 2, 1, 6);
  Book(*season, 2, 1, 1, 7); // Sunday into Monday: one series
  Book(*season, 2, 1, 2, 1);
  Book(*season, 4, 3, 2, 2);
  Book(*season, 4, 1, 2, 3); // the visitor plays elsewhere in between: two series at 3
  Book(*season, 4, 3, 2, 4);

  // VisitorGame and HomeGame count each team's games so far, whichever side it played. For
  // example, team 1 plays on week 1 days 1, 2, 4, 5, 6 and 7 and week 2 day 1, so its home game on
  // week 2 day 3 is its eighth.
  const struct {
    Integer Week, Day, Visitor, Home, VisitorGame, HomeGame, SeriesGame, SeriesLength;
    bool Interleague;
  } expected[] = {
      {1, 1, 2, 1, 1, 1, 1, 3, false}, {1, 2, 2, 1, 2, 2, 2, 3, false},
      {1, 4, 2, 1, 3, 3, 3, 3, false}, {1, 5, 1, 2, 4, 4, 1, 1, false},
      {1, 6, 3, 1, 1, 5, 1, 1, true},  {1, 6, 4, 2, 1, 5, 1, 1, true},
      {1, 7, 2, 1, 6, 6, 1, 2, false}, {2, 1, 2, 1, 7, 7, 2, 2, false},
      {2, 2, 4, 3, 2, 2, 1, 1, false}, {2, 3, 4, 1, 3, 8, 1, 1, true},
      {2, 4, 4, 3, 4, 3, 1, 1, false},
  };
  const std::vector<TSeasonGame> games = ListSeasonGames(*season);
  // An assertion rather than an expectation, so the loop below never indexes past either array.
  ASSERT_EQ(games.size(), std::size(expected));
  for (std::size_t i = 0; i < games.size(); ++i) {
    const auto& want = expected[i];
    const TSeasonGame& game = games[i];
    // Numbers each failure by its row, counting from one, so a mismatch points at the booking that
    // produced it.
    SCOPED_TRACE("game " + std::to_string(i + 1));
    EXPECT_EQ(game.FDate, season->Date(want.Week, want.Day));
    EXPECT_EQ(game.FVisitor, want.Visitor);
    EXPECT_EQ(game.FHome, want.Home);
    EXPECT_EQ(game.FVisitorGameNumber, want.VisitorGame);
    EXPECT_EQ(game.FHomeGameNumber, want.HomeGame);
    EXPECT_EQ(game.FSeriesGame, want.SeriesGame);
    EXPECT_EQ(game.FSeriesLength, want.SeriesLength);
    EXPECT_EQ(game.FInterleague, want.Interleague);
  }
}

// Trailing blanks are cut from a team code, so an all-blank code gives the empty string; weekday
// names are three-letter English and dates are zero-padded year-month-day.
TEST(ListSeasonGamesTest, NamesAndCodesAreLocaleFree) {
  auto season = MakeSeason({"KC ", "  ", "ATL"}, 2);
  EXPECT_EQ(TeamCode(*season, 1), "KC");
  EXPECT_EQ(TeamCode(*season, 2), "");
  EXPECT_EQ(LeagueCode(*season, 3), "NL");
  EXPECT_EQ(DivisionName(*season, 3), "East");
  EXPECT_EQ(WeekdayName(sys_days{2001y / April / 1}), "Sun");
  EXPECT_EQ(WeekdayName(sys_days{2001y / April / 7}), "Sat");
  EXPECT_EQ(IsoDate(sys_days{1820y / January / 3}), "1820-01-03");
}

} // namespace
} // namespace calvora
