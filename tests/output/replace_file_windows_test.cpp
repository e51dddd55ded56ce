/*
 * Checks the Windows file helpers: the text of WindowsErrorReason, ReplaceFileContents writing
 * bytes exactly as given or refusing with the system reason while leaving target and folder as
 * they were, and ReadFileBytes returning every byte. ExpectedMessage builds the "Cannot <action>
 * "<path>": <reason>" form that each refusal is compared against.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "output/atomic_file.h"
#include "output/file_read.h"
#include "output/windows_error.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

std::string ExpectedMessage(const char* action, const std::filesystem::path& path, DWORD code) {
  return std::string("Cannot ") + action + " \"" + path.string() +
         "\": " + WindowsErrorReason(code);
}

// A reason must be nonempty, end without a period or line break so it fits inside the message, and
// differ between codes.
TEST(WindowsErrorReasonTest, ReadsLikeTheOtherReasons) {
  const std::string reason = WindowsErrorReason(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(reason.empty());
  EXPECT_NE(reason.back(), '.');
  EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(reason, WindowsErrorReason(ERROR_ACCESS_DENIED));
}

TEST(ReplaceFileContentsTest, ReplacesAnExistingFileWithTheBytesAsGiven) {
  TTempFolder folder;
  const auto target = folder / "schedule.txt";
  WriteBytes(target, "an older and longer report");
  // No line end is translated: the bytes are those of any other system.
  ASSERT_TRUE(ReplaceFileContents(target, "line\nline\r\n\x1a end"));
  EXPECT_EQ(ReadBytes(target), "line\nline\r\n\x1a end");
  // Only the target remains in the folder afterwards.
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"schedule.txt"});
}

TEST(ReplaceFileContentsTest, RefusalsKeepTheFileAndNameWindowsReason) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "folder.txt");
  TFileResult result = ReplaceFileContents(folder / "folder.txt", "new");
  // A folder in the target's place gives ERROR_ACCESS_DENIED and stays a folder.
  EXPECT_EQ(result.Message, ExpectedMessage("write", folder / "folder.txt", ERROR_ACCESS_DENIED));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.txt"));

  const auto missingFolder = folder / "missing" / "schedule.txt";
  result = ReplaceFileContents(missingFolder, "new");
  EXPECT_EQ(result.Message, ExpectedMessage("write", missingFolder, ERROR_PATH_NOT_FOUND));

  // A file another program holds open without sharing its deletion cannot be replaced.
  const auto inUse = folder / "in_use.txt";
  WriteBytes(inUse, "kept");
  // Opened with read sharing only, so other openers cannot write or delete the file while the
  // handle is held.
  const HANDLE handle = ::CreateFileW(inUse.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  result = ReplaceFileContents(inUse, "new");
  ::CloseHandle(handle);
  // Either code is accepted, and the file must keep its old bytes.
  EXPECT_TRUE(result.Message == ExpectedMessage("write", inUse, ERROR_SHARING_VIOLATION) ||
              result.Message == ExpectedMessage("write", inUse, ERROR_ACCESS_DENIED))
      << result.Message;
  EXPECT_EQ(ReadBytes(inUse), "kept");

  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"folder.txt", "in_use.txt"}));
}

TEST(ReadFileBytesTest, ReadsEveryByteAndNamesWindowsReason) {
  TTempFolder folder;
  // 70000 bytes, more than 64 KiB, ending in CR LF, Ctrl-Z and NULs, none of which may be
  // translated or end the read early.
  const std::string bytes = std::string(70000, 'a') + "\r\n\x1a" + std::string(3, '\0');
  WriteBytes(folder / "league.dat", bytes);
  std::string read;
  ASSERT_TRUE(ReadFileBytes(folder / "league.dat", read));
  EXPECT_EQ(read, bytes);

  const TFileResult missing = ReadFileBytes(folder / "teams.dat", read);
  EXPECT_EQ(missing.Message, ExpectedMessage("read", folder / "teams.dat", ERROR_FILE_NOT_FOUND));
}

} // namespace
} // namespace calvora
