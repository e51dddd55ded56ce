/*
 * Checks that CreateOOTPSchedule turns a TSeason into schedule.dat and stamps league.dat.
 * schedule.dat is a copy of the first 504 bytes of the tavlo.dat template from the program folder,
 * then one 504-byte record per calendar day from 1 January of the start year. Each record holds
 * twenty 24-byte game slots and a date trailer, and the day before the season is written into an
 * existing league.dat. Seasons are built with MakeSeason and Book, and the output is read back
 * through RecordAt and TDayRecord. The refusal tests expect a "Cannot read" or "Cannot write"
 * message naming the path and the reason, with no file changed.
 */
#include "output/ootp/ootp_export.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include <gtest/gtest.h>
// FIFOs, links and permission bits are POSIX's; file_windows_test.cpp has Windows' own.
#ifndef _WIN32
#include <sys/stat.h>

#include "support/as_nobody.h"
#endif

#include "output/ootp/ootp_date.h"
#include "support/system_reasons.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using namespace std::chrono;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

// The template copy and each day record share this size, so record n starts at n * 504; for
// example 366 * 504 = 184464 bytes is the template plus 365 days.
constexpr std::size_t RecordSize = 504;

// Assembles four bytes lowest first, then reinterprets them as signed, so bytes 01 00 00 00 give 1
// and FF FF FF FF give -1.
std::int32_t Int32At(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
  }
  return static_cast<std::int32_t>(value);
}

