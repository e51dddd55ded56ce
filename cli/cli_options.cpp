/*
 * Parses the command line into TCliOptions with CLI11, binding most options straight into the
 * settings. The inverted flags (--unbalanced, --no-all-star-break) and the start date are held in
 * locals and turned into settings only after parsing. After parsing, the checks run in a fixed
 * order: CLI11's own errors, then values that are really options, then leftover arguments, then
 * the date. Each failure prints one message and returns no options with ExitUsageOrFileError,
 * while help and version return ExitSuccess. ParseStartDate checks the date's exact shape and
 * range.
 */
#include "cli/cli_options.h"

#include <charconv>
#include <limits>
#include <set>

#include <CLI/CLI.hpp>

#include "calvora_version.h"
#include "cli/exit_codes.h"
#include "engine/seed_search/seed_search.h"
#include "output/exports/ical_export.h"
#include "output/text/text_columns.h"

namespace calvora {

namespace {

// True only when the whole text is one int; trailing characters or an out-of-range value fail.
bool ParseNumber(std::string_view text, int& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Options that name a file or folder, whose value may not be empty.
const std::set<std::string> FileOptions = {"--output", "--league",  "--quality-json", "--recover",
                                           "--read",   "--compare", "--matchups"};

// CLI11 gives an option the next argument as its value even when that is another option,
// so "--output --ootp" would name the report "--ootp". No value of ours starts with "--"
// (a file of such a name can be given as ./--name); a negative seed such as -3 still
// passes. Returns the usage error, or "".
std::string CheckOptionValues(const CLI::App& app) {
  for (const CLI::Option* option : app.get_options()) {
    if (option->get_type_size() == 0) {
      continue; // a flag
    }
    // Each value given; --compare has two.
    for (const std::string& value : option->results()) {
      // An empty file name names no file; an empty number gets the window's message.
      if (value.empty() && FileOptions.contains(option->get_name())) {
        return option->get_name() + ": a file name is needed";
      }
      if (value.starts_with("--")) {
        return option->get_name() + ": a value is missing (\"" + QuoteUserText(value) +
               "\" is an option)";
      }
    }
  }
  return {};
}

} // namespace

std::optional<std::chrono::year_month_day> ParseStartDate(const std::string& text) {
  using namespace std::chrono;
  // YYYY-MM-DD exactly: four, two and two digits.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  const std::string_view view(text);
  // Only digits are allowed, so from_chars never sees a sign or blank: "2001-0a-01" fails here.
  for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u}) {
    if (view[i] < '0' || view[i] > '9') {
      return std::nullopt;
    }
  }
  int y = 0, m = 0, d = 0;
  if (!ParseNumber(view.substr(0, 4), y) || !ParseNumber(view.substr(5, 2), m) ||
      !ParseNumber(view.substr(8, 2), d)) {
    return std::nullopt;
  }
  // Digits alone can still name no real day: "2001-02-30" passes the checks above but fails ok()
  // below.
  const year_month_day date{year{y}, month{static_cast<unsigned>(m)},
                            day{static_cast<unsigned>(d)}};
  const year_month_day first{year{1820}, January, day{1}};
  const year_month_day last{year{2200}, January, day{1}};
  // Both ends are allowed: 1820-01-01 and 2200-01-01 pass.
  if (!date.ok() || date < first || date > last) {
    return std::nullopt;
  }
  return date;
}

