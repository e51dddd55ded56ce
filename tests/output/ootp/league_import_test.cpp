/*
 * Checks ReadOOTPLeagueLayout, which takes a report file's path, reads league.dat and teams.dat
 * from its folder and fills six lists with the abbreviations of each division's teams. Besides
 * layout, missing and short files, it covers hostile files: a folder, a FIFO, a device link or a
 * looping link in place of a data file, and abbreviations that are blank or hold control
 * characters. Each such file is refused as a ReadError naming it, with the lists left empty. It
 * also shows that a huge sparse teams.dat is read only as far as the highest team named, and that
 * an unsearchable folder is not reported as a missing file.
 */
#include "output/ootp/league_import.h"

#include <map>
#include <vector>

#include <functional>

#include <gtest/gtest.h>
// FIFOs, links and permission bits are POSIX's; file_windows_test.cpp has Windows' own.
#ifndef _WIN32
#include <sys/stat.h>

#include "support/as_nobody.h"
#endif

#include "support/ootp_league_files.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TCurrentFolder;
using testing::TOotpLeagueFiles;
using testing::TTempFolder;
using testing::WriteBytes;

// league.dat and teams.dat one at a time, through the shared builder.
void WriteLeague(const std::filesystem::path& path,
                 const std::array<std::vector<int>, 6>& divisions) {
  // Only the divisions shape league.dat, so the abbreviations are left out here.
  TOotpLeagueFiles files;
  files.Divisions = divisions;
  WriteBytes(path, files.LeagueFile());
}
void WriteTeams(const std::filesystem::path& path, std::size_t records,
                const std::map<int, std::string>& abbreviations) {
  TOotpLeagueFiles files;
  // The record count is set apart from the teams named, so a file can hold records no division
  // uses.
  files.TeamRecords = records;
  files.Abbreviations = abbreviations;
  WriteBytes(path, files.TeamsFile());
}

class LeagueImportTest : public ::testing::Test {
protected:
  TTempFolder FFolder;
  // Only the folder of this name is used to look for the two data files; schedule.txt itself is
  // never written.
  std::string FReportName = (FFolder / "schedule.txt").string();
};

TEST_F(LeagueImportTest, ReadsTheSixListsInOrder) {
  TOotpLeagueFiles files;
  files.Divisions = {{
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, // ten teams, no 0
      {0, 11},                         // empty
      {11, 12, 0, 13},                 // ends at its 0
      {13},                            // NLE
      {14, 14},                        // read twice
      {15, 16},                        // NLW
  }};
  // All sixteen teams start with zero-padded T-names before the first five are replaced below.
  std::map<int, std::string>& abbreviations = files.Abbreviations;
  for (int team = 1; team <= 16; ++team) {
    abbreviations[team] = std::string("T") + std::to_string(team) + std::string("\0\0", 2);
  }
  abbreviations[1] = std::string("BOS\0\0", 5); // three letters, two zero bytes
  abbreviations[2] = "ABCDE";                   // five characters, no zero
  abbreviations[3] = std::string("KC \0\0", 5); // a trailing blank is kept
  abbreviations[4] = "ABCDEFG";                 // only five bytes belong to the field
  abbreviations[5] = std::string("Q\xC9\0", 3); // 8-bit text: Latin-1 E acute
  files.WriteTo(FFolder.Path());

  // Team 4 is cut to its five-byte field, and team 5's Latin-1 byte is turned into UTF-8.
  const TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
  ASSERT_EQ(layout.Status, TLayoutImport::TStatus::Ok) << layout.Message;
  // A leading 0 empties the second list, a later 0 ends the third before team 13, and the repeated
  // team 14 is kept twice.
  const TTeamLists expected = {{
      {"BOS", "ABCDE", "KC ", "ABCDE", "Q\xC3\x89", "T6", "T7", "T8", "T9", "T10"},
      {},
      {"T11", "T12"},
      {"T13"},
      {"T14", "T14"},
      {"T15", "T16"},
  }};
  EXPECT_EQ(layout.Lists, expected);
}

