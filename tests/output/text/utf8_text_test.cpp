#include "output/text/utf8_text.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(ValidUtf8Test, KeepsWellFormedTextAndReplacesEveryBadByte) {
  const std::string R = "\xEF\xBF\xBD"; // U+FFFD
  const struct {
    std::string Text;
    std::string Valid;
  } cases[] = {
      {"BOS", "BOS"},
      {"Z\xC3\xBCrich", "Z\xC3\xBCrich"},                                 // two bytes
      {"\xE2\x82\xAC \xF0\x9F\x98\x80", "\xE2\x82\xAC \xF0\x9F\x98\x80"}, // three and four
      {"\xE9t\xE9", R + "t" + R},                                         // Latin-1
      {"\xC3", R},                                                        // cut short at the end
      {"\xE2\x82x", R + R + "x"},                                         // cut short before ASCII
      {"\xC0\xAF", R + R},                                                // overlong '/'
      {"\xE0\x80\xAF", R + R + R},                                        // overlong, three bytes
      {"\xED\xA0\x80", R + R + R},                                        // a surrogate
      {"\xF4\x90\x80\x80", R + R + R + R},                                // beyond U+10FFFF
      {"\x80", R}, // a lone continuation byte
  };
  for (const auto& row : cases) {
    EXPECT_EQ(ValidUtf8(row.Text), row.Valid) << row.Text;
  }
}

} // namespace
} // namespace calvora
