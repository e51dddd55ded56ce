/*
 * Runs a seed search for the command line and prints its outcome. FindBestSeed may draw a progress
 * bar on `err`, and holds an interrupt guard only while SearchSeeds runs, so Ctrl-C sets the flag
 * the search is handed instead of ending the program. It clears the bar before printing anything,
 * notes missing workers and maps the search status to an exit code. It then prints up to ten
 * ranked seasons and writes the top seed into options.Settings.Seed, where RunCli's generate step
 * picks it up.
 */
#include "cli/best_seed.h"

#include <algorithm>
#include <optional>
#include <string>

#include "cli/exit_codes.h"
#include "cli/interrupt.h"
#include "cli/search_progress_bar.h"
#include "command/season_maker.h"
#include "engine/seed_search/seed_search.h"

namespace calvora {

namespace {

// Upper bound only: fewer rows are printed when the search ranked fewer seasons.
constexpr std::size_t ShownSeasons = 10;

// Right-aligns `text` in `width` characters; min keeps the subtraction from wrapping, so a longer
// text such as "12345" in width 4 is printed whole with no padding.
std::string Column(const std::string& text, std::size_t width) {
  return std::string(width - std::min(width, text.size()), ' ') + text;
}

// A season that several seeds give is one row, under its lowest seed, with the others after.
void PrintRanking(const TSeedSearchResult& result, std::ostream& out) {
  // Each heading, with its leading blanks, is exactly as wide as its Column below (4, 12, 20, 17,
  // 21, 19), so each figure ends under its heading.
  out << "Rank        Seed  Teams over 20 days  Longest day run  Weekend home spread  "
         "Longest road trip  Same season from seeds\n";
  const std::size_t shown = std::min(ShownSeasons, result.FRanked.size());
  for (std::size_t i = 0; i < shown; ++i) {
    const TSeedRank& rank = result.FRanked[i].FRank;
    out << Column(std::to_string(i + 1), 4) << Column(std::to_string(rank.FSeed), 12)
        << Column(std::to_string(rank.FTeamsOver20GameDays), 20)
        << Column(std::to_string(rank.FLongestGameDayRun), 17)
        << Column(std::to_string(rank.FWeekendHomeSpread), 21)
        << Column(std::to_string(rank.FLongestRoadTrip), 19);
    // Empty when only one seed gave this season, so no trailing blanks are printed.
    if (const std::string others = OtherSeedsText(result.FRanked[i]); !others.empty()) {
      out << "  " << others;
    }
    out << '\n';
  }
}

// One line when the system would not give every worker thread asked for.
void NoteWorkersMissing(const TSeedSearchResult& result, std::ostream& err) {
  if (result.FWorkersStarted == result.FWorkersAsked) {
    return;
  }
  // With no worker started the search still ran, on the main thread.
  if (result.FWorkersStarted == 0) {
    err << "No worker thread could be started; searching on the main thread.\n";
  } else {
    err << "Only " << result.FWorkersStarted << " of " << result.FWorkersAsked
        << " worker threads could be started; searching on those.\n";
  }
}

} // namespace

int FindBestSeed(TCliOptions& options, std::ostream& out, std::ostream& err, bool showProgress) {
  // The bar is constructed only when asked for, so nothing is drawn on `err` otherwise.
  std::optional<TSearchProgressBar> bar;
  if (showProgress) {
    bar.emplace(err);
  }
  TSeedSearchResult result;
  {
    // The guard's scope ends with the search, so the previous SIGINT handler is back for
    // everything after it.
    const TInterruptGuard interrupt;
    result = SearchSeeds(
        options.Settings, options.SearchSeeds, options.Jobs,
        [&](const TSeedSearchProgress& progress) {
          if (bar) {
            bar->Show(progress);
          }
        },
        TInterruptGuard::Flag(), {}, SeasonMakerFor(options.Settings));
  }
  // Cleared before any message, so messages do not land on the bar's line.
  if (bar) {
    bar->Clear();
  }
  NoteWorkersMissing(result, err);

  // Rejected settings and internal errors end the run with their own code; only a finished search,
  // cancelled or not, goes on.
  switch (result.Status) {
  case TSeedSearchResult::TStatus::SettingsRejected:
    err << result.FMessage << '\n';
    return ExitSettingsRejected;
  case TSeedSearchResult::TStatus::InternalError:
    err << result.FMessage << '\n';
    return ExitInternalError;
  case TSeedSearchResult::TStatus::Searched:
    break;
  }
  // A cancelled search still ranks the seeds it finished.
  if (result.FCancelled) {
    out << "Search stopped after " << result.FSeedsDone << " of " << result.FSeedsTotal
        << " seeds.\n";
  }
  // No seed gave a solved season.
  if (result.FRanked.empty()) {
    err << result.FNoSolutionMessage << '\n';
    return ExitSearchFailed;
  }
  out << result.FSolved << " of " << result.FSeedsDone << " seeds solved.\n";
  PrintRanking(result, out);
  // The first ranked entry is the one printed as rank 1.
  const Integer best = result.FRanked.front().FRank.FSeed;
  out << "Best seed: " << best << '\n';
  // The generate step that follows uses this seed's season.
  options.Settings.Seed = std::to_string(best);
  return ExitSuccess;
}

} // namespace calvora
