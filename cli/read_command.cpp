/*
 * Carries out the reading side of the command line. ReadOne loads one schedule file and prints its
 * quality table, or its faults with --check, and optionally a matchup grid; it then writes any
 * files asked for. CompareTwo loads both --compare files and prints their figures side by side.
 * Every read goes through ReadSeason, which chooses the team lists. Faults from a --matchups table
 * are merged with the season check's faults before printing.
 */
#include "cli/read_command.h"

#include "cli/exit_codes.h"
#include "cli/grid_text.h"
#include "command/generate_command.h"
#include "engine/season/integer_text.h"
#include "output/exports/quality_json.h"
#include "output/files/path_text.h"
#include "output/matchups/matchup_table_file.h"
#include "output/ootp/ootp_export.h"
#include "output/report/matchup_grid.h"
#include "output/report/quality_table.h"
#include "output/season_readers/read_check.h"
#include "output/season_readers/season_comparison.h"
#include "output/season_readers/season_readers.h"

namespace calvora {

namespace {

// Reads `file` with the lists the command line gives; without, with the window's lists
// when they hold every team of the file, else with the file's own teams.
TSeasonRead ReadSeason(const std::string& file, const TCliOptions& options) {
  const std::filesystem::path path = PathFromUtf8(file);
  const std::optional<TScheduleFormat> format = ParseScheduleFormat(options.ReadFormat);
  // When the user gives lists, they are used even if they do not fit the file: the read's error is
  // reported and there is no fallback.
  if (!options.LeagueFile.empty() || options.ImportOOTP) {
    return ReadScheduleFile(path, format, options.Settings.Lists);
  }
  // The default lists are tried first. If they do not cover the file's teams, the read fails and
  // the file is read again without lists, taking its own teams.
  TSeasonRead withDefaults = ReadScheduleFile(path, format, TSettings::DefaultTeamLists());
  return withDefaults.Season ? std::move(withDefaults)
                             : ReadScheduleFile(path, format, std::nullopt);
}

// The pair games of a matchup table (--matchups) as the check takes them, by codes with the
// lower code first; a row that repeats a pair is a fault of its own.
bool ReadTablePairs(const std::string& file, TCheckRules& rules, std::vector<std::string>& faults,
                    std::ostream& err) {
  const TMatchupTableFile table = ReadMatchupTable(PathFromUtf8(file));
  if (!table.Ok()) {
    err << "--matchups \"" << file << "\": " << table.Message << '\n';
    return false;
  }
  for (const TMatchupRow& row : table.Rows) {
    // Pairs are keyed lower code first, so "NYY BOS" and "BOS NYY" meet at one key. Home games are
    // stored for pair.first: a row BOS NYY 10 with 6 home stores 6, while NYY BOS 10 with 6 home
    // stores 10 - 6 = 4 for BOS.
    const bool inOrder = row.FTeam < row.FOpponent;
    const auto pair =
        inOrder ? std::pair(row.FTeam, row.FOpponent) : std::pair(row.FOpponent, row.FTeam);
    // A repeated pair keeps the first row's counts and records a fault instead of stopping, so
    // every repeat is reported together with the season's faults.
    if (!rules.FPairGames.emplace(pair, row.FGames).second) {
      faults.push_back("\"" + file + "\" line " + std::to_string(row.FLine) + ": " + pair.first +
                       " and " + pair.second + " have a row above");
      continue;
    }
    if (row.FHomeGames) {
      rules.FPairHomeGames[pair] = inOrder ? *row.FHomeGames : row.FGames - *row.FHomeGames;
    }
  }
  return true;
}

// The faults of --check, one a line; ExitSettingsRejected when there are any.
int PrintFaults(const TReadSeason& season, const TCliOptions& options, std::ostream& out,
                std::ostream& err) {
  TCheckRules rules;
  std::vector<std::string> faults;
  if (!options.Settings.MatchupFile.empty() &&
      !ReadTablePairs(options.Settings.MatchupFile, rules, faults, err)) {
    // An unreadable table ends the check before any fault is printed, returning the usage/file
    // code rather than ExitSettingsRejected.
    return ExitUsageOrFileError;
  }
  // The check needs the season's game count, so a bad --games value is reported here.
  const std::optional<Integer> games = ParseInteger(options.Settings.NumGames);
  if (!games) {
    err << "--games: " << InvalidIntegerMessage(options.Settings.NumGames) << '\n';
    return ExitUsageOrFileError;
  }
  rules.FGames = *games;
  rules.FAllStarBreak = options.Settings.AllStarBreak;
  rules.FLeagueRules = options.Settings.LeagueRules;
  const std::vector<std::string> seasonFaults = CheckReadSeason(season, rules);
  faults.insert(faults.end(), seasonFaults.begin(), seasonFaults.end());
  for (const std::string& fault : faults) {
    out << fault << '\n';
  }
  if (faults.empty()) {
    out << "No faults found in \"" << season.FSource << "\"\n";
    return ExitSuccess;
  }
  out << faults.size() << (faults.size() == 1 ? " fault" : " faults") << " found in \""
      << season.FSource << "\"\n";
  return ExitSettingsRejected;
}

bool AsksForFiles(const TCliOptions& options) {
  return options.ReportAsked || options.Settings.CreateOOTP || options.Exports.Any() ||
         !options.QualityJson.empty();
}

// The report, the OOTP3 export, the exports and the figures' JSON, as one commit.
int WriteFiles(const TReadSeason& read, const TSeasonQuality& quality, const TCliOptions& options,
               const std::filesystem::path& programFolder, std::ostream& out, std::ostream& err) {
  std::string whyNot;
  // A read season may lack what writing needs; whyNot says what, and nothing is written.
  const std::optional<TSeason> season = SeasonOfRead(read, whyNot);
  if (!season) {
    err << "Cannot write the season of \"" << read.FSource << "\": " << whyNot << '\n';
    return ExitUsageOrFileError;
  }
  if (options.Settings.CreateOOTP) {
    // The OOTP3 layout is checked before any file is touched, so a bad layout leaves every file
    // unchanged.
    if (const std::string fault = OOTPLayoutFault(*season); !fault.empty()) {
      err << "Cannot write schedule.dat for \"" << read.FSource << "\": " << fault
          << "; --league names the divisions\n";
      return ExitUsageOrFileError;
    }
  }
  std::vector<TLaterOutput> laterOutputs;
  if (!options.QualityJson.empty()) {
    // The lambda captures quality by reference; it runs inside WriteSeasonFiles or in the loop
    // below, both before this function returns.
    laterOutputs.push_back({PathFromUtf8(options.QualityJson), [&quality](const TSeason& teams) {
                              return FormatQualityJson(teams, quality);
                            }});
  }
  const auto sayWaiting = [&err](const std::string& message) { err << message << '\n'; };
  // The OOTP3 export goes beside the report, so either asks for both; without them the
  // exports go alone.
  if (options.ReportAsked || options.Settings.CreateOOTP) {
    // The true argument makes the folders on the report's path, since a command line may name one
    // that does not exist yet.
    if (TFileResult written = WriteSeasonFiles(*season, options.Settings, programFolder, true,
                                               options.Exports, sayWaiting, laterOutputs);
        !written) {
      err << written.Message << '\n';
      return ExitUsageOrFileError;
    }
    out << options.Settings.FileName << " file created\n";
    return ExitSuccess;
  }
  std::vector<TExportFile> files;
  // A clock set in the request supplies the exports' time instead of the system clock.
  const auto now = options.Exports.Clock ? options.Exports.Clock() : SystemTimeNow();
  // No report is written here, so no names are reserved against the exports.
  if (TFileResult prepared = PrepareExports(*season, options.Exports, {}, now, files); !prepared) {
    err << prepared.Message << '\n';
    return ExitUsageOrFileError;
  }
  for (const TLaterOutput& later : laterOutputs) {
    // The JSON file joins the export list so that WriteExports writes it together with the
    // exports.
    files.push_back({later.Path, later.Format(*season)});
  }
  if (TFileResult written = WriteExports(files); !written) {
    err << written.Message << '\n';
    return ExitUsageOrFileError;
  }
  return ExitSuccess;
}

int ReadOne(const TCliOptions& options, std::ostream& out, std::ostream& err,
            const std::filesystem::path& programFolder) {
  const TSeasonRead read = ReadSeason(options.ReadFile, options);
  if (!read.Season) {
    err << read.Message << '\n';
    return ExitUsageOrFileError;
  }
  const TReadSeason& season = *read.Season;
  const TSeasonQuality quality = ComputeReadQuality(season);
  int code = ExitSuccess;
  if (options.Check) {
    // A fault count (ExitSettingsRejected) is kept and returned at the end, so the grid and files
    // are still produced; only a usage or file error stops here.
    code = PrintFaults(season, options, out, err);
    if (code == ExitUsageOrFileError) {
      return code;
    }
  } else {
    out << FormatQualityTable(TeamsOnlySeason(season), quality);
  }
  if (options.Grid) {
    // The grid is refused for more than MaxTeams teams, with a usage error and no grid output.
    if (season.NumTeams() > MaxTeams) {
      err << "The grid holds at most " << MaxTeams << " teams\n";
      return ExitUsageOrFileError;
    }
    out << FormatMatchupGrid(BuildMatchupGrid(TeamsOnlySeason(season)));
  }
  // A failed write overrides the check's code; a successful write leaves it as the result.
  if (AsksForFiles(options)) {
    if (const int written = WriteFiles(season, quality, options, programFolder, out, err);
        written != ExitSuccess) {
      return written;
    }
  }
  return code;
}

int CompareTwo(const TCliOptions& options, std::ostream& out, std::ostream& err) {
  std::vector<TReadSeason> seasons;
  for (const std::string& file : options.Compare) {
    TSeasonRead read = ReadSeason(file, options);
    if (!read.Season) {
      err << read.Message << '\n';
      return ExitUsageOrFileError;
    }
    seasons.push_back(std::move(*read.Season));
  }
  // Reads indexes 0 and 1, relying on --compare giving its two files A and B.
  out << FormatSeasonComparison(options.Compare[0], ComputeReadQuality(seasons[0]),
                                options.Compare[1], ComputeReadQuality(seasons[1]));
  return ExitSuccess;
}

} // namespace

bool AsksToReadSeasons(const TCliOptions& options) {
  return !options.ReadFile.empty() || !options.Compare.empty();
}

int RunReadCommand(const TCliOptions& options, std::ostream& out, std::ostream& err,
                   const std::filesystem::path& programFolder) {
  // --compare takes precedence: when it is given, ReadFile is not looked at.
  return options.Compare.empty() ? ReadOne(options, out, err, programFolder)
                                 : CompareTwo(options, out, err);
}

} // namespace calvora
