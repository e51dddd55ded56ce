#include "cli/cli_app.h"

#include <clocale>
#include <map>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "calvora_version.h"
#include "cli/cli_options.h"
#include "engine/duplicate_names.h"
#include "engine/plan_mend.h"
#include "output/ical_export.h"
#include "output/league_file.h"
#include "output/system_reasons.h"
#include "support/ootp_league_files.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

namespace calvora {
namespace {

using namespace std::chrono;
using testing::FileNames;
using testing::ReadBytes;
using testing::TOotpLeagueFiles;
using testing::TTempFolder;
using testing::WriteBytes;

struct TCliRun {
  int ExitCode = 0;
  std::string Out;
  std::string Err;
};

class CliTest : public ::testing::Test {
protected:
  TTempFolder FProgram;
  TTempFolder FWork;
  std::string FReport = (FWork / "schedule.txt").string();

  void SetUp() override {
    std::setlocale(LC_TIME, "C");
    WriteBytes(FProgram / "tavlo.dat", std::string(504, 'T'));
  }

  TCliRun Run(const std::vector<std::string>& arguments) {
    std::vector<const char*> argv = {"calvora-cli"};
    for (const std::string& argument : arguments) {
      argv.push_back(argument.c_str());
    }
    std::ostringstream out, err;
    TCliRun run;
    run.ExitCode = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, FProgram.Path());
    run.Out = out.str();
    run.Err = err.str();
    return run;
  }
};

TEST(CliOptionsTest, DefaultsAreTheWindowsAndEveryOptionReachesItsSetting) {
  const char* bare[] = {"calvora-cli"};
  std::ostringstream out, err;
  const auto defaults = ParseCommandLine(1, bare, out, err);
  ASSERT_TRUE(defaults.Options);
  const TSettings window;
  const TSettings& parsed = defaults.Options->Settings;
  EXPECT_EQ(parsed.NumGames, window.NumGames);
  EXPECT_EQ(parsed.Seed, window.Seed);
  EXPECT_EQ(parsed.StartDate, window.StartDate);
  EXPECT_EQ(parsed.Balanced, true);
  EXPECT_EQ(parsed.AllStarBreak, true);
  EXPECT_EQ(parsed.Interleague, false);
  EXPECT_EQ(parsed.CreateOOTP, false);
  EXPECT_EQ(parsed.LeagueRules, false);
  EXPECT_EQ(parsed.FileName, "schedule.txt");
  EXPECT_EQ(parsed.Lists, TSettings::DefaultTeamLists());

  const char* all[] = {"calvora-cli",
                       "--games",
                       " 100",
                       "--seed",
                       "-7",
                       "--start-date",
                       "2004-04-05",
                       "--unbalanced",
                       "--div-games",
                       "x12",
                       "--interleague",
                       "--interleague-series",
                       "4",
                       "--no-all-star-break",
                       "--stop-first",
                       "--league-rules",
                       "--ootp",
                       "--output",
                       "out/x.txt",
                       "--csv",
                       "x.csv",
                       "--ical",
                       "cal",
                       "--retrosheet",
                       "X.TXT",
                       "--json",
                       "x.json",
                       "--grid"};
  const auto options = ParseCommandLine(static_cast<int>(std::size(all)), all, out, err);
  ASSERT_TRUE(options.Options) << err.str();
  const TSettings& set = options.Options->Settings;
  EXPECT_EQ(set.NumGames, " 100"); // text as typed, checked by the settings
  EXPECT_EQ(set.Seed, "-7");
  EXPECT_EQ(set.StartDate, 2004y / April / 5);
  EXPECT_FALSE(set.Balanced);
  EXPECT_EQ(set.AgainstDivTeam, "x12");
  EXPECT_TRUE(set.Interleague);
  EXPECT_EQ(set.InterleagueSeries, "4");
  EXPECT_FALSE(set.AllStarBreak);
  EXPECT_TRUE(set.StopAtFirst);
  EXPECT_TRUE(set.LeagueRules);
  EXPECT_TRUE(set.CreateOOTP);
  EXPECT_EQ(set.FileName, "out/x.txt");
  const TExportRequest& exports = options.Options->Exports;
  EXPECT_EQ(exports.Csv, "x.csv");
  EXPECT_EQ(exports.ICalFolder, "cal");
  EXPECT_EQ(exports.Retrosheet, "X.TXT");
  EXPECT_EQ(exports.Json, "x.json");
  EXPECT_TRUE(options.Options->Grid);
}

TEST(CliOptionsTest, StartDateFormAndRange) {
  const struct {
    const char* Text;
    bool Valid;
  } cases[] = {
      {"2001-04-01", true},  {"1820-01-01", true}, {"2200-01-01", true},   {"1819-12-31", false},
      {"2200-01-02", false},                       // outside the picker's range
      {"2001-02-29", false}, {"2004-02-29", true}, // no such day / leap day
      {"2001-4-1", false},   {"20010401", false},  {"2001-04-01x", false}, {"+001-04-01", false},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(ParseStartDate(row.Text).has_value(), row.Valid) << row.Text;
  }
}

TEST_F(CliTest, RefusalsGoToStandardErrorWithTheirExitCodes) {
  const std::string league = (FWork / "league.txt").string();
  WriteBytes(league, "[ALE]\nBOS\n[ALX]\n");
  const std::string twoTeamLeagues = (FWork / "small.txt").string();
  WriteBytes(twoTeamLeagues, "[ALE]\nA\nB\n[NLE]\nC\nD\n");
  const std::string missing = (FWork / "missing").string();

  const struct {
    std::vector<std::string> Arguments;
    int ExitCode;
    std::string Err; // the start of standard error
  } cases[] = {
      {{"--games", "39"}, 1, "# Games must be between 40 and 162!\n"},
      {{"--league", twoTeamLeagues}, 1, "# Each League must have at least 4 teams!\n"},
      {{"--games", "40", "--interleague", "--no-all-star-break"},
       3,
       "Error - No Solution Found! - Try a different Rand Seed.\n"},
      {{"--bogus"}, 2, "The following argument was not expected: --bogus"},
      {{"extra"}, 2, "The following argument was not expected: extra"},
      {{"--start-date", "2001-13-01"}, 2, "--start-date: \"2001-13-01\" is not a date"},
      {{"--league", league, "--import-ootp"}, 2, "--league excludes --import-ootp"},
      {{"--league", league}, 2, league + " line 3: unknown list header \"[ALX]\"\n"},
      {{"--league", missing},
       2,
       "Cannot read \"" + missing + "\": " + testing::MissingFileReason() + "\n"},
      {{"--import-ootp"}, 2, (FWork / "league.dat").string() + " does not exist! \n"},
      {{"--output", league + "/schedule.txt"},
       2,
       "Cannot write \"" + league + "/schedule.txt\": Not a directory\n"},
      {{"--search-seeds", "0"}, 2, "--search-seeds: Value 0 not in range 1 to 2147483647"},
      {{"--jobs", "2"}, 2, "--jobs requires --search-seeds"},
      {{"--search-seeds", "2", "--jobs", "0"}, 2, "--jobs: Value 0 not in range 1 to 4096"},
      {{"--seed", "2147483640", "--search-seeds", "9"},
       1,
       "The last seed to search, 2147483640 + 9 - 1, is beyond the largest seed, 2147483647.\n"},
      {{"--games", "41", "--search-seeds", "3"}, 1, "# Games must be EVEN!!\n"},
      {{"--interleague", "--games", "40", "--seed", "1", "--search-seeds", "4"},
       3,
       "Error - No Solution Found! - Try a different Rand Seed.\n"},
  };
  for (const auto& row : cases) {
    std::vector<std::string> arguments = row.Arguments;
    if (std::find(arguments.begin(), arguments.end(), "--output") == arguments.end()) {
      arguments.insert(arguments.end(), {"--output", FReport});
    }
    std::vector<const char*> argv = {"calvora-cli"};
    for (const std::string& argument : arguments) {
      argv.push_back(argument.c_str());
    }
    std::ostringstream out, err;
    const int code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, FProgram.Path());
    EXPECT_EQ(code, row.ExitCode) << arguments[0];
    EXPECT_TRUE(err.str().starts_with(row.Err)) << err.str();
    EXPECT_EQ(out.str(), "") << arguments[0];
    EXPECT_FALSE(std::filesystem::exists(FReport)) << arguments[0];
  }
}