// Reads two little-endian bytes as a signed 16-bit value, so 0xFFFF comes back as -1; the
// league.dat fields are read this way.
std::int32_t Int16At(const std::string& bytes, std::size_t offset) {
  return static_cast<std::int16_t>(static_cast<unsigned char>(bytes[offset]) |
                                   static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// One day record of schedule.dat, record 1 being the first day.
struct TDayRecord {
  // Slots fill bytes 0 to 479; day of week, day, month, year and day number follow as 32-bit
  // values at 480, 484, 488, 492 and 496, and the field at 500 is expected to be zero.
  std::string Bytes;
  // 1 is Sunday through 7 Saturday, as Monday 1 January 2001 reading 2 shows.
  std::int32_t DayOfWeek() const { return Int32At(Bytes, 480); }
  year_month_day Date() const {
    return year{Int32At(Bytes, 492)} / month{static_cast<unsigned>(Int32At(Bytes, 488))} /
           day{static_cast<unsigned>(Int32At(Bytes, 484))};
  }
  std::int32_t DayNumber() const { return Int32At(Bytes, 496); }
  // Slots are numbered from 1; slot s starts at 24 * (s - 1), with the game number in its first
  // four bytes and the home and visitor numbers as single bytes at +12 and +13.
  std::int32_t GameNumber(int slot) const { return Int32At(Bytes, 24 * (slot - 1)); }
  int Home(int slot) const { return static_cast<unsigned char>(Bytes[24 * (slot - 1) + 12]); }
  int Visitor(int slot) const { return static_cast<unsigned char>(Bytes[24 * (slot - 1) + 13]); }
  // Every byte of the slots past the first `used` is zero.
  bool SlotsEmptyFrom(int used) const {
    // find_first_not_of gives npos when all bytes are zero, and both npos and any hit at 480 or
    // beyond pass, so only the slot area is checked and the date trailer is ignored.
    return Bytes.find_first_not_of('\0', 24 * static_cast<std::size_t>(used)) >= 480;
  }
};

// Record 0 is the template copy, so record 1 is 1 January.
TDayRecord RecordAt(const std::string& file, std::size_t record) {
  return {file.substr(record * RecordSize, RecordSize)};
}

// The template: recognisable bytes, so that a copy shows.
std::string TemplateBytes() {
  // Ten bytes longer than a record, so the test can see that only the first 504 are copied; i * 7
  // + 1 makes neighbouring bytes differ and byte 0 nonzero.
  std::string bytes(RecordSize + 10, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(i * 7 + 1);
  }
  return bytes;
}

// A season of N teams from the Monday `start`, anchored as the finishing step does.
std::unique_ptr<TSeason> MakeSeason(year_month_day start, Integer teams = 30) {
  auto season = std::make_unique<TSeason>();
  season->FTeams.resize(static_cast<std::size_t>(teams));
  // 26 weeks of 7 days give the 182 season days that the late-season cases count.
  season->FNumWeeks = 26;
  season->FRules.FNumGames = 162;
  season->FSeasonStart = sys_days{start};
  // Day records start from FFirstDayOfYear, and FStartYearIsLeap selects the weekday shift tested
  // for DecodeOOTPDate.
  season->FFirstDayOfYear = sys_days{start.year() / January / 1};
  season->FStartYearIsLeap = start.year().is_leap();
  return season;
}

// The home team's cell holds the visitor number and the visitor's cell the negated home number, so
// the sign marks an away game.
void Book(TSeason& season, Integer visitor, Integer home, Integer week, Integer day) {
  season.FDayTable[home][week][day] = visitor;
  season.FDayTable[visitor][week][day] = -home;
}

// Each test gets a program folder holding a fresh template and an empty report folder;
// schedule.dat and league.dat sit in the report folder beside FReportName.
class OOTPExportTest : public ::testing::Test {
protected:
  TTempFolder FProgram;
  TTempFolder FReport;
  std::string FReportName = (FReport / "schedule.txt").string();

  void SetUp() override { WriteBytes(FProgram / "tavlo.dat", TemplateBytes()); }

  // Returns schedule.dat's bytes even after a failed export, so callers check its size with ASSERT
  // before indexing records.
  std::string Export(const TSeason& season) {
    const TFileResult result = CreateOOTPSchedule(season, FReportName, FProgram.Path());
    EXPECT_TRUE(result) << result.Message;
    return ReadBytes(FReport / "schedule.dat");
  }
};

// In a season whose start year is leap, January and February dates of any year read one weekday
// later, with Saturday's 7 wrapping to 1; from March on they are unchanged.
TEST(DecodeOOTPDateTest, WeekdaysOfJanuaryAndFebruaryShiftInALeapSeason) {
  const struct {
    year_month_day Date;
    bool StartYearIsLeap;
    std::uint16_t DayOfWeek;
  } cases[] = {
      {2001y / January / 1, false, 2},   // a Monday
      {2004y / January / 1, true, 6},    // a Thursday, written as Friday
      {2004y / February / 28, true, 1},  // a Saturday, written as Sunday
      {2004y / March / 1, true, 2},      // a Monday again: no break across 29 February
      {2004y / February / 28, false, 7}, // the test is on the season's year alone
      {2005y / January / 1, true, 1},    // a Saturday of the next year in a leap season
  };
  for (const auto& row : cases) {
    const TOOTPDate decoded = DecodeOOTPDate(sys_days{row.Date}, row.StartYearIsLeap);
    // The streamed day count identifies the failing row.
    EXPECT_EQ(decoded.DayOfWeek, row.DayOfWeek) << sys_days{row.Date}.time_since_epoch().count();
    EXPECT_EQ(decoded.Day, static_cast<unsigned>(row.Date.day()));
    EXPECT_EQ(decoded.Month, static_cast<unsigned>(row.Date.month()));
    EXPECT_EQ(decoded.Year, static_cast<int>(row.Date.year()));
  }
}

// The 26 weeks from Monday 2 April 2001 end on 30 September, yet records run to 31 December;
// league.dat is patterned so a stray write shows.
TEST_F(OOTPExportTest, DefaultSeasonFileAndLeagueFields) {
  auto season = MakeSeason(2001y / April / 2);
  Book(*season, 3, 1, 1, 1); // Monday: NYA at BOS, TOR at BAL
  Book(*season, 5, 2, 1, 1);
  Book(*season, 1, 5, 1, 2); // Tuesday: BOS at TOR
  // 1148 bytes, more than the 1048 minimum, so the test can check that the file keeps its length.
  std::string league(1048 + 100, '\0');
  for (std::size_t i = 0; i < league.size(); ++i) {
    league[i] = static_cast<char>(i % 251);
  }
  WriteBytes(FReport / "league.dat", league);

  const std::string file = Export(*season);
  ASSERT_EQ(file.size(), 184464u); // the template and 365 day records
  EXPECT_EQ(file.substr(0, RecordSize), TemplateBytes().substr(0, RecordSize));

  // Record n is day n of 2001: 2 April is 31 + 28 + 31 + 2 = 92, and the Sundays 1 April and 30
  // September read 1.
  const struct {
    std::size_t Record;
    year_month_day Date;
    std::int32_t DayNumber;
    std::int32_t DayOfWeek;
  } days[] = {
      {1, 2001y / January / 1, 1, 2},     {91, 2001y / April / 1, 91, 1},
      {92, 2001y / April / 2, 92, 2},     {273, 2001y / September / 30, 273, 1},
      {274, 2001y / October / 1, 274, 2}, {365, 2001y / December / 31, 365, 2},
  };
  for (const auto& row : days) {
    const TDayRecord record = RecordAt(file, row.Record);
    EXPECT_EQ(record.Date(), row.Date) << row.Record;
    EXPECT_EQ(record.DayNumber(), row.DayNumber) << row.Record;
    EXPECT_EQ(record.DayOfWeek(), row.DayOfWeek) << row.Record;
    EXPECT_EQ(Int32At(record.Bytes, 500), 0);
  }
  EXPECT_TRUE(RecordAt(file, 91).SlotsEmptyFrom(0));

  const TDayRecord monday = RecordAt(file, 92);
  // Monday's games are ordered by home team and numbered 1 and 2, and Tuesday continues the count
  // with 3.
  EXPECT_EQ(monday.GameNumber(1), 1);
  EXPECT_EQ(monday.Home(1), 1);
  EXPECT_EQ(monday.Visitor(1), 3);
  EXPECT_EQ(monday.GameNumber(2), 2);
  EXPECT_EQ(monday.Home(2), 2);
  EXPECT_EQ(monday.Visitor(2), 5);
  EXPECT_TRUE(monday.SlotsEmptyFrom(2));
  // Bytes 4 to 11 of a filled slot stay zero.
  EXPECT_EQ(monday.Bytes.substr(4, 8), std::string(8, '\0'));
  const TDayRecord tuesday = RecordAt(file, 93);
  EXPECT_EQ(tuesday.GameNumber(1), 3);
  EXPECT_EQ(tuesday.Home(1), 5);
  EXPECT_EQ(tuesday.Visitor(1), 1);

  const std::string updated = ReadBytes(FReport / "league.dat");
  ASSERT_EQ(updated.size(), league.size());
  // Bytes 26 to 35 describe 1 April, the day before the season: day number 91 at 26, the 162 games
  // at 28, then day, month and year at 30, 32 and 34; every other byte is unchanged.
  EXPECT_EQ(Int16At(updated, 26), 91);
  EXPECT_EQ(Int16At(updated, 28), 162);
  EXPECT_EQ(Int16At(updated, 30), 1);
  EXPECT_EQ(Int16At(updated, 32), 4);
  EXPECT_EQ(Int16At(updated, 34), 2001);
  EXPECT_EQ(updated.substr(0, 26), league.substr(0, 26));
  EXPECT_EQ(updated.substr(36), league.substr(36));
}

// 29 February 2004 gets no record but still counts in the day numbers, so from 1 March each day
// number is one above its record: record 60 is day 61, and 31 December is record 365, day 366.
TEST_F(OOTPExportTest, LeapYearSeasonSkipsTheTwentyNinthBeforeTheSeason) {
  const std::string file = Export(*MakeSeason(2004y / April / 5));
  ASSERT_EQ(file.size(), 366u * RecordSize);
  // 6, not 5, by the leap-season shift.
  EXPECT_EQ(RecordAt(file, 1).DayOfWeek(), 6); // Thursday 1 January 2004
  EXPECT_EQ(RecordAt(file, 59).Date(), 2004y / February / 28);
  EXPECT_EQ(RecordAt(file, 59).DayNumber(), 59);
  EXPECT_EQ(RecordAt(file, 60).Date(), 2004y / March / 1);
  EXPECT_EQ(RecordAt(file, 60).DayNumber(), 61);
  EXPECT_EQ(RecordAt(file, 95).Date(), 2004y / April / 5);
  EXPECT_EQ(RecordAt(file, 95).DayNumber(), 96);
  EXPECT_EQ(RecordAt(file, 276).DayNumber(), 277);
  EXPECT_EQ(RecordAt(file, 365).Date(), 2004y / December / 31);
  EXPECT_EQ(RecordAt(file, 365).DayNumber(), 366);
}

// A season from 1 January has no earlier day in its year, so league.dat gets day number 0 and 31
// December 2000; a league.dat of exactly 1048 bytes is accepted.
TEST_F(OOTPExportTest, SeasonFromTheFirstOfJanuary) {
  WriteBytes(FReport / "league.dat", std::string(1048, '\0'));
  const std::string file = Export(*MakeSeason(2001y / January / 1));
  ASSERT_EQ(file.size(), 366u * RecordSize);
  EXPECT_EQ(RecordAt(file, 1).Date(), 2001y / January / 1);
  EXPECT_EQ(RecordAt(file, 1).DayNumber(), 1);
  EXPECT_EQ(RecordAt(file, 1).DayOfWeek(), 2);

  const std::string league = ReadBytes(FReport / "league.dat");
  EXPECT_EQ(Int16At(league, 26), 0);
  EXPECT_EQ(Int16At(league, 30), 31);
  EXPECT_EQ(Int16At(league, 32), 12);
  EXPECT_EQ(Int16At(league, 34), 2000);
}

// When the 182 season days pass 31 December, records stop at the last season day. For 9 July 2001,
// 189 earlier days plus 182 give 371 records, the last 6 January 2002, day 371. For 5 July 2004,
// 186 earlier days less 29 February give 185, ending 2 January 2005, day 368, since 2004 has 366
// days.
TEST_F(OOTPExportTest, LateSeasonRunsIntoTheNextYearWithoutFilling) {
  const struct {
    year_month_day Start;
    std::size_t DayRecords;
    year_month_day LastDate;
    std::int32_t LastDayNumber;
  } cases[] = {
      {2001y / July / 9, 189 + 182, 2002y / January / 6, 371}, // common year
      {2004y / July / 5, 185 + 182, 2005y / January / 2, 368}, // leap year, 29 February skipped
  };
  for (const auto& row : cases) {
    const std::string file = Export(*MakeSeason(row.Start));
    // The extra record is the template copy.
    ASSERT_EQ(file.size(), (row.DayRecords + 1) * RecordSize);
    const TDayRecord last = RecordAt(file, row.DayRecords);
    EXPECT_EQ(last.Date(), row.LastDate);
    EXPECT_EQ(last.DayNumber(), row.LastDayNumber);
  }
}

// With week 2's first three days marked AllStarBreakDay for every team, Monday and Wednesday stay
// empty. Tuesday gets a lone entry numbered 5000 with both team bytes 0, and real games go from 1
// on the Sunday before to 2 on Thursday.
TEST_F(OOTPExportTest, AllStarEntryStandsAloneAndTakesNoGameNumber) {
  auto season = MakeSeason(2001y / April / 2);
  Book(*season, 2, 1, 1, 7);
  for (Integer team = 1; team <= MaxTeams; ++team) {
    for (Integer day = 1; day <= 3; ++day) {
      season->FDayTable[team][2][day] = AllStarBreakDay;
    }
  }
  Book(*season, 1, 2, 2, 4);
  const std::string file = Export(*season);

  // Week 2 Monday is 7 records after 2 April, record 92.
  const std::size_t breakMonday = 92 + 7;
  EXPECT_TRUE(RecordAt(file, breakMonday).SlotsEmptyFrom(0));
  const TDayRecord tuesday = RecordAt(file, breakMonday + 1);
  EXPECT_EQ(tuesday.GameNumber(1), 5000);
  EXPECT_EQ(tuesday.Home(1), 0);
  EXPECT_EQ(tuesday.Visitor(1), 0);
  EXPECT_TRUE(tuesday.SlotsEmptyFrom(1));
  EXPECT_TRUE(RecordAt(file, breakMonday + 2).SlotsEmptyFrom(0));
  EXPECT_EQ(RecordAt(file, breakMonday - 1).GameNumber(1), 1);
  EXPECT_EQ(RecordAt(file, breakMonday + 3).GameNumber(1), 2);
}

// Twenty games among 40 teams, booked from home 40 downwards, still come out in ascending home
// order: slot s holds home 2s and visitor 2s - 1, and Wednesday reads 4.
TEST_F(OOTPExportTest, FullDayFillsAllTwentySlotsByHomeTeam) {
  auto season = MakeSeason(2001y / April / 2, 40);
  for (Integer home = 40; home >= 2; home -= 2) {
    Book(*season, home - 1, home, 1, 3);
  }
  const TDayRecord wednesday = RecordAt(Export(*season), 94);
  for (int slot = 1; slot <= 20; ++slot) {
    EXPECT_EQ(wednesday.GameNumber(slot), slot);
    EXPECT_EQ(wednesday.Home(slot), 2 * slot);
    EXPECT_EQ(wednesday.Visitor(slot), 2 * slot - 1);
  }
  EXPECT_EQ(wednesday.DayOfWeek(), 4);
}

// A season of exact matchups may run past 26 weeks; its last week's games are exported too.
TEST_F(OOTPExportTest, WeeksPastTheTwentySixthAreExported) {
  auto season = MakeSeason(2001y / April / 2);
  season->FNumWeeks = 27;
  Book(*season, 2, 1, 26, 7);
  Book(*season, 4, 3, 27, 1);
  const std::string file = Export(*season);
  // Week 26 Sunday is record 92 + 182 - 1 = 273, 30 September, and week 27 Monday is record 274.
  const TDayRecord lastSunday = RecordAt(file, 92 + 26 * 7 - 1);
  EXPECT_EQ(lastSunday.GameNumber(1), 1);
  const TDayRecord monday = RecordAt(file, 92 + 26 * 7);
  EXPECT_EQ(monday.Date(), 2001y / October / 1);
  EXPECT_EQ(monday.GameNumber(1), 2);
  EXPECT_EQ(monday.Home(1), 3);
  EXPECT_EQ(monday.Visitor(1), 4);
}

// A doubleheader's second game takes the slot after its first and the next game number; a
// day of more than 20 games is refused with its date, and no file changes.
TEST_F(OOTPExportTest, SecondGamesTakeTheNextSlotUpToTwenty) {
  auto season = MakeSeason(2001y / April / 2, 40);
  Book(*season, 1, 2, 1, 3);
  Book(*season, 3, 4, 1, 3);
  // This entry adds a second 1-at-2 game that Wednesday in the slot right after the first, as game
  // 2, which pushes 3-at-4 to slot 3.
  season->FSecondGames.push_back({1, 3, 1, 2});
  const TDayRecord wednesday = RecordAt(Export(*season), 94);
  const std::pair<int, int> slots[] = {{2, 1}, {2, 1}, {4, 3}}; // home, visitor
  for (int slot = 1; slot <= 3; ++slot) {
    EXPECT_EQ(wednesday.GameNumber(slot), slot);
    EXPECT_EQ(wednesday.Home(slot), slots[slot - 1].first);
    EXPECT_EQ(wednesday.Visitor(slot), slots[slot - 1].second);
  }
  EXPECT_TRUE(wednesday.SlotsEmptyFrom(3));

  // 18 more games make 20 booked games plus the doubleheader's second, 21 in all, one past the 20
  // slots.
  for (Integer home = 40; home >= 6; home -= 2) {
    Book(*season, home - 1, home, 1, 3);
  }
  // A prior schedule.dat must survive the refusal unchanged.
  WriteBytes(FReport / "schedule.dat", "a good schedule");
  const TFileResult full = CreateOOTPSchedule(*season, FReportName, FProgram.Path());
  EXPECT_FALSE(full);
  EXPECT_NE(full.Message.find("at most 20 games, and doubleheaders make more on 2001-04-04"),
            std::string::npos)
      << full.Message;
  EXPECT_EQ(ReadBytes(FReport / "schedule.dat"), "a good schedule");
}

// Without a template the export fails with the system's missing-file reason and leaves an existing
// schedule.dat and league.dat as they were.
TEST_F(OOTPExportTest, MissingTemplateChangesNoFile) {
  std::filesystem::remove(FProgram / "tavlo.dat");
  WriteBytes(FReport / "schedule.dat", "a good schedule");
  WriteBytes(FReport / "league.dat", std::string(1048, 'L'));

  const TFileResult result =
      CreateOOTPSchedule(*MakeSeason(2001y / April / 2), FReportName, FProgram.Path());
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Message, "Cannot read \"" + (FProgram / "tavlo.dat").string() +
                                "\": " + testing::MissingFileReason());
  EXPECT_EQ(ReadBytes(FReport / "schedule.dat"), "a good schedule");
  EXPECT_EQ(ReadBytes(FReport / "league.dat"), std::string(1048, 'L'));
}

TEST_F(OOTPExportTest, ShortFilesAreRefusedUntouched) {
  // A template shorter than one record: nothing is written.
  WriteBytes(FProgram / "tavlo.dat", std::string(503, 'T'));
  TFileResult result =
      CreateOOTPSchedule(*MakeSeason(2001y / April / 2), FReportName, FProgram.Path());
  EXPECT_EQ(result.Message, "Cannot read \"" + (FProgram / "tavlo.dat").string() +
                                "\": the file is shorter than one 504-byte record");
  EXPECT_FALSE(std::filesystem::exists(FReport / "schedule.dat"));

  // A league.dat shorter than one record: it is read before anything is written, so
  // neither file changes.
  WriteBytes(FProgram / "tavlo.dat", TemplateBytes());
  // One byte short of league.dat's 1048-byte record.
  WriteBytes(FReport / "league.dat", std::string(1047, 'L'));
  result = CreateOOTPSchedule(*MakeSeason(2001y / April / 2), FReportName, FProgram.Path());
  EXPECT_EQ(result.Message, "Cannot read \"" + (FReport / "league.dat").string() +
                                "\": the file is shorter than one 1048-byte record");
  EXPECT_FALSE(std::filesystem::exists(FReport / "schedule.dat"));
  EXPECT_EQ(ReadBytes(FReport / "league.dat"), std::string(1047, 'L'));
}

// Whatever the export cannot read or write is found before the first file is written.
TEST_F(OOTPExportTest, HostileFilesAreRefusedBeforeAnyWrite) {
  const auto tavlo = FProgram / "tavlo.dat";
  const auto league = FReport / "league.dat";
  struct TCase {
    std::filesystem::path Path;
    bool Fifo; // else a folder
    std::string Reason;
  };
  // The folder case runs on every platform; FIFOs are POSIX only and are refused by file type.
  std::vector<TCase> cases = {{league, false, "Is a directory"}};
#ifndef _WIN32
  cases.push_back({tavlo, true, "not a regular file"});
  cases.push_back({league, true, "not a regular file"});
#endif
  for (const auto& row : cases) {
    // Each row starts from a good template, no league.dat and a known schedule.dat, then puts a
    // folder or FIFO at its own path, removing that path first because mkfifo and create_directory
    // do not replace an existing file.
    std::filesystem::remove(tavlo);
    WriteBytes(tavlo, TemplateBytes());
    // remove_all, because an earlier row may have left league.dat as a folder.
    std::filesystem::remove_all(league);
    WriteBytes(FReport / "schedule.dat", "a good schedule");
    std::filesystem::remove(row.Path);
    if (row.Fifo) {
#ifndef _WIN32
      ::mkfifo(row.Path.c_str(), 0600);
#endif
    } else {
      std::filesystem::create_directory(row.Path);
    }
    const TFileResult result =
        CreateOOTPSchedule(*MakeSeason(2001y / April / 2), FReportName, FProgram.Path());
    EXPECT_EQ(result.Message, "Cannot read \"" + row.Path.string() + "\": " + row.Reason);
    EXPECT_EQ(ReadBytes(FReport / "schedule.dat"), "a good schedule");
  }
}

#ifndef _WIN32
// A read-only schedule.dat or league.dat is refused for an ordinary user, and neither
// file changes.
TEST_F(OOTPExportTest, ReadOnlyFilesAreRefusedBeforeAnyWrite) {
  ::chmod(FProgram.Path().c_str(), 0755);
  ::chmod(FReport.Path().c_str(), 0777);
  // In each row one file is 0444 and the other 0666, while the report folder is 0777, so the
  // refusal comes from the file's own mode and not the folder's; the program folder is 0755 so the
  // ordinary user can still reach the template.
  for (const char* readOnly : {"schedule.dat", "league.dat"}) {
    WriteBytes(FReport / "schedule.dat", "a good schedule");
    WriteBytes(FReport / "league.dat", std::string(1048, 'L'));
    ::chmod((FReport / "schedule.dat").c_str(), 0666);
    ::chmod((FReport / "league.dat").c_str(), 0666);
    ::chmod((FReport / readOnly).c_str(), 0444);
    // Runs as an ordinary user because the superuser passes permission checks; only the message is
    // kept.
    const auto season = MakeSeason(2001y / April / 2);
    const std::string message = testing::RunAsOrdinaryUser(
        [&] { return CreateOOTPSchedule(*season, FReportName, FProgram.Path()).Message; });
    EXPECT_EQ(message, "Cannot write \"" + (FReport / readOnly).string() + "\": Permission denied");
    EXPECT_EQ(ReadBytes(FReport / "schedule.dat"), "a good schedule");
    EXPECT_EQ(ReadBytes(FReport / "league.dat"), std::string(1048, 'L'));
  }
}
#endif

// With no league.dat present the export creates none, and schedule.txt is not created either.
TEST_F(OOTPExportTest, WithoutLeagueFileOnlyTheScheduleIsWritten) {
  Export(*MakeSeason(2001y / April / 2));
  EXPECT_EQ(testing::FileNames(FReport.Path()), std::vector<std::string>{"schedule.dat"});
}

} // namespace
} // namespace calvora
