#include "output/ootp/ootp_export.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>

#include "output/files/atomic_file.h"
#include "output/files/file_error.h"
#include "output/files/file_read.h"
#include "output/files/report_folder.h"
#include "output/ootp/ootp_date.h"
#include "output/text/date_field.h"

namespace calvora {

namespace {

constexpr std::size_t ScheduleRecordSize = 504;
constexpr std::size_t SlotSize = 24;
constexpr int SlotsPerDay = 20;
constexpr std::size_t LeagueRecordSize = 1048;
constexpr Integer DivisionListSize = 10;
// league.dat is written back whole; a file far beyond any league's size is refused
// rather than read into memory.
constexpr std::size_t LeagueFileLimit = 64u << 20;
constexpr std::int32_t AllStarGameNumber = 5000;
// A schedule always covers at least a year of day records.
constexpr Integer MinimumDayRecords = 365;
// The season's weeks written: 26, or all of a longer season's.
constexpr Integer ExportedWeeks = 26;

// Day record fields.
constexpr std::size_t DayOfWeekOffset = 480;
constexpr std::size_t DayOfMonthOffset = 484;
constexpr std::size_t MonthOffset = 488;
constexpr std::size_t YearOffset = 492;
constexpr std::size_t DayNumberOffset = 496;
// Game slot fields.
constexpr std::size_t GameNumberOffset = 0;
constexpr std::size_t HomeTeamOffset = 12;
constexpr std::size_t VisitorOffset = 13;
// league.dat's first record.
constexpr std::size_t DaysBeforeSeasonOffset = 26;
constexpr std::size_t GamesPerTeamOffset = 28;
constexpr std::size_t EveDayOffset = 30;
constexpr std::size_t EveMonthOffset = 32;
constexpr std::size_t EveYearOffset = 34;

void PutLittleEndian(std::string& bytes, std::size_t offset, std::uint32_t value,
                     std::size_t width) {
  for (std::size_t i = 0; i < width; ++i) {
    bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  }
}

void PutInt32(std::string& bytes, std::size_t offset, std::int32_t value) {
  PutLittleEndian(bytes, offset, static_cast<std::uint32_t>(value), 4);
}

void PutInt16(std::string& bytes, std::size_t offset, std::int32_t value) {
  PutLittleEndian(bytes, offset, static_cast<std::uint32_t>(value), 2);
}

// The games `host` plays at home that day: 2 in a doubleheader, else 1.
Integer GamesOfHost(const TSeason& season, Integer host, Integer week, Integer day) {
  return std::any_of(season.FSecondGames.begin(), season.FSecondGames.end(),
                     [&](const TSecondGame& game) {
                       return game.FWeek == week && game.FDay == day && game.FHome == host;
                     })
             ? 2
             : 1;
}

// The days of more games than a day record's 20 slots, which only doubleheaders make, as
// "YYYY-MM-DD, ...".
std::string OverfullDays(const TSeason& season) {
  std::string days;
  for (Integer week = 1; week <= season.FNumWeeks; ++week) {
    for (Integer day = 1; day <= 7; ++day) {
      Integer games = 0;
      for (Integer host = 1; host <= season.NumTeams(); ++host) {
        const Integer entry = season.Entry(host, week, day);
        games += IsHomeEntry(entry) ? GamesOfHost(season, host, week, day) : 0;
      }
      if (games > SlotsPerDay) {
        days += (days.empty() ? "" : ", ") + IsoDate(season.Date(week, day));
      }
    }
  }
  return days;
}

// Lays out schedule.dat record by record.
class TScheduleBuilder {
public:
  TScheduleBuilder(const TSeason& season, std::string templateRecord)
      : FSeason(season), FBytes(std::move(templateRecord)) {}