// An option whose value is missing, or is the next option, is named in a usage error;
// nothing is written and no file of an option's name appears.
TEST_F(CliTest, MissingOptionValuesAreUsageErrors) {
  const std::string longName = (FWork / "long.txt").string();
  WriteBytes(longName, "[ALE]\n" + std::string(1000, 'x') + "\n");
  const struct {
    std::vector<std::string> Arguments;
    std::string Err;
  } cases[] = {
      {{"--output", "--ootp"}, "--output: a value is missing (\"--ootp\" is an option)\n"},
      {{"--output=", "--stop-first"},
       "--output: a value is missing (\"--stop-first\" is an option)\n"},
      {{"--output", ""}, "--output: a file name is needed\n"},
      {{"--output"}, "--output: 1 required"},
      {{"--output", FReport, "--seed=", "--games=100"},
       "--seed: a value is missing (\"--games=100\" is an option)\n"},
      {{"--output", FReport, "--games", "--seed", "3"},
       "--games: a value is missing (\"--seed\" is an option)\n"},
      {{"--output", FReport, "--league", "--grid"},
       "--league: a value is missing (\"--grid\" is an option)\n"},
      {{"--output", FReport, "--league", longName},
       longName + " line 2: the name in list [ALE] is longer than 64 characters\n"},
  };
  for (const auto& row : cases) {
    std::vector<const char*> argv = {"calvora-cli"};
    for (const std::string& argument : row.Arguments) {
      argv.push_back(argument.c_str());
    }
    std::ostringstream out, err;
    const int code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, FProgram.Path());
    EXPECT_EQ(code, 2) << row.Arguments[0];
    EXPECT_TRUE(err.str().starts_with(row.Err)) << err.str();
    EXPECT_EQ(FileNames(FWork.Path()), std::vector<std::string>{"long.txt"}) << row.Err;
  }
}

