#pragma once

#include <filesystem>
#include <ostream>

namespace calvora {

// The whole command line: parses the options, fills the lists, runs the generate command
// with the template from `programFolder`, prints what the window would show and returns
// the exit code (see exit_codes.h). With --search-seeds the best seed of the search is the
// one run; `showProgress` draws its progress bar on `err` (for a terminal).
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const std::filesystem::path& programFolder, bool showProgress = false);

} // namespace calvora
