/*
 * Tests the command-line program by calling RunCli inside the test process, with string streams
 * standing in for standard output and error and a scratch program folder, then checking the exit
 * code, the text on each stream and the files left in a scratch work folder. The cases cover
 * option parsing into TSettings and TExportRequest, refusals and their exit codes (1 for settings
 * checks, 2 for usage and file errors, 3 for no solution), exports, seed searches, and runs whose
 * outputs fail to be written or were cut off mid-commit. File lists come from FileNames in byte
 * order, and on Windows a run also leaves its lock file there.
 */
#include "cli/cli_app.h"

#include <clocale>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "calvora_version.h"
#include "cli/cli_options.h"
#include "engine/season/duplicate_names.h"
#include "engine/weekly_search/plan_mend.h"
#include "output/exports/ical_export.h"
#include "output/files/atomic_file.h"
#include "output/ootp/league_file.h"
#include "support/system_reasons.h"
#ifndef _WIN32
#include "support/as_nobody.h"
#endif
#include "support/ootp_league_files.h"
#include "support/temp_folder.h"

#include <nlohmann/json.hpp>

namespace calvora {
namespace {

// The names a run leaves in its report folder besides its files: the folder itself is
// locked on POSIX systems, a lock file on Windows.
std::vector<std::string> WithLockFile(std::vector<std::string> names) {
#ifdef _WIN32
  // Put first because the expected lists are in byte order, where '.' comes before any letter.
  names.insert(names.begin(), ".calvora.lock");
#endif
  return names;
}

using namespace std::chrono;
using testing::FileNames;
using testing::ReadBytes;
using testing::TOotpLeagueFiles;
using testing::TTempFolder;
using testing::WriteBytes;

// What one in-process run produced: the exit code and the text written to each stream.
struct TCliRun {
  int ExitCode = 0;
  std::string Out;
  std::string Err;
};

class CliTest : public ::testing::Test {
protected:
  // Passed to RunCli as the program's folder; FWork holds the reports and exports, and FReport is
  // the default report in it.
  TTempFolder FProgram;
  TTempFolder FWork;
  std::string FReport = (FWork / "schedule.txt").string();

  void SetUp() override {
    // Keeps any C library time formatting independent of the machine's locale.
    std::setlocale(LC_TIME, "C");
    // Every run finds a tavlo.dat in the program folder.
    WriteBytes(FProgram / "tavlo.dat", std::string(504, 'T'));
  }