// A negative seed is a value, not an option; an empty one gets the window's message.
TEST_F(CliTest, NegativeAndEmptySeeds) {
  EXPECT_EQ(Run({"--seed", "-3", "--output", FReport, "--stop-first"}).ExitCode, 0);
  const TCliRun empty = Run({"--seed", "", "--output", FReport});
  EXPECT_EQ(empty.ExitCode, 1);
  EXPECT_EQ(empty.Err, "'' is not a valid integer value\n");
}

#ifndef _WIN32
// A named pipe where a file is read never blocks the run.
TEST_F(CliTest, NamedPipesAreRefusedAtOnce) {
  const auto fifo = FWork / "league.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteBytes(FWork / "teams.dat", std::string(3000, '\0'));
  const TCliRun imported = Run({"--import-ootp", "--output", FReport});
  EXPECT_EQ(imported.ExitCode, 2);
  EXPECT_EQ(imported.Err, "Cannot read \"" + fifo.string() + "\": not a regular file\n");
  const TCliRun exported = Run({"--ootp", "--output", FReport, "--stop-first"});
  EXPECT_EQ(exported.ExitCode, 2);
  EXPECT_EQ(exported.Err, "Cannot read \"" + fifo.string() + "\": not a regular file\n");
  EXPECT_FALSE(std::filesystem::exists(FReport));
}
#endif

TEST_F(CliTest, InvalidIntegerGetsTheSettingsMessage) {
  const TCliRun run = Run({"--seed", "abc", "--output", FReport});
  EXPECT_EQ(run.ExitCode, 1);
  EXPECT_EQ(run.Err, "'abc' is not a valid integer value\n");
}

