#include <algorithm>
#include <clocale>
#include <map>
#include <set>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "cli/cli_app.h"
#include "output/season_readers/season_readers.h"
#include "support/bytes.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

std::string TestData(const std::string& name) {
  return std::string(CALVORA_TEST_DATA) + "/" + name;
}

class ReadCommandTest : public ::testing::Test {
protected:
  TTempFolder FProgram;
  TTempFolder FWork;

  struct TRun {
    int ExitCode = 0;
    std::string Out;
    std::string Err;
  };

  void SetUp() override {
    std::setlocale(LC_TIME, "C");
    WriteBytes(FProgram / "tavlo.dat", std::string(504, 'T'));
  }

  TRun Run(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"calvora-cli"};
    for (const std::string& argument : arguments) {
      argv.push_back(argument.c_str());
    }
    std::ostringstream out, err;
    TRun run;
    run.ExitCode = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, FProgram.Path());
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }

  std::string Work(const std::string& name) const { return (FWork / name).string(); }
};

// Every real schedule reads, checks and compares; the checks find what a real league does
// that a generated season may not (doubleheaders announced are no fault).
TEST_F(ReadCommandTest, ReadsChecksAndComparesTheRealSchedules) {
  const std::pair<const char*, const char*> files[] = {
      {"retrosheet/1954SKED.TXT", "Teams 16, games 1232, season days 167"},
      {"retrosheet/1975SKED.TXT", "Teams 24, games 1944, season days 175"},
      {"2001SKED.TXT", "Teams 30, games 2430, season days 183"},
      {"retrosheet/2015SKED.TXT", "Teams 30, games 2430, season days 183"},
      {"retrosheet/2023SKED.TXT", "Teams 30, games 2430, season days 186"},
  };
  for (const auto& [file, totals] : files) {
    const TRun read = Run({"--read", TestData(file)});
    EXPECT_EQ(read.ExitCode, 0) << file << read.Err;
    EXPECT_NE(read.Out.find(totals), std::string::npos) << file << read.Out;

    const TRun check = Run({"--read", TestData(file), "--check", "--games",
                            std::string(file).find("1954") != std::string::npos ? "154" : "162"});
    EXPECT_EQ(check.Err, "") << file;
    EXPECT_NE(check.Out.find("found in"), std::string::npos) << file << check.Out;

    const TRun compare = Run({"--compare", TestData(file), TestData("2001SKED.TXT")});
    EXPECT_EQ(compare.ExitCode, 0) << file << compare.Err;
  }
  // 2001 keeps 81 home games a team and announces its one doubleheader.
  EXPECT_EQ(Run({"--read", TestData("2001SKED.TXT"), "--check"}).Out,
            "No faults found in \"" + TestData("2001SKED.TXT") + "\"\n");
}

// Each of our exports read back writes the very report and CSV it came with (the window's
// lists name the teams of a Retrosheet or CSV file that they all hold).
TEST_F(ReadCommandTest, ConvertsOurExportsIntoOneAnother) {
  const TRun generated = Run({"--output", Work("schedule.txt"), "--json", Work("season.json"),
                              "--retrosheet", Work("season.txt"), "--csv", Work("season.csv")});
  ASSERT_EQ(generated.ExitCode, 0) << generated.Err;
  const std::string report = ReadBytes(FWork / "schedule.txt");
  for (const char* file : {"season.json", "season.txt", "season.csv"}) {
    const TRun read = Run({"--read", Work(file), "--output", Work(std::string("again-") + file),
                           "--csv", Work(std::string("again-") + file + ".csv")});
    ASSERT_EQ(read.ExitCode, 0) << file << read.Err;
    EXPECT_EQ(ReadBytes(FWork / (std::string("again-") + file + ".csv")),
              ReadBytes(FWork / "season.csv"))
        << file;
  }
  EXPECT_EQ(ReadBytes(FWork / "again-season.json"), report);
  EXPECT_EQ(ReadBytes(FWork / "again-season.txt"), report);
  EXPECT_EQ(ReadBytes(FWork / "again-season.csv"), report);
}

