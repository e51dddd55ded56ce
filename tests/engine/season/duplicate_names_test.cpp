/*
 * Tests FindDuplicateNames and DuplicateNamesWarning. A trailing blank does not make a name
 * different, and blank lines are never names but still count as lines. Each duplicate lists every
 * division and 1-based line where it stands.
 */
#include "engine/season/duplicate_names.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(DuplicateNamesTest, TheDefaultListsHoldEveryNameOnce) {
  EXPECT_TRUE(FindDuplicateNames(TSettings::DefaultTeamLists()).empty());
  EXPECT_EQ(DuplicateNamesWarning(TSettings::DefaultTeamLists()), "");
}

TEST(DuplicateNamesTest, NamesEveryListAndLineOfEachName) {
  TTeamLists lists = TSettings::DefaultTeamLists();
  lists[ALE] = {"BOS", "BAL", "", "BOS", "TOR"}; // the blank line counts as a line
  lists[ALC][3] = "KC";                          // "KC " stays where it was in NLW
  lists[NLW] = {"ARZ", "KC ", "BOS", "  ", "  "};
  const std::vector<TDuplicateName> found = FindDuplicateNames(lists);
  ASSERT_EQ(found.size(), 2U);
  EXPECT_EQ(found[0].Name, "BOS");
  ASSERT_EQ(found[0].Places.size(), 3U);
  EXPECT_EQ(found[0].Places[1].Division, ALE);
  EXPECT_EQ(found[0].Places[1].Line, 4U);
  EXPECT_EQ(found[1].Name, "KC");
  EXPECT_EQ(DuplicateNamesWarning(lists),
            "Team names stand on more than one line, and the report cannot tell those teams "
            "apart: \"BOS\" on ALE line 1, ALE line 4 and NLW line 3; \"KC\" on ALC line 4 and "
            "NLW line 2.");
}

TEST(DuplicateNamesTest, CaseAndInnerBlanksMakeOtherNames) {
  TTeamLists lists{};
  // Apart from a trailing blank, names must match exactly, so letter case and blanks inside a name
  // count.
  lists[ALE] = {"Bos", "BOS", "B OS", "B  OS"};
  EXPECT_TRUE(FindDuplicateNames(lists).empty());
}

} // namespace
} // namespace calvora
