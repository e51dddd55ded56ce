#include "output/files/folder_lock.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "support/system_reasons.h"
#include "support/temp_folder.h"
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>

#include "support/as_nobody.h"
#endif

namespace calvora {
namespace {

using testing::FileNames;
using testing::TTempFolder;

// A second holder waits for the first, and says so once it has waited a second.
TEST(FolderLockTest, ASecondRunWaitsAndSaysSo) {
  TTempFolder folder;
  std::vector<std::string> notices;
  auto first = std::make_unique<TFolderLock>();
  ASSERT_TRUE(first->Acquire(folder.Path(), [&](const std::string& m) { notices.push_back(m); }));
  EXPECT_TRUE(notices.empty());

  std::atomic<bool> released{false};
  std::thread holder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    released = true;
    first.reset();
  });
  TFolderLock second;
  const TFileResult locked =
      second.Acquire(folder.Path(), [&](const std::string& m) { notices.push_back(m); });
  const bool wasReleased = released;
  holder.join();
  EXPECT_TRUE(locked);
  EXPECT_TRUE(wasReleased);
  EXPECT_EQ(notices, std::vector<std::string>{"Waiting for another run to finish writing in \"" +
                                              folder.Path().string() + "\""});
}

TEST(FolderLockTest, AnUnwritableFolderIsNamed) {
  TTempFolder folder;
  const auto missing = folder / "missing";
  TFolderLock lock;
#ifdef _WIN32
  const auto named = missing / FolderLockFileName; // Windows locks a file in the folder
#else
  const auto named = missing;
#endif
  EXPECT_EQ(lock.Acquire(missing, {}).Message,
            "Cannot write \"" + named.string() + "\": " + testing::MissingFolderReason());
}

#ifndef _WIN32
// The lock leaves nothing that keeps another user out: not a file of its own, and not an
// old lock file of another user's with a mode that others may not write.
TEST(FolderLockTest, NoFileLocksOtherUsersOut) {
  TTempFolder folder;
  ::chmod(folder.Path().c_str(), 0777);
  {
    TFolderLock lock;
    ASSERT_TRUE(lock.Acquire(folder.Path(), {}));
  }
  EXPECT_TRUE(FileNames(folder.Path()).empty());

  testing::WriteBytes(folder / FolderLockFileName, "");
  ::chmod((folder / FolderLockFileName).c_str(), 0644);
  EXPECT_EQ(testing::RunAsOrdinaryUser([&] {
              TFolderLock lock;
              return lock.Acquire(folder.Path(), {}).Message;
            }),
            "");
}

// A link planted where a lock file would be is never followed.
TEST(FolderLockTest, APlantedLinkIsNotFollowed) {
  TTempFolder folder;
  std::filesystem::create_symlink(folder / "victim", folder / FolderLockFileName);
  TFolderLock lock;
  ASSERT_TRUE(lock.Acquire(folder.Path(), {}));
  EXPECT_FALSE(std::filesystem::exists(folder / "victim"));
}

// Nor by the lock file that serves where a folder cannot be locked.
TEST(FolderLockTest, TheLockFileIsNeverOpenedThroughALink) {
  TTempFolder folder;
  std::filesystem::create_symlink(folder / "victim", folder / FolderLockFileName);
  const int descriptor = OpenFolderLockFile(folder.Path());
  const int error = errno;
  if (descriptor >= 0) {
    ::close(descriptor);
  }
  EXPECT_LT(descriptor, 0);
  EXPECT_EQ(error, ELOOP);
  EXPECT_FALSE(std::filesystem::exists(folder / "victim"));

  std::filesystem::remove(folder / FolderLockFileName);
  const int fresh = OpenFolderLockFile(folder.Path());
  ASSERT_GE(fresh, 0);
  ::close(fresh);
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / FolderLockFileName));
}
#endif

} // namespace
} // namespace calvora
