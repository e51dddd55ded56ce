#include "engine/season/team_name.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

std::string Repeated(const std::string& text, int count) {
  std::string repeated;
  for (int i = 0; i < count; ++i) {
    repeated += text;
  }
  return repeated;
}

TEST(TeamNameTest, ControlCharactersAndLength) {
  const struct {
    std::string Name;
    std::string Fault;
  } cases[] = {
      {"BOS", ""},
      // Lines of only blanks and control characters are blank: the run drops them.
      {"", ""},
      {"\t", ""},
      {" \t\x01\x7F\r ", ""},
      {std::string(64, 'x'), ""},              // the longest name
      {"\xC3\xA9" + std::string(63, 'x'), ""}, // 64 characters in 65 bytes
      {std::string(65, 'x'), "is longer than 64 characters"},
      // Bytes that are no UTF-8 character count one each, however they are mixed in.
      {std::string(64, '\x80'), ""},
      {std::string(65, '\x80'), "is longer than 64 characters"},
      {std::string(100000, '\x80'), "is longer than 64 characters"},
      {"\xC3" + std::string(64, 'x'), "is longer than 64 characters"}, // a lead cut short
      {"\xF0\x9F\x98" + std::string(62, 'x'), "is longer than 64 characters"},
      // The widest characters: 64 of four bytes each are the most bytes a name holds.
      {Repeated("\xF0\x9F\x98\x80", 64), ""},
      {Repeated("\xF0\x9F\x98\x80", 64) + "x", "is longer than 64 characters"},
      {std::string("N\0L", 3), "holds a control character"},
      {"A\rB", "holds a control character"},
      {"\x1B[31mRED", "holds a control character"},
      {"TAB\t", "holds a control character"},
      {"\tTAB", "holds a control character"}, // a printable character is left once trimmed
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