// The report's missing folders are made, but only once there is a season to write.
TEST_F(CliTest, MissingReportFolderIsMadeForASolvedRunOnly) {
  const std::string nested = (FWork / "a" / "b" / "schedule.txt").string();
  EXPECT_EQ(Run({"--games", "39", "--output", nested}).ExitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(FWork / "a"));

  const TCliRun run = Run({"--output", nested});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, nested + " file created\n");
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(CliTest, ASeasonOfTheMendedPlanSaysSo) {
  const TCliRun run = Run({"--games", "40", "--output", FReport});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, FReport + " file created\n" + PlanAdjustedMessage + "\n");
  EXPECT_TRUE(std::filesystem::exists(FReport));
}

TEST_F(CliTest, HelpAndVersionGoToStandardOutput) {
  const TCliRun help = Run({"--help"});
  EXPECT_EQ(help.ExitCode, 0);
  EXPECT_NE(help.Out.find("--interleague-series"), std::string::npos);
  EXPECT_NE(help.Out.find("--version"), std::string::npos);
  EXPECT_EQ(help.Err, "");

  // The first line is what help2man takes the name and version from.
  const TCliRun version = Run({"--version", "--games", "12"});
  EXPECT_EQ(version.ExitCode, 0);
  EXPECT_EQ(version.Out, std::string("calvora-cli ") + ProgramVersion + "\n");
  EXPECT_EQ(version.Err, "");
  EXPECT_TRUE(FileNames(FWork.Path()).empty());
}

TEST_F(CliTest, SuccessPrintsTheLabelAndTheGrid) {
  TCliRun run = Run({"--output", FReport});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, FReport + " file created\n");
  EXPECT_EQ(run.Err, "");
  const std::string report = ReadBytes(FReport);

  run = Run({"--output", FReport, "--grid", "--ootp"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  std::istringstream lines(run.Out);
  std::vector<std::string> grid;
  for (std::string line; std::getline(lines, line);) {
    grid.push_back(line);
  }
  ASSERT_EQ(grid.size(), 1u + 42u);
  EXPECT_EQ(grid[0], FReport + " file created");
  EXPECT_TRUE(grid[1].starts_with("    BOS BAL NYA")) << grid[1];
  EXPECT_TRUE(grid[1].ends_with(" TOT")) << grid[1];
  EXPECT_TRUE(grid[42].starts_with("TOT ")) << grid[42];
  EXPECT_EQ(ReadBytes(FReport), report);
  EXPECT_EQ(FileNames(FWork.Path()),
            (std::vector<std::string>{".calvora.lock", "schedule.dat", "schedule.txt"}));
}

TEST_F(CliTest, ExportsGoWhereTheyAreNamedBesideTheOOTPFiles) {
  const std::string csv = (FWork / "out" / "season.csv").string();
  const std::string calendars = (FWork / "cal").string();
  if (!ICalendarSupported()) {
    // A build without libical says so before it writes anything, and then runs without.
    const TCliRun refused = Run({"--output", FReport, "--csv", csv, "--ical", calendars});
    EXPECT_EQ(refused.ExitCode, 2);
    EXPECT_EQ(refused.Err, "Cannot write \"" + calendars +
                               "\": this build of Calvora cannot write iCalendar files\n");
    EXPECT_TRUE(FileNames(FWork.Path()).empty());
  }
  std::vector<std::string> arguments = {"--output",
                                        FReport,
                                        "--ootp",
                                        "--csv",
                                        csv,
                                        "--retrosheet",
                                        (FWork / "SKED.TXT").string(),
                                        "--json",
                                        (FWork / "season.json").string()};
  std::vector<std::string> expectedFiles = {".calvora.lock", "SKED.TXT",     "out",
                                            "schedule.dat",  "schedule.txt", "season.json"};
  if (ICalendarSupported()) {
    arguments.insert(arguments.end(), {"--ical", calendars});
    expectedFiles.insert(expectedFiles.begin() + 2, "cal");
  }
  TCliRun run = Run(arguments);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, FReport + " file created\n");
  EXPECT_EQ(FileNames(FWork.Path()), expectedFiles);
  EXPECT_TRUE(ReadBytes(csv).starts_with("date,day,visitor,"));
  EXPECT_EQ(std::filesystem::exists(FWork / "cal" / "KC.ics"), ICalendarSupported());

  // An export may not take the report's place.
  const std::string report = ReadBytes(FReport);
  run = Run({"--output", FReport, "--json", FReport});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err, "Cannot write \"" + FReport + "\": the file is named for two outputs\n");
  EXPECT_EQ(ReadBytes(FReport), report);
}

