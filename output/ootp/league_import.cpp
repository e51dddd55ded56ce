#include "output/ootp/league_import.h"

#include <algorithm>
#include <cassert>
#include <optional>
#include <vector>

#include "engine/season/team_name.h"
#include "output/files/file_error.h"
#include "output/files/file_read.h"
#include "output/files/path_text.h"
#include "output/files/report_folder.h"

namespace calvora {

namespace {

constexpr std::size_t LeagueRecordSize = 1048;
constexpr std::size_t TeamRecordSize = 3000;
constexpr std::size_t AbbreviationOffset = 300;
constexpr std::size_t AbbreviationWidth = 5;
// Where each division's team numbers lie in league.dat's first record, in list order.
constexpr std::size_t DivisionOffsets[DivisionCount] = {650, 660, 670, 824, 834, 844};

// The game writes 8-bit text; the lists hold UTF-8.
std::string Latin1ToUtf8(std::string_view text) {
  std::string result;
  for (const char byte : text) {
    const auto code = static_cast<unsigned char>(byte);
    if (code < 0x80) {
      result += byte;
    } else {
      result += static_cast<char>(0xC0 | (code >> 6));
      result += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return result;
}

TLayoutImport ReadError(std::string message) {
  return {TLayoutImport::TStatus::ReadError, std::move(message), {}};
}

// The missing-file message only for a file that truly is not there; any other reason the
// system gives (no search permission, a link loop) is reported as it is.
std::optional<TLayoutImport> RefuseUnlessPresent(const std::filesystem::path& path) {
  const TFileLookup lookup = LookUpFile(path);
  switch (lookup.State) {
  case TFileLookup::TState::Present:
    return std::nullopt;
  case TFileLookup::TState::Missing:
    return TLayoutImport{
        TLayoutImport::TStatus::Missing, PathToUtf8(path) + " does not exist! ", {}};
  case TFileLookup::TState::Unreachable:
    break;
  }
  return ReadError(lookup.Message);
}

// The team numbers of one division list: up to ten, ending at the first 0.
std::vector<unsigned> DivisionTeams(std::string_view league, int division) {
  std::vector<unsigned> teams;
  for (std::size_t i = 0; i < OOTPTeamsPerDivision; ++i) {
    const auto team = static_cast<unsigned char>(league[DivisionOffsets[division] + i]);
    if (team == 0) {
      break;
    }
    teams.push_back(team);
  }
  return teams;
}

} // namespace

std::size_t TeamsBytesNeeded(std::string_view leagueRecord) {
  unsigned highestTeam = 0;
  for (int division = 0; division < DivisionCount; ++division) {
    for (const unsigned team : DivisionTeams(leagueRecord, division)) {
      highestTeam = std::max(highestTeam, team);
    }
  }
  return (highestTeam + 1) * TeamRecordSize;
}

TLayoutImport ParseOOTPLeagueLayout(std::string_view leagueRecord, std::string_view teams,
                                    const std::filesystem::path& teamsPath) {
  assert(leagueRecord.size() >= LeagueRecordSize);
  TLayoutImport result;
  for (int division = 0; division < DivisionCount; ++division) {
    for (const unsigned team : DivisionTeams(leagueRecord, division)) {
      const auto refuse = [&](const std::string& field, const std::string& fault) {
        return ReadError(FileErrorMessage(
            "read", teamsPath, "the " + field + " of team " + std::to_string(team) + " " + fault));
      };
      const std::size_t record = team * TeamRecordSize;
      if (teams.size() < record + TeamRecordSize) {
        return refuse("record", "lies beyond the end of the file");
      }
      const std::string_view field(teams.data() + record + AbbreviationOffset, AbbreviationWidth);
      const std::string_view abbreviation = field.substr(0, field.find('\0'));
      // A blank abbreviation would vanish from the list and move every later team up.
      if (IsBlankTeamLine(abbreviation)) {
        return refuse("abbreviation", "is blank");
      }
      if (const std::string fault = CheckTeamName(abbreviation); !fault.empty()) {
        return refuse("abbreviation", fault);
      }
      result.Lists[division].push_back(Latin1ToUtf8(abbreviation));
    }
  }
  return result;
}

TLayoutImport ReadOOTPLeagueLayout(const std::string& reportFileName) {
  const std::filesystem::path folder = ReportFolder(reportFileName);
  const std::filesystem::path leaguePath = folder / "league.dat";
  const std::filesystem::path teamsPath = folder / "teams.dat";
  if (auto refused = RefuseUnlessPresent(leaguePath)) {
    return *refused;
  }
  if (auto refused = RefuseUnlessPresent(teamsPath)) {
    return *refused;
  }

  std::string league;
  if (TFileResult read = ReadFileHead(leaguePath, LeagueRecordSize, league); !read) {
    return ReadError(read.Message);
  }
  if (league.size() < LeagueRecordSize) {
    return ReadError(
        FileErrorMessage("read", leaguePath, "the file is shorter than one 1048-byte record"));
  }
  // teams.dat is read only as far as the highest team named needs.
  std::string teams;
  if (TFileResult read = ReadFileHead(teamsPath, TeamsBytesNeeded(league), teams); !read) {
    return ReadError(read.Message);
  }
  return ParseOOTPLeagueLayout(league, teams, teamsPath);
}

} // namespace calvora
