/*
 * Holds the small parsers and message builders the season readers share. They strip a DOS
 * end-of-file mark, parse fixed-width digit fields and dates, check that dates do not go backwards
 * or run past a year, and format a fault that names the file and line.
 */
#include "output/season_readers/read_text.h"

#include "output/text/text_columns.h"

namespace calvora {

std::string_view WithoutEndOfFileMark(std::string_view text) {
  // When there is no mark, find returns npos and the whole text is kept.
  return text.substr(0, text.find('\x1a'));
}

std::string LineFault(const std::string& source, long long line, const std::string& what) {
  return "Cannot read \"" + source + "\": line " + std::to_string(line) + ": " + what;
}

std::optional<int> ParseDigits(std::string_view text) {
  // Nine digits at most keeps the value below 1,000,000,000, which fits in an int, so the loop
  // cannot overflow.
  if (text.empty() || text.size() > 9) {
    return std::nullopt;
  }
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') {
      return std::nullopt;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

namespace {

std::optional<std::chrono::sys_days> DateOf(std::optional<int> y, std::optional<int> m,
                                            std::optional<int> d) {
  if (!y || !m || !d || *y < 1800 || *y > 2200) {
    return std::nullopt;
  }
  const std::chrono::year_month_day date{std::chrono::year{*y},
                                         std::chrono::month{static_cast<unsigned>(*m)},
                                         std::chrono::day{static_cast<unsigned>(*d)}};
  // ok() rejects days a month does not have, such as February 30, or a month 13.
  if (!date.ok()) {
    return std::nullopt;
  }
  return std::chrono::sys_days{date};
}

} // namespace

std::optional<std::chrono::sys_days> ParseCompactDate(std::string_view text) {
  if (text.size() != 8) {
    return std::nullopt;
  }
  // For example, "20240315" splits into 2024, 03 and 15. Signs and spaces fail ParseDigits.
  return DateOf(ParseDigits(text.substr(0, 4)), ParseDigits(text.substr(4, 2)),
                ParseDigits(text.substr(6, 2)));
}

std::optional<std::chrono::sys_days> ParseIsoDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
    return std::nullopt;
  }
  return DateOf(ParseDigits(text.substr(0, 4)), ParseDigits(text.substr(5, 2)),
                ParseDigits(text.substr(8, 2)));
}

std::string DateOrderFault(std::optional<std::chrono::sys_days> first,
                           std::optional<std::chrono::sys_days> previous,
                           std::chrono::sys_days date, std::string_view dateText,
                           std::string_view what) {
  // A date earlier than the line above is reported before the season-length check.
  if (previous && date < *previous) {
    return "the date " + std::string(dateText) + " is before the date of the " + std::string(what) +
           " above";
  }
  // More than 366 days after the first date is a fault, so a leap year's full span is allowed.
  if (first && date - *first > std::chrono::days{366}) {
    return "the date " + std::string(dateText) + " is more than a year after the first";
  }
  return {};
}

int LeagueOfCode(std::string_view code) {
  if (code == "AL") {
    return 1;
  }
  return code == "NL" ? 2 : 0;
}

} // namespace calvora
