#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace calvora::testing {

// Reads RFC 4180 text: records end in CR LF, fields in double quotes may hold commas,
// line breaks and doubled quotes. A record that breaks those rules fails the test.
inline std::vector<std::vector<std::string>> ReadCsv(std::string_view text) {
  std::vector<std::vector<std::string>> records;
  std::vector<std::string> record;
  std::string field;
  std::size_t at = 0;
  while (at < text.size()) {
    if (text[at] == '"') {
      for (++at; at < text.size(); ++at) {
        if (text[at] == '"') {
          if (at + 1 < text.size() && text[at + 1] == '"') {
            field += '"';
            ++at;
          } else {
            break;
          }
        } else {
          field += text[at];
        }
      }
      ++at; // the closing quote
    }
    while (at < text.size() && text[at] != ',' && text[at] != '\r') {
      EXPECT_NE(text[at], '"') << "a quote inside an unquoted field at " << at;
      EXPECT_NE(text[at], '\n') << "a bare line feed at " << at;
      field += text[at++];
    }
    record.push_back(std::move(field));
    field.clear();
    if (at < text.size() && text[at] == ',') {
      ++at;
      continue;
    }
    EXPECT_EQ(text.substr(at, 2), "\r\n") << "a record must end in CR LF at " << at;
    at += 2;
    records.push_back(std::move(record));
    record.clear();
  }
  return records;
}

} // namespace calvora::testing
