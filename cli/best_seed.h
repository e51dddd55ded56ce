#pragma once

#include <ostream>

#include "cli/cli_options.h"

namespace calvora {

// Searches options.SearchSeeds seeds from the --seed on with options.Jobs workers, prints the
// ten best and "Best seed: <n>", and sets options.Settings.Seed to the best seed. Returns
// ExitSuccess, or the exit code once the message has gone to `err`. With `showProgress` a
// progress bar is drawn on `err`. Ctrl-C stops the search and keeps the seeds done.
int FindBestSeed(TCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress);

} // namespace calvora
