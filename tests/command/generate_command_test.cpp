/*
 * Tests for RunGenerateCommand, which runs a TGenerator on a TSettings and writes the report,
 * optionally schedule.dat and league.dat, and the CSV, iCalendar, Retrosheet and JSON exports.
 * Each test builds a fresh generator, and the fixture's Run passes the fixture's own settings by
 * reference. A program folder holds a 504-byte tavlo.dat template, and the report goes into a
 * separate temporary folder. The report tests split the text into sections by title and by
 * separator lines of 88 '=' characters, then check them against the generator's state. Other tests
 * check that bad settings, bad paths, a missing template or a held folder lock stop the run before
 * any user file changes.
 */
#include "command/generate_command.h"

#include <algorithm>
#include <chrono>
#include <clocale>
#include <filesystem>
#include <memory>
#include <string>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "output/exports/csv_export.h"
#include "output/exports/ical_export.h"
#include "output/files/path_text.h"
#include "support/generator_access.h"
#include "support/system_reasons.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

// The names a run leaves in its report folder besides its files: the folder itself is
// locked on POSIX systems, a lock file on Windows.
std::vector<std::string> WithLockFile(std::vector<std::string> names) {
#ifdef _WIN32
  // The lock file's name starts with a dot, so it goes ahead of the file names in the expected
  // list.
  names.insert(names.begin(), ".calvora.lock");
#endif
  return names;
}

using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

// The fixture has a program folder with the OOTP3 template and a report folder. FSettings keeps
// its defaults except for the report path. FSilent is the progress sink every run is given.
class GenerateCommandTest : public ::testing::Test {
protected:
  TTempFolder FProgram;
  TTempFolder FReport;
  TSettings FSettings;
  TProgress FSilent;

  void SetUp() override {
    // Pins time formatting to the C locale, so the day names and dates in the report do not depend
    // on the environment and can match the golden report.
    std::setlocale(LC_TIME, "C");
    // The template is one 504-byte record, the same size as the schedule.dat records the tests
    // read. Only runs with CreateOOTP need it, and removing it is how the tests force a "Cannot
    // read" failure.
    WriteBytes(FProgram / "tavlo.dat", std::string(504, 'T'));
    FSettings.FileName = (FReport / "schedule.txt").string();
  }

  // FSettings is passed by reference, so whatever the run changes in it (such as dropping a blank
  // list line) is visible to the test afterwards.
  TCommandResult Run(TGenerator& generator) {
    return RunGenerateCommand(generator, FSettings, FSilent, FProgram.Path());
  }
};

// The search restarts one character after each match, so overlapping matches count: Count("aaa",
// "aa") is 2.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t found = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
    ++found;
  }
  return found;
}

// The lines of one report section, between its title and the next separator.
std::vector<std::string> SectionLines(const std::string& report, const std::string& title) {
  // The +4 skips the CR LF before the title, the title itself and the CR LF after it. An empty
  // title means section 1, which starts at byte 0.
  std::size_t at = title.empty() ? 0 : report.find("\r\n" + title + "\r\n") + title.size() + 4;
  // A section ends at the next 88-character line of '='. That separator is not part of the
  // section's lines.
  const std::size_t end = report.find(std::string(88, '='), at);
  std::vector<std::string> lines;
  while (at < end && at < report.size()) {
    // Lines are split on CR LF and stored without their terminators, so a blank line comes back as
    // an empty string.
    const std::size_t next = report.find("\r\n", at);
    lines.push_back(report.substr(at, next - at));
    at = next + 2;
  }
  return lines;
}

bool IsDateLine(const std::string& line) {
  // The test is shape only: a space at index 3 after a three-letter day name, and a slash
  // somewhere in the date.
  return line.size() >= 4 && line[3] == ' ' && line.find('/') != std::string::npos;
}

