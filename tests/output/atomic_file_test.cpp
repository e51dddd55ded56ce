/*
 * Checks that TFileReplacements leaves every target as it was until Commit and then puts all
 * staged files in place, and that a set given up after a failed Stage leaves the targets unchanged
 * and no staged files behind.
 */
#include "output/atomic_file.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

TEST(FileReplacementsTest, NothingChangesUntilEveryFileIsStaged) {
  TTempFolder folder;
  WriteBytes(folder / "a.txt", "old a");
  {
    TFileReplacements replacements;
    ASSERT_TRUE(replacements.Stage(folder / "a.txt", "new a"));
    ASSERT_TRUE(replacements.Stage(folder / "b.txt", "new b"));
    EXPECT_EQ(ReadBytes(folder / "a.txt"), "old a");
    EXPECT_FALSE(std::filesystem::exists(folder / "b.txt"));
    ASSERT_TRUE(replacements.Commit());
  }
  EXPECT_EQ(ReadBytes(folder / "a.txt"), "new a");
  EXPECT_EQ(ReadBytes(folder / "b.txt"), "new b");
  // The listing shows only the two targets, so no staged copy is left beside them after Commit.
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));

  // Given up after a failure: the staged files go, the targets stay.
  {
    TFileReplacements replacements;
    ASSERT_TRUE(replacements.Stage(folder / "a.txt", "newer a"));
    // The folder "missing" does not exist, so this Stage fails, and the set is then destroyed
    // without Commit.
    EXPECT_FALSE(replacements.Stage(folder / "missing" / "c.txt", "c"));
  }
  EXPECT_EQ(ReadBytes(folder / "a.txt"), "new a");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

} // namespace
} // namespace calvora