  std::string Build() {
    const Integer daysBefore = DaysBeforeSeason(FSeason);
    for (Integer i = 1; i <= daysBefore; ++i) {
      const std::chrono::sys_days date = FSeason.FFirstDayOfYear + std::chrono::days{i - 1};
      if (!IsLeapDay(date)) {
        AppendDayRecord(date, i);
      }
    }

    std::chrono::sys_days date = FSeason.FSeasonStart;
    Integer dayNumber = daysBefore + 1;
    // A season longer than the usual 26 weeks (one of exact matchups may be) keeps every week.
    const Integer weeks = std::clamp(FSeason.FNumWeeks, ExportedWeeks, MaxSeasonWeeks);
    for (Integer week = 1; week <= weeks; ++week) {
      for (Integer day = 1; day <= 7; ++day) {
        const std::size_t record = AppendDayRecord(date, dayNumber);
        FillGames(record, week, day);
        date += std::chrono::days{1};
        ++dayNumber;
      }
    }

    while (FDayRecords < MinimumDayRecords) {
      AppendDayRecord(date, dayNumber);
      date += std::chrono::days{1};
      ++dayNumber;
    }
    return std::move(FBytes);
  }

  static Integer DaysBeforeSeason(const TSeason& season) {
    return static_cast<Integer>((season.FSeasonStart - season.FFirstDayOfYear).count());
  }

private:
  const TSeason& FSeason;
  std::string FBytes;
  Integer FGameCounter = 0;
  Integer FDayRecords = 0;

  static bool IsLeapDay(std::chrono::sys_days date) {
    const std::chrono::year_month_day ymd{date};
    return ymd.month() == std::chrono::February && ymd.day() == std::chrono::day{29};
  }

  // Appends a record holding only the date fields; returns where it begins.
  std::size_t AppendDayRecord(std::chrono::sys_days date, Integer dayNumber) {
    const std::size_t record = FBytes.size();
    FBytes.append(ScheduleRecordSize, '\0');
    const TOOTPDate decoded = DecodeOOTPDate(date, FSeason.FStartYearIsLeap);
    PutInt32(FBytes, record + DayOfWeekOffset, decoded.DayOfWeek);
    PutInt32(FBytes, record + DayOfMonthOffset, decoded.Day);
    PutInt32(FBytes, record + MonthOffset, decoded.Month);
    PutInt32(FBytes, record + YearOffset, decoded.Year);
    PutInt32(FBytes, record + DayNumberOffset, dayNumber);
    ++FDayRecords;
    return record;
  }

  // Every home entry of the day in ascending order of the home team, each game once and the
  // second game of a doubleheader in the slot after its first; the All-Star game stands alone
  // on the break's Tuesday and takes no game number.
  void FillGames(std::size_t record, Integer week, Integer day) {
    int slot = 0;
    for (Integer team = 1; team <= FSeason.NumTeams(); ++team) {
      const Integer entry = FSeason.Entry(team, week, day);
      if (entry > 0 && entry != AllStarBreakDay) {
        for (Integer game = GamesOfHost(FSeason, team, week, day); game > 0; --game) {
          assert(slot < SlotsPerDay && "a day holds at most 20 games");
          if (slot < SlotsPerDay) {
            ++FGameCounter;
            PutSlot(record, slot++, FGameCounter, team, entry);
          }
        }
      } else if (entry == AllStarBreakDay && team == 1 && day == 2) {
        PutSlot(record, 0, AllStarGameNumber, 0, 0);
      }
    }
  }

