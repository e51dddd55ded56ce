/*
 * Tests the plain-text schedule report that WriteReport writes. Each test builds a small season in
 * memory, books games straight into its day table, writes the report into a temporary folder and
 * reads the file back as raw bytes. The report has a day-by-day game list, a "By Team" section and
 * a "By Series" section, with a line of 88 '=' signs between them. Every line ends in CR LF. The
 * tests compare whole files or exact substrings, so any change to padding, widths or line endings
 * fails them.
 */
#include "output/report/report_writer.h"

#include <chrono>
#include <clocale>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "output/text/date_field.h"
#include "support/system_reasons.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using namespace std::chrono;
using testing::ReadBytes;
using testing::TTempFolder;

// A small hand-built season: teams 1.. with the given abbreviations, W weeks from Monday
// 2 April 2001.
std::unique_ptr<TSeason> MakeSeason(std::vector<std::string> abbs, Integer weeks) {
  auto season = std::make_unique<TSeason>();
  for (const std::string& abb : abbs) {
    // Team numbers follow the order of `abbs`, starting at 1, as the booking calls below rely on.
    season->FTeams.push_back({abb});
  }
  season->FNumWeeks = weeks;
  // 2 April 2001 is a Monday, so day 1 of each week is a Monday and week 2 starts on 9 April.
  season->FSeasonStart = sys_days{2001y / April / 2};
  return season;
}

// Books `visitor` at `home` on the given days of a week.
void Book(TSeason& season, Integer visitor, Integer home, Integer week, Integer firstDay,
          Integer lastDay) {
  // Days run from 1 to 7 within a week.
  for (Integer day = firstDay; day <= lastDay; ++day) {
    // The host's entry holds the visitor's number and the visitor's entry holds the host's number
    // negated, so the sign tells home from away. For example, Book(s, 3, 1, 1, 1, 3) sets
    // FDayTable[1][1][1..3] to 3 and FDayTable[3][1][1..3] to -1.
    season.FDayTable[home][week][day] = visitor;
    season.FDayTable[visitor][week][day] = -home;
  }
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    // Every line gets CR LF, the last one included, to match the report byte for byte.
    text += line + "\r\n";
  }
  return text;
}

std::string WriteAndRead(const TSeason& season) {
  TTempFolder folder;
  const std::string fileName = (folder / "schedule.txt").string();
  const TFileResult result = WriteReport(season, fileName);
  // This is an EXPECT rather than an ASSERT, so a failed write still returns whatever bytes the
  // file holds and the comparison goes on.
  EXPECT_TRUE(result) << result.Message;
  return ReadBytes(fileName);
}

class ReportTest : public ::testing::Test {
protected:
  // The locale is reset before each test so DateField gives English day names whatever the
  // environment sets.
  void SetUp() override { std::setlocale(LC_TIME, "C"); }
};

TEST_F(ReportTest, DateFieldInTheCLocale) {
  const struct {
    sys_days Date;
    const char* Field;
  } cases[] = {
      {sys_days{2001y / April / 2}, "Mon 4/2/2001  "},     // 12 characters and 2 blanks
      {sys_days{2001y / December / 1}, "Sat 12/1/2001 "},  // 13 and 1
      {sys_days{2001y / December / 31}, "Mon 12/31/2001"}, // 14: all four blanks cut
      {sys_days{2004y / February / 29}, "Sun 2/29/2004 "},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(DateField(row.Date), row.Field);
  }
  // The C locale with UTF-8 text is still the C locale.
  if (std::setlocale(LC_TIME, "C.UTF-8") != nullptr) {
    EXPECT_EQ(DateField(sys_days{2001y / April / 2}), "Mon 4/2/2001  ");
  }
}

