#include "output/files/atomic_file.h"

#include <csignal>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>

#include "support/as_nobody.h"
#include "support/temp_folder.h"

namespace calvora {
namespace {

using testing::FileNames;
using testing::ReadBytes;
using testing::TTempFolder;
using testing::WriteBytes;

std::string CannotWrite(const std::filesystem::path& path, const std::string& reason) {
  return "Cannot write \"" + path.string() + "\": " + reason;
}

struct stat StatusOf(const std::filesystem::path& path) {
  struct stat status {};
  ::lstat(path.c_str(), &status);
  return status;
}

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
  EXPECT_EQ(StatusOf(target).st_mode & 0777, 0640u);
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

// The setgid, setuid and sticky bits of the file replaced stay too.
TEST(ReplaceFileContentsTest, KeepsTheSpecialModeBits) {
  TTempFolder folder;
  for (const mode_t mode : {02750u, 01640u, 04700u}) {
    SCOPED_TRACE(mode);
    const auto target = folder / "league.dat";
    WriteBytes(target, "old");
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    ASSERT_EQ(StatusOf(target).st_mode & 07777, mode);

    ASSERT_TRUE(ReplaceFileContents(target, "new"));
    EXPECT_EQ(ReadBytes(target), "new");
    EXPECT_EQ(StatusOf(target).st_mode & 07777, mode);
  }
}

// Targets that are refused, each left exactly as it was.
TEST(ReplaceFileContentsTest, RefusedTargetsStayUntouched) {
  TTempFolder folder;
  std::filesystem::create_directory(folder / "folder");
  const auto fifo = folder / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_symlink("loop", folder / "loop");
  WriteBytes(folder / "file", "a file");

  const struct {
    std::filesystem::path Target;
    std::string Reason;
  } cases[] = {
      {folder / "folder", "Is a directory"},
      {fifo, "not a regular file"},
      {folder / "loop", "Too many levels of symbolic links"},
      {folder / "file" / "report.txt", "Not a directory"},
      {folder / "none" / "report.txt", "No such file or directory"},
      {"", "No such file or directory"},
  };
  for (const auto& row : cases) {
    EXPECT_EQ(CheckFileReplaceable(row.Target).Message, CannotWrite(row.Target, row.Reason));
    EXPECT_EQ(ReplaceFileContents(row.Target, "text").Message, CannotWrite(row.Target, row.Reason));
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder / "folder"));
  EXPECT_TRUE(S_ISFIFO(StatusOf(fifo).st_mode));
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"fifo", "file", "folder", "loop"}));
}

// A device node made under the test folder stands for /dev/null: writing "onto" it as
// root must not replace it.
TEST(ReplaceFileContentsTest, ADeviceIsNotReplaced) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "making a device node needs root";
  }
  TTempFolder folder;
  const auto device = folder / "null";
  ASSERT_EQ(::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  EXPECT_EQ(ReplaceFileContents(device, "text").Message, CannotWrite(device, "not a regular file"));
  EXPECT_TRUE(S_ISCHR(StatusOf(device).st_mode));
}

// What an ordinary user may not write stays as it was, as a save dialog would have it.
TEST(ReplaceFileContentsTest, ProtectionsAreRespected) {
  TTempFolder folder;
  ::chmod(folder.Path().c_str(), 0777);
  const auto readOnly = folder / "read-only.txt";
  WriteBytes(readOnly, "keep me");
  ::chmod(readOnly.c_str(), 0444);
  std::filesystem::create_directory(folder / "closed");
  ::chmod((folder / "closed").c_str(), 0555);
  const auto inClosed = folder / "closed" / "new.txt";

  EXPECT_EQ(testing::RunAsOrdinaryUser([&] { return CheckFileReplaceable(readOnly).Message; }),
            CannotWrite(readOnly, "Permission denied"));
  EXPECT_EQ(
      testing::RunAsOrdinaryUser([&] { return ReplaceFileContents(readOnly, "replaced").Message; }),
      CannotWrite(readOnly, "Permission denied"));
  EXPECT_EQ(
      testing::RunAsOrdinaryUser([&] { return ReplaceFileContents(inClosed, "new").Message; }),
      CannotWrite(inClosed, "Permission denied"));
  EXPECT_EQ(ReadBytes(readOnly), "keep me");
  EXPECT_FALSE(std::filesystem::exists(inClosed));
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"closed", "read-only.txt"}));
}

