#include "output/files/atomic_file.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <set>

#include "output/files/atomic_file_system.h"
#include "output/files/file_error.h"
#include "output/files/path_text.h"

namespace calvora {

namespace fs = file_system;

namespace {

// The longest journal read back: a few hundred paths of a few kilobytes at most.
constexpr std::size_t JournalLimit = 16u << 20;
constexpr std::string_view JournalHeader = "calvora commit journal 1\n";

TFileResult Failure(std::string_view action, const std::filesystem::path& path,
                    const fs::TFault& fault) {
  return TFileResult::Failure(FileErrorMessage(action, path, fault.Reason));
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// A fresh name beside `file`, short so that a target of the longest legal name never
// fails because of it; the clock's part keeps a later process of the same id apart.
std::filesystem::path SideName(const std::filesystem::path& file, std::string_view ending) {
  static std::atomic<unsigned> counter{0};
  static const unsigned nonce =
      static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0xffffff);
  char name[64];
  std::snprintf(name, sizeof name, ".cv%s-%x%x", fs::ProcessTag().c_str(), nonce, counter++);
  return FolderOf(file) / (std::string(name) + std::string(ending));
}

// One file of a commit, by the names the journal lists.
struct TJournalEntry {
  std::filesystem::path Target; // the resolved file that is replaced
  std::filesystem::path Staged; // the new file's name until it takes the target's place
  std::filesystem::path Backup; // the old file's second name; empty when there was none
};

// Each path as "<length>:<UTF-8 bytes>\n", so that any name reads back as written.
std::string JournalText(const std::vector<TJournalEntry>& entries) {
  std::string text(JournalHeader);
  const auto put = [&text](const std::filesystem::path& path) {
    const std::string bytes = path.empty() ? std::string() : PathToUtf8(path);
    text += std::to_string(bytes.size()) + ":" + bytes + "\n";
  };
  text += std::to_string(entries.size()) + "\n";
  for (const TJournalEntry& entry : entries) {
    put(entry.Target);
    put(entry.Staged);
    put(entry.Backup);
  }
  return text;
}

bool ParseJournal(std::string_view text, std::vector<TJournalEntry>& entries) {
  if (!text.starts_with(JournalHeader)) {
    return false;
  }
  text.remove_prefix(JournalHeader.size());
  const auto number = [&text](std::size_t& value, char end) {
    const auto [rest, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || rest == text.data() + text.size() || *rest != end) {
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(rest - text.data()) + 1);
    return true;
  };
  const auto path = [&](std::filesystem::path& value, bool mayBeEmpty) {
    std::size_t length = 0;
    if (!number(length, ':') || text.size() <= length || text[length] != '\n' ||
        (length == 0 && !mayBeEmpty)) {
      return false;
    }
    value = length == 0 ? std::filesystem::path() : PathFromUtf8(text.substr(0, length));
    text.remove_prefix(length + 1);
    return value.empty() || value.is_absolute();
  };
  std::size_t count = 0;
  if (!number(count, '\n') || count > text.size()) {
    return false;
  }
  entries.resize(count);
  for (TJournalEntry& entry : entries) {
    if (!path(entry.Target, false) || !path(entry.Staged, false) || !path(entry.Backup, true)) {
      return false;
    }
  }
  return text.empty();
}

// Puts every new file still waiting under its staged name in place. The first failure
// stops it and is returned with the file it names.
fs::TFault RollForward(const std::vector<TJournalEntry>& entries, std::filesystem::path& failed) {
  for (const TJournalEntry& entry : entries) {
    if (fs::NameExists(entry.Staged)) {
      if (fs::TFault fault = fs::Rename(entry.Staged, entry.Target, !entry.Backup.empty())) {
        failed = entry.Target;
        return fault;
      }
    }
  }
  return {};
}

// Removes the staged files and, once the renames had begun (`renamed`), puts the old file
// back wherever the new one already took its place (its staged name is gone).
fs::TFault RollBack(const std::vector<TJournalEntry>& entries, bool renamed,
                    std::filesystem::path& failed) {
  fs::TFault first;
  for (const TJournalEntry& entry : entries) {
    fs::TFault fault;
    if (fs::NameExists(entry.Staged)) {
      fault = fs::RemoveName(entry.Staged);
    } else if (renamed) {
      fault = entry.Backup.empty() ? fs::RemoveName(entry.Target)
                                   : fs::Rename(entry.Backup, entry.Target, true);
    }
    if (fault && !first) {
      first = fault;
      failed = entry.Target;
    }
  }
  return first;
}

std::set<std::filesystem::path> FoldersOf(const std::vector<TJournalEntry>& entries) {
  std::set<std::filesystem::path> folders;
  for (const TJournalEntry& entry : entries) {
    folders.insert(FolderOf(entry.Target));
  }
  return folders;
}

void SyncFolders(const std::vector<TJournalEntry>& entries) {
  for (const std::filesystem::path& folder : FoldersOf(entries)) {
    fs::SyncFolder(folder);
  }
}

// Removes the old files' second names, then the journal, then the marker: a commit cut off
// in between is completed again, which finds nothing left to rename, or leaves a marker
// alone, which the next commit or recovery removes.
void Finish(const std::vector<TJournalEntry>& entries, const std::filesystem::path& journalFolder) {
  for (const TJournalEntry& entry : entries) {
    if (!entry.Backup.empty()) {
      fs::RemoveName(entry.Backup);
    }
  }
  SyncFolders(entries);
  fs::RemoveName(journalFolder / CommitJournalFileName);
  fs::SyncFolder(journalFolder);
  fs::RemoveName(journalFolder / CommitDecidedFileName);
  fs::SyncFolder(journalFolder);
}

std::string RecoverAdvice(const std::filesystem::path& journalFolder) {
  return "; the old files are kept: run calvora-cli --recover \"" + PathToUtf8(journalFolder) +
         "\"";
}

} // namespace

TFileResult ReplaceFileContents(const std::filesystem::path& target, std::string_view bytes) {
  TFileReplacements replacement;
  if (TFileResult staged = replacement.Stage(target, bytes); !staged) {
    return staged;
  }
  return replacement.Commit();
}

TFileResult CheckFileReplaceable(const std::filesystem::path& target) {
  return TFileReplacements().Check(target);
}

// One file written beside its target and not yet in place.
struct TFileReplacements::TStaged {
  std::filesystem::path FTarget; // as given, for messages
  fs::TTargetFile FFile;
  fs::TNewFile FNew;

