#include "output/atomic_file.h"

#include <csignal>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

// Lowers the largest file this process may write, so that a write fails part-way with
// "File too large" as on a full disk.
class TFileSizeLimit {
public:
  explicit TFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &FPrevious);
    FPreviousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = FPrevious;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~TFileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &FPrevious);
    std::signal(SIGXFSZ, FPreviousHandler);
  }
  TFileSizeLimit(const TFileSizeLimit&) = delete;
  TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
  rlimit FPrevious{};
  void (*FPreviousHandler)(int) = nullptr;
};

TEST(ReplaceFileContentsTest, ReplacesTheFileAndKeepsItsPermissions) {
  TTempFolder folder;
  const auto target = folder / "report.txt";
  WriteBytes(target, "old");
  ::chmod(target.c_str(), 0640);

  ASSERT_TRUE(ReplaceFileContents(target, "new contents"));
  EXPECT_EQ(ReadBytes(target), "new contents");
  struct stat status {};
  ::stat(target.c_str(), &status);
  EXPECT_EQ(status.st_mode & 0777, 0640u);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

TEST(ReplaceFileContentsTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
  TTempFolder folder;
  const auto target = folder / "report.txt";
  WriteBytes(target, "the previous report");

  TFileResult result;
  {
    TFileSizeLimit limit(1000);
    result = ReplaceFileContents(target, std::string(5000, 'x'));
  }
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Message, "Cannot write \"" + target.string() + "\": File too large");
  EXPECT_EQ(ReadBytes(target), "the previous report");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

TEST(ReplaceFileContentsTest, AFolderInTheWayIsNotReplaced) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "report.txt");
  const TFileResult result = ReplaceFileContents(folder / "report.txt", "text");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.Message,
            "Cannot write \"" + (folder / "report.txt").string() + "\": Is a directory");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "report.txt"));
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

} // namespace
} // namespace calvora
