/*
 * Checks that a TFolderLock taken on a folder makes a second Acquire on it block until the first
 * lock is destroyed, with one waiting notice, and that a missing folder is refused with a message
 * naming it.
 */
#include "output/folder_lock.h"

#include <atomic>
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "output/system_reasons.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TTempFolder;

// A second holder waits for the first, and says so once it has waited a second.
TEST(FolderLockTest, ASecondRunWaitsAndSaysSo) {
  TTempFolder folder;
  std::vector<std::string> notices;
  auto first = std::make_unique<TFolderLock>();
  ASSERT_TRUE(first->Acquire(folder.Path(), [&](const std::string& m) { notices.push_back(m); }));
  EXPECT_TRUE(notices.empty());

  std::atomic<bool> released{false};
  // The holder sleeps 1.5 seconds, longer than the one second after which the waiter reports, so
  // exactly one notice is expected.
  std::thread holder([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    released = true;
    first.reset();
  });
  TFolderLock second;
  const TFileResult locked =
      second.Acquire(folder.Path(), [&](const std::string& m) { notices.push_back(m); });
  // Read as soon as Acquire returns: had the second lock been granted before the first was reset,
  // this would still be false.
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
  // The system's own reason for a missing folder follows the quoted path.
  EXPECT_EQ(lock.Acquire(missing, {}).Message,
            "Cannot write \"" + missing.string() + "\": " + testing::MissingFolderReason());
}

} // namespace
} // namespace calvora