  TCliRun Run(const std::vector<std::string>& arguments) {
    // argv[0] is the program name, as in a real process; the other pointers point into
    // `arguments`, which outlives the call.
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
  // With no options the parsed settings must match a default TSettings, the window's defaults.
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

  // Values such as " 100", "x12" and "-7" are taken as given: the parser does no number checks,
  // and "-7" is a value, not an option.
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

// The accepted form is exactly YYYY-MM-DD with two-digit month and day, from 1820-01-01 to
// 2200-01-01 inclusive; 2001-02-29 is refused because 2001 is not a leap year, while 2004-02-29 is
// accepted.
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

// In each case standard error starts with the given text, standard output stays empty and no
// report appears. The seed case shows the range check: 2147483640 + 9 - 1 = 2147483648, one past
// the largest seed, so it exits 1.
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
       "Error - No Solution Found! - Try a different Rand Seed. These settings leave the weekly "
       "plan almost no room: more games, fewer inter-league series or the All-Star break give "
       "it more.\n"},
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
      {{"--search-seeds", "2", "--jobs", "0"}, 2, "--jobs: Value 0 not in range 1 to 256"},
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
    // A report path in the work folder is added unless the case names its own, so no case writes
    // to the process's working folder and the report check below always looks at the same file.
    if (std::find(arguments.begin(), arguments.end(), "--output") == arguments.end()) {
      arguments.insert(arguments.end(), {"--output", FReport});
    }
    std::vector<const char*> argv = {"calvora-cli"};
    for (const std::string& argument : arguments) {
      argv.push_back(argument.c_str());
    }
    std::ostringstream out, err;
    const int code = RunCli(static_cast<int>(argv.size()), argv.data(), out, err, FProgram.Path());
    // arguments[0] is printed with a failure to tell the cases apart.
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
    // After every case the work folder holds only long.txt: no report, and no file named after a
    // value that turned out to be an option, such as "--ootp".
    EXPECT_EQ(FileNames(FWork.Path()), std::vector<std::string>{"long.txt"}) << row.Err;
  }
}

// A negative seed is a value, not an option; an empty one gets the window's message.
TEST_F(CliTest, NegativeAndEmptySeeds) {
  // --stop-first keeps this run short; only acceptance of the negative seed is checked.
  EXPECT_EQ(Run({"--seed", "-3", "--output", FReport, "--stop-first"}).ExitCode, 0);
  const TCliRun empty = Run({"--seed", "", "--output", FReport});
  EXPECT_EQ(empty.ExitCode, 1);
  EXPECT_EQ(empty.Err, "'' is not a valid integer value\n");
}

#ifndef _WIN32
// A named pipe where a file is read never blocks the run.
TEST_F(CliTest, NamedPipesAreRefusedAtOnce) {
  // A FIFO named league.dat stands where --import-ootp reads. Opening it for reading would wait
  // for a writer, so a run that does not refuse it at once would hang.
  const auto fifo = FWork / "league.dat";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  WriteBytes(FWork / "teams.dat", std::string(3000, '\0'));
  const TCliRun imported = Run({"--import-ootp", "--output", FReport});
  EXPECT_EQ(imported.ExitCode, 2);
  EXPECT_EQ(imported.Err, "Cannot read \"" + fifo.string() + "\": not a regular file\n");
  // --ootp reads the same league.dat and is refused the same way before any report is written.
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
  // 39 games fails the settings check, so the report's folders must not be made.
  EXPECT_EQ(Run({"--games", "39", "--output", nested}).ExitCode, 1);
  EXPECT_FALSE(std::filesystem::exists(FWork / "a"));

  // The same nested path in a solved run creates both folders a and b.
  const TCliRun run = Run({"--output", nested});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, nested + " file created\n");
  EXPECT_TRUE(std::filesystem::exists(nested));
}

TEST_F(CliTest, ASeasonOfTheMendedPlanSaysSo) {
  const TCliRun run = Run({"--games", "40", "--output", FReport});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  // 40 games with the other defaults is solved with an adjusted plan, and the message follows the
  // created line.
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
  // The created line, then 42 grid lines: the header row, 40 team rows and the TOT row.
  ASSERT_EQ(grid.size(), 1u + 42u);
  EXPECT_EQ(grid[0], FReport + " file created");
  EXPECT_TRUE(grid[1].starts_with("    BOS BAL NYA")) << grid[1];
  EXPECT_TRUE(grid[1].ends_with(" TOT")) << grid[1];
  EXPECT_TRUE(grid[42].starts_with("TOT ")) << grid[42];
  // --grid and --ootp add screen output and schedule.dat but leave the report's bytes unchanged.
  EXPECT_EQ(ReadBytes(FReport), report);
  EXPECT_EQ(FileNames(FWork.Path()), WithLockFile({"schedule.dat", "schedule.txt"}));
}