  TStaged(std::filesystem::path target, fs::TTargetFile file)
      : FTarget(std::move(target)), FFile(std::move(file)), FNew(FolderOf(FFile.Resolved)) {}
};

TFileReplacements::TFileReplacements(std::filesystem::path journalFolder)
    : FJournalFolder(std::move(journalFolder)) {}

TFileReplacements::~TFileReplacements() {
  FStaged.clear();
  if (!FKeepFolders) {
    // Newest first; a folder that holds something is not removed.
    for (auto folder = FMadeFolders.rbegin(); folder != FMadeFolders.rend(); ++folder) {
      std::error_code ignored;
      std::filesystem::remove(*folder, ignored);
    }
  }
}

TFileResult TFileReplacements::MakeFolders(const std::filesystem::path& folder,
                                           const std::filesystem::path& target) {
  std::filesystem::path partial;
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (part.empty() || part == partial.root_name() || part == partial.root_directory()) {
      continue;
    }
    std::error_code error;
    const std::filesystem::file_status found = std::filesystem::symlink_status(partial, error);
    if (found.type() == std::filesystem::file_type::symlink) {
      const std::filesystem::file_status followed = std::filesystem::status(partial, error);
      if (followed.type() == std::filesystem::file_type::not_found) {
        return TFileResult::Failure(
            FileErrorMessage("write", partial, "a link to a folder that does not exist"));
      }
      if (followed.type() != std::filesystem::file_type::directory) {
        return TFileResult::Failure(FileErrorMessage("write", target, ENOTDIR));
      }
      continue;
    }
    if (found.type() == std::filesystem::file_type::directory) {
      continue;
    }
    if (found.type() != std::filesystem::file_type::not_found) {
      return TFileResult::Failure(
          FileErrorMessage("write", target, error ? error.value() : ENOTDIR));
    }
    if (!std::filesystem::create_directory(partial, error) && error) {
      return TFileResult::Failure(FileErrorMessage("write", target, error.value()));
    }
    FMadeFolders.push_back(partial);
  }
  return TFileResult::Success();
}

TFileResult TFileReplacements::Check(const std::filesystem::path& target) const {
  fs::TTargetFile file;
  if (fs::TFault fault = fs::FindTarget(target, file)) {
    return Failure("write", target, fault);
  }
  if (fs::TFault fault = fs::CheckRenameRights(file)) {
    return Failure("write", target, fault);
  }
  return TFileResult::Success();
}