TEST_F(LeagueImportTest, MissingFilesAreNamed) {
  const std::string league = (FFolder / "league.dat").string();
  const std::string teams = (FFolder / "teams.dat").string();
  // Both missing: league.dat is looked for first.
  EXPECT_EQ(ReadOOTPLeagueLayout(FReportName).Message, league + " does not exist! ");
  // With league.dat present, the missing teams.dat is what the Missing message names.
  WriteBytes(league, TOotpLeagueFiles{}.LeagueFile());
  const TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
  EXPECT_EQ(layout.Status, TLayoutImport::TStatus::Missing);
  EXPECT_EQ(layout.Message, teams + " does not exist! ");
}

TEST_F(LeagueImportTest, ShortFilesAreReadErrorsNamingTheFile) {
  TOotpLeagueFiles files;
  files.Divisions = {{{1, 2}}};
  files.Abbreviations = {{1, "AAA"}, {2, "BBB"}};
  files.WriteTo(FFolder.Path());
  // One byte short of the single 1048-byte record league.dat must hold.
  WriteBytes(FFolder / "league.dat", files.LeagueFile().substr(0, 1047));
  TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
  EXPECT_EQ(layout.Status, TLayoutImport::TStatus::ReadError);
  EXPECT_EQ(layout.Message, "Cannot read \"" + (FFolder / "league.dat").string() +
                                "\": the file is shorter than one 1048-byte record");

  // Team 3's record would begin at byte 9000 of a 9000-byte file.
  files.Divisions = {{{1, 2}, {3}}};
  // teams.dat is still the one written for teams 1 and 2, so the new team 3 has no record there.
  WriteBytes(FFolder / "league.dat", files.LeagueFile());
  layout = ReadOOTPLeagueLayout(FReportName);
  EXPECT_EQ(layout.Status, TLayoutImport::TStatus::ReadError);
  EXPECT_EQ(layout.Message, "Cannot read \"" + (FFolder / "teams.dat").string() +
                                "\": the record of team 3 lies beyond the end of the file");
}

// Hostile files: each refused at once with the file named, the lists left to the caller.
TEST_F(LeagueImportTest, HostileFilesAreRefusedNamingTheFile) {
  const auto league = FFolder / "league.dat";
  const auto teams = FFolder / "teams.dat";
  const auto cannotRead = [](const std::filesystem::path& path, const std::string& reason) {
    return "Cannot read \"" + path.string() + "\": " + reason;
  };
  const auto makeFolder = [](const std::filesystem::path& path) {
    std::filesystem::create_directory(path);
  };
  // Teams 1 and 2 named; `field` is team 2's abbreviation field.
  const auto teamTwoNamed = [&](const std::string& field) {
    // field is captured by value because the returned maker is called after teamTwoNamed has
    // returned.
    return [&, field](const std::filesystem::path& path) {
      WriteTeams(path, 3, {{1, "AAA"}, {2, field}});
    };
  };

  struct TCase {
    bool OfLeague; // which of the two files is the hostile one
    std::function<void(const std::filesystem::path&)> Make;
    std::string Reason;
  };
  // A folder in place of league.dat gets the system's reason; abbreviations made only of zeros,
  // blanks, tabs or DEL count as blank, while a printable name with CR LF or an escape sequence is
  // refused as holding a control character.
  std::vector<TCase> cases = {
      {true, makeFolder, "Is a directory"},
      {false, teamTwoNamed(std::string("\0\0\0\0\0", 5)), "the abbreviation of team 2 is blank"},
      {false, teamTwoNamed("   "), "the abbreviation of team 2 is blank"},
      {false, teamTwoNamed(" \t\x7F"), "the abbreviation of team 2 is blank"},
      {false, teamTwoNamed("NY\r\n"), "the abbreviation of team 2 holds a control character"},
      {false, teamTwoNamed("\x1B[2J"), "the abbreviation of team 2 holds a control character"},
  };
#ifndef _WIN32
  const auto makeFifo = [](const std::filesystem::path& path) { ::mkfifo(path.c_str(), 0600); };
  const auto linkTo = [](const char* target) {
    return [target](const std::filesystem::path& path) {
      std::filesystem::create_symlink(target, path);
    };
  };
  cases.push_back({true, makeFifo, "not a regular file"});
  cases.push_back({false, makeFifo, "not a regular file"});
  // The link is followed to a device, which is not a regular file.
  cases.push_back({true, linkTo("/dev/zero"), "not a regular file"});
  // A link named league.dat that points to itself fails with the system's loop reason.
  cases.push_back({true, linkTo("league.dat"), "Too many levels of symbolic links"});
#endif
  for (const auto& row : cases) {
    // remove_all, because the previous case may have left a folder in place of either file.
    std::filesystem::remove_all(league);
    std::filesystem::remove_all(teams);
    // Both files are written valid first, so the one replaced below is the only cause of the
    // refusal.
    WriteLeague(league, {{{1, 2}}});
    WriteTeams(teams, 3, {{1, "AAA"}, {2, "BBB"}});
    const auto hostile = row.OfLeague ? league : teams;
    std::filesystem::remove(hostile);
    row.Make(hostile);
    const TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
    EXPECT_EQ(layout.Status, TLayoutImport::TStatus::ReadError) << row.Reason;
    EXPECT_EQ(layout.Message, cannotRead(hostile, row.Reason));
    // A refusal must leave the lists empty, not partly filled.
    EXPECT_EQ(layout.Lists, TTeamLists{});
  }
}

