#include "output/files/file_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/as_nobody.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TTempFolder;
using testing::WriteBytes;

std::string CannotRead(const std::filesystem::path& path, const std::string& reason) {
  return "Cannot read \"" + path.string() + "\": " + reason;
}

// What the readers refuse, each without blocking and naming the file.
TEST(FileReadTest, OnlyRegularFilesAreRead) {
  TTempFolder folder;
  const auto fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", folder / "zero");
  std::filesystem::create_directory(folder / "folder");
  std::filesystem::create_symlink("loop", folder / "loop");

  const struct {
    std::filesystem::path Path;
    std::string Message;
  } cases[] = {
      {fifo, CannotRead(fifo, "not a regular file")},                       // a FIFO never blocks
      {folder / "zero", CannotRead(folder / "zero", "not a regular file")}, // nor an endless device
      {folder / "folder", CannotRead(folder / "folder", "Is a directory")},
      {folder / "loop", CannotRead(folder / "loop", "Too many levels of symbolic links")},
      {folder / "none", CannotRead(folder / "none", "No such file or directory")},
  };
  for (const auto& row : cases) {
    std::string bytes;
    EXPECT_EQ(ReadFileHead(row.Path, 1048, bytes).Message, row.Message);
    EXPECT_EQ(ReadWholeFile(row.Path, 1048, bytes).Message, row.Message);
  }
}

// "Missing" only when the system says the file is not there; other reasons are kept.
// A kernel file that passes for a regular one but waits for events gives up after a quiet
// while instead of hanging the run.
TEST(FileReadTest, AFileThatGivesNoDataStops) {
  const std::filesystem::path kernelLog = "/proc/kmsg";
  const int probe = ::open(kernelLog.c_str(), O_RDONLY | O_NONBLOCK);
  struct stat status {};
  const bool readable = probe >= 0 && ::fstat(probe, &status) == 0 && S_ISREG(status.st_mode);
  if (probe >= 0) {
    ::close(probe);
  }
  if (!readable) {
    GTEST_SKIP() << "/proc/kmsg cannot be read here";
  }
  std::string bytes;
  EXPECT_EQ(ReadWholeFile(kernelLog, 1 << 20, bytes).Message,
            "Cannot read \"/proc/kmsg\": the file gave no data for 2 seconds");
}

TEST(FileReadTest, LookUpTellsMissingFromUnreachable) {
  TTempFolder folder;
  ::chmod(folder.Path().c_str(), 0755);
  std::filesystem::create_directory(folder / "closed");
  WriteBytes(folder / "closed" / "league.dat", "x");
  ::chmod((folder / "closed").c_str(), 0000);
  std::filesystem::create_symlink("loop", folder / "loop");

  EXPECT_EQ(LookUpFile(folder / "none").State, TFileLookup::TState::Missing);
  EXPECT_EQ(LookUpFile(folder / "closed").State, TFileLookup::TState::Present);
  const TFileLookup loop = LookUpFile(folder / "loop");
  EXPECT_EQ(loop.State, TFileLookup::TState::Unreachable);
  EXPECT_EQ(loop.Message, CannotRead(folder / "loop", "Too many levels of symbolic links"));

  const auto closed = folder / "closed" / "league.dat";
  EXPECT_EQ(testing::RunAsOrdinaryUser([&] { return LookUpFile(closed).Message; }),
            CannotRead(closed, "Permission denied"));
  ::chmod((folder / "closed").c_str(), 0700);
}

} // namespace
} // namespace calvora