TParsedCommandLine ParseCommandLine(int argc, const char* const* argv, std::ostream& out,
                                    std::ostream& err) {
  TCliOptions options;
  TSettings& settings = options.Settings;
  bool unbalanced = false;
  bool noAllStarBreak = false;
  // The default goes through the same check as a typed date.
  std::string startDate = "2001-04-01";

  CLI::App app{"Generates the season schedule of a league of two leagues with three divisions "
               "each and writes it as a text report, optionally also as OOTP3's schedule.dat, "
               "CSV, iCalendar, a Retrosheet schedule and JSON."};
  // Help then shows the starting values of the bound variables as defaults.
  app.option_defaults()->always_capture_default();
  // Unknown arguments are collected instead of failing here, so that an option that swallowed the
  // next one is reported first.
  app.allow_extras();
  // Handled as a ParseError whose exit code is 0, caught below.
  app.set_version_flag("--version", std::string("calvora-cli ") + ProgramVersion);
  app.add_option("--games", settings.NumGames, "Games per team, 40 to 162");
  app.add_option("--seed", settings.Seed, "Random seed");
  app.add_option("--start-date", startDate,
                 "The season starts on the first Monday on or after this date (YYYY-MM-DD)");
  app.add_flag("--unbalanced", unbalanced, "Unbalanced schedule (default: balanced)");
  app.add_option("--div-games", settings.AgainstDivTeam,
                 "Approximate games against each division rival (unbalanced only)");
  app.add_flag("--interleague", settings.Interleague, "Inter-league play");
  app.add_option("--interleague-series", settings.InterleagueSeries,
                 "Inter-league series per team (with --interleague)");
  app.add_flag("--no-all-star-break", noAllStarBreak, "No All-Star break");
  app.add_flag("--league-rules", settings.LeagueRules,
               "Keep a real league's rules: at most 20 game days in a row, weekend home games "
               "near the league's mean, home stands and road trips of at most 13 games");
  app.add_flag("--exact-matchups", settings.ExactMatchups,
               "Exact matchups: every pair plays exactly its games in series of two to four, "
               "odd leagues allowed, keeping a real league's rules");
  app.add_option("--matchups", settings.MatchupFile,
                 "Exact matchups from this table: CSV with the header team,opponent,games and "
                 "an optional home_games column, one row per pair")
      ->type_name("FILE");
  app.add_flag("--stop-first", settings.StopAtFirst, "Stop after the first solution is found");
  app.add_flag("--ootp", settings.CreateOOTP,
               "Also write OOTP3's schedule.dat (and update league.dat) in the report's folder");
  app.add_option("--output", settings.FileName, "The report file");
  app.add_option("--csv", options.Exports.Csv, "Also write the games as comma-separated values")
      ->type_name("FILE");
  app.add_option("--ical", options.Exports.ICalFolder,
                 ICalendarSupported()
                     ? "Also write an iCalendar file per team and league.ics into this folder"
                     : "Not in this build, which has no iCalendar support")
      ->type_name("FOLDER");
  app.add_option("--retrosheet", options.Exports.Retrosheet,
                 "Also write the games as a Retrosheet schedule file")
      ->type_name("FILE");
  app.add_option("--json", options.Exports.Json, "Also write the whole season as JSON")
      ->type_name("FILE");
  auto* league = app.add_option("--league", options.LeagueFile,
                                "Team lists: lines [ALE], [ALC], [ALW], [NLE], [NLC], [NLW] "
                                "each start a list, the lines after it are its teams");
  app.add_flag("--import-ootp", options.ImportOOTP,
               "Read the team lists from league.dat and teams.dat in the report's folder")
      ->excludes(league);
  app.add_flag("--grid", options.Grid, "Print the matchup grid after a solved run");
  app.add_flag("--quality", options.Quality,
               "Print the season's quality figures (per team, then min / median / max)");
  app.add_option("--quality-json", options.QualityJson,
                 "Write the season's quality figures to this JSON file");
  app.add_option("--recover", options.RecoverFolder,
                 "Complete or roll back the files of a run that was killed while it put them in "
                 "place in this folder (its report's folder), and do nothing else")
      ->type_name("FOLDER");
  // The range starts at 1, so 0, which means no search, can only come from leaving the option out.
  auto* search = app.add_option("--search-seeds", options.SearchSeeds,
                                "Search this many seeds from --seed on, print the ten best "
                                "and write the best seed's season")
                     ->check(CLI::Range(1, std::numeric_limits<Integer>::max()));
  // Without --search-seeds, --jobs is a usage error.
  app.add_option("--jobs", options.Jobs, "Worker threads of --search-seeds (default: one per core)")
      ->check(CLI::Range(1, MostSearchJobs))
      ->needs(search);

  // Reading a season and searching seeds cannot be combined.
  auto* read = app.add_option("--read", options.ReadFile,
                              "Read the season from this schedule file instead of generating "
                              "one: print its quality figures, write the report and exports")
                   ->type_name("FILE")
                   ->excludes(search);
  app.add_option("--format", options.ReadFormat,
                 "The format of --read and --compare files (default: what the file shows)")
      ->check(CLI::IsMember({"retrosheet", "csv", "json"}));
  app.add_flag("--check", options.Check,
               "With --read: list every fault of the season, against --games and the pair games "
               "of --matchups (exit 1 if any)")
      ->needs(read);
  app.add_option("--compare", options.Compare,
                 "Print the quality figures of two schedule files side by side")
      ->expected(2)
      ->type_name("A B")
      ->excludes(read);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // app.exit prints help or version to `out` with code 0 and errors to `err`; any nonzero code
    // becomes ExitUsageOrFileError.
    const int code = app.exit(error, out, err);
    return {std::nullopt, code == 0 ? ExitSuccess : ExitUsageOrFileError};
  }

  if (const std::string misplaced = CheckOptionValues(app); !misplaced.empty()) {
    err << misplaced << '\n';
    return {std::nullopt, ExitUsageOrFileError};
  }
  // Left over only now, so that an option that swallowed the next one is named above.
  if (!app.remaining().empty()) {
    err << "The following argument was not expected: " << QuoteUserText(app.remaining().front())
        << "\nRun with --help for more information.\n";
    return {std::nullopt, ExitUsageOrFileError};
  }
  // The date is parsed even when it was not typed, so a bad default would fail here too.
  const auto date = ParseStartDate(startDate);
  if (!date) {
    err << "--start-date: \"" << startDate
        << "\" is not a date YYYY-MM-DD from 1820-01-01 to 2200-01-01\n";
    return {std::nullopt, ExitUsageOrFileError};
  }
  settings.StartDate = *date;
  // Set even when --output names the same file as the default.
  options.ReportAsked = app.count("--output") > 0;
  // The flags are inverted here, since the settings hold the positive sense.
  settings.Balanced = !unbalanced;
  settings.AllStarBreak = !noAllStarBreak;
  // A --matchups table implies exact matchups even without --exact-matchups.
  settings.ExactMatchups = settings.ExactMatchups || !settings.MatchupFile.empty();
  return {std::move(options), ExitSuccess};
}

} // namespace calvora
