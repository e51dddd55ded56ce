/*
 * Finds the folder holding the running executable and, from it, the folder with the OOTP3
 * template, either beside the program or in ../share/calvora. An empty path means the executable
 * could not be located, and FindTemplateFolder then returns it unchanged.
 */
#include "command/program_folder.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

#include "output/ootp/ootp_export.h"

namespace calvora {

std::filesystem::path ProgramFolder() {
#ifdef _WIN32
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) {
      return {};
    }
    // A length equal to the buffer size means the name was cut off, so the buffer doubles and the
    // call repeats.
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name).parent_path();
    }
    name.resize(name.size() * 2);
  }
#else
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : executable.parent_path();
#endif
}

std::filesystem::path FindTemplateFolder(const std::filesystem::path& programFolder) {
  if (programFolder.empty()) {
    return programFolder;
  }
  const std::filesystem::path installed =
      (programFolder / ".." / "share" / "calvora").lexically_normal();
  for (const std::filesystem::path& folder : {programFolder, installed}) {
    std::error_code error;
    if (std::filesystem::is_regular_file(folder / OOTPTemplateFileName, error)) {
      return folder;
    }
  }
  // With no template found in either place, the program folder is returned.
  return programFolder;
}

} // namespace calvora
