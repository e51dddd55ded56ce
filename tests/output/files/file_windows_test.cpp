/*
 * Checks on Windows that replacing and reading files keep the bytes exactly and keep the target's
 * attributes. The tests also cover relative and UTF-8 names, devices, folders, read-only files and
 * files held open by other programs. Expected messages are built the same way the library builds
 * them: some reasons use the wording of the other systems, and the rest come from
 * WindowsErrorReason for a Windows error code.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include "output/files/atomic_file.h"
#include "output/files/file_read.h"
#include "output/files/path_text.h"
#include "output/files/windows/windows_error.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

// Builds the full message in the form Cannot action "path": reason, for reasons that are fixed
// text.
std::string Message(const char* action, const std::filesystem::path& path,
                    const std::string& reason) {
  return std::string("Cannot ") + action + " \"" + path.string() + "\": " + reason;
}

// Builds the same message around the system's text for a Windows error code.
std::string WindowsMessage(const char* action, const std::filesystem::path& path, DWORD code) {
  return Message(action, path, WindowsErrorReason(code));
}

// The reason is meant to sit inside a one-line message, so it must have no trailing period and no
// line breaks. Two different codes must give different text.
TEST(WindowsErrorReasonTest, ReadsLikeTheOtherReasons) {
  const std::string reason = WindowsErrorReason(ERROR_FILE_NOT_FOUND);
  ASSERT_FALSE(reason.empty());
  EXPECT_NE(reason.back(), '.');
  EXPECT_EQ(reason.find_first_of("\r\n"), std::string::npos);
  EXPECT_NE(reason, WindowsErrorReason(ERROR_ACCESS_DENIED));
}

TEST(ReplaceFileContentsTest, ReplacesTheFileAndKeepsItsAttributes) {
  TTempFolder folder;
  const auto target = folder / "schedule.txt";
  WriteBytes(target, "an older and longer report");
  // The hidden attribute set here must survive the replacement, as the check after the write
  // shows.
  ASSERT_TRUE(::SetFileAttributesW(target.c_str(), FILE_ATTRIBUTE_HIDDEN));
  // No line end is translated: the bytes are those of any other system.
  ASSERT_TRUE(ReplaceFileContents(target, "line\nline\r\n\x1a end"));
  EXPECT_EQ(ReadBytes(target), "line\nline\r\n\x1a end");
  // The replacement keeps the old file's attributes even though the new content is shorter.
  EXPECT_NE(::GetFileAttributesW(target.c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);

  // A new file is an ordinary one, and no temporary stays beside either.
  ASSERT_TRUE(ReplaceFileContents(folder / "new.txt", "new"));
  // A file that did not exist before gets no hidden attribute from anywhere.
  EXPECT_EQ(::GetFileAttributesW((folder / "new.txt").c_str()) & FILE_ATTRIBUTE_HIDDEN, 0u);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"new.txt", "schedule.txt"}));
}

// As calvora-cli is mostly run: the files named relative to the current folder.
TEST(ReplaceFileContentsTest, ReplacesAFileNamedInTheCurrentFolder) {
  TTempFolder folder;
  // While current lives, the relative names below resolve inside the temporary folder, which is
  // where the reads after the commit look.
  const testing::TCurrentFolder current(folder.Path());
  ASSERT_TRUE(ReplaceFileContents("schedule.txt", "first"));
  ASSERT_TRUE(ReplaceFileContents("schedule.txt", "second"));
  TFileReplacements replacements;
  ASSERT_TRUE(replacements.Stage("schedule.txt", "third"));
  // A second relative name staged in the same set, so one commit has to place two files named from
  // the current folder.
  ASSERT_TRUE(replacements.Stage("SKED.TXT", "sked"));
  ASSERT_TRUE(replacements.Commit());
  EXPECT_EQ(ReadBytes(folder / "schedule.txt"), "third");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"SKED.TXT", "schedule.txt"}));
}

// Each refusal names Windows' reason and leaves the target and the folder as they were.
TEST(ReplaceFileContentsTest, RefusedTargetsStayUntouched) {
  // Each case is checked through both CheckFileReplaceable and ReplaceFileContents, which must
  // give the same message.
  TTempFolder folder;
  std::filesystem::create_directory(folder / "folder.txt");
  const auto readOnly = folder / "read_only.txt";
  WriteBytes(readOnly, "kept");
  // The read-only attribute makes the write fail with ERROR_ACCESS_DENIED and keeps the old
  // contents.
  ASSERT_TRUE(::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_READONLY));
  // The parent folder does not exist, so the expected reason is ERROR_PATH_NOT_FOUND.
  const auto missingFolder = folder / "missing" / "schedule.txt";

  const struct {
    std::filesystem::path Path;
    std::string Message;
  } cases[] = {
      {folder / "folder.txt", Message("write", folder / "folder.txt", "Is a directory")},
      {readOnly, WindowsMessage("write", readOnly, ERROR_ACCESS_DENIED)},
      {missingFolder, WindowsMessage("write", missingFolder, ERROR_PATH_NOT_FOUND)},
      {"NUL", Message("write", "NUL", "not a regular file")},
  };
  // NUL is refused as not a regular file, and a folder as Is a directory, in the same wording as
  // on the other systems.
  for (const auto& row : cases) {
    EXPECT_EQ(CheckFileReplaceable(row.Path).Message, row.Message);
    EXPECT_EQ(ReplaceFileContents(row.Path, "new").Message, row.Message);
  }
  EXPECT_EQ(ReadBytes(readOnly), "kept");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder.txt"));
  ::SetFileAttributesW(readOnly.c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"folder.txt", "read_only.txt"}));
}

// A file another program holds open without sharing its writing cannot be replaced.
TEST(ReplaceFileContentsTest, AFileInUseIsRefusedBeforeAnythingIsWritten) {
  TTempFolder folder;
  const auto inUse = folder / "in_use.txt";
  WriteBytes(inUse, "kept");
  // Only reading is shared, so any attempt to open the file for writing meets a sharing violation.
  const HANDLE handle = ::CreateFileW(inUse.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  TFileReplacements replacements;
  // A file is staged first, so this checks that the second Stage itself reports the refusal,
  // before any commit and with the earlier staged file still pending.
  ASSERT_TRUE(replacements.Stage(folder / "other.txt", "other"));
  const TFileResult result = replacements.Stage(inUse, "new");
  ::CloseHandle(handle);
  EXPECT_EQ(result.Message, WindowsMessage("write", inUse, ERROR_SHARING_VIOLATION));
  EXPECT_EQ(ReadBytes(inUse), "kept");
}

// Names are UTF-8 inside the program and reach Windows as the same characters.
TEST(ReplaceFileContentsTest, Utf8NamesAreWindowsNames) {
  TTempFolder folder;
  const std::string name = "Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC.txt"; // Zürich 東京.txt
  // PathFromUtf8 turns the program's UTF-8 bytes into a path whose wide name must match the wide
  // literal below.
  const auto target = folder.Path() / PathFromUtf8(name);
  ASSERT_TRUE(ReplaceFileContents(target, "schedule"));
  const std::wstring wide = (folder.Path() / L"Z\u00FCrich \u6771\u4EAC.txt").wstring();
  EXPECT_NE(::GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
  // FileNames gives the name back as the same UTF-8 bytes that were put in.
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{name});
  // Messages name the file in UTF-8 too.
  EXPECT_EQ(ReplaceFileContents(folder.Path() / PathFromUtf8(name) / "x", "").Message,
            "Cannot write \"" + folder.Path().string() + "\\" + name +
                "\\x\": " + WindowsErrorReason(ERROR_PATH_NOT_FOUND));

  std::string bytes;
  // The file written under a UTF-8 name reads back through the same path.
  ASSERT_TRUE(ReadWholeFile(target, 100, bytes));
  EXPECT_EQ(bytes, "schedule");
}

// NUL, a folder and a missing file each get their own reason; only the missing file's reason comes
// from Windows.
TEST(FileReadTest, OnlyFilesOnADiskAreRead) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "folder");
  const struct {
    std::filesystem::path Path;
    std::string Message;
  } cases[] = {
      {"NUL", Message("read", "NUL", "not a regular file")},
      {folder / "folder", Message("read", folder / "folder", "Is a directory")},
      {folder / "none", WindowsMessage("read", folder / "none", ERROR_FILE_NOT_FOUND)},
  };
  for (const auto& row : cases) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(row.Path, 1048, bytes).Message, row.Message);
  }

  // Over 64 KiB of data, followed by a carriage return and line feed, a control byte and three
  // NULs, all of which must come back unchanged.
  const std::string bytes = std::string(70000, 'a') + "\r\n\x1a" + std::string(3, '\0');
  WriteBytes(folder / "league.dat", bytes);
  std::string read;
  // The limit is exactly the size of the data, which ReadWholeFile accepts.
  ASSERT_TRUE(ReadWholeFile(folder / "league.dat", bytes.size(), read));
  EXPECT_EQ(read, bytes);
}

// A path whose parent folder is missing counts as Missing, not as Unreachable, and a folder itself
// counts as Present.
TEST(FileReadTest, AMissingFolderIsAMissingFile) {
  TTempFolder folder;
  EXPECT_EQ(LookUpFile(folder / "none").State, TFileLookup::TState::Missing);
  EXPECT_EQ(LookUpFile(folder / "none" / "league.dat").State, TFileLookup::TState::Missing);
  EXPECT_EQ(LookUpFile(folder.Path()).State, TFileLookup::TState::Present);
}

} // namespace
} // namespace calvora