TEST_F(GenerateCommandTest, DefaultRunWritesACompleteReport) {
  auto generator = std::make_unique<TGenerator>();
  const TCommandResult result = Run(*generator);
  ASSERT_EQ(result.Status, TCommandStatus::Created) << result.Message;
  EXPECT_EQ(result.Message, FSettings.FileName + " file created");
  EXPECT_EQ(CheckSeason(generator->MakeSeason()), "");
  EXPECT_EQ(FSettings.Lists[ALW].size(), 4u); // the blank fifth line is gone

  const std::string report = ReadBytes(FSettings.FileName);
  const Integer weeks = State(*generator).FNumWeeks;
  const Integer teams = State(*generator).FNumTeams;
  // The two counts match only if every LF is preceded by a CR.
  EXPECT_EQ(Count(report, "\n"), Count(report, "\r\n")); // CR LF after every line
  EXPECT_TRUE(report.ends_with("\r\n"));

  // Section 1: every day, and on break days one break line per team.
  const auto days = SectionLines(report, "");
  std::size_t dates = 0, breakDays = 0, games = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (!IsDateLine(days[i])) {
      continue;
    }
    ++dates;
    std::size_t breaks = 0;
    // A day's block runs from its date line to the next blank line. Break lines and game lines are
    // counted separately inside it.
    for (std::size_t j = i + 1; j < days.size() && !days[j].empty(); ++j) {
      breaks += days[j].ends_with(" - All Star Break ") ? 1 : 0;
      games += days[j].find(" @ ") != std::string::npos ? 1 : 0;
    }
    if (breaks > 0) {
      // On a break day, every team must have exactly one break line.
      EXPECT_EQ(breaks, static_cast<std::size_t>(teams)) << days[i];
      ++breakDays;
    }
  }
  EXPECT_EQ(dates, static_cast<std::size_t>(7 * weeks));
  EXPECT_EQ(breakDays, 3u);
  // Each game involves two teams, so a league of 162-game teams has teams × 162 / 2 games; 30
  // teams give 2430.
  EXPECT_EQ(games, static_cast<std::size_t>(teams * 162 / 2));

  // Section 2: 7 x W day lines for each team.
  const auto byTeam = SectionLines(report, "By Team");
  std::size_t teamDays = 0;
  for (const auto& line : byTeam) {
    teamDays += IsDateLine(line) ? 1 : 0;
  }
  EXPECT_EQ(teamDays, static_cast<std::size_t>(7 * weeks * teams));

  // Section 3: every day; the runs add up to every game, and the repair's four-game
  // series show as runs of 4.
  const auto bySeries = SectionLines(report, "By Series");
  std::size_t seriesDates = 0, seriesGames = 0, fourGameSeries = 0;
  for (const auto& line : bySeries) {
    if (IsDateLine(line)) {
      ++seriesDates;
    } else if (line.ends_with(" Games")) {
      // The series length is right-aligned in a field that starts at column 32. Columns 32 and 33
      // must be blank, so the length has at most two digits, and stoi reads it from column 34,
      // stopping at " Games".
      EXPECT_EQ(line.substr(32, 2), "  ") << line;
      const int length = std::stoi(line.substr(34));
      seriesGames += static_cast<std::size_t>(length);
      fourGameSeries += length == 4 ? 1 : 0;
    }
  }
  EXPECT_EQ(seriesDates, static_cast<std::size_t>(7 * weeks));
  EXPECT_EQ(seriesGames, games);
  // Recounts the four-game series from the generator's day table. A series is four equal positive
  // entries, other than the break marker, on days d to d+3 of one week. The day before must differ
  // (or d is 1), and day d+4 must differ (or lie past day 7). d only runs 1 to 4 because a run of
  // four must end by day 7.
  std::size_t expectedFours = 0;
  for (Integer team = 1; team <= teams; ++team) {
    for (Integer week = 1; week <= weeks; ++week) {
      for (Integer day = 1; day <= 4; ++day) {
        const Integer entry = State(*generator).FDayTable[team][week][day];
        bool four = entry > 0 && entry != AllStarBreakDay &&
                    (day == 1 || State(*generator).FDayTable[team][week][day - 1] != entry);
        for (Integer next = day; four && next < day + 4; ++next) {
          // The next <= 7 guard stops the check at the week's end. Day 4's run covers days 4 to 7,
          // and its fifth-day check is skipped because 8 is past day 7.
          four = next <= 7 && State(*generator).FDayTable[team][week][next] == entry;
        }
        four = four && (day + 4 > 7 || State(*generator).FDayTable[team][week][day + 4] != entry);
        expectedFours += four ? 1 : 0;
      }
    }
  }
  // At least one series must exist, so the equality below cannot pass with both counts at zero.
  EXPECT_GT(expectedFours, 0u);
  EXPECT_EQ(fourGameSeries, expectedFours);
}

