/*
 * Checks that league text is split into six team lists under bracketed headers, that refusals are
 * UsageErrors naming the file and line, that an unreadable file is a FileError, and that
 * FormatLeagueFile writes text that parses back to the same lists.
 */
#include "output/league_file.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

using TStatus = TLeagueFile::TStatus;

// Each row gives the text, the status expected, the six lists and the message, which is empty on
// success.
TEST(LeagueFileTest, ListsAndRefusals) {
  const struct {
    const char* Text;
    TStatus Status;
    TTeamLists Lists;
    const char* Message;
  } cases[] = {
      // Lines are kept exactly apart from a trailing CR; unnamed lists stay empty.
      {"[NLW]\r\nLA \r\n\r\nSF\n[ALE]\nBOS",
       TStatus::Ok,
       {{{"BOS"}, {}, {}, {}, {}, {"LA ", "", "SF"}}},
       ""},
      // Blank lines before the first header carry no text.
      {"\n  \n[ALC]\n[ALW]\nX\n", TStatus::Ok, {{{}, {}, {"X"}, {}, {}, {}}}, ""},
      {"", TStatus::Ok, {}, ""},
      {"BOS\n[ALE]\n",
       TStatus::UsageError,
       {},
       "f.txt line 1: \"BOS\" stands before the first list header"},
      {"[ALE]\nBOS\n[ALX]\n",
       TStatus::UsageError,
       {},
       "f.txt line 3: unknown list header \"[ALX]\""},
      {"[ale]\n", TStatus::UsageError, {}, "f.txt line 1: unknown list header \"[ale]\""},
      {"[ALE]\n[NLE]\n[ALE]\n",
       TStatus::UsageError,
       {},
       "f.txt line 3: list [ALE] is named a second time"},
  };
  // The name "f.txt" is only used for messages, so every refusal begins with it.
  for (const auto& row : cases) {
    const TLeagueFile parsed = ParseLeagueFile(row.Text, "f.txt");
    EXPECT_EQ(parsed.Status, row.Status) << row.Text;
    EXPECT_EQ(parsed.Message, row.Message) << row.Text;
    EXPECT_EQ(parsed.Lists, row.Lists) << row.Text;
  }
}

TEST(LeagueFileTest, UnreadableFileIsAFileError) {
  // The reason after the quoted path is the system's text for a missing file.
  const TLeagueFile parsed = ReadLeagueFile("/nonexistent/league.txt");
  EXPECT_EQ(parsed.Status, TStatus::FileError);
  EXPECT_EQ(parsed.Message, "Cannot read \"/nonexistent/league.txt\": No such file or directory");
}

TEST(LeagueFileTest, WrittenListsReadBackTheSame) {
  // Empty lists, an empty name and a name with a trailing blank must all survive the round trip.
  const TTeamLists lists = {{{"BOS", "KC "}, {}, {""}, {"A", "", "B"}, {"C"}, {"SF", ""}}};
  std::string refusal;
  const std::optional<std::string> text = FormatLeagueFile(lists, refusal);
  ASSERT_TRUE(text);
  // These 27 characters show the order ALE, ALC, ALW and how an empty list is still written as its
  // bare header, while ALW's empty name becomes an empty line.
  EXPECT_EQ(text->substr(0, 27), "[ALE]\nBOS\nKC \n[ALC]\n[ALW]\n\n");
  const TLeagueFile parsed = ParseLeagueFile(*text, "f.txt");
  EXPECT_EQ(parsed.Status, TStatus::Ok);
  EXPECT_EQ(parsed.Lists, lists);

  // Each bad name would read back differently: a header line, a line break or a trailing CR.
  for (const char* bad : {"[NLE]", "A\nB", "A\r"}) {
    TTeamLists badLists;
    badLists[1] = {"OK", bad};
    EXPECT_FALSE(FormatLeagueFile(badLists, refusal)) << bad;
    EXPECT_EQ(refusal.substr(0, 13), "[ALC] line 2:") << bad;
  }
}

} // namespace
} // namespace calvora
