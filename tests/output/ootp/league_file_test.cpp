#include "output/ootp/league_file.h"

#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#endif

#include "support/temp_folder.h"

#include "support/system_reasons.h"

namespace calvora {
namespace {

using TStatus = TLeagueFile::TStatus;

TEST(LeagueFileTest, ListsAndRefusals) {
  const struct {
    std::string Text;
    TStatus Status;
    TTeamLists Lists;
    std::string Message;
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
      // A byte-order mark is skipped; CR alone and CR LF end lines as LF does.
      {"\xEF\xBB\xBF[ALE]\rBOS\r\rNYA\r\n[NLE]\nATL",
       TStatus::Ok,
       {{{"BOS", "", "NYA"}, {}, {}, {"ATL"}, {}, {}}},
       ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBF[ALE]\n",
       TStatus::UsageError,
       {},
       "f.txt line 1: \"\xEF\xBB\xBF[ALE]\" stands before the first list header"},
      // Lines of only blanks and control characters are blank lines, kept for the run to
      // drop, wherever they stand; a name that keeps a printable character is refused.
      {"\x01\n[NLW]\nLA\n\t\n \x1B\x7F \nSF\n",
       TStatus::Ok,
       {{{}, {}, {}, {}, {}, {"LA", "\t", " \x1B\x7F ", "SF"}}},
       ""},
      {"[NLW]\nLA\n\t\nSF\t\n",
       TStatus::UsageError,
       {},
       "f.txt line 4: the name in list [NLW] holds a control character"},
      // Names: at most 64 characters, no control characters.
      {"[ALE]\n" + std::string(100000, '\x80'),
       TStatus::UsageError,
       {},
       "f.txt line 2: the name in list [ALE] is longer than 64 characters"},
      {"[ALE]\n" + std::string(64, 'x'), TStatus::Ok, {{{std::string(64, 'x')}}}, ""},
      {"[ALE]\nBOS\n[ALC]\n" + std::string(1 << 20, 'x'),
       TStatus::UsageError,
       {},
       "f.txt line 4: the name in list [ALC] is longer than 64 characters"},
      {std::string("[NLW]\nA\0B\n", 10),
       TStatus::UsageError,
       {},
       "f.txt line 2: the name in list [NLW] holds a control character"},
      {"[ALE]\nBOS\n\x1B]0;owned\x07\n",
       TStatus::UsageError,
       {},
       "f.txt line 3: the name in list [ALE] holds a control character"},
      // Text quoted in a message is cut to 80 characters, its control characters masked.
      {std::string(100, 'y') + "\n",
       TStatus::UsageError,
       {},
       "f.txt line 1: \"" + std::string(80, 'y') + "...\" stands before the first list header"},
      {"[\x1B[2J]\n", TStatus::UsageError, {}, "f.txt line 1: unknown list header \"[?[2J]\""},
      // Bytes that are not UTF-8 are cut at 320 however few characters they make.
      {"\xC3" + std::string(1000, '\x80'),
       TStatus::UsageError,
       {},
       "f.txt line 1: \"\xC3" + std::string(319, '\x80') +
           "...\" stands before the first list header"},
  };
  for (const auto& row : cases) {
    const TLeagueFile parsed = ParseLeagueFile(row.Text, "f.txt");
    const std::string shown = row.Text.substr(0, 40);
    EXPECT_EQ(parsed.Status, row.Status) << shown;
    EXPECT_EQ(parsed.Message, row.Message) << shown;
    EXPECT_EQ(parsed.Lists, row.Lists) << shown;
  }
}

TEST(LeagueFileTest, UnreadableFilesAreFileErrors) {
  testing::TTempFolder folder;
  const auto huge = folder / "huge.txt";
  testing::WriteBytes(huge, "[ALE]\n" + std::string(1 << 20, '\n'));
  struct TCase {
    std::filesystem::path Path;
    std::string Reason;
  };
  std::vector<TCase> cases = {
      {folder / "missing" / "league.txt", testing::MissingFolderReason()},
      {huge, "the file is larger than 1048576 bytes"},
  };
#ifndef _WIN32
  const auto fifo = folder / "fifo";
  ::mkfifo(fifo.c_str(), 0600);
  cases.push_back({fifo, "not a regular file"});
#endif
  for (const auto& row : cases) {
    const TLeagueFile parsed = ReadLeagueFile(row.Path);
    EXPECT_EQ(parsed.Status, TStatus::FileError);
    EXPECT_EQ(parsed.Message, "Cannot read \"" + row.Path.string() + "\": " + row.Reason);
  }
}

TEST(LeagueFileTest, WrittenListsReadBackTheSame) {
  const TTeamLists lists = {{{"BOS", "KC "}, {}, {""}, {"A", "", "B"}, {"C"}, {"SF", ""}}};
  std::string refusal;
  const std::optional<std::string> text = FormatLeagueFile(lists, refusal);
  ASSERT_TRUE(text);
  EXPECT_EQ(text->substr(0, 27), "[ALE]\nBOS\nKC \n[ALC]\n[ALW]\n\n");
  const TLeagueFile parsed = ParseLeagueFile(*text, "f.txt");
  EXPECT_EQ(parsed.Status, TStatus::Ok);
  EXPECT_EQ(parsed.Lists, lists);

  for (const char* bad : {"[NLE]", "A\nB", "A\r"}) {
    TTeamLists badLists;
    badLists[1] = {"OK", bad};
    EXPECT_FALSE(FormatLeagueFile(badLists, refusal)) << bad;
    EXPECT_EQ(refusal.substr(0, 13), "[ALC] line 2:") << bad;
  }
}

} // namespace
} // namespace calvora