// BOS hosts NYA Monday to Wednesday, BAL hosts TOR Tuesday to Thursday, BOS plays at TOR
// from Friday: the whole report, byte for byte.
TEST_F(ReportTest, WholeReportOfOneWeek) {
  auto season = MakeSeason({"BOS", "BAL", "NYA", "TOR"}, 1);
  Book(*season, 3, 1, 1, 1, 3);
  Book(*season, 4, 2, 1, 2, 4);
  Book(*season, 1, 4, 1, 5, 7);

  const std::string separator(88, '=');
  const std::string rule(25, '-');
  // A team's line is the 14-character date field, two blanks, then "X vs Y" at home or "X @  Y"
  // away. The extra blank after '@' lines both forms up. A day without a game keeps the bare date
  // field.
  const std::vector<std::string> byTeam = {
      // BOS
      "", "", rule, "Team : BOS", rule, "", "Mon 4/2/2001    BOS vs NYA",
      "Tue 4/3/2001    BOS vs NYA", "Wed 4/4/2001    BOS vs NYA", "Thu 4/5/2001  ",
      "Fri 4/6/2001    BOS @  TOR", "Sat 4/7/2001    BOS @  TOR", "Sun 4/8/2001    BOS @  TOR",
      // BAL
      "", "", rule, "Team : BAL", rule, "", "Mon 4/2/2001  ", "Tue 4/3/2001    BAL vs TOR",
      "Wed 4/4/2001    BAL vs TOR", "Thu 4/5/2001    BAL vs TOR", "Fri 4/6/2001  ",
      "Sat 4/7/2001  ", "Sun 4/8/2001  ",
      // NYA
      "", "", rule, "Team : NYA", rule, "", "Mon 4/2/2001    NYA @  BOS",
      "Tue 4/3/2001    NYA @  BOS", "Wed 4/4/2001    NYA @  BOS", "Thu 4/5/2001  ",
      "Fri 4/6/2001  ", "Sat 4/7/2001  ", "Sun 4/8/2001  ",
      // TOR
      "", "", rule, "Team : TOR", rule, "", "Mon 4/2/2001  ", "Tue 4/3/2001    TOR @  BAL",
      "Wed 4/4/2001    TOR @  BAL", "Thu 4/5/2001    TOR @  BAL", "Fri 4/6/2001    TOR vs BOS",
      "Sat 4/7/2001    TOR vs BOS", "Sun 4/8/2001    TOR vs BOS"};
  // The day list puts a blank line before each date and lists each game once, as visitor @ home.
  std::vector<std::string> expected = {"", "Mon 4/2/2001  ", "NYA @ BOS",              //
                                       "", "Tue 4/3/2001  ", "NYA @ BOS", "TOR @ BAL", //
                                       "", "Wed 4/4/2001  ", "NYA @ BOS", "TOR @ BAL", //
                                       "", "Thu 4/5/2001  ", "TOR @ BAL",              //
                                       "", "Fri 4/6/2001  ", "BOS @ TOR",              //
                                       "", "Sat 4/7/2001  ", "BOS @ TOR",              //
                                       "", "Sun 4/8/2001  ", "BOS @ TOR",              //
                                       "", separator,        "",          "By Team"};
  expected.insert(expected.end(), byTeam.begin(), byTeam.end());
  // A series appears only under its first day, so Wednesday, Thursday, Saturday and Sunday show
  // just the date.
  const std::string pad(23, ' '); // "NYA @ BOS" and its blanks make 32 characters
  const std::vector<std::string> bySeries = {"",
                                             separator,
                                             "",
                                             "By Series",
                                             "",
                                             "Mon 4/2/2001  ",
                                             "NYA @ BOS" + pad + "  3 Games", //
                                             "",
                                             "Tue 4/3/2001  ",
                                             "TOR @ BAL" + pad + "  3 Games", //
                                             "",
                                             "Wed 4/4/2001  ",
                                             "",
                                             "Thu 4/5/2001  ",
                                             "",
                                             "Fri 4/6/2001  ",
                                             "BOS @ TOR" + pad + "  3 Games", //
                                             "",
                                             "Sat 4/7/2001  ",
                                             "",
                                             "Sun 4/8/2001  "};
  expected.insert(expected.end(), bySeries.begin(), bySeries.end());

  // The whole file is compared, so an extra trailing line or a missing CR LF fails the test.
  EXPECT_EQ(WriteAndRead(*season), Lines(expected));
}