// --check lists every fault on a line of its own and exits 1; a clean season exits 0.
// A real season with doubleheaders writes the report, every export and schedule.dat, each
// second game beside its first; a league.dat division holds at most 10 teams, so a season
// whose divisions the file does not give (1975: 12 teams a league) writes no schedule.dat.
TEST_F(ReadCommandTest, WritesARealSeasonWithItsDoubleheaders) {
  const TRun run = Run({"--read", TestData("retrosheet/1954SKED.TXT"), "--output", Work("r.txt"),
                        "--ootp", "--csv", Work("s.csv"), "--json", Work("s.json"), "--retrosheet",
                        Work("s.rs"), "--ical", Work("ical"), "--quality-json", Work("q.json")});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const char* file : {"s.csv", "s.json", "s.rs", "ical/league.ics", "q.json"}) {
    EXPECT_TRUE(std::filesystem::exists(FWork / file)) << file;
  }
  const std::string report = ReadBytes(FWork / "r.txt");
  // Sunday 18 April 1954: PHA plays two at BOS, listed twice by day and by team.
  EXPECT_NE(report.find("DET @ BAL\r\nPHA @ BOS\r\nPHA @ BOS\r\nWS1 @ NYA\r\n"), std::string::npos);
  EXPECT_NE(report.find("Sun 4/18/1954   BOS vs PHA\r\nSun 4/18/1954   BOS vs PHA\r\n"),
            std::string::npos);
  // Every game of the league calendar has a UID of its own, a doubleheader's two included.
  const std::string league = ReadBytes(FWork / "ical/league.ics");
  std::set<std::string> uids;
  std::size_t events = 0;
  for (std::size_t at = league.find("\nUID:"); at != std::string::npos;
       at = league.find("\nUID:", at + 1)) {
    uids.insert(league.substr(at, league.find('\r', at) - at));
    ++events;
  }
  EXPECT_EQ(events, 1232u);
  EXPECT_EQ(uids.size(), events);
  EXPECT_NE(league.find("SUMMARY:PHA @ BOS (game 2)"), std::string::npos);
  const std::string schedule = ReadBytes(FWork / "schedule.dat");
  ASSERT_EQ(schedule.size() % 504, 0u);
  // Every game in a slot of its own, second games included, numbered 1 to 1232.
  std::set<int> numbers;
  for (std::size_t record = 504; record < schedule.size(); record += 504) {
    for (std::size_t slot = record; slot < record + 480; slot += 24) {
      int number = 0;
      for (int i = 3; i >= 0; --i) {
        number = number * 256 + static_cast<unsigned char>(schedule[slot + std::size_t(i)]);
      }
      if (number != 0 && number != 5000) {
        numbers.insert(number);
      }
    }
  }
  EXPECT_EQ(numbers.size(), 1232u);
  EXPECT_EQ(*numbers.rbegin(), 1232);
  EXPECT_NE(ReadBytes(FWork / "s.rs").find("\"19540418\",\"2\",\"Sun\",\"PHA\""),
            std::string::npos);

  const TRun wide =
      Run({"--read", TestData("retrosheet/1975SKED.TXT"), "--output", Work("w.txt"), "--ootp"});
  EXPECT_EQ(wide.ExitCode, 2);
  EXPECT_NE(wide.Err.find("at most 10 teams a division"), std::string::npos) << wide.Err;
  EXPECT_FALSE(std::filesystem::exists(FWork / "w.txt"));
}

// --check --matchups: every pair against a hand-broken table of 1954, one line a fault.
TEST_F(ReadCommandTest, CheckHoldsThePairsToAMatchupTable) {
  const TSeasonRead read = ReadScheduleFile(TestData("retrosheet/1954SKED.TXT"),
                                            TScheduleFormat::Retrosheet, std::nullopt);
  ASSERT_TRUE(read.Season) << read.Message;
  std::map<std::pair<std::string, std::string>, std::pair<int, int>> pairs; // games, at first
  for (const TReadGame& game : read.Season->FGames) {
    const std::string host = read.Season->Name(game.FHome);
    const std::string visitor = read.Season->Name(game.FVisitor);
    auto& [games, atFirst] = pairs[std::minmax(host, visitor)];
    ++games;
    atFirst += host < visitor ? 1 : 0;
  }
  std::string table = "team,opponent,games,home_games\n";
  for (const auto& [pair, count] : pairs) {
    const auto& [games, atFirst] = count;
    if (pair == std::pair<std::string, std::string>("BRO", "NY1")) {
      continue; // a row deleted
    }
    const bool moreGames = pair == std::pair<std::string, std::string>("BOS", "NYA");
    const bool homeSwapped = pair == std::pair<std::string, std::string>("CLE", "DET");
    // Rows name the pair either way round; this one from the second team's side.
    table += pair.second + "," + pair.first + "," + std::to_string(games + (moreGames ? 1 : 0)) +
             "," + std::to_string(games - atFirst + (moreGames ? 1 : 0) - (homeSwapped ? 1 : 0)) +
             "\n";
  }
  table += "PHA,BAL,22,11\n"; // a pair twice
  WriteBytes(FWork / "table.csv", table);

  const TRun check = Run({"--read", TestData("retrosheet/1954SKED.TXT"), "--check", "--games",
                          "154", "--matchups", Work("table.csv")});
  EXPECT_EQ(check.ExitCode, 1);
  EXPECT_EQ(check.Out, "\"" + Work("table.csv") +
                           "\" line 57: BAL and PHA have a row above\n"
                           "BOS and NYA meet 22 times instead of 23\n"
                           "CLE hosts DET 11 times instead of 12\n"
                           "BRO and NY1 meet 22 times, but the table has no row for them\n"
                           "4 faults found in \"" +
                           TestData("retrosheet/1954SKED.TXT") + "\"\n");
  EXPECT_EQ(Run({"--read", TestData("retrosheet/1954SKED.TXT"), "--check", "--matchups",
                 Work("none.csv")})
                .ExitCode,
            2);
}