TEST_F(CliTest, ExportsGoWhereTheyAreNamedBesideTheOOTPFiles) {
  const std::string csv = (FWork / "out" / "season.csv").string();
  const std::string calendars = (FWork / "cal").string();
  // Without iCalendar support, --ical is refused before any other output, including the CSV, is
  // written.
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
  std::vector<std::string> expectedFiles = {"SKED.TXT", "out", "schedule.dat", "schedule.txt",
                                            "season.json"};
  if (ICalendarSupported()) {
    arguments.insert(arguments.end(), {"--ical", calendars});
    // Index 1 is where "cal" falls in byte order, between "SKED.TXT" and "out".
    expectedFiles.insert(expectedFiles.begin() + 1, "cal");
  }
  expectedFiles = WithLockFile(expectedFiles);
  TCliRun run = Run(arguments);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, FReport + " file created\n");
  EXPECT_EQ(FileNames(FWork.Path()), expectedFiles);
  EXPECT_TRUE(ReadBytes(csv).starts_with("date,day,visitor,"));
  // The team "KC " gives the calendar file KC.ics, without the trailing space.
  EXPECT_EQ(std::filesystem::exists(FWork / "cal" / "KC.ics"), ICalendarSupported());

  // An export may not take the report's place.
  const std::string report = ReadBytes(FReport);
  // --json naming the report itself is refused, and the first run's report is left as it was.
  run = Run({"--output", FReport, "--json", FReport});
  EXPECT_EQ(run.ExitCode, 2);
  EXPECT_EQ(run.Err, "Cannot write \"" + FReport + "\": the file is named for two outputs\n");
  EXPECT_EQ(ReadBytes(FReport), report);
}

// The window's default lists given by each way of naming teams give the default season.
TEST_F(CliTest, LeagueFileAndImportFeedTheLists) {
  ASSERT_EQ(Run({"--output", FReport}).ExitCode, 0);
  const std::string defaultReport = ReadBytes(FReport);
  // Removed so each later comparison reads a report that the new run itself wrote.
  std::filesystem::remove(FReport);

  std::string text;
  TOotpLeagueFiles ootp;
  const char* headers[] = {"[ALE]", "[ALC]", "[ALW]", "[NLE]", "[NLC]", "[NLW]"};
  const TTeamLists lists = TSettings::DefaultTeamLists();
  int team = 0;
  // Writes the default lists as a league file with CRLF line ends, empty entries included as blank
  // lines. For the import files, only non-empty names get team numbers, counting from 1 across the
  // divisions in order.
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
  // CRLF line ends and blank entries must read back as the same lists, giving byte-for-byte the
  // default report.
  EXPECT_EQ(ReadBytes(FReport), defaultReport);
  std::filesystem::remove(FReport);

  // Writes the import files for the same teams into the work folder, which --import-ootp reads.
  ootp.WriteTo(FWork.Path());
  run = Run({"--output", FReport, "--import-ootp"});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(ReadBytes(FReport), defaultReport);
}

