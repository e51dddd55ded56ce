#pragma once

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "output/files/file_result.h"

namespace calvora {

// Every file the program writes is replaced through here, in one step: the bytes go to a
// new file beside the target, which takes the target's place only once it is complete and
// flushed, so a failure or a killed run never leaves half a file in place of a good one,
// nor a stray temporary behind. The rules, on every platform:
// - a symbolic link stays; the file it points to is replaced;
// - an existing target must be a regular file the user may write (as a save dialog
//   would ask), and its folder must let the user create files;
// - the new file keeps the old one's permissions, and its owner and group where the
//   process may set them;
// - a refusal leaves the target untouched.
// Messages read: Cannot write "<target as given>": <reason>.
TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes);

// The checks of ReplaceFileContents without writing anything, so that a command writing
// several files can refuse before it writes the first.
TFileResult CheckFileReplaceable(const std::filesystem::path& target);

// The names a commit of several files leaves in its journal folder while it runs.
inline constexpr const char* CommitJournalFileName = ".calvora-commit";
inline constexpr const char* CommitDecidedFileName = ".calvora-commit-go";

// Several files replaced as one. Stage checks a target as ReplaceFileContents does, also
// that a rename may take its place (sticky folders, immutable and append-only files) and
// that its disk has room, and writes its complete new file beside it, unnamed where the
// file system allows. Nothing has changed while anything can still fail for the usual
// reasons; files staged and not committed vanish when the object goes.
//
// Commit puts them all in place, or none. Each old file first gets a second name, so that
// it outlives being replaced; the list of new and old names (the journal) is written and
// flushed into the journal folder before the first rename, and a marker that the renames
// have begun after the last name was given. A rename that fails puts every old file back.
// A commit cut off by a kill or a power loss is completed (marker there) or rolled back
// (no marker) by RecoverCommit on the journal folder; a second commit into a folder whose
// journal waits is refused. The caller keeps other runs out of the journal folder while it
// commits (see TFolderLock). A single file needs none of this: one rename replaces it.
class TFileReplacements {
public:
  // `journalFolder` empty: the folder of the first staged file.
  explicit TFileReplacements(std::filesystem::path journalFolder = {});
  TFileReplacements(const TFileReplacements&) = delete;
  TFileReplacements& operator=(const TFileReplacements&) = delete;
  ~TFileReplacements();

  // Makes the missing folders of `folder`; those it made are removed again unless the
  // commit succeeds. Messages name `target`.
  TFileResult MakeFolders(const std::filesystem::path& folder, const std::filesystem::path& target);
  // The checks of Stage without writing.
  TFileResult Check(const std::filesystem::path& target) const;
  TFileResult Stage(const std::filesystem::path& target, std::string_view bytes);
  TFileResult Commit();

  // Stops a commit after its `step`-th step as a kill would, leaving its journal and files
  // for RecoverCommit. For tests; 0: never.
  void StopAfterStepForTesting(int step) { FStopAfter = step; }

private:
  struct TStaged;
  std::vector<std::unique_ptr<TStaged>> FStaged;
  std::filesystem::path FJournalFolder;
  std::vector<std::filesystem::path> FMadeFolders;
  int FStopAfter = 0;
  bool FKeepFolders = false;

  TFileResult CommitOne();
  class TJournaledCommit; // a commit of several files (atomic_file.cpp)
};

// What RecoverCommit found.
enum class TRecovery {
  Nothing,    // no commit was cut off in the folder
  Completed,  // every new file of the cut-off commit is in place
  RolledBack, // every old file is back
};

// Completes or rolls back a commit cut off in `folder` (its journal folder). A journal
// that is a link, or not this user's own file, is refused and left alone.
TFileResult RecoverCommit(const std::filesystem::path& folder, TRecovery& outcome);

} // namespace calvora