TEST_F(ReadCommandTest, CheckListsEveryFaultAndExitsOne) {
  ASSERT_EQ(Run({"--output", Work("schedule.txt"), "--retrosheet", Work("season.txt")}).ExitCode,
            0);
  EXPECT_EQ(Run({"--read", Work("season.txt"), "--check"}).ExitCode, 0);
  // The first game's home and away swapped: a home game too many and one too few.
  std::string text = ReadBytes(FWork / "season.txt");
  const std::size_t end = text.find("\r\n");
  const std::string first = text.substr(0, end);
  std::vector<std::string> fields;
  for (std::size_t at = 0;;) {
    const std::size_t comma = first.find(',', at);
    fields.push_back(first.substr(at, comma - at));
    if (comma == std::string::npos) {
      break;
    }
    at = comma + 1;
  }
  std::swap(fields[3], fields[6]);
  std::string swapped;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    swapped += (i ? "," : "") + fields[i];
  }
  text.replace(0, end, swapped);
  WriteBytes(FWork / "broken.txt", text);
  const TRun check = Run({"--read", Work("broken.txt"), "--check"});
  EXPECT_EQ(check.ExitCode, 1);
  const std::string home = fields[6].substr(1, fields[6].size() - 2);
  const std::string visitor = fields[3].substr(1, fields[3].size() - 2);
  EXPECT_NE(check.Out.find(home + " has 82 home games instead of 81\n"), std::string::npos)
      << check.Out;
  EXPECT_NE(check.Out.find(visitor + " has 80 home games instead of 81\n"), std::string::npos)
      << check.Out;
  EXPECT_NE(check.Out.find("2 faults found in"), std::string::npos) << check.Out;
}

TEST_F(ReadCommandTest, RefusesWhatCannotBeReadOrWritten) {
  const TRun missing = Run({"--read", Work("none.txt")});
  EXPECT_EQ(missing.ExitCode, 2);
  EXPECT_NE(missing.Err.find("none.txt"), std::string::npos) << missing.Err;

  WriteBytes(FWork / "bad.txt", "\"20010402\",\"0\",\"Mon\",\"KC\"\r\n");
  const TRun bad = Run({"--read", Work("bad.txt")});
  EXPECT_EQ(bad.ExitCode, 2);
  EXPECT_NE(bad.Err.find("bad.txt\": line 1: not twelve comma-separated fields"), std::string::npos)
      << bad.Err;

  // A team that meets two opponents on one day has no day table to write from.
  WriteBytes(FWork / "clash.txt",
             "\"20010402\",\"0\",\"Mon\",\"KC\",\"AL\",1,\"BOS\",\"AL\",1,\"N\",\"\",\"\"\r\n"
             "\"20010402\",\"0\",\"Mon\",\"NYA\",\"AL\",1,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\r\n");
  const TRun clash = Run({"--read", Work("clash.txt"), "--output", Work("r.txt")});
  EXPECT_EQ(clash.ExitCode, 2);
  EXPECT_NE(clash.Err.find("a team plays twice on 2001-04-02 other than in a doubleheader"),
            std::string::npos)
      << clash.Err;
  EXPECT_FALSE(std::filesystem::exists(FWork / "r.txt"));

  EXPECT_EQ(Run({"--check"}).ExitCode, 2);
  EXPECT_EQ(Run({"--read", Work("bad.txt"), "--format", "xml"}).ExitCode, 2);
  EXPECT_EQ(Run({"--compare", Work("bad.txt")}).ExitCode, 2);
}

} // namespace
} // namespace calvora