// A 4 GB sparse teams.dat is read only as far as the highest team named.
TEST_F(LeagueImportTest, OnlyTheRecordsNamedAreRead) {
  // Team 1 is in ALE and team 2 in NLE, so records beyond team 2 are never needed.
  WriteLeague(FFolder / "league.dat", {{{1}, {}, {}, {2}}});
  WriteTeams(FFolder / "teams.dat", 3, {{1, "BOS"}, {2, "ATL"}});
  // 4ull << 30 is 4294967296 bytes, which the reader must not load whole.
  std::filesystem::resize_file(FFolder / "teams.dat", 4ull << 30);
  const TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
  ASSERT_EQ(layout.Status, TLayoutImport::TStatus::Ok) << layout.Message;
  EXPECT_EQ(layout.Lists[ALE], std::vector<std::string>{"BOS"});
  EXPECT_EQ(layout.Lists[NLE], std::vector<std::string>{"ATL"});
}

#ifndef _WIN32
// "does not exist! " only for a file that is not there; a folder the user may not search
// gets the system's reason.
TEST_F(LeagueImportTest, AnUnsearchableFolderIsNotAMissingFile) {
  ::chmod(FFolder.Path().c_str(), 0755);
  // FFolder is opened to others first so the ordinary user can reach this folder inside it.
  const auto closed = FFolder / "closed";
  std::filesystem::create_directory(closed);
  // Mode 0000 below stops the ordinary user from searching closed, though league.dat is there.
  WriteLeague(closed / "league.dat", {{{1}}});
  ::chmod(closed.c_str(), 0000);
  const std::string report = (closed / "schedule.txt").string();
  // The check runs as an ordinary user because permission bits do not stop a privileged one; the
  // status is folded into the returned string.
  const std::string message = testing::RunAsOrdinaryUser([&] {
    const TLayoutImport layout = ReadOOTPLeagueLayout(report);
    return (layout.Status == TLayoutImport::TStatus::ReadError ? "ReadError " : "other ") +
           layout.Message;
  });
  ::chmod(closed.c_str(), 0700);
  EXPECT_EQ(message, "ReadError Cannot read \"" + (closed / "league.dat").string() +
                         "\": Permission denied");
}
#endif

TEST_F(LeagueImportTest, BareFileNameReadsTheCurrentFolder) {
  // Makes FFolder the current folder, so a bare name is looked up there.
  TCurrentFolder current(FFolder.Path());
  // A bare name has no folder part, so the message names league.dat bare as well.
  EXPECT_EQ(ReadOOTPLeagueLayout("schedule.txt").Message, "league.dat does not exist! ");
  TOotpLeagueFiles files;
  files.Divisions = {{{1}}};
  files.Abbreviations = {{1, "BOS"}};
  // Writing to "." puts both files in the current folder set above.
  files.WriteTo(".");
  const TLayoutImport layout = ReadOOTPLeagueLayout("schedule.txt");
  ASSERT_EQ(layout.Status, TLayoutImport::TStatus::Ok) << layout.Message;
  EXPECT_EQ(layout.Lists[ALE], std::vector<std::string>{"BOS"});
}

} // namespace
} // namespace calvora
