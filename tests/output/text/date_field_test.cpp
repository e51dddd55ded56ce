#include "output/text/date_field.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace calvora
