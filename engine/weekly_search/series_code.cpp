/*
 * Small helpers: a series code that writes each 3-game series as one digit 3, and a character
 * count.
 */
#include "engine/weekly_search/generator.h"

#include <algorithm>

namespace calvora {

Integer GamesToSeriesCode(std::uint32_t games) {
  constexpr Integer MaxSeries = 6;
  Integer code = 0;
  // Example: 10 games give 333 and drop the 1 left over; 20 games stop at six series, 333333.
  for (Integer series = 0; series < MaxSeries && games >= 3; ++series, games -= 3) {
    code = code * 10 + 3;
  }
  return code;
}

Integer CountChar(const std::string& text, char ch) {
  return static_cast<Integer>(std::count(text.begin(), text.end(), ch));
}

} // namespace calvora
