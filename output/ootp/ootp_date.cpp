/*
 * Splits a date into OOTP3's day, month, year and weekday fields.
 */
#include "output/ootp/ootp_date.h"

namespace calvora {

TOOTPDate DecodeOOTPDate(std::chrono::sys_days date, bool startYearIsLeap) {
  const std::chrono::year_month_day ymd{date};
  const unsigned month = static_cast<unsigned>(ymd.month());
  const std::chrono::sys_days weekdayOf =
      startYearIsLeap && month <= 2 ? date + std::chrono::days{1} : date;
  TOOTPDate result;
  result.Day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
  result.Month = static_cast<std::uint16_t>(month);
  result.Year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
  // c_encoding gives 0 for Sunday to 6 for Saturday; adding 1 gives the stored range 1 to 7.
  result.DayOfWeek = static_cast<std::uint16_t>(std::chrono::weekday{weekdayOf}.c_encoding() + 1);
  return result;
}

} // namespace calvora
