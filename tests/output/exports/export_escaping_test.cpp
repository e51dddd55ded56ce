/*
 * Builds a four-team season whose names hold a comma, a double quote, UTF-8 letters, and Latin-1
 * bytes with a trailing blank, then checks how each export carries them. CSV quotes and re-encodes
 * the names, calendars keep them in summaries but clean the file names, JSON keeps each name along
 * with its trimmed code, and Retrosheet refuses the names it cannot write.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "output/exports/csv_export.h"
#include "support/csv_reader.h"
#include "support/export_fixture.h"
#ifdef CALVORA_ICAL
#include "output/exports/ical_export.h"
#include "support/ical_reader.h"
#endif
#include "output/exports/json_export.h"
#include "output/exports/retrosheet_export.h"

namespace calvora {
namespace {

using namespace std::chrono;

const std::string Comma = "A,B";
const std::string Quote = "Q\"T";
const std::string Umlaut = "Z\xC3\xBCrich";               // Zürich in UTF-8
const std::string Latin1 = "\xE9t\xE9 ";                  // été in Latin-1, with a trailing blank
const std::string Replaced = "\xEF\xBF\xBDt\xEF\xBF\xBD"; // what UTF-8 output makes of it

// Comma at Quote on Monday, Latin1 at Umlaut on Tuesday.
std::unique_ptr<TSeason> AwkwardSeason() {
  // Team numbers follow the list order, so team 1 is Comma and team 4 is Latin1.
  auto season = testing::MakeSeason({Comma, Quote, Umlaut, Latin1}, 2);
  testing::Book(*season, 1, 2, 1, 1);
  testing::Book(*season, 4, 3, 1, 2);
  return season;
}

TEST(ExportEscapingTest, CsvQuotesWhatNeedsItAndWritesUtf8) {
  const std::string text = FormatSeasonCsv(*AwkwardSeason());
  // The first game row follows the header's CR LF; the comma field is quoted and the inner quote
  // is doubled.
  EXPECT_NE(text.find("\r\n2001-04-02,Mon,\"A,B\",AL,East,\"Q\"\"T\",AL,East,"), std::string::npos)
      << text;
  const auto records = testing::ReadCsv(text);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[1][2], Comma);
  EXPECT_EQ(records[1][5], Quote);
  // The visitor column holds the team code, which drops Latin1's trailing blank, and its bytes
  // come out as Replaced.
  EXPECT_EQ(records[2][2], Replaced);
  EXPECT_EQ(records[2][5], Umlaut);
}

#ifdef CALVORA_ICAL
TEST(ExportEscapingTest, CalendarsCarryTheNamesExactly) {
  const auto files = FormatSeasonCalendars(*AwkwardSeason(), sys_days{2026y / January / 1});
  // There is one calendar per team plus the league's calendar, which comes last.
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(files[0].FFileName, "A_B.ics");
  EXPECT_EQ(files[3].FFileName, "\xEF\xBF\xBDt\xEF\xBF\xBD.ics");
  const auto comma = testing::ReadCalendar(files[0].FText);
  EXPECT_EQ(comma.Name, Comma + " games");
  ASSERT_EQ(comma.Events.size(), 1u);
  EXPECT_EQ(comma.Events[0].Summary, Comma + " @ " + Quote);
  const auto league = testing::ReadCalendar(files[4].FText);
  ASSERT_EQ(league.Events.size(), 2u);
  EXPECT_EQ(league.Events[1].Summary, Replaced + " @ " + Umlaut);
}
#endif

TEST(ExportEscapingTest, JsonKeepsTheNamesAsTyped) {
  const auto document = nlohmann::json::parse(FormatSeasonJson(*AwkwardSeason()));
  const auto& teams = document["teams"];
  EXPECT_EQ(teams[0]["name"], Comma);
  EXPECT_EQ(teams[1]["name"], Quote);
  EXPECT_EQ(teams[2]["name"], Umlaut);
  // The name keeps its trailing blank, while the code drops it.
  EXPECT_EQ(teams[3]["name"], Replaced + " ");
  EXPECT_EQ(teams[3]["code"], Replaced);
}

TEST(ExportEscapingTest, RetrosheetRefusesCodesItCannotHold) {
  // A name made only of blanks is refused as well.
  const struct { std::string Name; } cases[] = {{Comma}, {Quote}, {Umlaut}, {"   "}};
  for (const auto& row : cases) {
    auto season = testing::MakeSeason({"BOS", row.Name}, 2);
    testing::Book(*season, 1, 2, 1, 1);
    // The output text is preset so the test can see that a refusal leaves it unchanged.
    std::string text = "untouched";
    const TFileResult result = FormatSeasonRetrosheet(*season, "out/2001SKED.TXT", text);
    EXPECT_FALSE(result) << row.Name;
    EXPECT_EQ(result.Message, "Cannot write \"out/2001SKED.TXT\": the team \"" + row.Name +
                                  "\" cannot be written as a Retrosheet team code (printable "
                                  "ASCII without commas or double quotes)");
    EXPECT_EQ(text, "untouched");
  }
}

} // namespace
} // namespace calvora