std::int32_t Int16At(const std::string& bytes, std::size_t offset) {
  // Reads a little-endian signed 16-bit value: bytes 0xD1 0x07 give 2001. The int16_t cast keeps
  // the sign of values of 0x8000 and above.
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset]) |
                                   static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// Where two texts first differ, by line, or empty when they are equal.
std::string FirstDifference(const std::string& actual, const std::string& expected) {
  // Line numbers count the '\n' characters before the first differing byte. Both texts are equal
  // up to that byte, so the same line start fits both of them, and each line is cut at its '\r'.
  std::size_t line = 1;
  for (std::size_t at = 0; at < std::min(actual.size(), expected.size()); ++at) {
    if (actual[at] != expected[at]) {
      const std::size_t begin =
          actual.rfind('\n', at) == std::string::npos ? 0 : actual.rfind('\n', at) + 1;
      return "line " + std::to_string(line) + ": \"" +
             actual.substr(begin, actual.find('\r', begin) - begin) + "\" against \"" +
             expected.substr(begin, expected.find('\r', begin) - begin) + "\"";
    }
    line += actual[at] == '\n' ? 1 : 0;
  }
  // When one text is a prefix of the other, no byte differs, so only the two lengths are reported.
  return actual.size() == expected.size() ? ""
                                          : "lengths " + std::to_string(actual.size()) + " and " +
                                                std::to_string(expected.size());
}

TEST_F(GenerateCommandTest, DefaultReportIsTheGoldenReportByteForByte) {
  auto generator = std::make_unique<TGenerator>();
  ASSERT_EQ(Run(*generator).Status, TCommandStatus::Created);
  const std::string golden =
      ReadBytes(std::filesystem::path(CALVORA_TEST_DATA) / "default_schedule.txt");
  ASSERT_FALSE(golden.empty()) << "tests/data/default_schedule.txt is missing";
  EXPECT_EQ(FirstDifference(ReadBytes(FSettings.FileName), golden), "");
}