// The window's default lists given by each way of naming teams give the default season.
TEST_F(CliTest, LeagueFileAndImportFeedTheLists) {
  ASSERT_EQ(Run({"--output", FReport}).ExitCode, 0);
  const std::string defaultReport = ReadBytes(FReport);
  std::filesystem::remove(FReport);

  std::string text;
  TOotpLeagueFiles ootp;
  const char* headers[] = {"[ALE]", "[ALC]", "[ALW]", "[NLE]", "[NLC]", "[NLW]"};
  const TTeamLists lists = TSettings::DefaultTeamLists();
  int team = 0;
  for (int division = 0; division < DivisionCount; ++division) {
    text += std::string(headers[division]) + "\r\n";
    for (const std::string& abb : lists[division]) {
      text += abb + "\r\n";
      if (!abb.empty()) {
        ++team;
        ootp.Divisions[static_cast<std::size_t>(division)].push_back(team);
        ootp.Abbreviations[team] = abb;
      }
    }
  }
  const std::string leagueFile = (FWork / "league.txt").string();
  WriteBytes(leagueFile, text);
  TCliRun run = Run({"--output", FReport, "--league", leagueFile});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadBytes(FReport), defaultReport);
  std::filesystem::remove(FReport);

  ootp.WriteTo(FWork.Path());
  run = Run({"--output", FReport, "--import-ootp"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadBytes(FReport), defaultReport);
}

