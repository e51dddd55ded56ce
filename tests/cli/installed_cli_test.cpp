#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::ReadBytes;
using testing::TCurrentFolder;
using testing::TTempFolder;

// Runs the built program in the current folder; its standard output goes to `stdout.txt`.
int RunProgram(const std::string& arguments) {
  const std::string command =
      std::string("LC_ALL=C '") + CALVORA_CLI_PATH + "' " + arguments + " > stdout.txt";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The program as built, with the template the build copied beside it: a relative report
// name works from the current folder (its folder is made when missing), and a second run
// writes the same bytes.
TEST(BuiltProgramTest, DefaultRunTwiceWritesIdenticalFiles) {
  TTempFolder work;
  TCurrentFolder current(work.Path());
  std::string reports[2], schedules[2];
  for (int run = 0; run < 2; ++run) {
    ASSERT_EQ(RunProgram("--output out/schedule.txt --ootp"), 0);
    EXPECT_EQ(ReadBytes("stdout.txt"), "out/schedule.txt file created\n");
    reports[run] = ReadBytes("out/schedule.txt");
    schedules[run] = ReadBytes("out/schedule.dat");
  }
  EXPECT_FALSE(reports[0].empty());
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_EQ(schedules[0].size(), 184464u);
  EXPECT_EQ(schedules[0], schedules[1]);
}

} // namespace
} // namespace calvora
