/*
 * Copies the season numbers for the entered games and All-Star break into the generator's fields.
 */
#include "engine/season/season_numbers.h"
#include "engine/weekly_search/generator.h"

namespace calvora {

void TGenerator::PlanWeeks() {
  const TSeasonNumbers numbers = PlanSeasonNumbers(FNumGames, FAllStarBreak);
  FOddHomeSeries = numbers.OddHomeSeries;
  FEvenHomeSeries = numbers.EvenHomeSeries;
  FSkipFirstHalf = numbers.SkipFirstHalf;
  FNumWeeks = numbers.NumWeeks;
  FHalfGames = numbers.HalfGames;
}

} // namespace calvora