TEST_F(CliTest, DuplicateNamesAreWarnedOfAndTheRunGoesOn) {
  const std::string leagueFile = (FWork / "league.txt").string();
  WriteBytes(leagueFile, "[ALE]\nBOS\nBAL\nBOS\nTAM\nTOR\n[ALC]\nCHA\nCLE\nDET\nKC \nMIN\n"
                         "[ALW]\nANA\nOAK\nSEA\nTEX\n[NLE]\nATL\nPHI\nMON\nNYN\nFLA\n"
                         "[NLC]\nCHN\nCIN\nHOU\nPIT\nMIL\nSTL\n[NLW]\nARZ\nCOL\nLA \nSD \nSF \n");
  const TCliRun run = Run({"--output", FReport, "--league", leagueFile, "--stop-first"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "Warning: " + DuplicateNamesWarning(ReadLeagueFile(leagueFile).Lists) + "\n");
  EXPECT_NE(run.Err.find("\"BOS\" on ALE line 1 and ALE line 3"), std::string::npos) << run.Err;
  EXPECT_NE(ReadBytes(FReport).find("BOS"), std::string::npos);
  EXPECT_EQ(Run({"--output", FReport, "--stop-first"}).Err, ""); // the default lists: no warning
}

std::vector<std::string> Lines(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The search prints its ten best and writes the best seed's season exactly as a plain run of
// that seed does, whatever the number of workers.
TEST_F(CliTest, SearchWritesTheSeasonOfTheBestSeed) {
  const std::string json = (FWork / "quality.json").string();
  const TCliRun run = Run({"--search-seeds", "12", "--jobs", "2", "--output", FReport, "--ootp",
                           "--quality-json", json});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_EQ(lines.size(), 1u + 1u + 10u + 1u + 1u) << run.Out;
  EXPECT_EQ(lines[0], "12 of 12 seeds solved.");
  EXPECT_TRUE(lines[1].starts_with("Rank        Seed  Teams over 20 days")) << lines[1];
  ASSERT_TRUE(lines[12].starts_with("Best seed: ")) << lines[12];
  const std::string best = lines[12].substr(std::string("Best seed: ").size());
  int rank = 0, seed = 0, over20 = 0;
  std::istringstream(lines[2]) >> rank >> seed >> over20;
  EXPECT_EQ(rank, 1);
  EXPECT_EQ(std::to_string(seed), best);
  EXPECT_GE(seed, 5000);
  EXPECT_LT(seed, 5012);
  EXPECT_EQ(lines[13], FReport + " file created");
  const std::string report = ReadBytes(FReport);
  const std::string schedule = ReadBytes(FWork / "schedule.dat");

  const auto quality = nlohmann::ordered_json::parse(ReadBytes(json));
  std::vector<std::string> keys;
  for (const auto& item : quality.items()) {
    keys.push_back(item.key());
  }
  EXPECT_EQ(keys, (std::vector<std::string>{
                      "teams", "games", "season_days", "teams_over_20_game_days",
                      "same_league_pairs_never_meeting", "series_mix", "figures", "per_team"}));
  EXPECT_EQ(quality["teams_over_20_game_days"], over20);
  EXPECT_EQ(quality["series_mix"].size(), 5u);
  EXPECT_EQ(quality["figures"].size(), 13u);
  EXPECT_EQ(quality["figures"]["pair_home_imbalance"].size(), 3u);
  ASSERT_EQ(quality["per_team"].size(), 30u);
  EXPECT_EQ(quality["per_team"][8]["team"], "KC ");
  EXPECT_EQ(quality["per_team"][8].size(), 12u);

  // The plain run of the best seed.
  TTempFolder plain;
  const std::string plainReport = (plain / "schedule.txt").string();
  ASSERT_EQ(Run({"--seed", best, "--output", plainReport, "--ootp"}).ExitCode, 0);
  EXPECT_EQ(ReadBytes(plainReport), report);
  EXPECT_EQ(ReadBytes(plain / "schedule.dat"), schedule);

  for (const char* jobs : {"1", "4"}) {
    TTempFolder other;
    const std::string otherReport = (other / "schedule.txt").string();
    const TCliRun again = Run({"--search-seeds", "12", "--jobs", jobs, "--output", otherReport});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    EXPECT_EQ(Lines(again.Out).at(12), lines[12]) << jobs;
    EXPECT_EQ(ReadBytes(otherReport), report) << jobs;
  }
}

TEST_F(CliTest, QualityFiguresDescribeTheSeasonWritten) {
  const std::string unwritable = (FWork / "no" / "quality.json").string();
  const TCliRun run = Run({"--output", FReport, "--quality", "--quality-json", unwritable});
  // The report stands; only the figures' file failed.
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err,
            "Cannot write \"" + unwritable + "\": " + testing::MissingFolderReason() + "\n");
  EXPECT_TRUE(std::filesystem::exists(FReport));
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_GT(lines.size(), 32u);
  EXPECT_EQ(lines[0], FReport + " file created");
  EXPECT_TRUE(lines[1].starts_with("Team Games  Home  Away")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("BOS    162    81    81")) << lines[2];
  EXPECT_NE(run.Out.find("\nTeams over 20 game days in a row: 19\n"), std::string::npos);
}

// The figures' file is written after the run, so its name is checked with the others
// before anything is written.
TEST_F(CliTest, QualityFiguresMayNotTakeAnotherOutputsFile) {
  const std::string json = (FWork / "season.json").string();
  const std::string reportAside = (FWork / "sub" / ".." / "schedule.txt").string();
  const std::string schedule = (FWork / "schedule.dat").string();
  const struct {
    std::vector<std::string> Arguments;
    std::string Named; // the file the message names
  } cases[] = {
      {{"--quality-json", FReport}, FReport},             // the report
      {{"--quality-json", reportAside}, reportAside},     // the report by another path
      {{"--ootp", "--quality-json", schedule}, schedule}, // an OOTP3 file
      {{"--json", json, "--quality-json", json}, json},   // an export
  };
  for (const auto& row : cases) {
    std::vector<std::string> arguments = {"--output", FReport};
    arguments.insert(arguments.end(), row.Arguments.begin(), row.Arguments.end());
    const TCliRun run = Run(arguments);
    EXPECT_EQ(run.ExitCode, 2) << row.Named;
    EXPECT_EQ(run.Err, "Cannot write \"" + row.Named + "\": the file is named for two outputs\n");
    EXPECT_EQ(FileNames(FWork.Path()), std::vector<std::string>{}) << row.Named;
  }
}

} // namespace
} // namespace calvora
