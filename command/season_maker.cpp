#include "command/season_maker.h"

#include <memory>

#include "engine/exact/exact_generate.h"
#include "engine/generate/generate_season.h"
#include "output/files/path_text.h"
#include "output/matchups/matchup_table_file.h"

namespace calvora {

namespace {

TGenerateResult Refused(const std::string& message) {
  TGenerateResult result;
  result.SettingsOk = false;
  result.Message = message;
  return result;
}

} // namespace

TSeasonMaker SeasonMakerFor(const TSettings& settings) {
  if (!settings.ExactMatchups)
    return {};
  if (settings.MatchupFile.empty())
    return [](TSettings& seedSettings) { return GenerateExactSeason(seedSettings, nullptr); };
  auto table = std::make_shared<const TMatchupTableFile>(
      ReadMatchupTable(PathFromUtf8(settings.MatchupFile)));
  return [table](TSettings& seedSettings) {
    if (!table->Ok())
      return Refused(table->Message);
    return GenerateExactSeason(seedSettings, &table->Rows);
  };
}

TGenerateResult MakeSeasonOf(TGenerator& generator, TSettings& settings, TProgress& progress) {
  if (!settings.ExactMatchups)
    return GenerateSeason(generator, settings, progress);
  return SeasonMakerFor(settings)(settings);
}

} // namespace calvora