TEST_F(CliTest, DuplicateNamesAreWarnedOfAndTheRunGoesOn) {
  const std::string leagueFile = (FWork / "league.txt").string();
  // BOS is both the first and the third name in ALE.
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

// Splits on '\n'; a final newline adds no empty last element.
std::vector<std::string> Lines(const std::string& text) {
  std::istringstream stream(text);
  std::vector<std::string> lines;
  for (std::string line; std::getline(stream, line);) {
    lines.push_back(line);
  }
  return lines;
}

// The search prints its ten best seasons and writes the best seed's season exactly as a plain
// run of that seed does, whatever the number of workers.
TEST_F(CliTest, SearchWritesTheSeasonOfTheBestSeed) {
  const std::string json = (FWork / "quality.json").string();
  const TCliRun run = Run({"--search-seeds", "12", "--jobs", "2", "--output", FReport, "--ootp",
                           "--quality-json", json});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Err, "");
  // Seeds 5000 to 5011 give six seasons: 5001-5002, 5004-5007 and 5008-5010 give one each.
  const std::vector<std::string> lines = Lines(run.Out);
  // One summary line, the header, six ranked rows, the best seed line and the created line.
  ASSERT_EQ(lines.size(), 1u + 1u + 6u + 1u + 1u) << run.Out;
  EXPECT_EQ(lines[0], "12 of 12 seeds solved.");
  EXPECT_EQ(lines[1], "Rank        Seed  Teams over 20 days  Longest day run  Weekend home spread  "
                      "Longest road trip  Same season from seeds");
  EXPECT_EQ(lines[2], "   1        5008                  18               41                   14"
                      "                 13  5009-5010");
  std::vector<std::string> rowSeeds; // each row's seed and the others that give its season
  for (std::size_t row = 2; row < 8; ++row) {
    // The four figures are read into one variable and dropped. `others` stays empty when a row has
    // no seeds in its last column, which is why some entries below end in a space.
    int rank = 0, seed = 0, figure = 0;
    std::string others;
    std::istringstream(lines[row]) >> rank >> seed >> figure >> figure >> figure >> figure >>
        others;
    rowSeeds.push_back(std::to_string(seed) + " " + others);
  }
  EXPECT_EQ(rowSeeds, (std::vector<std::string>{"5008 5009-5010", "5000 ", "5011 ", "5003 ",
                                                "5004 5005-5007", "5001 5002"}));
  EXPECT_EQ(lines[8], "Best seed: 5008");
  // Taken from the top row above: seed 5008 with 18 teams over 20 game days, which the quality
  // file must repeat.
  const std::string best = "5008";
  const int over20 = 18;
  EXPECT_EQ(lines[9], FReport + " file created");
  const std::string report = ReadBytes(FReport);
  const std::string schedule = ReadBytes(FWork / "schedule.dat");

  // ordered_json keeps the file's key order, so the key list below checks the order written, not
  // only the keys present.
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
  // Index 8 is the ninth team in the default lists: BOS, BAL, NYA, TAM, TOR, CHA, CLE, DET, then
  // "KC ".
  EXPECT_EQ(quality["per_team"][8]["team"], "KC ");
  EXPECT_EQ(quality["per_team"][8].size(), 12u);

  // The plain run of the best seed.
  TTempFolder plain;
  const std::string plainReport = (plain / "schedule.txt").string();
  // A plain run of the best seed must give the same report and schedule.dat bytes as the search
  // wrote.
  ASSERT_EQ(Run({"--seed", best, "--output", plainReport, "--ootp"}).ExitCode, 0);
  EXPECT_EQ(ReadBytes(plainReport), report);
  EXPECT_EQ(ReadBytes(plain / "schedule.dat"), schedule);

  for (const char* jobs : {"1", "4"}) {
    TTempFolder other;
    const std::string otherReport = (other / "schedule.txt").string();
    const TCliRun again = Run({"--search-seeds", "12", "--jobs", jobs, "--output", otherReport});
    ASSERT_EQ(again.ExitCode, 0) << again.Err;
    const std::vector<std::string> againLines = Lines(again.Out);
    // Every line but the last, the created line with its different path, must match the two-worker
    // run, and so must the report.
    EXPECT_EQ(std::vector(againLines.begin(), againLines.end() - 1),
              std::vector(lines.begin(), lines.end() - 1))
        << jobs;
    EXPECT_EQ(ReadBytes(otherReport), report) << jobs;
  }
}