TFileResult TFileReplacements::Stage(const std::filesystem::path& target, std::string_view bytes) {
  fs::TTargetFile file;
  if (fs::TFault fault = fs::FindTarget(target, file)) {
    return Failure("write", target, fault);
  }
  if (fs::TFault fault = fs::CheckRenameRights(file)) {
    return Failure("write", target, fault);
  }
  std::error_code unknown;
  const std::filesystem::space_info space =
      std::filesystem::space(FolderOf(file.Resolved), unknown);
  if (!unknown && space.available < bytes.size()) {
    return TFileResult::Failure(FileErrorMessage("write", target, ENOSPC));
  }
  auto staged = std::make_unique<TStaged>(target, std::move(file));
  if (fs::TFault fault = staged->FNew.Write(bytes, &staged->FFile)) {
    return Failure("write", target, fault);
  }
  FStaged.push_back(std::move(staged));
  return TFileResult::Success();
}

TFileResult TFileReplacements::CommitOne() {
  TStaged& file = *FStaged.front();
  const std::filesystem::path staged = SideName(file.FFile.Resolved, ".new");
  if (fs::TFault fault = file.FNew.Name(staged)) {
    return Failure("write", file.FTarget, fault);
  }
  if (fs::TFault fault = fs::Rename(staged, file.FFile.Resolved, file.FFile.Exists)) {
    return Failure("write", file.FTarget, fault);
  }
  file.FNew.Keep(); // it is the target now
  fs::SyncFolder(FolderOf(file.FFile.Resolved));
  FKeepFolders = true;
  return TFileResult::Success();
}

// A commit of several files (or one a test stops on the way) by journal: the journal lists
// every file's names, each new file takes its staged name and each old file a second name,
// a marker decides the commit, the new files take their targets' places, and the second names,
// the journal and the marker go. Until the marker exists a failure rolls back; after it a cut
// off commit is completed by the recovery.
class TFileReplacements::TJournaledCommit {
public:
  explicit TJournaledCommit(TFileReplacements& files);

  TFileResult Run() {
    TFileResult result = WriteJournal();
    if (result) {
      result = GiveStagedNames();
    }
    if (result) {
      result = MarkDecided();
    }
    if (result) {
      result = RenameNewFiles();
    }
    if (result) {
      result = RemoveSecondNames();
    }
    return result;
  }

private:
  TFileReplacements& FFiles;
  std::filesystem::path FJournalFolder;
  std::filesystem::path FJournal;
  std::vector<TJournalEntry> FEntries;
  int FStep = 0;

  // Each step may be the last before a kill; the test hook stops after the chosen one.
  bool StopsHere() { return ++FStep == FFiles.FStopAfter; }
  TFileResult Stopped() {
    FFiles.FKeepFolders = true;
    return TFileResult::Failure("The commit stopped after step " + std::to_string(FStep));
  }

  TFileResult WriteJournal();
  TFileResult GiveStagedNames();
  TFileResult MarkDecided();
  TFileResult RenameNewFiles();
  TFileResult RemoveSecondNames();
  TFileResult RollBackFor(bool renamed, const std::filesystem::path& target,
                          const fs::TFault& cause);
};

TFileReplacements::TJournaledCommit::TJournaledCommit(TFileReplacements& files) : FFiles(files) {
  std::error_code notAbsolute;
  FJournalFolder = std::filesystem::absolute(FFiles.FJournalFolder.empty()
                                                 ? FolderOf(FFiles.FStaged.front()->FFile.Resolved)
                                                 : FFiles.FJournalFolder,
                                             notAbsolute)
                       .lexically_normal();
  FJournal = FJournalFolder / CommitJournalFileName;
  for (const std::unique_ptr<TStaged>& file : FFiles.FStaged) {
    const std::filesystem::path& target = file->FFile.Resolved;
    FEntries.push_back({target, SideName(target, ".new"),
                        file->FFile.Exists ? SideName(target, ".old") : std::filesystem::path()});
  }
}

TFileResult TFileReplacements::TJournaledCommit::WriteJournal() {
  fs::TNewFile list(FJournalFolder);
  fs::TFault fault = list.Write(JournalText(FEntries), nullptr, true);
  if (!fault) {
    fault = list.Name(FJournal);
  }
  if (fault.NameTaken) {
    return TFileResult::Failure(
        FileErrorMessage("write", FJournal,
                         "a commit cut off earlier waits there: run calvora-cli --recover \"" +
                             PathToUtf8(FJournalFolder) + "\""));
  }
  if (fault) {
    return Failure("write", FJournal, fault);
  }
  list.Keep();
  fs::RemoveName(FJournalFolder / CommitDecidedFileName); // one left by a cut-off commit
  fs::SyncFolder(FJournalFolder);
  return StopsHere() ? Stopped() : TFileResult::Success();
}

