#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/season/settings.h"
#include "engine/season/tables.h"
#include "output/exports/season_exports.h"

namespace calvora {

// What the command line asks for: the window's settings plus where the lists come from,
// the exports beside the report and whether to print the grid.
struct TCliOptions {
  TSettings Settings;
  TExportRequest Exports;
  std::string LeagueFile; // --league; empty: the window's default lists
  bool ImportOOTP = false;
  bool Grid = false;
  Integer SearchSeeds = 0;   // --search-seeds: how many seeds to search from --seed on; 0: none
  Integer Jobs = 0;          // worker threads of the search; 0: one per core
  bool Quality = false;      // print the season's quality figures
  std::string QualityJson;   // write them to this file; empty: not
  std::string RecoverFolder; // --recover: finish a cut-off run's files there, nothing else
  std::string ReadFile;      // --read: the season comes from this file, not the search
  std::string ReadFormat;    // --format: retrosheet, csv or json; empty: what the file shows
  bool Check = false;        // --check: report the read season's faults
  std::vector<std::string> Compare; // --compare A B: two seasons' figures side by side
  bool ReportAsked = false;         // --output was given
};

// The outcome of parsing: the options, or the exit code of a run that ends here (help
// printed to `out`: 0; a usage error printed to `err`: 2).
struct TParsedCommandLine {
  std::optional<TCliOptions> Options;
  int ExitCode = 0;
};

TParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err);

// A date typed as YYYY-MM-DD within the start-date picker's range, 1 January 1820 to
// 1 January 2200.
std::optional<std::chrono::year_month_day> ParseStartDate(const std::string& text);

} // namespace calvora