#ifndef _WIN32
// Runs `check` in a child process whose user may start no further process or thread, as at
// the end of a `ulimit -u` (root is not held to the limit, so the child becomes nobody), and
// returns what it returned.
std::string RunWithoutThreads(const std::function<std::string()>& check) {
  // The pipe carries the child's result back; the parent reads until end of file, which comes only
  // when every write end is closed, so the parent closes its own right after the fork.
  int channel[2];
  if (::pipe(channel) != 0) {
    return "pipe failed";
  }
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(channel[0]);
    // Kept if the change of user or the limit fails, so the test fails with a reason instead of
    // running unlimited.
    std::string result = "cannot become nobody";
    const rlimit none{0, 0};
    // Only root changes user, since root is not held to RLIMIT_NPROC; the group is set before the
    // user because once the user is nobody, the group can no longer be changed.
    if ((::geteuid() != 0 ||
         (::setgid(testing::NobodyId) == 0 && ::setuid(testing::NobodyId) == 0)) &&
        ::setrlimit(RLIMIT_NPROC, &none) == 0) {
      result = check();
    }
    // _exit ends the child without running the parent's exit handlers or flushing the test
    // framework's copied state; exit status 1 marks a short write, though only the bytes read are
    // returned.
    const ssize_t written = ::write(channel[1], result.data(), result.size());
    ::_exit(written == static_cast<ssize_t>(result.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  // Reads until end of file (0) or an error (-1).
  for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
    result.append(buffer, static_cast<std::size_t>(count));
  }
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return result;
}

// With no thread to be had the search runs on the main thread and says so in one line.
TEST_F(CliTest, SearchWithoutThreadsRunsOnTheMainThread) {
  TTempFolder plain;
  const std::string plainReport = (plain / "schedule.txt").string();
  // The plain run of 5008 outside the limit is the report the limited search must match.
  ASSERT_EQ(Run({"--seed", "5008", "--output", plainReport}).ExitCode, 0);
  ::chmod(FWork.Path().c_str(), 0777); // for nobody

  const std::string outcome = RunWithoutThreads([&] {
    const TCliRun run = Run({"--search-seeds", "12", "--jobs", "4", "--output", FReport});
    return std::to_string(run.ExitCode) + "\n" + run.Err + Lines(run.Out).at(8);
  });
  EXPECT_EQ(outcome, "0\nNo worker thread could be started; searching on the main thread.\n"
                     "Best seed: 5008");
  EXPECT_EQ(ReadBytes(FReport), ReadBytes(plainReport));
}
#endif

// Every file under `folder` with its bytes, to tell one run's set from another's.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& folder) {
  // Keys are paths relative to `folder` in generic form, and only regular files are kept, so two
  // snapshots of the same files compare equal.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file()) {
      files[std::filesystem::relative(entry.path(), folder).generic_string()] =
          ReadBytes(entry.path());
    }
  }
  return files;
}

// A run whose last output cannot be written changes no file of the previous run: not the
// report, not the OOTP3 pair, not the other exports.
TEST_F(CliTest, AFailingOutputLeavesEveryFileOfThePreviousRun) {
  // --ootp reads a league.dat from the report's folder.
  WriteBytes(FWork / "league.dat", std::string(1048, '\0'));
  const auto arguments = [&](const std::string& seed, const std::string& json,
                             const std::string& qualityJson) {
    std::vector<std::string> all = {"--output",
                                    FReport,
                                    "--ootp",
                                    "--seed",
                                    seed,
                                    "--csv",
                                    (FWork / "s.csv").string(),
                                    "--json",
                                    json,
                                    "--retrosheet",
                                    (FWork / "s.ros").string(),
                                    "--quality-json",
                                    qualityJson};
    if (ICalendarSupported()) {
      all.insert(all.end(), {"--ical", (FWork / "ics").string()});
    }
    return all;
  };
  const std::string json = (FWork / "x.json").string();
  const std::string quality = (FWork / "q.json").string();
  // A full successful run with seed 1 writes every output; any file a later failed run with seed 2
  // replaced would differ from this snapshot.
  ASSERT_EQ(Run(arguments("1", json, quality)).ExitCode, 0);
  const auto previous = Snapshot(FWork.Path());

  const std::string folderJson = (FWork / "folder.json").string();
  // A folder under the name that --json will write makes that output fail.
  std::filesystem::create_directory(folderJson);
  const struct {
    std::string Json, Quality, Message;
  } cases[] = {
      {folderJson, quality, "Cannot write \"" + folderJson + "\": Is a directory\n"},
#ifndef _WIN32
      {json, "/dev/null", "Cannot write \"/dev/null\": not a regular file\n"},
#endif
  };
  for (const auto& row : cases) {
    const TCliRun run = Run(arguments("2", row.Json, row.Quality));
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, row.Message);
    EXPECT_EQ(Snapshot(FWork.Path()), previous) << row.Message;
  }
#ifndef _WIN32
  // A calendar that may not be replaced (immutable, where chattr can make it so).
  const std::string calendar = (FWork / "ics" / "BOS.ics").string();
  // chattr fails for users who may not set the flag and on file systems without it; the case is
  // then skipped.
  if (ICalendarSupported() &&
      std::system(("chattr +i '" + calendar + "' 2>/dev/null").c_str()) == 0) {
    const TCliRun run = Run(arguments("2", json, quality));
    // The flag is removed before any check, so the temporary folder can still be deleted even if a
    // check fails.
    std::system(("chattr -i '" + calendar + "'").c_str());
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "Cannot write \"" + calendar + "\": Operation not permitted\n");
    EXPECT_EQ(Snapshot(FWork.Path()), previous);
  }