// Each new file under the staged name the journal lists, each old file under its second name.
TFileResult TFileReplacements::TJournaledCommit::GiveStagedNames() {
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    TStaged& file = *FFiles.FStaged[i];
    fs::TFault fault = file.FNew.Name(FEntries[i].Staged);
    if (!fault) {
      file.FNew.Keep(); // the journal lists it
      if (!FEntries[i].Backup.empty()) {
        fault = fs::KeepOldFile(FEntries[i].Target, FEntries[i].Backup);
      }
    }
    if (fault) {
      return RollBackFor(false, file.FTarget, fault);
    }
    if (StopsHere()) {
      return Stopped();
    }
  }
  return TFileResult::Success();
}

TFileResult TFileReplacements::TJournaledCommit::MarkDecided() {
  SyncFolders(FEntries);
  if (fs::TFault fault = fs::CreateEmptyFile(FJournalFolder / CommitDecidedFileName)) {
    return RollBackFor(false, FJournalFolder / CommitDecidedFileName, fault);
  }
  fs::SyncFolder(FJournalFolder);
  return StopsHere() ? Stopped() : TFileResult::Success();
}

TFileResult TFileReplacements::TJournaledCommit::RenameNewFiles() {
  for (std::size_t i = 0; i < FEntries.size(); ++i) {
    const TJournalEntry& entry = FEntries[i];
    if (fs::TFault fault = fs::Rename(entry.Staged, entry.Target, !entry.Backup.empty())) {
      return RollBackFor(true, FFiles.FStaged[i]->FTarget, fault);
    }
    if (StopsHere()) {
      return Stopped();
    }
  }
  return TFileResult::Success();
}

TFileResult TFileReplacements::TJournaledCommit::RemoveSecondNames() {
  SyncFolders(FEntries);
  FFiles.FKeepFolders = true;
  if (FFiles.FStopAfter > 0) {
    // The last steps one by one, so that a test can stop between them.
    for (const TJournalEntry& entry : FEntries) {
      if (!entry.Backup.empty()) {
        fs::RemoveName(entry.Backup);
      }
    }
    if (StopsHere()) {
      return Stopped();
    }
    fs::RemoveName(FJournal);
    if (StopsHere()) {
      return Stopped();
    }
  }
  Finish(FEntries, FJournalFolder);
  FFiles.FStaged.clear();
  return TFileResult::Success();
}

TFileResult TFileReplacements::TJournaledCommit::RollBackFor(bool renamed,
                                                             const std::filesystem::path& target,
                                                             const fs::TFault& cause) {
  std::filesystem::path notRestored;
  if (RollBack(FEntries, renamed, notRestored)) {
    FFiles.FKeepFolders = true;
    return TFileResult::Failure(FileErrorMessage("write", target, cause.Reason) +
                                RecoverAdvice(FJournalFolder));
  }
  SyncFolders(FEntries);
  Finish(FEntries, FJournalFolder);
  return Failure("write", target, cause);
}

TFileResult TFileReplacements::Commit() {
  if (FStaged.empty()) {
    FKeepFolders = true;
    return TFileResult::Success();
  }
  for (const std::unique_ptr<TStaged>& file : FStaged) {
    if (fs::TFault fault = fs::CheckRenameRights(file->FFile)) {
      return Failure("write", file->FTarget, fault);
    }
  }
  if (FStaged.size() == 1 && FStopAfter == 0) {
    return CommitOne();
  }
  return TJournaledCommit(*this).Run();
}

TFileResult RecoverCommit(const std::filesystem::path& folder, TRecovery& outcome) {
  outcome = TRecovery::Nothing;
  std::error_code notAbsolute;
  const std::filesystem::path journalFolder =
      std::filesystem::absolute(folder.empty() ? std::filesystem::path(".") : folder, notAbsolute)
          .lexically_normal();
  const std::filesystem::path journal = journalFolder / CommitJournalFileName;
  std::string text;
  bool missing = false;
  if (fs::TFault fault = fs::ReadOwnFile(journal, JournalLimit, text, missing)) {
    if (missing) {
      fs::RemoveName(journalFolder / CommitDecidedFileName); // a marker left on its own
      return TFileResult::Success();
    }
    return Failure("read", journal, fault);
  }
  std::vector<TJournalEntry> entries;
  if (!ParseJournal(text, entries)) {
    return TFileResult::Failure(FileErrorMessage("read", journal, "not a commit journal"));
  }
  std::filesystem::path failed;
  const bool renamed = fs::NameExists(journalFolder / CommitDecidedFileName);
  outcome = TRecovery::RolledBack;
  if (renamed && !RollForward(entries, failed)) {
    outcome = TRecovery::Completed;
  } else if (fs::TFault fault = RollBack(entries, renamed, failed)) {
    return Failure("write", failed, fault);
  }
  SyncFolders(entries);
  Finish(entries, journalFolder);
  return TFileResult::Success();
}

} // namespace calvora
