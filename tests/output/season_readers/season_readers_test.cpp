/*
 * Tests the schedule readers from file to season. Real schedule files are read through
 * ReadScheduleFile and checked for team, game and doubleheader counts, and one of them for the
 * quality figures. Team lists name, number and place the teams in divisions. The Retrosheet, CSV
 * and JSON parsers must refuse bad input with exact messages. A local Parse helper sends one text
 * to the parser of a chosen format under the file name "s", so each expected message starts with
 * Cannot read "s". Format guessing, and files that are missing or hold no schedule, come last.
 */
#include "output/season_readers/season_readers.h"

#include <filesystem>
#include <map>

#include <gtest/gtest.h>

#include "output/exports/season_games.h"

namespace calvora {
namespace {

// Files are looked up under the CALVORA_TEST_DATA folder: "2001SKED.TXT" at its top, the others
// under retrosheet/.
std::filesystem::path TestData(const std::string& name) {
  return std::filesystem::path(CALVORA_TEST_DATA) / name;
}

// Reads with both optional arguments left empty. On failure the test is marked failed with the
// reader's message, yet an empty TReadSeason comes back, so the caller's checks go on and fail on
// counts instead of touching an empty optional.
TReadSeason ReadOrFail(const std::filesystem::path& path) {
  TSeasonRead read = ReadScheduleFile(path, std::nullopt, std::nullopt);
  EXPECT_TRUE(read.Season) << read.Message;
  return read.Season ? std::move(*read.Season) : TReadSeason{};
}

// One row of expectations per real file: TeamsOfFirstLeague is compared with FNumAL, and
// DoubleheaderGames with the number of games whose FDoubleheaderGame is above zero.
struct TRealSeason {
  const char* File;
  Integer Teams;
  Integer TeamsOfFirstLeague;
  std::size_t Games;
  Integer GamesPerTeam;
  std::size_t DoubleheaderGames;
};

// Every real schedule reads whole: its CR LF, LF or DOS end-of-file ending, its doubleheaders
// and both leagues.
TEST(RetrosheetReaderTest, ReadsEveryRealSchedule) {
  // Games is Teams times GamesPerTeam over two, e.g. 16 × 154 / 2 = 1232 and 30 × 162 / 2 = 2430.
  const TRealSeason seasons[] = {
      {"retrosheet/1954SKED.TXT", 16, 8, 1232, 154, 242},
      {"retrosheet/1975SKED.TXT", 24, 12, 1944, 162, 176},
      {"2001SKED.TXT", 30, 14, 2430, 162, 2},
      {"retrosheet/2015SKED.TXT", 30, 15, 2430, 162, 0},
      {"retrosheet/2023SKED.TXT", 30, 15, 2430, 162, 6},
  };
  for (const TRealSeason& real : seasons) {
    // Tags every failure inside this loop with the file it came from.
    SCOPED_TRACE(real.File);
    const TReadSeason season = ReadOrFail(TestData(real.File));
    EXPECT_EQ(season.NumTeams(), real.Teams);
    EXPECT_EQ(season.FNumAL, real.TeamsOfFirstLeague);
    EXPECT_EQ(season.FGames.size(), real.Games);
    // Read without team lists, no real file has its divisions known.
    EXPECT_FALSE(season.FDivisionsKnown);
    std::size_t doubleheaderGames = 0;
    for (const TReadGame& game : season.FGames) {
      // Counts games, not doubleheader days: each game with FDoubleheaderGame above zero adds one.
      doubleheaderGames += game.FDoubleheaderGame > 0 ? 1 : 0;
    }
    EXPECT_EQ(doubleheaderGames, real.DoubleheaderGames);
    const TSeasonQuality quality = ComputeReadQuality(season);
    // Every team in the per-team tally of ComputeReadQuality must have played exactly
    // GamesPerTeam.
    for (const TTeamQuality& team : quality.FPerTeam) {
      EXPECT_EQ(team.FGames, real.GamesPerTeam) << season.Name(team.FTeam);
    }
  }
}

// The figures the Season tab showed for MLB 2001 before it read them from the file.
TEST(RetrosheetReaderTest, TheFiguresOf2001AreTheSeasonTabsReference) {
  const TSeasonQuality quality = ComputeReadQuality(ReadOrFail(TestData("2001SKED.TXT")));
  // Each array holds min, median and max over the teams. Figures that SummarizeFigures yields but
  // this map lacks are skipped, not checked.
  const std::map<std::string_view, std::array<double, 3>> expected = {
      {"longest_game_day_run", {16, 20, 20}},
      {"weekend_home_games", {24, 26, 28}},
      {"home_stand_games", {8, 12, 13}},
      {"road_trip_games", {9, 10, 13}},
      {"off_days", {19, 20, 21}},
  };
  for (const TNamedSummary& summary : SummarizeFigures(quality)) {
    const auto wanted = expected.find(summary.FName);
    if (wanted == expected.end()) {
      continue;
    }
    EXPECT_EQ(double(summary.FSummary.FMin), wanted->second[0]) << summary.FName;
    EXPECT_EQ(summary.FSummary.FMedian, wanted->second[1]) << summary.FName;
    EXPECT_EQ(double(summary.FSummary.FMax), wanted->second[2]) << summary.FName;
  }
}

// With the team lists the teams take the lists' names, divisions and order.
TEST(RetrosheetReaderTest, TeamListsNameTheTeamsAndTheirDivisions) {
  // Two Retrosheet lines of twelve fields ending in CR LF: KC visits BOS, and LA visits SF.
  const std::string text =
      "\"20010402\",\"0\",\"Mon\",\"KC\",\"AL\",1,\"BOS\",\"AL\",1,\"N\",\"\",\"\"\r\n"
      "\"20010402\",\"0\",\"Mon\",\"LA\",\"NL\",1,\"SF\",\"NL\",1,\"N\",\"\",\"\"\r\n";
  // The list entries carry a trailing space ("KC ", "SF ", "LA ") while the file writes "KC" and
  // "LA"; the checks below expect Name to return the list's spelling.
  TTeamLists lists{};
  lists[ALE] = {"BOS"};
  lists[ALC] = {"KC "};
  lists[NLW] = {"SF ", "LA "};
  const TSeasonRead read = ParseRetrosheetSchedule(text, "s.txt", lists);
  ASSERT_TRUE(read.Season) << read.Message;
  const TReadSeason& season = *read.Season;
  // Team numbers follow the lists' order: BOS 1, KC 2, SF 3, LA 4. So FNumAL is 2, the first game
  // is 2 at 1 and the second has visitor 4. FTeams counts from zero, so FTeams[1] is team 2 and
  // FTeams[3] team 4.
  ASSERT_EQ(season.NumTeams(), 4);
  EXPECT_EQ(season.Name(1), "BOS");
  EXPECT_EQ(season.Name(2), "KC ");
  EXPECT_EQ(season.FTeams[1].FDivision, ALC);
  EXPECT_EQ(season.Name(3), "SF ");
  EXPECT_EQ(season.FTeams[3].FDivision, NLW);
  EXPECT_EQ(season.FNumAL, 2);
  EXPECT_TRUE(season.FDivisionsKnown);
  EXPECT_EQ(season.FGames[0].FVisitor, 2);
  EXPECT_EQ(season.FGames[0].FHome, 1);
  EXPECT_EQ(season.FGames[1].FVisitor, 4);
}

struct TRefusal {
  TScheduleFormat Format;
  const char* Text;
  const char* Message; // the whole message for the file "s"
};

// Hands `text` to the parser of `format` under the file name "s". Retrosheet breaks out of the
// switch, so the call after it serves that case and any value outside the three enumerators.
TSeasonRead Parse(TScheduleFormat format, std::string_view text,
                  const std::optional<TTeamLists>& lists = std::nullopt) {
  switch (format) {
  case TScheduleFormat::Csv:
    return ParseCsvSchedule(text, "s", lists);
  case TScheduleFormat::Json:
    return ParseJsonSchedule(text, "s", lists);
  case TScheduleFormat::Retrosheet:
    break;
  }
  return ParseRetrosheetSchedule(text, "s", lists);
}

constexpr const char* GoodLine =
    "\"20010402\",\"0\",\"Mon\",\"KC\",\"AL\",1,\"BOS\",\"AL\",1,\"N\",\"\",\"\"\n";
constexpr const char* CsvHeader = "date,day,visitor,visitor_league,visitor_division,home,"
                                  "home_league,home_division\r\n";

std::string JsonOf(const std::string& teams, const std::string& days) {
  return R"({"format": "calvora-season", "version": 1,
"settings": {"games": 162, "seed": 1, "balanced": true, "games_vs_division_team": 18,
  "interleague": false, "interleague_series": 6, "all_star_break": true, "stop_at_first": false,
  "start_date": "2001-04-01"},
"calendar": {"all_star_break": []},
"teams": [)" +
         teams + R"(],
"days": [)" +
         days + "]}";
}

// Two teams, numbered 1 and 2, on two lines, so a game naming team 3 names no team.
const std::string TwoTeams =
    R"({"number": 1, "name": "BOS", "code": "BOS", "league": "AL", "division": "East"},
{"number": 2, "name": "KC ", "code": "KC", "league": "AL", "division": "Central"})";

// Each reader refuses a malformed line, a date out of order and an unknown team, naming the
// file and the line.
TEST(SeasonReadersTest, RefuseABadLineNamingFileAndLine) {
  using enum TScheduleFormat;
  const std::string ret = GoodLine;
  const std::string csv = std::string(CsvHeader) + "2001-04-02,Mon,KC,AL,Central,BOS,AL,East\r\n";
  const std::string refusals[][3] = {
      {"r", ret + "\"20010403\",\"0\",\"Tue\",\"KC\",\"AL\",2,\"BOS\",\"AL\"\n",
       "Cannot read \"s\": line 2: not twelve comma-separated fields: "
       "\"\"20010403\",\"0\",\"Tue\",\"KC\",\"AL\",2,\"BOS\",\"AL\"\""},
      {"r", ret + "\"2001043\",\"0\",\"Tue\",\"KC\",\"AL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n",
       "Cannot read \"s\": line 2: \"2001043\" is not a date yyyymmdd"},
      {"r", ret + "\"20010401\",\"0\",\"Sun\",\"KC\",\"AL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n",
       "Cannot read \"s\": line 2: the date 20010401 is before the date of the line above"},
      {"r", ret + "\"20020410\",\"0\",\"Wed\",\"KC\",\"AL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n",
       "Cannot read \"s\": line 2: the date 20020410 is more than a year after the first"},
      {"r", ret + "\"20010403\",\"0\",\"Tue\",\"KC\",\"XL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n",
       "Cannot read \"s\": line 2: \"XL\" is not a league AL or NL"},
      {"r", ret + "\"20010403\",\"0\",\"Tue\",\"KC\",\"NL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n",
       "Cannot read \"s\": line 2: the team \"KC\" changes its league"},
      {"r", ret + "\"20010403\",\"0\",\"Tue\",\"BOS\",\"AL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n",
       "Cannot read \"s\": line 2: the team \"BOS\" plays itself"},
      {"c", csv + "2001-04-02,Mon,KC,AL,Central,BOS\r\n",
       "Cannot read \"s\": line 3: 6 fields where the header has 8"},
      {"c", csv + "2001-04-01,Sun,KC,AL,Central,BOS,AL,East\r\n",
       "Cannot read \"s\": line 3: the date 2001-04-01 is before the date of the row above"},
      {"c", csv + "2001-04-03,Tue,KC,AL,North,BOS,AL,East\r\n",
       "Cannot read \"s\": line 3: \"North\" is not a division East, Central or West"},
      {"c", csv + "2001-04-03,Tue,\"KC,AL,Central,BOS,AL,East\r\n",
       "Cannot read \"s\": line 3: a quoted field is not closed"},
      {"c", "date,visitor\r\n",
       "Cannot read \"s\": line 1: the header has no column \"visitor_league\""},
      {"j", JsonOf(TwoTeams, R"({"date": "2001-04-02", "games": [{"visitor": 2, "home": 3}]})"),
       "Cannot read \"s\": line 8: there is no team 3"},
      {"j",
       JsonOf(TwoTeams, "{\"date\": \"2001-04-03\", \"games\": []},\n"
                        "{\"date\": \"2001-04-02\", \"games\": []}"),
       "Cannot read \"s\": line 9: the date 2001-04-02 does not come after the day above"},
      {"j", JsonOf(TwoTeams, "{\"date\": \"2001-04-02\",\n \"games\": [{\"visitor\": 2}]}"),
       "Cannot read \"s\": line 9: \"home\" is missing"},
      {"j", "{\"format\": \"calvora-season\",\n\"version\": 1,\n\"teams\": [,]}",
       "Cannot read \"s\": line 3: not JSON"},
  };
  for (const auto& [format, text, message] : refusals) {
    // Any letter other than r or c means JSON.
    const TScheduleFormat parsed = format == "r" ? Retrosheet : format == "c" ? Csv : Json;
    const TSeasonRead read = Parse(parsed, text);
    EXPECT_FALSE(read.Season) << text;
    // The message must match whole, not merely contain the reason.
    EXPECT_EQ(read.Message, message) << text;
  }
}

// With team lists, a team of none of them is refused in every format.
TEST(SeasonReadersTest, RefuseATeamTheListsDoNotHold) {
  // Only BOS is listed, so KC is refused in each file. The JSON file has no days at all, so its
  // refusal comes from the team array alone.
  TTeamLists lists{};
  lists[ALE] = {"BOS"};
  const std::string csv = std::string(CsvHeader) + "2001-04-02,Mon,KC,AL,Central,BOS,AL,East\r\n";
  const std::pair<TScheduleFormat, std::string> files[] = {
      {TScheduleFormat::Retrosheet, GoodLine},
      {TScheduleFormat::Csv, csv},
      {TScheduleFormat::Json, JsonOf(TwoTeams, "")}};
  for (const auto& [format, text] : files) {
    const TSeasonRead read = Parse(format, text, lists);
    EXPECT_FALSE(read.Season);
    // Only the reason and the word " line " are looked for, since the line counted differs from
    // format to format.
    EXPECT_NE(read.Message.find("the team \"KC\" is in none of the team lists"), std::string::npos)
        << read.Message;
    EXPECT_NE(read.Message.find(" line "), std::string::npos) << read.Message;
  }
}

TEST(SeasonReadersTest, GuessTheFormatFromNameAndFirstBytes) {
  // A .json name decides for empty bytes. Leading spaces and {"format" make JSON of a .txt name,
  // the CSV header makes CSV, and a Retrosheet line wins over a .csv name.
  EXPECT_EQ(GuessScheduleFormat("a.json", ""), TScheduleFormat::Json);
  EXPECT_EQ(GuessScheduleFormat("a.txt", "  {\"format\""), TScheduleFormat::Json);
  EXPECT_EQ(GuessScheduleFormat("a.txt", CsvHeader), TScheduleFormat::Csv);
  EXPECT_EQ(GuessScheduleFormat("a.csv", GoodLine), TScheduleFormat::Retrosheet);
}

// A file that is not there, or not a schedule at all, gets a message and no season.
TEST(SeasonReadersTest, RefuseWhatIsNoSchedule) {
  // A missing file only has to yield no season; its message is not checked.
  EXPECT_FALSE(ReadScheduleFile(TestData("no such file"), std::nullopt, std::nullopt).Season);
  const TSeasonRead binary = ParseRetrosheetSchedule(std::string("\0\x01\xff,\n", 5), "s", {});
  EXPECT_FALSE(binary.Season);
  EXPECT_EQ(binary.Message.rfind("Cannot read \"s\": line 1: ", 0), 0u) << binary.Message;
}

} // namespace
} // namespace calvora