std::string SectionOf(const std::string& report, const std::string& title) {
  // The title is matched as a whole line so that words in the body cannot match it.
  const std::size_t begin = report.find("\r\n" + title + "\r\n");
  const std::size_t end = report.find(std::string(88, '='), begin);
  // "By Series" is last and has no separator after it, so `end` is npos and the section runs to
  // the end of the report.
  return report.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

TEST_F(ReportTest, AllStarBreakLinesForTheTeamsInUseOnly) {
  auto season = MakeSeason({"BOS", "BAL"}, 1);
  // Every row up to MaxTeams is marked, so the test shows the report lists the break only for the
  // two teams in use.
  for (Integer team = 1; team <= MaxTeams; ++team) {
    for (Integer day = 1; day <= 3; ++day) {
      season->FDayTable[team][1][day] = AllStarBreakDay;
    }
  }
  const std::string report = WriteAndRead(*season);

  // In the day list a break line ends in a blank. The By Team line checked next has no trailing
  // blank.
  EXPECT_NE(report.find("\r\nMon 4/2/2001  \r\nBOS - All Star Break \r\nBAL - All Star Break "
                        "\r\n\r\nTue 4/3/2001  \r\n"),
            std::string::npos);
  EXPECT_NE(report.find("\r\nWed 4/4/2001    BAL - All Star Break\r\nThu 4/5/2001  \r\n"),
            std::string::npos);

  // Break days form no series, so no "Games" count appears.
  EXPECT_EQ(SectionOf(report, "By Series").find("Games"), std::string::npos);
}

TEST_F(ReportTest, SeriesRunsAndLabels) {
  // "KC " keeps its trailing blank in labels. The long names show a label cut to 32 characters: 20
  // + 3 + 9 = 32.
  auto season = MakeSeason({"BOS", "KC ", "ABCDEFGHIJKLMNOP", "QRSTUVWXYZ0123456789"}, 2);
  Book(*season, 2, 1, 1, 1, 4); // a series grown to four games by an extra game
  Book(*season, 4, 3, 1, 1, 7); // the same pair all week: one run of 7
  // A run that crosses the end of a week is split. It shows 2 games on Saturday 7 April, then 1
  // game again on Monday 9 April.
  Book(*season, 1, 2, 1, 6, 7); // carried over the week's end ...
  Book(*season, 1, 2, 2, 1, 1); // ... is listed again on day 1 of the next week
  Book(*season, 2, 1, 2, 3, 3); // a single game is still "Games"
  const std::string bySeries = SectionOf(WriteAndRead(*season), "By Series");

  const struct {
    const char* Line;
  } expectedLines[] = {
      {"\r\nMon 4/2/2001  \r\nKC  @ BOS                         4 Games\r\n"
       "QRSTUVWXYZ0123456789 @ ABCDEFGHI  7 Games\r\n\r\nTue 4/3/2001  \r\n"},
      {"\r\nSat 4/7/2001  \r\nBOS @ KC                          2 Games\r\n"},
      {"\r\nMon 4/9/2001  \r\nBOS @ KC                          1 Games\r\n"},
      {"\r\nWed 4/11/2001 \r\nKC  @ BOS                         1 Games\r\n"},
  };
  for (const auto& row : expectedLines) {
    EXPECT_NE(bySeries.find(row.Line), std::string::npos) << row.Line;
  }
}

TEST_F(ReportTest, EverySectionCoversEveryDay) {
  auto season = MakeSeason({"BOS", "BAL"}, 3);
  const std::string report = WriteAndRead(*season);
  const auto count = [&report](const std::string& text) {
    std::size_t found = 0;
    // The search restarts at at + 1, so overlapping matches are counted too.
    for (std::size_t at = report.find(text); at != std::string::npos;
         at = report.find(text, at + 1)) {
      ++found;
    }
    return found;
  };
  // 21 days in sections 1 and 3, and 21 for each of the two teams.
  EXPECT_EQ(count("\r\nMon 4/"), 3u * 4u);
  // Sunday 22 April is day 21, the last day of week 3. It appears once in the day list, once per
  // team and once in By Series: 1 + 2 + 1 = 4. Its 13-character date takes one pad blank.
  EXPECT_EQ(count("\r\nSun 4/22/2001 \r\n"), 4u);
  // No date past the last week is ever printed.
  EXPECT_EQ(count("4/23/2001"), 0u);
}

TEST_F(ReportTest, MissingFolderIsReportedWithPathAndReason) {
  auto season = MakeSeason({"BOS", "BAL"}, 1);
  TTempFolder folder;
  // The "nowhere" subfolder is never created, so opening the file fails.
  const std::string fileName = (folder / "nowhere/schedule.txt").string();
  const TFileResult result = WriteReport(*season, fileName);
  EXPECT_FALSE(result);
  // The message quotes the full path and ends with the system's reason, which comes from a
  // platform-specific helper.
  EXPECT_EQ(result.Message, "Cannot write \"" + fileName + "\": " + testing::MissingFolderReason());
}

} // namespace
} // namespace calvora