#endif
}

// The check that no two outputs share a file sees the files the names lead to, existing or
// not, and refuses before anything is written.
TEST_F(CliTest, OneFileNamedForTwoOutputsIsRefused) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // Relative names in the cases resolve in the work folder. EXPECT rather than ASSERT keeps the
  // loop running, so the old folder is always restored at the end.
  std::filesystem::current_path(FWork.Path());
  WriteBytes(FWork / "old.txt", "old report");
  // hard.csv and old.txt are two names for one file, so only a check of the file itself, not the
  // name, finds the clash.
  std::filesystem::create_hard_link(FWork / "old.txt", FWork / "hard.csv");
  const struct {
    std::vector<std::string> Arguments;
    std::string Named;
  } cases[] = {
      {{"--output", "s.txt", "--csv", "./s.txt"}, "./s.txt"},
      {{"--output", "s.txt", "--json", (FWork / "s.txt").string()}, (FWork / "s.txt").string()},
      {{"--output", "s.txt", "--csv", "a/../x.csv", "--json", "x.csv"}, "x.csv"},
      {{"--output", "s.txt", "--ootp", "--csv", "./schedule.dat"}, "./schedule.dat"},
      {{"--output", "old.txt", "--csv", "hard.csv"}, "hard.csv"},
  };
  for (const auto& row : cases) {
    const TCliRun run = Run(row.Arguments);
    EXPECT_EQ(run.ExitCode, 2) << row.Named;
    EXPECT_EQ(run.Err, "Cannot write \"" + row.Named + "\": the file is named for two outputs\n");
    // Each refusal comes before anything is written: the folder keeps only its two names.
    EXPECT_EQ(FileNames(FWork.Path()), (std::vector<std::string>{"hard.csv", "old.txt"}));
  }
  EXPECT_EQ(ReadBytes(FWork / "hard.csv"), "old report");
  std::filesystem::current_path(previous);
}

// A failed run removes the folders it made; a calendar folder that is a link to nothing is
// named as such.
TEST_F(CliTest, AFailedRunLeavesNoFolderItMade) {
  // A folder under the JSON export's name makes that output fail after the report's and the CSV's
  // folders are needed.
  std::filesystem::create_directory(FWork / "in-the-way.json");
  const std::string report = (FWork / "new" / "sub" / "s.txt").string();
  TCliRun run = Run({"--output", report, "--csv", (FWork / "out" / "s.csv").string(), "--json",
                     (FWork / "in-the-way.json").string()});
  EXPECT_EQ(run.ExitCode, 2);
#ifdef _WIN32
  // Windows' lock file keeps the report's folder, the only one made before the lock.
  EXPECT_EQ(FileNames(FWork.Path()), (std::vector<std::string>{"in-the-way.json", "new"}));
  EXPECT_EQ(FileNames(FWork / "new" / "sub"), WithLockFile({}));
  std::filesystem::remove_all(FWork / "new");
#else
  // On POSIX systems the new/sub and out folders the run made are all removed again.
  EXPECT_EQ(FileNames(FWork.Path()), std::vector<std::string>{"in-the-way.json"});
#endif

#ifndef _WIN32
  if (ICalendarSupported()) {
    // A dangling symbolic link where the calendars' folder should be.
    std::filesystem::create_symlink(FWork / "missing", FWork / "cal");
    run = Run({"--output", FReport, "--ical", (FWork / "cal").string()});
    EXPECT_EQ(run.ExitCode, 2);
    EXPECT_EQ(run.Err, "Cannot write \"" + (FWork / "cal").string() +
                           "\": a link to a folder that does not exist\n");
    EXPECT_EQ(FileNames(FWork.Path()), (std::vector<std::string>{"cal", "in-the-way.json"}));
  }
#endif
}

