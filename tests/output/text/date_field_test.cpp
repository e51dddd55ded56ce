#include "output/text/date_field.h"

#include <gtest/gtest.h>

#include <clocale>

namespace calvora {
namespace {

struct TYearFormatCase {
  const char* format;
  const char* fourDigitYear;
};

// Shows each case by its format in test listings, rather than as bytes.
void PrintTo(const TYearFormatCase& row, std::ostream* out) { *out << '"' << row.format << '"'; }

class FourDigitYearFormatTest : public ::testing::TestWithParam<TYearFormatCase> {};

TEST_P(FourDigitYearFormatTest, MakesEveryYearFourDigits) {
  EXPECT_EQ(FourDigitYearFormat(GetParam().format), GetParam().fourDigitYear);
}

INSTANTIATE_TEST_SUITE_P(
    LocaleFormats, FourDigitYearFormatTest,
    ::testing::Values(
        // format, with four-digit years
        TYearFormatCase{"%d/%m/%y", "%d/%m/%Y"}, // British: the two-digit year widened
        TYearFormatCase{"%m/%d/%Y", "%m/%d/%Y"}, // American: already four digits
        TYearFormatCase{"%d.%m.%Y", "%d.%m.%Y"}, // German
        TYearFormatCase{"%D", "%m/%d/%Y"},       // %D holds a two-digit year
        TYearFormatCase{"%y-%m-%d", "%Y-%m-%d"}, // the year first
        TYearFormatCase{"%%y %d", "%%y %d"},     // a literal percent sign and y stay
        TYearFormatCase{"%m/%d/%", "%m/%d/%"})); // a trailing percent sign stays

struct TPatternCase {
  const char* pattern;
  const char* date; // 2001-04-02, as the pattern writes it
};

void PrintTo(const TPatternCase& row, std::ostream* out) { *out << '"' << row.pattern << '"'; }

class DatePatternTest : public ::testing::TestWithParam<TPatternCase> {};

TEST_P(DatePatternTest, WritesTheDateAsThePatternSays) {
  using namespace std::chrono;
  EXPECT_EQ(FormatDatePattern(GetParam().pattern, 2001y / April / 2), GetParam().date);
}

INSTANTIATE_TEST_SUITE_P(BrowserPatterns, DatePatternTest,
                         ::testing::Values(TPatternCase{"%-m/%-d/%Y", "4/2/2001"},       // en-US
                                           TPatternCase{"%d.%m.%Y", "02.04.2001"},       // de-DE
                                           TPatternCase{"%Y/%m/%d", "2001/04/02"},       // ja-JP
                                           TPatternCase{"%Y. %m. %d.", "2001. 04. 02."}, // ko-KR
                                           TPatternCase{"%%%d%", "%02%"}, // percent signs stand
                                           TPatternCase{"%x %-",
                                                        "%x %-"})); // as does what is no conversion

// A locale set by the caller names the days and writes the dates, and nullopt puts the
// LC_TIME locale back.
TEST(DateLocaleTest, SuppliedLocaleStandsInForLcTime) {
  using namespace std::chrono;
  std::setlocale(LC_TIME, "C");
  const TDateLocale german{{"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."}, "%d.%m.%Y"};
  SetDateLocale(german);
  EXPECT_EQ(DateField(sys_days{2001y / April / 2}), "Mo. 02.04.2001");
  EXPECT_EQ(DateField(sys_days{2001y / April / 8}), "So. 08.04.2001");
  EXPECT_EQ(ShortDate(sys_days{2001y / December / 30}), "30.12.2001");
  SetDateLocale(std::nullopt);
  EXPECT_EQ(DateField(sys_days{2001y / April / 2}), "Mon 4/2/2001  ");
}

} // namespace
} // namespace calvora
