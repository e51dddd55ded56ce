// libFuzzer target for the schedule readers: every format reads the same bytes, and a season
// read must hold only games between its own teams, in date order.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "output/season_readers/read_check.h"
#include "output/season_readers/season_readers.h"

namespace {

void Examine(const calvora::TSeasonRead& read) {
  if (!read.Season) {
    if (read.Message.empty()) {
      __builtin_trap(); // a refusal must say why
    }
    return;
  }
  const calvora::TReadSeason& season = *read.Season;
  for (std::size_t i = 0; i < season.FGames.size(); ++i) {
    const calvora::TReadGame& game = season.FGames[i];
    if (game.FVisitor < 1 || game.FVisitor > season.NumTeams() || game.FHome < 1 ||
        game.FHome > season.NumTeams() || game.FVisitor == game.FHome ||
        (i > 0 && game.FDate < season.FGames[i - 1].FDate)) {
      __builtin_trap();
    }
  }
  calvora::TCheckRules rules;
  rules.FGames = 162;
  rules.FLeagueRules = true;
  (void)calvora::CheckReadSeason(season, rules);
  std::string whyNot;
  (void)calvora::SeasonOfRead(season, whyNot);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Examine(calvora::ParseRetrosheetSchedule(text, "s", std::nullopt));
  Examine(calvora::ParseCsvSchedule(text, "s", std::nullopt));
  Examine(calvora::ParseJsonSchedule(text, "s", std::nullopt));
  return 0;
}
