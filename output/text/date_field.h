#pragma once

#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace calvora {

// The report's date field: the abbreviated day name and the short date of the current
// LC_TIME locale, a blank between them and four after, cut to 14 characters. The C and
// POSIX locales give "Mon 4/2/2001  ".
std::string DateField(std::chrono::sys_days date);

// The short date alone: month/day/four-digit year without leading zeros in the C and
// POSIX locales, otherwise the locale's own date order with a four-digit year.
std::string ShortDate(std::chrono::sys_days date);

// The report's dates in a locale the C library does not know, which the caller has learned
// elsewhere (the page, from the browser): the abbreviated day names, Sunday first, and the
// short date as a pattern in which %d and %m stand for the day and month with two digits,
// %-d and %-m for them without a leading zero, %Y for the four-digit year and %% for a percent
// sign; every other character stands as it is.
struct TDateLocale {
  std::array<std::string, 7> FDayNames;
  std::string FDatePattern;
};

// Makes DateField and ShortDate write `locale`'s dates in place of the LC_TIME locale's, or,
// with nullopt, the LC_TIME locale's again. Like setlocale, it holds for the whole program:
// call it before formatting, never while another thread formats.
void SetDateLocale(std::optional<TDateLocale> locale);

// A date in a TDateLocale's pattern.
std::string FormatDatePattern(std::string_view pattern, std::chrono::year_month_day date);

// YYYY-MM-DD, whatever the locale.
std::string IsoDate(std::chrono::sys_days date);

// A strftime date format with every two-digit year made a four-digit one: the report's dates
// span four centuries.
std::string FourDigitYearFormat(std::string_view format);

} // namespace calvora
