#include "engine/team_name.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(TeamNameTest, ControlCharactersAndLength) {
  const struct {
    std::string Name;
    std::string Fault;
  } cases[] = {
      {"BOS", ""},
      {"", ""},                                // blank lines are dropped later, not refused
      {std::string(64, 'x'), ""},              // the longest name
      {"\xC3\xA9" + std::string(63, 'x'), ""}, // 64 characters in 65 bytes
      {std::string(65, 'x'), "is longer than 64 characters"},
      {std::string("N\0L", 3), "holds a control character"},
      {"A\rB", "holds a control character"},
      {"\x1B[31mRED", "holds a control character"},
      {"TAB\t", "holds a control character"},
      {"DEL\x7F", "holds a control character"},
      {"\x1F" + std::string(100, 'x'), "holds a control character"}, // the first fault wins
  };
  for (const auto& row : cases) {
    EXPECT_EQ(CheckTeamName(row.Name), row.Fault) << row.Name.size();
  }
}

TEST(TeamNameTest, TheFirstRefusedNameOfTheListsSkipsBlankLines) {
  TTeamLists lists = TSettings::DefaultTeamLists();
  EXPECT_FALSE(FindTeamNameFault(lists));

  lists[NLE] = {"ATL", "\t \x7F", "PHI", std::string(65, 'x')}; // the second line is blank
  lists[NLW][0] = "A\tZ";                                       // a later list waits its turn
  const std::optional<TTeamNameFault> fault = FindTeamNameFault(lists);
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->Division, NLE);
  EXPECT_EQ(fault->Line, 4u);
  EXPECT_EQ(fault->Fault, "is longer than 64 characters");
}

} // namespace
} // namespace calvora
