#include "output/files/output_names.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TTempFolder;
using testing::WriteBytes;

// Runs in a fresh current folder, as a command line typed there would.
class OutputNamesTest : public ::testing::Test {
protected:
  TTempFolder FFolder;
  std::filesystem::path FPrevious = std::filesystem::current_path();

  void SetUp() override { std::filesystem::current_path(FFolder.Path()); }
  void TearDown() override { std::filesystem::current_path(FPrevious); }
};

// Two names of one file, whether or not it exists yet, are caught; the message names the
// second as typed.
TEST_F(OutputNamesTest, OneFileUnderTwoNamesIsCaught) {
  std::filesystem::create_directory("a");
  struct TCase {
    std::filesystem::path First, Second;
  };
  const TCase cases[] = {
      {"s.txt", "./s.txt"},      {"s.txt", FFolder / "s.txt"},
      {"a/../x.csv", "x.csv"},   {"schedule.dat", "./schedule.dat"},
      {"a/x.csv", "a//./x.csv"}, {"missing/../s.txt", "s.txt"},
  };
  for (const TCase& row : cases) {
    TOutputNames names;
    names.Add(row.First);
    EXPECT_EQ(names.Take(row.Second).Message,
              "Cannot write \"" + row.Second.string() + "\": the file is named for two outputs")
        << row.First << " " << row.Second;
  }
  TOutputNames names;
  EXPECT_TRUE(names.Take("s.txt"));
  EXPECT_TRUE(names.Take("a/s.txt"));
  EXPECT_TRUE(names.Take("s.csv"));
}

// A hard link or a symbolic link to another output is the same file.
TEST_F(OutputNamesTest, LinksToAnotherOutputAreCaught) {
  WriteBytes(FFolder / "report.txt", "report");
  std::filesystem::create_hard_link("report.txt", "hard.txt");
  TOutputNames names;
  names.Add("report.txt");
  EXPECT_FALSE(names.Take("hard.txt"));
#ifndef _WIN32
  std::filesystem::create_symlink("report.txt", "soft.txt");
  std::filesystem::create_directory_symlink(".", "here");
  EXPECT_FALSE(names.Take("soft.txt"));
  EXPECT_FALSE(names.Take("here/report.txt"));
#endif
}

} // namespace
} // namespace calvora
