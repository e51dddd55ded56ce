/*
 * Chooses how a season is made: the weekly search on a generator, or the exact-matchup generator,
 * optionally from a matchup table. SeasonMakerFor builds a callable that can be invoked once per
 * seed, reading the table once and sharing it across calls. An unreadable table or an oversized
 * OOTP list becomes a refused-settings result, not a thrown error.
 */
#include "command/season_maker.h"

#include <algorithm>
#include <memory>

#include "engine/exact/exact_generate.h"
#include "engine/generate/generate_season.h"
#include "engine/season/team_name.h"
#include "output/files/path_text.h"
#include "output/matchups/matchup_table_file.h"
#include "output/ootp/league_import.h"

namespace calvora {

namespace {

// Only SettingsOk and Message are set; the search outcome keeps its default.
TGenerateResult Refused(const std::string& message) {
  TGenerateResult result;
  result.SettingsOk = false;
  result.Message = message;
  return result;
}

// OOTP3 takes its lists from league.dat, which holds at most ten teams in each.
bool FitsOOTP(const TSettings& settings) {
  if (!settings.CreateOOTP)
    return true;
  const auto fits = [](const std::vector<std::string>& list) {
    // Only non-blank lines count as teams against the limit.
    const auto teams = std::count_if(
        list.begin(), list.end(), [](const std::string& line) { return !IsBlankTeamLine(line); });
    return teams <= static_cast<std::ptrdiff_t>(OOTPTeamsPerDivision);
  };
  return std::all_of(settings.Lists.begin(), settings.Lists.end(), fits);
}

const char* const TooManyForOOTP = "# OOTP3 holds at most 10 teams in a list!";

} // namespace

TSeasonMaker SeasonMakerFor(const TSettings& settings) {
  if (!settings.ExactMatchups)
    return {};
  // Checked before the table is read, so the OOTP limit is reported even when the table is also
  // bad.
  if (!FitsOOTP(settings))
    return [](TSettings&) { return Refused(TooManyForOOTP); };
  if (settings.MatchupFile.empty())
    return [](TSettings& seedSettings) { return GenerateExactSeason(seedSettings, nullptr); };
  // The table is read once, here; the shared pointer lets every copy of the returned callable use
  // that one read.
  auto table = std::make_shared<const TMatchupTableFile>(
      ReadMatchupTable(PathFromUtf8(settings.MatchupFile)));
  return [table](TSettings& seedSettings) {
    // A failed read is only reported when the maker runs, so every seed gets the same message.
    if (!table->Ok())
      return Refused(table->Message);
    return GenerateExactSeason(seedSettings, &table->Rows);
  };
}

TGenerateResult MakeSeasonOf(TGenerator& generator, TSettings& settings, TProgress& progress) {
  if (!settings.ExactMatchups)
    return GenerateSeason(generator, settings, progress);
  // Builds a fresh maker for this single call, so the table is read once for this season.
  return SeasonMakerFor(settings)(settings);
}

} // namespace calvora
