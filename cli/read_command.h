#pragma once

#include <filesystem>
#include <ostream>

#include "cli/cli_options.h"

namespace calvora {

// Whether the command line reads seasons (--read, --compare) rather than generating one.
bool AsksToReadSeasons(const TCliOptions& options);

// --read FILE: prints the season's quality figures; with --check its faults (exit 1 when
// any); with --grid the matchup grid; writes the report (when --output is given), the OOTP3
// export and the exports asked for. --compare A B: the two seasons' figures side by side.
// The team lists of --league (or --import-ootp) name the teams and their divisions; without
// them the window's lists are tried, then the file's own teams.
int RunReadCommand(const TCliOptions& options, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& programFolder);

} // namespace calvora
