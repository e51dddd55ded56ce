/*
 * Checks the two size limits of the readers: ReadFileHead keeps at most the given number of bytes,
 * and ReadWholeFile refuses any file longer than its limit.
 */
#include "output/files/file_read.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::TTempFolder;
using testing::WriteBytes;

std::string CannotRead(const std::filesystem::path& path, const std::string& reason) {
  return "Cannot read \"" + path.string() + "\": " + reason;
}

// A limit equal to the file's size still succeeds; one byte less fails with a message that names
// the limit.
TEST(FileReadTest, ReadsNoMoreThanTheLimit) {
  TTempFolder folder;
  const auto path = folder / "file";
  WriteBytes(path, "0123456789");
  std::string bytes;
  ASSERT_TRUE(ReadFileHead(path, 4, bytes));
  EXPECT_EQ(bytes, "0123");
  ASSERT_TRUE(ReadFileHead(path, 100, bytes));
  EXPECT_EQ(bytes, "0123456789");
  ASSERT_TRUE(ReadWholeFile(path, 10, bytes));
  EXPECT_EQ(bytes, "0123456789");
  EXPECT_EQ(ReadWholeFile(path, 9, bytes).Message,
            CannotRead(path, "the file is larger than 9 bytes"));
}

} // namespace
} // namespace calvora
