#pragma once

#include <chrono>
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

// YYYY-MM-DD, whatever the locale.
std::string IsoDate(std::chrono::sys_days date);

// A strftime date format with every two-digit year made a four-digit one: the report's dates
// span four centuries.
std::string FourDigitYearFormat(std::string_view format);

} // namespace calvora
