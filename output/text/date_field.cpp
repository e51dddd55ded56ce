/*
 * Formats report dates three ways. The first uses day names and a pattern the caller supplies
 * through SetDateLocale, held in one function-local static. The second writes a fixed
 * month/day/year in the C and POSIX LC_TIME locales. The third calls strftime with the locale's
 * short-date format, its two-digit years widened to four. DateField puts the weekday name in front
 * and cuts the field to 14 characters; IsoDate ignores the locale.
 */
#include "output/text/date_field.h"

#include <clocale>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "output/text/locale_date_format.h"
#include "output/text/text_columns.h"

namespace calvora {

namespace {

std::optional<TDateLocale>& SuppliedLocale() {
  // Set by SetDateLocale and read by ShortDate and DateField; nothing guards it across threads.
  static std::optional<TDateLocale> locale;
  return locale;
}

std::string Padded(unsigned number, bool twoDigits) {
  const std::string digits = std::to_string(number);
  // Pads only when asked: (4, true) gives "04", (4, false) gives "4", (12, true) gives "12".
  return twoDigits && digits.size() < 2 ? "0" + digits : digits;
}

// The conversion `rest` starts with, just after a percent sign, and in `used` how many of its
// characters it takes; a percent sign that starts no conversion stands as it is.
std::string Conversion(std::string_view rest, std::chrono::year_month_day date, std::size_t& used) {
  const bool unpadded = rest.starts_with('-');
  const std::size_t letterAt = unpadded ? 1 : 0;
  const char letter = letterAt < rest.size() ? rest[letterAt] : '%';
  used = letterAt + 1;
  if (letter == 'd') {
    return Padded(static_cast<unsigned>(date.day()), !unpadded);
  }
  if (letter == 'm') {
    return Padded(static_cast<unsigned>(date.month()), !unpadded);
  }
  if (letter == 'Y') {
    return std::to_string(static_cast<int>(date.year()));
  }
  // An unknown letter consumes nothing, so the caller copies it after the returned "%": "%q" stays
  // "%q". "%%" consumes its second sign. A trailing "%" consumes nothing and gives "%".
  used = letter == '%' && !unpadded && !rest.empty() ? 1 : 0;
  return "%";
}

bool IsCLocale() {
  const char* name = std::setlocale(LC_TIME, nullptr);
  const std::string_view locale = name != nullptr ? name : "C";
  // A null name counts as the C locale, and so do names such as "C.UTF-8".
  return locale == "C" || locale == "POSIX" || locale.starts_with("C.");
}

std::tm CalendarFields(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd{date};
  std::tm fields{};
  fields.tm_year = static_cast<int>(ymd.year()) - 1900;
  fields.tm_mon = static_cast<int>(static_cast<unsigned>(ymd.month())) - 1;
  fields.tm_mday = static_cast<int>(static_cast<unsigned>(ymd.day()));
  fields.tm_wday = static_cast<int>(std::chrono::weekday{date}.c_encoding());
  fields.tm_yday = static_cast<int>(
      (date - std::chrono::sys_days{ymd.year() / std::chrono::January / 1}).count());
  return fields;
}

std::string FormatTime(const std::string& format, const std::tm& fields) {
  char buffer[128];
  // strftime returns 0 when the result does not fit in 128 bytes, which gives an empty string
  // here.
  const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &fields);
  return std::string(buffer, length);
}

} // namespace

std::string FourDigitYearFormat(std::string_view format) {
  std::string result;
  for (std::size_t i = 0; i < format.size(); ++i) {
    // A "%" at the very end is copied as plain text. Otherwise the conversion letter is consumed
    // here, so the second sign of "%%" is never read as the start of a conversion.
    if (format[i] == '%' && i + 1 < format.size()) {
      const char conversion = format[++i];
      if (conversion == 'y') {
        result += "%Y";
      } else if (conversion == 'D') {
        result += "%m/%d/%Y";
      } else {
        result += '%';
        result += conversion;
      }
    } else {
      result += format[i];
    }
  }
  return result;
}

void SetDateLocale(std::optional<TDateLocale> locale) { SuppliedLocale() = std::move(locale); }

std::string FormatDatePattern(std::string_view pattern, std::chrono::year_month_day date) {
  std::string result;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      result += pattern[i];
      continue;
    }
    std::size_t used = 0;
    result += Conversion(pattern.substr(i + 1), date, used);
    // Skips what Conversion consumed; the loop's ++i then skips the percent sign itself.
    i += used;
  }
  return result;
}

std::string ShortDate(std::chrono::sys_days date) {
  if (SuppliedLocale()) {
    return FormatDatePattern(SuppliedLocale()->FDatePattern, std::chrono::year_month_day{date});
  }
  if (IsCLocale()) {
    const std::chrono::year_month_day ymd{date};
    return std::to_string(static_cast<unsigned>(ymd.month())) + "/" +
           std::to_string(static_cast<unsigned>(ymd.day())) + "/" +
           std::to_string(static_cast<int>(ymd.year()));
  }
  // Example: a locale format "%d.%m.%y" becomes "%d.%m.%Y" before strftime sees it.
  return FormatTime(FourDigitYearFormat(LocaleDateFormat()), CalendarFields(date));
}

std::string DateField(std::chrono::sys_days date) {
  // c_encoding numbers Sunday 0, which matches the Sunday-first FDayNames.
  const std::string dayName =
      SuppliedLocale() ? SuppliedLocale()->FDayNames[std::chrono::weekday{date}.c_encoding()]
                       : FormatTime("%a", CalendarFields(date));
  // "Mon 4/2/2001" plus four blanks is 16 characters, cut to 14. Shorter names and dates still
  // fill the field. The cut counts UTF-8 characters, not bytes.
  return CutToCharacters(dayName + " " + ShortDate(date) + "    ", 14);
}

std::string IsoDate(std::chrono::sys_days date) {
  const std::chrono::year_month_day ymd{date};
  char text[16];
  // %04d pads a year below 1000 with zeros; 2 April 2001 gives "2001-04-02".
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(ymd.year()),
                static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
  return text;
}

} // namespace calvora