  void PutSlot(std::size_t record, int slot, std::int32_t gameNumber, Integer home,
               Integer visitor) {
    const std::size_t offset = record + SlotSize * static_cast<std::size_t>(slot);
    PutInt32(FBytes, offset + GameNumberOffset, gameNumber);
    FBytes[offset + HomeTeamOffset] = static_cast<char>(home);
    FBytes[offset + VisitorOffset] = static_cast<char>(visitor);
  }
};

TFileResult ReadTemplateRecord(const std::filesystem::path& path, std::string& record) {
  if (TFileResult read = ReadFileHead(path, ScheduleRecordSize, record); !read) {
    return read;
  }
  if (record.size() < ScheduleRecordSize) {
    return TFileResult::Failure(
        FileErrorMessage("read", path, "the file is shorter than one 504-byte record"));
  }
  return TFileResult::Success();
}

// league.dat with the five season fields of its first record set; every other byte of
// the file is kept as it was read.
TFileResult UpdateLeagueBytes(const TSeason& season, const std::filesystem::path& path,
                              std::string& bytes) {
  if (TFileResult read = ReadWholeFile(path, LeagueFileLimit, bytes); !read) {
    return read;
  }
  if (bytes.size() < LeagueRecordSize) {
    return TFileResult::Failure(
        FileErrorMessage("read", path, "the file is shorter than one 1048-byte record"));
  }
  const TOOTPDate eve =
      DecodeOOTPDate(season.FSeasonStart - std::chrono::days{1}, season.FStartYearIsLeap);
  PutInt16(bytes, DaysBeforeSeasonOffset, TScheduleBuilder::DaysBeforeSeason(season));
  PutInt16(bytes, GamesPerTeamOffset, season.FRules.FNumGames);
  PutInt16(bytes, EveDayOffset, eve.Day);
  PutInt16(bytes, EveMonthOffset, eve.Month);
  PutInt16(bytes, EveYearOffset, eve.Year);
  return TFileResult::Success();
}

} // namespace

std::string OOTPLayoutFault(const TSeason& season) {
  std::array<Integer, 6> teams{};
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    const auto division = static_cast<std::size_t>(season.Team(team).FDivision) % teams.size();
    if (++teams[division] > DivisionListSize) {
      return "OOTP3's league.dat holds at most 10 teams a division, and the division of \"" +
             season.Name(team) + "\" has more";
    }
  }
  return "";
}

TFileResult PrepareOOTPExport(const TSeason& season, const std::string& reportFileName,
                              const std::filesystem::path& programFolder, TOOTPExport& prepared) {
  const std::filesystem::path folder = ReportFolder(reportFileName);
  const std::filesystem::path templatePath = programFolder / OOTPTemplateFileName;
  prepared = {};
  prepared.SchedulePath = folder / "schedule.dat";

  if (const std::string overfull = OverfullDays(season); !overfull.empty()) {
    return TFileResult::Failure(FileErrorMessage(
        "write", prepared.SchedulePath,
        "a day of schedule.dat holds at most 20 games, and doubleheaders make more on " +
            overfull));
  }
  std::string templateRecord;
  if (TFileResult read = ReadTemplateRecord(templatePath, templateRecord); !read) {
    return read;
  }
  if (TFileResult writable = CheckFileReplaceable(prepared.SchedulePath); !writable) {
    return writable;
  }
  // A league.dat that is not there is simply not updated; one that is there but cannot
  // be reached is an error like any other.
  const std::filesystem::path leaguePath = folder / "league.dat";
  const TFileLookup lookup = LookUpFile(leaguePath);
  if (lookup.State == TFileLookup::TState::Unreachable) {
    return TFileResult::Failure(lookup.Message);
  }
  if (lookup.State == TFileLookup::TState::Present) {
    if (TFileResult read = UpdateLeagueBytes(season, leaguePath, prepared.League); !read) {
      return read;
    }
    if (TFileResult writable = CheckFileReplaceable(leaguePath); !writable) {
      return writable;
    }
    prepared.LeaguePath = leaguePath;
  }
  prepared.Schedule = TScheduleBuilder(season, std::move(templateRecord)).Build();
  return TFileResult::Success();
}

TFileResult WriteOOTPExport(const TOOTPExport& prepared) {
  // Both files or neither: a schedule.dat that does not belong to its league.dat breaks
  // the league.
  TFileReplacements replacements;
  if (TFileResult staged = replacements.Stage(prepared.SchedulePath, prepared.Schedule); !staged) {
    return staged;
  }
  if (!prepared.LeaguePath.empty()) {
    if (TFileResult staged = replacements.Stage(prepared.LeaguePath, prepared.League); !staged) {
      return staged;
    }
  }
  return replacements.Commit();
}

TFileResult CreateOOTPSchedule(const TSeason& season, const std::string& reportFileName,
                               const std::filesystem::path& programFolder) {
  TOOTPExport prepared;
  if (TFileResult ready = PrepareOOTPExport(season, reportFileName, programFolder, prepared);
      !ready) {
    return ready;
  }
  return WriteOOTPExport(prepared);
}

} // namespace calvora
