#pragma once

#include <cstdint>
#include <vector>

#include "engine/generate/generate_season.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

// A few fixed settings whose seasons stand for the whole search: the defaults, inter-league
// play, an unbalanced schedule and a short season of two small leagues.
inline std::vector<TSettings> SignatureSettings() {
  std::vector<TSettings> all;
  all.emplace_back(); // the defaults

  TSettings interleague;
  interleague.Interleague = true;
  interleague.StopAtFirst = true;
  all.push_back(interleague);

  TSettings unbalanced;
  unbalanced.Balanced = false;
  unbalanced.Seed = "77";
  all.push_back(unbalanced);

  TSettings shortSeason;
  shortSeason.NumGames = "100";
  shortSeason.AllStarBreak = false;
  shortSeason.Seed = "-3";
  shortSeason.Lists = {{{"A1", "A2"}, {"A3", "A4"}, {}, {"N1", "N2", "N3"}, {"N4"}, {}}};
  all.push_back(shortSeason);
  return all;
}

// FNV-1a 64 over the outcome and the day table of each signature setting.
inline std::uint64_t SeasonSignature() {
  std::uint64_t hash = 14695981039346656037ull;
  for (TSettings settings : SignatureSettings()) {
    TGenerator generator;
    TProgress silent;
    const TGenerateResult result = generator.Generate(settings, silent);
    hash = (hash ^ static_cast<std::uint64_t>(result.Search)) * 1099511628211ull;
    hash = HashDayTable(generator.MakeSeason().FDayTable, hash);
  }
  return hash;
}

// Seasons reordered by the league's rules, the largest part of the engine after the search:
// the defaults, and an unbalanced season with inter-league play.
inline std::vector<TSettings> LeagueRulesSignatureSettings() {
  std::vector<TSettings> all;
  TSettings defaults;
  defaults.LeagueRules = true;
  all.push_back(defaults);

  TSettings unbalanced;
  unbalanced.LeagueRules = true;
  unbalanced.Balanced = false;
  unbalanced.Interleague = true;
  unbalanced.Seed = "21";
  all.push_back(unbalanced);
  return all;
}

// FNV-1a 64 over the outcome and the finished season of each league-rules setting.
inline std::uint64_t LeagueRulesSignature() {
  std::uint64_t hash = 14695981039346656037ull;
  for (TSettings settings : LeagueRulesSignatureSettings()) {
    TGenerator generator;
    TProgress silent;
    const TGenerateResult result = GenerateSeason(generator, settings, silent);
    hash = (hash ^ static_cast<std::uint64_t>(result.Search)) * 1099511628211ull;
    if (result.Season) {
      hash = HashDayTable(result.Season->FDayTable, hash);
    }
  }
  return hash;
}

} // namespace calvora
