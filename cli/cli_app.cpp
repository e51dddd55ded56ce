/*
 * Carries out the command line. RunCli parses the options, then takes one of three paths:
 * --recover alone, reading seasons from files, or generating a season. Before reading or
 * generating, it replaces the lists from a --league file or the OOTP layout and only warns about
 * duplicate names. With --search-seeds the seed search runs first and leaves its best seed in the
 * settings. The generate command writes the report, the exports and the quality JSON. On success
 * the grid and quality table are printed from the season in its result.
 */
#include "cli/cli_app.h"

#include <memory>
#include <vector>

#include "cli/best_seed.h"
#include "cli/cli_options.h"
#include "cli/exit_codes.h"
#include "cli/grid_text.h"
#include "cli/read_command.h"
#include "command/generate_command.h"
#include "engine/season/duplicate_names.h"
#include "engine/weekly_search/plan_mend.h"
#include "output/exports/quality_json.h"
#include "output/files/path_text.h"
#include "output/ootp/league_file.h"
#include "output/ootp/league_import.h"
#include "output/report/matchup_grid.h"
#include "output/report/quality_table.h"

namespace calvora {

namespace {

// Fills the lists from --league or --import-ootp; 0 on success, else the exit code after
// the message has gone to `err`.
int LoadTeamLists(TCliOptions& options, std::ostream& err) {
  // The parser makes --league and --import-ootp exclusive, so at most one of these blocks replaces
  // the lists.
  if (!options.LeagueFile.empty()) {
    TLeagueFile league = ReadLeagueFile(PathFromUtf8(options.LeagueFile));
    if (league.Status != TLeagueFile::TStatus::Ok) {
      err << league.Message << '\n';
      return ExitUsageOrFileError;
    }
    options.Settings.Lists = std::move(league.Lists);
  }
  if (options.ImportOOTP) {
    // Given the report's file name, since the layout is read from the report's folder.
    TLayoutImport layout = ReadOOTPLeagueLayout(options.Settings.FileName);
    if (layout.Status != TLayoutImport::TStatus::Ok) {
      err << layout.Message << '\n';
      return ExitUsageOrFileError;
    }
    options.Settings.Lists = std::move(layout.Lists);
  }
  return ExitSuccess;
}

// FileError and Busy both become ExitUsageOrFileError, as would any status outside the listed
// cases, by falling through to the last return.
int ExitCodeOf(TCommandStatus status) {
  switch (status) {
  case TCommandStatus::Created:
    return ExitSuccess;
  case TCommandStatus::SettingsRejected:
    return ExitSettingsRejected;
  case TCommandStatus::SearchFailed:
    return ExitSearchFailed;
  case TCommandStatus::InternalError:
    return ExitInternalError;
  case TCommandStatus::FileError:
  case TCommandStatus::Busy:
    break;
  }
  return ExitUsageOrFileError;
}

// --recover: completes or rolls back a commit that a killed run left in `folder`.
int RecoverFolder(const std::string& folder, std::ostream& out, std::ostream& err) {
  // Stays Nothing unless RecoverReportFolder reports a completed or rolled-back commit.
  TRecovery outcome = TRecovery::Nothing;
  const auto sayWaiting = [&err](const std::string& message) { err << message << '\n'; };
  if (TFileResult recovered = RecoverReportFolder(PathFromUtf8(folder), sayWaiting, outcome);
      !recovered) {
    err << recovered.Message << '\n';
    return ExitUsageOrFileError;
  }
  switch (outcome) {
  case TRecovery::Nothing:
    out << "No cut-off run to recover in \"" << folder << "\"\n";
    break;
  case TRecovery::Completed:
    out << "Completed the cut-off run's files in \"" << folder << "\"\n";
    break;
  case TRecovery::RolledBack:
    out << "Put back the files from before the cut-off run in \"" << folder << "\"\n";
    break;
  }
  return ExitSuccess;
}

} // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
           const std::filesystem::path& programFolder, bool showProgress) {
  TParsedCommandLine parsed = ParseCommandLine(argc, argv, out, err);
  // Help, version or a usage error: the parser has already printed it and chosen the code.
  if (!parsed.Options) {
    return parsed.ExitCode;
  }
  TCliOptions& options = *parsed.Options;
  // Handled before the lists load, since --recover does nothing else.
  if (!options.RecoverFolder.empty()) {
    return RecoverFolder(options.RecoverFolder, out, err);
  }
  if (const int code = LoadTeamLists(options, err); code != ExitSuccess) {
    return code;
  }
  if (const std::string warning = DuplicateNamesWarning(options.Settings.Lists); !warning.empty()) {
    err << "Warning: " << warning << '\n'; // the run goes on, as the window's does
  }
  // Reading seasons skips both the seed search and the generator.
  if (AsksToReadSeasons(options)) {
    return RunReadCommand(options, out, err, programFolder);
  }
  // A failed search ends the run with its code; on success Settings.Seed already holds the best
  // seed.
  if (options.SearchSeeds > 0) {
    if (const int code = FindBestSeed(options, out, err, showProgress); code != ExitSuccess) {
      return code;
    }
  }

  // One generator per run, on the heap as the window's is; the result holds its own copy of
  // the season.
  auto generator = std::make_unique<TGenerator>();
  TProgress silent;
  const auto sayWaiting = [&err](const std::string& message) { err << message << '\n'; };
  // The figures' file is written with the run's other files, from the season it finds.
  std::vector<TLaterOutput> laterOutputs;
  // Computed from the season the run finds, so the JSON matches the report written with it.
  if (!options.QualityJson.empty()) {
    laterOutputs.push_back({PathFromUtf8(options.QualityJson), [](const TSeason& season) {
                              return FormatQualityJson(season, ComputeSeasonQuality(season));
                            }});
  }
  const TCommandResult result =
      RunGenerateCommand(*generator, options.Settings, silent, programFolder, true, options.Exports,
                         sayWaiting, laterOutputs);
  // Failures go to `err` with their mapped code; the success message goes to `out`.
  if (result.Status != TCommandStatus::Created) {
    err << result.Message << '\n';
    return ExitCodeOf(result.Status);
  }
  out << result.Message << '\n';
  if (result.PlanAdjusted) {
    out << PlanAdjustedMessage << '\n';
  }
  // Printed only after a successful run, from the season held in the result.
  if (options.Grid) {
    out << FormatMatchupGrid(BuildMatchupGrid(*result.Season));
  }
  if (options.Quality) {
    out << FormatQualityTable(*result.Season, ComputeSeasonQuality(*result.Season));
  }
  return ExitSuccess;
}

} // namespace calvora