// A game that keeps its league.dat elsewhere links to it: the link stays and the file it
// points to gets the new bytes, its temporary made beside it.
TEST(ReplaceFileContentsTest, ALinkStaysAndItsTargetIsReplaced) {
  TTempFolder game;
  TTempFolder reports;
  WriteBytes(game / "league.dat", "old");
  ::chmod((game / "league.dat").c_str(), 0604);
  std::filesystem::create_symlink(game / "league.dat", reports / "league.dat");
  std::filesystem::create_symlink("league.dat", reports / "second-link.dat"); // relative

  ASSERT_TRUE(ReplaceFileContents(reports / "second-link.dat", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(reports / "league.dat"));
  EXPECT_TRUE(std::filesystem::is_symlink(reports / "second-link.dat"));
  EXPECT_EQ(ReadBytes(game / "league.dat"), "new");
  EXPECT_EQ(StatusOf(game / "league.dat").st_mode & 0777, 0604u);
  EXPECT_EQ(FileNames(game.Path()), std::vector<std::string>{"league.dat"});
  EXPECT_EQ(FileNames(reports.Path()), (std::vector<std::string>{"league.dat", "second-link.dat"}));
}

// Run as root over a user's file, the new file is still the user's.
TEST(ReplaceFileContentsTest, KeepsTheOwnerWhereItMay) {
  if (::geteuid() != 0) {
    GTEST_SKIP() << "giving a file away needs root";
  }
  TTempFolder folder;
  const auto target = folder / "league.dat";
  WriteBytes(target, "old");
  ASSERT_EQ(::chown(target.c_str(), testing::NobodyId, testing::NobodyId), 0);
  ::chmod(target.c_str(), 0600);

  ASSERT_TRUE(ReplaceFileContents(target, "new"));
  const struct stat status = StatusOf(target);
  EXPECT_EQ(status.st_uid, testing::NobodyId);
  EXPECT_EQ(status.st_gid, testing::NobodyId);
  EXPECT_EQ(status.st_mode & 07777, 0600u);
}

// The longest legal file name works: the temporary's own name never makes it fail.
TEST(ReplaceFileContentsTest, TheLongestLegalNameIsWritten) {
  TTempFolder folder;
  const auto target = folder / (std::string(251, 'n') + ".txt");
  ASSERT_TRUE(ReplaceFileContents(target, "new")) << ReplaceFileContents(target, "new").Message;
  ASSERT_TRUE(ReplaceFileContents(target, "newer"));
  EXPECT_EQ(ReadBytes(target), "newer");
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
  EXPECT_EQ(result.Message, CannotWrite(target, "File too large"));
  EXPECT_EQ(ReadBytes(target), "the previous report");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

// A run killed in the middle of a write (here by the file-size limit's signal, which no
// cleanup code survives) leaves no temporary behind.
TEST(ReplaceFileContentsTest, AKilledWriteLeavesNothingBehind) {
  TTempFolder folder;
  const auto target = folder / "report.txt";
  WriteBytes(target, "the previous report");

  const pid_t child = ::fork();
  if (child == 0) {
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 1000;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, SIG_DFL);
    ReplaceFileContents(target, std::string(5000, 'x'));
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(ReadBytes(target), "the previous report");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

// Sets or clears an inode flag (immutable, append-only) as chattr does; false where the
// user or the file system cannot.
bool SetInodeFlag(const std::filesystem::path& path, int flag, bool on) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  int flags = 0;
  bool done = descriptor >= 0 && ::ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | flag : flags & ~flag;
  done = done && ::ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
  if (descriptor >= 0) {
    ::close(descriptor);
  }
  return done;
}

// A target whose rename would fail (a sticky folder's file of another user, an
// append-only file) is refused while it is staged, before any file of the set changes.
TEST(FileReplacementsTest, RenameRightsAreCheckedBeforeAnyFileChanges) {
  TTempFolder folder;
  ::chmod(folder.Path().c_str(), 01777);
  WriteBytes(folder / "a.csv", "old csv");
  WriteBytes(folder / "b.json", "old json");
  ::chmod((folder / "a.csv").c_str(), 0666);
  ::chmod((folder / "b.json").c_str(), 0666);
  ::chown((folder / "a.csv").c_str(), testing::NobodyId, testing::NobodyId);
  const auto stageSet = [&] {
    TFileReplacements replacements;
    for (const char* name : {"a.csv", "b.json", "c.ros"}) {
      if (TFileResult staged = replacements.Stage(folder / name, "new"); !staged) {
        return staged.Message;
      }
    }
    return replacements.Commit().Message;
  };
  // b.json belongs to root: nobody may write it, but not rename over it.
  EXPECT_EQ(testing::RunAsOrdinaryUser(stageSet),
            CannotWrite(folder / "b.json", "Operation not permitted"));
  EXPECT_EQ(ReadBytes(folder / "a.csv"), "old csv");
  EXPECT_EQ(ReadBytes(folder / "b.json"), "old json");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.csv", "b.json"}));

  if (!SetInodeFlag(folder / "b.json", FS_APPEND_FL, true)) {
    GTEST_SKIP() << "append-only files need root and a file system that has them";
  }
  EXPECT_EQ(stageSet(), CannotWrite(folder / "b.json", "Operation not permitted"));
  SetInodeFlag(folder / "b.json", FS_APPEND_FL, false);
  EXPECT_EQ(ReadBytes(folder / "a.csv"), "old csv");
  EXPECT_EQ(FileNames(folder.Path()), (std::vector<std::string>{"a.csv", "b.json"}));
}

// A disk too small for the set fails while staging, with every old file in place.
TEST(FileReplacementsTest, AFullDiskChangesNoFileOfTheSet) {
  TTempFolder folder;
  WriteBytes(folder / "report.txt", "old report");
  TFileResult result;
  {
    TFileSizeLimit limit(4000);
    TFileReplacements replacements;
    ASSERT_TRUE(replacements.Stage(folder / "report.txt", std::string(3000, 'r')));
    result = replacements.Stage(folder / "s.csv", std::string(5000, 'c'));
  }
  EXPECT_EQ(result.Message, CannotWrite(folder / "s.csv", "File too large"));
  EXPECT_EQ(ReadBytes(folder / "report.txt"), "old report");
  EXPECT_EQ(FileNames(folder.Path()), std::vector<std::string>{"report.txt"});
}

// The journal is the program's own: one planted as a link, or made by another user, is
// refused and nothing it names is touched.
TEST(RecoverCommitTest, APlantedJournalIsRefused) {
  TTempFolder folder;
  WriteBytes(folder / "victim.txt", "keep me");
  const std::string journal =
      "calvora commit journal 1\n1\n" + std::to_string((folder / "victim.txt").string().size()) +
      ":" + (folder / "victim.txt").string() + "\n" +
      std::to_string((folder / "x").string().size()) + ":" + (folder / "x").string() + "\n0:\n";
  WriteBytes(folder / "elsewhere", journal);
  std::filesystem::create_symlink(folder / "elsewhere", folder / CommitJournalFileName);
  WriteBytes(folder / CommitDecidedFileName, "");
  TRecovery outcome = TRecovery::Completed;
  EXPECT_EQ(RecoverCommit(folder.Path(), outcome).Message,
            "Cannot read \"" + (folder / CommitJournalFileName).string() +
                "\": a link, not the program's own file");
  EXPECT_EQ(outcome, TRecovery::Nothing);

  std::filesystem::remove(folder / CommitJournalFileName);
  WriteBytes(folder / CommitJournalFileName, journal);
  ::chown((folder / CommitJournalFileName).c_str(), testing::NobodyId, testing::NobodyId);
  if (::geteuid() == 0) {
    EXPECT_EQ(RecoverCommit(folder.Path(), outcome).Message,
              "Cannot read \"" + (folder / CommitJournalFileName).string() +
                  "\": not a file this user made");
  }
  EXPECT_EQ(ReadBytes(folder / "victim.txt"), "keep me");
}

} // namespace
} // namespace calvora
