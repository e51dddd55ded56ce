/*
 * Reads the league layout from league.dat and teams.dat in the report file's folder. For each
 * division, the team numbers in league.dat's first record select records in teams.dat, and each
 * record's abbreviation field becomes a UTF-8 string in that division's list. Both files must
 * exist before either is read. Every failure returns a TLayoutImport status with a message and
 * empty lists instead of a partial result.
 */
#include "output/league_import.h"

#include "output/file_error.h"
#include "output/file_read.h"
#include "output/report_folder.h"

namespace calvora {

namespace {

constexpr std::size_t LeagueRecordSize = 1048;
constexpr std::size_t TeamRecordSize = 3000;
constexpr std::size_t AbbreviationOffset = 300;
constexpr std::size_t AbbreviationWidth = 5;
constexpr std::size_t TeamsPerDivision = 10;
// Where each division's team numbers lie in league.dat's first record, in list order.
constexpr std::size_t DivisionOffsets[DivisionCount] = {650, 660, 670, 824, 834, 844};

// The game writes 8-bit text; the lists hold UTF-8.
std::string Latin1ToUtf8(std::string_view text) {
  std::string result;
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    // Bytes below 0x80 pass through unchanged; any higher byte becomes two bytes, so 0xE9 gives
    // 0xC3 0xA9.
    if (code < 0x80) {
      result += byte;
    } else {
      result += static_cast<char>(0xC0 | (code >> 6));
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

TLayoutImport Missing(const std::filesystem::path& path) {
  return {TLayoutImport::TStatus::Missing, path.string() + " does not exist! ", {}};
}

TLayoutImport ReadError(std::string message) {
  return {TLayoutImport::TStatus::ReadError, std::move(message), {}};
}

} // namespace

TLayoutImport ReadOOTPLeagueLayout(const std::string& reportFileName) {
  const std::filesystem::path folder = ReportFolder(reportFileName);
  const std::filesystem::path leaguePath = folder / "league.dat";
  const std::filesystem::path teamsPath = folder / "teams.dat";
  if (!FileExists(leaguePath)) {
    return Missing(leaguePath);
  }
  if (!FileExists(teamsPath)) {
    return Missing(teamsPath);
  }

  std::string league;
  if (TFileResult read = ReadFileBytes(leaguePath, league); !read) {
    return ReadError(read.Message);
  }
  // The record must be complete because the last division's team numbers reach byte 853.
  if (league.size() < LeagueRecordSize) {
    return ReadError(
        FileErrorMessage("read", leaguePath, "the file is shorter than one 1048-byte record"));
  }
  std::string teams;
  if (TFileResult read = ReadFileBytes(teamsPath, teams); !read) {
    return ReadError(read.Message);
  }

  TLayoutImport result;
  for (int division = 0; division < DivisionCount; ++division) {
    for (std::size_t i = 0; i < TeamsPerDivision; ++i) {
      const auto team = static_cast<unsigned char>(league[DivisionOffsets[division] + i]);
      // A zero team number ends the division early, so a division may hold fewer than ten teams.
      if (team == 0) {
        break;
      }
      // Team n's record starts at n times 3000: team 3 spans bytes 9000 to 11999, with its
      // abbreviation at bytes 9300 to 9304.
      const std::size_t record = team * TeamRecordSize;
      if (teams.size() < record + TeamRecordSize) {
        return ReadError(FileErrorMessage("read", teamsPath,
                                          "the record of team " + std::to_string(team) +
                                              " lies beyond the end of the file"));
      }
      const std::string_view field(teams.data() + record + AbbreviationOffset, AbbreviationWidth);
      // The abbreviation ends at its first zero byte, or after all five bytes when there is none.
      result.Lists[division].push_back(Latin1ToUtf8(field.substr(0, field.find('\0'))));
    }
  }
  return result;
}

} // namespace calvora