TEST_F(GenerateCommandTest, SameRunTwiceGivesIdenticalFiles) {
  FSettings.CreateOOTP = true;
  // league.dat is exactly one 1048-byte record of zeros. The run fills in fields that are checked
  // below.
  WriteBytes(FReport / "league.dat", std::string(1048, '\0'));
  std::string reports[2], schedules[2];
  for (int run = 0; run < 2; ++run) {
    // Each run gets a fresh generator and its own copy of the settings, so nothing the first run
    // leaves behind can feed the second.
    auto generator = std::make_unique<TGenerator>();
    TSettings settings = FSettings;
    const TCommandResult result =
        RunGenerateCommand(*generator, settings, FSilent, FProgram.Path());
    ASSERT_EQ(result.Status, TCommandStatus::Created) << result.Message;
    reports[run] = ReadBytes(FSettings.FileName);
    schedules[run] = ReadBytes(FReport / "schedule.dat");
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(schedules[0], schedules[1]);
  // 184464 is 366 × 504: schedule.dat is a whole number of 504-byte records.
  EXPECT_EQ(schedules[0].size(), 184464u);

  // The season's first day, the games as entered and the eve of the season.
  const std::string league = ReadBytes(FReport / "league.dat");
  const std::int32_t expected[] = {91, 162, 1, 4, 2001};
  // Five little-endian 16-bit fields, two bytes apart, starting at byte 26 of league.dat.
  for (std::size_t field = 0; field < 5; ++field) {
    EXPECT_EQ(Int16At(league, 26 + 2 * field), expected[field]) << field;
  }
}

// The calendars are dated by the clock the run is given, so that a run made twice writes the
// same calendars.
TEST_F(GenerateCommandTest, TheCalendarsAreDatedByTheGivenClock) {
  // Builds without iCalendar support skip this test rather than fail it.
  if (!ICalendarSupported()) {
    GTEST_SKIP() << "built without iCalendar";
  }
  TTempFolder exportFolder;
  TExportRequest exports;
  exports.ICalFolder = (exportFolder / "cal").string();
  // A fixed clock. Its time, in UTC, must come back as the calendar's DTSTAMP in the basic form
  // checked below.
  exports.Clock = [] {
    return std::chrono::sys_days{std::chrono::year{2026} / 1 / 2} + std::chrono::hours{3} +
           std::chrono::minutes{4} + std::chrono::seconds{5};
  };
  std::string calendars[2];
  for (int run = 0; run < 2; ++run) {
    auto generator = std::make_unique<TGenerator>();
    TSettings settings = FSettings;
    const TCommandResult result =
        RunGenerateCommand(*generator, settings, FSilent, FProgram.Path(), false, exports);
    ASSERT_EQ(result.Status, TCommandStatus::Created) << result.Message;
    calendars[run] = ReadBytes(exportFolder / "cal" / "league.ics");
  }
  EXPECT_EQ(calendars[0], calendars[1]);
  EXPECT_NE(calendars[0].find("DTSTAMP:20260102T030405Z\r\n"), std::string::npos);
}

// Another run writing into the folder is waited for, and the wait is told once.
TEST_F(GenerateCommandTest, AnExportWaitsForAnotherRunInTheFolder) {
  FSettings.CreateOOTP = true;
  auto other = std::make_unique<TFolderLock>();
  // A second lock on the report folder stands in for another run writing there. The thread
  // releases it after 1.5 seconds by destroying it.
  ASSERT_TRUE(other->Acquire(FReport.Path(), {}));
  std::atomic<bool> released{false};
  std::thread otherRun([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    released = true;
    other.reset();
  });
  std::vector<std::string> notices;
  bool writtenBeforeRelease = false;
  auto generator = std::make_unique<TGenerator>();
  const TCommandResult result = RunGenerateCommand(
      *generator, FSettings, FSilent, FProgram.Path(), false, {}, [&](const std::string& message) {
        notices.push_back(message);
        writtenBeforeRelease = std::filesystem::exists(FSettings.FileName);
      });
  otherRun.join();
  EXPECT_EQ(result.Status, TCommandStatus::Created) << result.Message;
  // Exactly one notice, however long the wait lasts.
  EXPECT_EQ(notices, std::vector<std::string>{TFolderLock::WaitMessage(FReport.Path())});
  EXPECT_FALSE(writtenBeforeRelease);
  EXPECT_TRUE(released);
  EXPECT_TRUE(std::filesystem::exists(FReport / "schedule.dat"));
}

#ifndef _WIN32
// A report target that exists and is not a regular file is refused before the search's
// result is written anywhere.
TEST_F(GenerateCommandTest, AReportThatIsNoRegularFileIsRefused) {
  const auto fifo = FReport / "schedule.txt";
  ::mkfifo(fifo.c_str(), 0600);
  auto generator = std::make_unique<TGenerator>();
  FSettings.CreateOOTP = true;
  const TCommandResult result = Run(*generator);
  EXPECT_EQ(result.Status, TCommandStatus::FileError);
  EXPECT_EQ(result.Message, "Cannot write \"" + fifo.string() + "\": not a regular file");
  EXPECT_EQ(FileNames(FReport.Path()), std::vector<std::string>{"schedule.txt"});
}
#endif

// File names are UTF-8 text from the window or the command line, on every system.
TEST_F(GenerateCommandTest, AReportNamedInUtf8IsWrittenUnderThatName) {
  // Both the folder and the file have non-ASCII UTF-8 names, and the folder does not exist before
  // the run. PathFromUtf8 turns them into filesystem paths for the checks.
  const std::string folder = (FReport / "Z\xC3\xBCrich").string(); // Zürich
  FSettings.FileName = folder + "/\xE6\x9D\xB1\xE4\xBA\xAC.txt";   // 東京.txt
  FSettings.CreateOOTP = true;
  auto generator = std::make_unique<TGenerator>();
  const TCommandResult result =
      RunGenerateCommand(*generator, FSettings, FSilent, FProgram.Path(), true);
  ASSERT_EQ(result.Status, TCommandStatus::Created) << result.Message;
  EXPECT_EQ(result.Message, FSettings.FileName + " file created");
  EXPECT_EQ(FileNames(PathFromUtf8(folder)),
            WithLockFile({"schedule.dat", "\xE6\x9D\xB1\xE4\xBA\xAC.txt"}));
  EXPECT_TRUE(std::filesystem::is_regular_file(PathFromUtf8(FSettings.FileName)));
}

TEST_F(GenerateCommandTest, SettingsMessageStopsBeforeAnyFile) {
  // 39 is just below the accepted range of 40 to 162. The folder stays completely empty, not even
  // holding a lock.
  FSettings.NumGames = "39";
  auto generator = std::make_unique<TGenerator>();
  const TCommandResult result = Run(*generator);
  EXPECT_EQ(result.Status, TCommandStatus::SettingsRejected);
  EXPECT_EQ(result.Message, "# Games must be between 40 and 162!");
  EXPECT_TRUE(FileNames(FReport.Path()).empty());
}

// Exact matchups export to OOTP3 whatever the lists' sizes, uneven or odd, as long as league.dat
// holds them: at most ten teams in a list. A layout it cannot hold is refused before the search
// and before any file changes.
TEST_F(GenerateCommandTest, ExactMatchupsExportEveryLayoutThatOOTPHolds) {
  auto generator = std::make_unique<TGenerator>();
  FSettings.ExactMatchups = true;
  FSettings.CreateOOTP = true;
  FSettings.Balanced = false;
  FSettings.Interleague = true; // six series, in lists of 5/5/4 and 5/6/5
  // A one-record league.dat. The run writes the exact-matchup season into schedule.dat alongside
  // it.
  WriteBytes(FReport / "league.dat", std::string(1048, 'L'));
  ASSERT_EQ(Run(*generator).Status, TCommandStatus::Created);
  const std::string schedule = ReadBytes(FReport / "schedule.dat");
  int games = 0;
  // Records after the first hold 20 slots of 24 bytes each, which takes 480 of the 504 bytes. Each
  // slot begins with a little-endian game number, and 0 and 5000 are not counted as games.
  for (std::size_t record = 504; record + 504 <= schedule.size(); record += 504) {
    for (std::size_t slot = record; slot < record + 480; slot += 24) {
      const int number = static_cast<unsigned char>(schedule[slot]) |
                         static_cast<unsigned char>(schedule[slot + 1]) << 8;
      games += number > 0 && number != 5000 ? 1 : 0;
    }
  }
  EXPECT_EQ(games, 30 * 162 / 2);

  const std::string league = ReadBytes(FReport / "league.dat");
  // Eleven teams in one list go over the limit of 10 for a list. Both OOTP3 files must then be
  // unchanged byte for byte.
  FSettings.Lists[NLC] = {"CHN", "CIN", "HOU", "PIT", "MIL", "STL",
                          "MON", "NYN", "FLA", "ATL", "PHI"};
  FSettings.Lists[NLE].clear();
  const TCommandResult refused = Run(*generator);
  EXPECT_EQ(refused.Status, TCommandStatus::SettingsRejected);
  EXPECT_EQ(refused.Message, "# OOTP3 holds at most 10 teams in a list!");
  EXPECT_EQ(ReadBytes(FReport / "schedule.dat"), schedule);
  EXPECT_EQ(ReadBytes(FReport / "league.dat"), league);
}

TEST_F(GenerateCommandTest, FileErrorsNameThePathAndLeaveTheFilesAsTheyWere) {
  auto generator = std::make_unique<TGenerator>();
  const std::string report = FSettings.FileName;
  // The report is aimed at a subfolder that does not exist. The error names that path together
  // with the system's missing-folder reason.
  FSettings.FileName = (FReport / "missing/schedule.txt").string();
  TCommandResult result = Run(*generator);
  EXPECT_EQ(result.Status, TCommandStatus::FileError);
  EXPECT_EQ(result.Message,
            "Cannot write \"" + FSettings.FileName + "\": " + testing::MissingFolderReason());

  // Without the template nothing is written: the export is checked before the report.
  FSettings.FileName = report;
  ASSERT_EQ(Run(*generator).Status, TCommandStatus::Created);
  // A stale report from an earlier run must survive the failed run unchanged, which shows the
  // template is checked before the report is written.
  WriteBytes(report, "an older report");
  FSettings.CreateOOTP = true;
  std::filesystem::remove(FProgram / "tavlo.dat");
  result = Run(*generator);
  EXPECT_EQ(result.Status, TCommandStatus::FileError);
  EXPECT_EQ(result.Message, "Cannot read \"" + (FProgram / "tavlo.dat").string() +
                                "\": " + testing::MissingFileReason());
  EXPECT_EQ(FileNames(FReport.Path()), WithLockFile({"schedule.txt"}));
  EXPECT_EQ(ReadBytes(report), "an older report");
}

// The exports come last: a run that fails at any step before writes none of them, and the
// files the user has stay as they were.
TEST_F(GenerateCommandTest, ExportsAreWrittenOnlyWhenEverythingElseWas) {
  auto generator = std::make_unique<TGenerator>();
  TTempFolder exportFolder;
  // The request lists the CSV, iCalendar folder, Retrosheet and JSON targets. Without iCalendar
  // support the folder is left empty, and the final file list then has no "cal" entry.
  const TExportRequest exports = {(exportFolder / "s.csv").string(),
                                  ICalendarSupported() ? (exportFolder / "cal").string() : "",
                                  (exportFolder / "SKED.TXT").string(),
                                  (exportFolder / "s.json").string()};
  // A file the user already has. Every failed run below must leave it as it is.
  WriteBytes(exportFolder / "s.csv", "the user's csv");
  const auto run = [&] {
    return RunGenerateCommand(*generator, FSettings, FSilent, FProgram.Path(), false, exports);
  };

  FSettings.CreateOOTP = true;
  std::filesystem::remove(FProgram / "tavlo.dat");
  EXPECT_EQ(run().Status, TCommandStatus::FileError);
  EXPECT_EQ(FileNames(exportFolder.Path()), std::vector<std::string>{"s.csv"});
  EXPECT_EQ(ReadBytes(exportFolder / "s.csv"), "the user's csv");

  // A team that the Retrosheet format cannot hold stops the run before the report.
  std::filesystem::remove(FSettings.FileName);
  FSettings.CreateOOTP = false;
  // A comma cannot stand in a Retrosheet team code, so the run fails before the report is written.
  // The report was removed just above, so the check also shows no new report appeared.
  FSettings.Lists[ALW][3] = "T,X";
  TCommandResult result = run();
  EXPECT_EQ(result.Status, TCommandStatus::FileError);
  EXPECT_EQ(result.Message, "Cannot write \"" + exports.Retrosheet +
                                "\": the team \"T,X\" cannot be written as a Retrosheet team "
                                "code (printable ASCII without commas or double quotes)");
  // Only the lock file of the earlier runs stays in the report's folder (where there is one).
  EXPECT_EQ(FileNames(FReport.Path()), WithLockFile({}));
  EXPECT_EQ(FileNames(exportFolder.Path()), std::vector<std::string>{"s.csv"});

  // Restoring the default lists gives a run that succeeds. Only then are the exports written, and
  // the CSV is replaced by the season's own CSV.
  FSettings.Lists = TSettings::DefaultTeamLists();
  result = run();
  ASSERT_EQ(result.Status, TCommandStatus::Created) << result.Message;
  EXPECT_EQ(result.Message, FSettings.FileName + " file created");
  EXPECT_EQ(ReadBytes(exportFolder / "s.csv"), FormatSeasonCsv(*result.Season));
  if (ICalendarSupported()) {
    EXPECT_EQ(FileNames(exportFolder.Path()),
              (std::vector<std::string>{"SKED.TXT", "cal", "s.csv", "s.json"}));
    EXPECT_EQ(FileNames(exportFolder / "cal").size(), 31u);
  } else {
    EXPECT_EQ(FileNames(exportFolder.Path()),
              (std::vector<std::string>{"SKED.TXT", "s.csv", "s.json"}));
  }
}

} // namespace
} // namespace calvora
