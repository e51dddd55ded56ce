#pragma once

#include <chrono>
#include <cstdint>

namespace calvora {

// A date as OOTP3's schedule and league files store it.
struct TOOTPDate {
  std::uint16_t Day = 0;
  std::uint16_t Month = 0;
  std::uint16_t Year = 0;
  std::uint16_t DayOfWeek = 0; // 1 = Sunday ... 7 = Saturday
};

// The calendar parts and weekday of `date`. When the season's year is a leap year, dates
// in January and February take the weekday of the following day, so the weekdays written
// run on from 28 February to 1 March as the game's calendar expects. The test is on the
// season's year (`startYearIsLeap`), not on the year of `date`.
TOOTPDate DecodeOOTPDate(std::chrono::sys_days date, bool startYearIsLeap);

} // namespace calvora