// --recover finishes a commit that a killed run left; so does the next run in the folder.
TEST_F(CliTest, RecoverFinishesACutOffRun) {
  // Stages new contents for the report and schedule.dat, then makes Commit stop after `step`,
  // leaving a half-done commit in the work folder as a killed run would.
  const auto cutOff = [&](int step) {
    TFileReplacements replacements(FWork.Path());
    ASSERT_TRUE(replacements.Stage(FReport, "new report"));
    ASSERT_TRUE(replacements.Stage(FWork / "schedule.dat", "new schedule"));
    replacements.StopAfterStepForTesting(step);
    ASSERT_FALSE(replacements.Commit());
  };
  WriteBytes(FReport, "old report");
  cutOff(1);
  // Stopped at step 1, before the renames began, recovery puts back the old report.
  TCliRun run = Run({"--recover", FWork.Path().string()});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(run.Out, "Put back the files from before the cut-off run in \"" +
                         FWork.Path().string() + "\"\n");
  EXPECT_EQ(ReadBytes(FReport), "old report");
  cutOff(5); // after the renames have begun
  run = Run({"--recover", FWork.Path().string()});
  EXPECT_EQ(run.Out, "Completed the cut-off run's files in \"" + FWork.Path().string() + "\"\n");
  EXPECT_EQ(ReadBytes(FWork / "schedule.dat"), "new schedule");
  // A second recovery finds nothing left to do.
  run = Run({"--recover", FWork.Path().string()});
  EXPECT_EQ(run.Out, "No cut-off run to recover in \"" + FWork.Path().string() + "\"\n");

  cutOff(2);
  // A normal run in the folder first finishes the cut-off commit, so only its own files, plus the
  // lock file on Windows, remain.
  run = Run({"--output", FReport, "--ootp"});
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_EQ(FileNames(FWork.Path()), WithLockFile({"schedule.dat", "schedule.txt"}));
}

TEST_F(CliTest, QualityFiguresDescribeTheSeasonWritten) {
  // Folder "no" does not exist, so the figures' file cannot be written, and the report is refused
  // with it.
  const std::string unwritable = (FWork / "no" / "quality.json").string();
  const TCliRun refused = Run({"--output", FReport, "--quality", "--quality-json", unwritable});
  // The figures' file is written with the report: one failing writes neither.
  EXPECT_EQ(refused.ExitCode, 2);
  EXPECT_EQ(refused.Err,
            "Cannot write \"" + unwritable + "\": " + testing::MissingFolderReason() + "\n");
  // Only the lock file on Windows, nothing on other systems, is left.
  EXPECT_EQ(FileNames(FWork.Path()), WithLockFile({}));

  const std::string json = (FWork / "quality.json").string();
  const TCliRun run = Run({"--output", FReport, "--quality", "--quality-json", json});
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(ReadBytes(json).starts_with("{\n  \"teams\": 30,")) << ReadBytes(json).substr(0, 40);
  const std::vector<std::string> lines = Lines(run.Out);
  ASSERT_GT(lines.size(), 32u);
  EXPECT_EQ(lines[0], FReport + " file created");
  // --quality prints a per-team table after the created line: BOS plays 162 games, 81 at home and
  // 81 away.
  EXPECT_TRUE(lines[1].starts_with("Team Games  Home  Away")) << lines[1];
  EXPECT_TRUE(lines[2].starts_with("BOS    162    81    81")) << lines[2];
  EXPECT_NE(run.Out.find("\nTeams over 20 game days in a row: 19\n"), std::string::npos);
}

// The figures' file is written after the run, so its name is checked with the others
// before anything is written.
TEST_F(CliTest, QualityFiguresMayNotTakeAnotherOutputsFile) {
  const std::string json = (FWork / "season.json").string();
  // sub does not exist, yet sub/.. still leads to the report.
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
    // Even the Windows lock file is missing, so these name checks run before the run takes its
    // lock; compare the unwritable figures' file case, which leaves the lock file.
    EXPECT_EQ(FileNames(FWork.Path()), std::vector<std::string>{}) << row.Named;
  }
}

} // namespace
} // namespace calvora
