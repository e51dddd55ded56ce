#include "output/files/atomic_file.h"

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
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));

  // Given up after a failure: the staged files go, the targets stay.
  {
    TFileReplacements replacements;
    ASSERT_TRUE(replacements.Stage(folder / "a.txt", "newer a"));
    EXPECT_FALSE(replacements.Stage(folder / "missing" / "c.txt", "c"));
  }
  EXPECT_EQ(ReadBytes(folder / "a.txt"), "new a");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A run's set of files in two folders: two that exist and two that are new.
class CommitStepsTest : public ::testing::Test {
protected:
  TTempFolder FFolder;

  std::filesystem::path Sub() const { return FFolder / "exports"; }

  void SetUp() override {
    std::filesystem::create_directory(Sub());
    WriteBytes(FFolder / "report.txt", "old report");
    WriteBytes(Sub() / "s.csv", "old csv");
  }

  void Stage(TFileReplacements& replacements) const {
    ASSERT_TRUE(replacements.Stage(FFolder / "report.txt", "new report"));
    ASSERT_TRUE(replacements.Stage(FFolder / "schedule.dat", "new schedule"));
    ASSERT_TRUE(replacements.Stage(Sub() / "s.csv", "new csv"));
    ASSERT_TRUE(replacements.Stage(Sub() / "s.json", "new json"));
  }

  // "old", "new" or what mix of the two the folders hold, stray files included.
  std::string WhichSet() const {
    const std::vector<std::string> oldNames = {"report.txt"}, oldSub = {"s.csv"};
    const std::vector<std::string> newNames = {"report.txt", "schedule.dat"},
                                   newSub = {"s.csv", "s.json"};
    std::vector<std::string> names = FileNames(FFolder.Path());
    const std::vector<std::string> sub = FileNames(Sub());
    if (std::erase(names, "exports") != 1) {
      return "the exports folder is gone";
    }
    if (names == oldNames && sub == oldSub && ReadBytes(FFolder / "report.txt") == "old report" &&
        ReadBytes(Sub() / "s.csv") == "old csv") {
      return "old";
    }
    if (names == newNames && sub == newSub && ReadBytes(FFolder / "report.txt") == "new report" &&
        ReadBytes(FFolder / "schedule.dat") == "new schedule" &&
        ReadBytes(Sub() / "s.csv") == "new csv" && ReadBytes(Sub() / "s.json") == "new json") {
      return "new";
    }
    std::string mix;
    for (const std::string& name : names) {
      mix += name + " ";
    }
    for (const std::string& name : sub) {
      mix += "exports/" + name + " ";
    }
    return "a mix: " + mix + "report: " + ReadBytes(FFolder / "report.txt");
  }
};

// A commit cut off after any of its steps is completed or rolled back as a whole by the
// recovery, which leaves nothing of its own behind; early steps roll back, late ones
// complete.
TEST_F(CommitStepsTest, RecoveryAfterEveryStepGivesOneWholeSet) {
  bool sawOld = false, sawNew = false;
  for (int step = 1;; ++step) {
    SetUp();
    std::filesystem::remove(FFolder / "schedule.dat");
    std::filesystem::remove(Sub() / "s.json");
    TFileResult committed;
    {
      TFileReplacements replacements(FFolder.Path());
      Stage(replacements);
      replacements.StopAfterStepForTesting(step);
      committed = replacements.Commit();
    }
    if (committed) {
      EXPECT_EQ(WhichSet(), "new");
      EXPECT_GT(step, 8); // journal, four names, marker, four renames at least
      break;
    }
    EXPECT_EQ(committed.Message, "The commit stopped after step " + std::to_string(step));
    TRecovery outcome = TRecovery::Nothing;
    ASSERT_TRUE(RecoverCommit(FFolder.Path(), outcome)) << step;
    const std::string set = WhichSet();
    EXPECT_TRUE(set == "old" || set == "new") << "after step " << step << ": " << set;
    EXPECT_EQ(outcome == TRecovery::RolledBack, set == "old") << step;
    sawOld = sawOld || set == "old";
    sawNew = sawNew || set == "new";
    // A second recovery finds nothing to do.
    ASSERT_TRUE(RecoverCommit(FFolder.Path(), outcome));
    EXPECT_EQ(outcome, TRecovery::Nothing);
    ASSERT_LT(step, 100);
  }
  EXPECT_TRUE(sawOld);
  EXPECT_TRUE(sawNew);
}

// While a cut-off commit waits, another commit into its journal folder is refused before it
// changes anything; the recovery then lets it through.
TEST_F(CommitStepsTest, ACutOffCommitIsRecoveredBeforeTheNext) {
  {
    TFileReplacements replacements(FFolder.Path());
    Stage(replacements);
    replacements.StopAfterStepForTesting(1);
    ASSERT_FALSE(replacements.Commit());
  }
  {
    TFileReplacements replacements(FFolder.Path());
    Stage(replacements);
    const TFileResult refused = replacements.Commit();
    EXPECT_NE(refused.Message.find("a commit cut off earlier waits there: run calvora-cli "
                                   "--recover"),
              std::string::npos)
        << refused.Message;
  }
  TRecovery outcome = TRecovery::Nothing;
  ASSERT_TRUE(RecoverCommit(FFolder.Path(), outcome));
  EXPECT_EQ(outcome, TRecovery::RolledBack);
  EXPECT_EQ(WhichSet(), "old");
  TFileReplacements replacements(FFolder.Path());
  Stage(replacements);
  ASSERT_TRUE(replacements.Commit());
  EXPECT_EQ(WhichSet(), "new");
}

// A rename that fails half-way through the commit puts back every file it replaced.
TEST_F(CommitStepsTest, AFailedRenamePutsEveryOldFileBack) {
  TFileReplacements replacements(FFolder.Path());
  Stage(replacements);
  std::filesystem::create_directory(Sub() / "s.json"); // the last target turns into a folder
  const TFileResult committed = replacements.Commit();
  EXPECT_FALSE(committed);
  EXPECT_NE(committed.Message.find((Sub() / "s.json").string()), std::string::npos)
      << committed.Message;
  std::filesystem::remove(Sub() / "s.json");
  EXPECT_EQ(WhichSet(), "old");
}

// Folders made for a commit that does not happen are removed again, and only those.
TEST(FileReplacementsTest, FoldersMadeForAFailedCommitGo) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "kept");
  {
    TFileReplacements replacements;
    ASSERT_TRUE(replacements.MakeFolders(folder / "kept" / "a" / "b", folder / "kept/a/b/x"));
    ASSERT_TRUE(replacements.Stage(folder / "kept" / "a" / "b" / "x.txt", "x"));
  }
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"kept"});
  EXPECT_TRUE(FileNames(folder / "kept").empty());
  {
    TFileReplacements replacements;
    ASSERT_TRUE(replacements.MakeFolders(folder / "kept" / "a", folder / "kept/a/x.txt"));
    ASSERT_TRUE(replacements.Stage(folder / "kept" / "a" / "x.txt", "x"));
    ASSERT_TRUE(replacements.Commit());
  }
  EXPECT_EQ(ReadBytes(folder / "kept" / "a" / "x.txt"), "x");
}

} // namespace
} // namespace calvora
