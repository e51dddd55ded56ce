/*
 * Checks ReadOOTPLeagueLayout, which takes the path of a report file, reads league.dat and
 * teams.dat from that path's folder, and turns each division's team numbers into abbreviations in
 * six lists. The two files are built by TOotpLeagueFiles in a temporary folder. Other tests check
 * refusals: a missing file gives Missing with a "does not exist! " message, and a short file gives
 * ReadError naming which file fell short.
 */
#include "output/league_import.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

#include "support/ootp_league_files.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TCurrentFolder;
using testing::TOotpLeagueFiles;
using testing::TTempFolder;
using testing::WriteBytes;

class LeagueImportTest : public ::testing::Test {
protected:
  TTempFolder FFolder;
  // No test creates schedule.txt; only its folder is used to find the two data files.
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
  std::map<int, std::string>& abbreviations = files.Abbreviations;
  // Every team gets a T-name padded with zero bytes; the next lines replace the first five with
  // harder cases.
  for (int team = 1; team <= 16; ++team) {
    abbreviations[team] = std::string("T") + std::to_string(team) + std::string("\0\0", 2);
  }
  abbreviations[1] = std::string("BOS\0\0", 5); // three letters, two zero bytes
  abbreviations[2] = "ABCDE";                   // five characters, no zero
  abbreviations[3] = std::string("KC \0\0", 5); // a trailing blank is kept
  abbreviations[4] = "ABCDEFG";                 // only five bytes belong to the field
  abbreviations[5] = std::string("Q\xC9\0", 3); // 8-bit text: Latin-1 E acute
  files.WriteTo(FFolder.Path());

  // Team 4's seven bytes come back as "ABCDE", and team 5's Latin-1 byte comes back as its
  // two-byte UTF-8 form.
  const TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
  ASSERT_EQ(layout.Status, TLayoutImport::TStatus::Ok) << layout.Message;
  // The second division starts with 0 and so is empty; the third stops at its 0, dropping team 13,
  // while team 14 appears twice as listed.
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
  // league.dat now exists, so the search moves on to teams.dat and reports that as Missing.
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
  // 1047 bytes is one short of the single 1048-byte record the reader needs.
  WriteBytes(FFolder / "league.dat", files.LeagueFile().substr(0, 1047));
  TLayoutImport layout = ReadOOTPLeagueLayout(FReportName);
  EXPECT_EQ(layout.Status, TLayoutImport::TStatus::ReadError);
  EXPECT_EQ(layout.Message, "Cannot read \"" + (FFolder / "league.dat").string() +
                                "\": the file is shorter than one 1048-byte record");

  // Team 3's record would begin at byte 9000 of a 9000-byte file.
  files.Divisions = {{{1, 2}, {3}}};
  // Only league.dat is rewritten; teams.dat is still the one written for teams 1 and 2, so team 3
  // has no record in it.
  WriteBytes(FFolder / "league.dat", files.LeagueFile());
  layout = ReadOOTPLeagueLayout(FReportName);
  EXPECT_EQ(layout.Status, TLayoutImport::TStatus::ReadError);
  EXPECT_EQ(layout.Message, "Cannot read \"" + (FFolder / "teams.dat").string() +
                                "\": the record of team 3 lies beyond the end of the file");
}

TEST_F(LeagueImportTest, BareFileNameReadsTheCurrentFolder) {
  // Makes FFolder the current folder so a bare file name resolves there.
  TCurrentFolder current(FFolder.Path());
  // With no folder part in the name, the message names league.dat bare as well.
  EXPECT_EQ(ReadOOTPLeagueLayout("schedule.txt").Message, "league.dat does not exist! ");
  TOotpLeagueFiles files;
  files.Divisions = {{{1}}};
  files.Abbreviations = {{1, "BOS"}};
  // Writing to "." puts the files in the current folder set above.
  files.WriteTo(".");
  const TLayoutImport layout = ReadOOTPLeagueLayout("schedule.txt");
  ASSERT_EQ(layout.Status, TLayoutImport::TStatus::Ok) << layout.Message;
  EXPECT_EQ(layout.Lists[ALE], std::vector<std::string>{"BOS"});
}

} // namespace
} // namespace calvora
