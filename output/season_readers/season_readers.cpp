/*
 * Reads a schedule file into a season. ReadScheduleFile loads the whole file under a byte cap,
 * takes the given format or guesses one from the path and text, and passes the text to that
 * format's parser, naming it by its UTF-8 path. ParseScheduleFormat maps a format's name to the
 * enum.
 */
#include "output/season_readers/season_readers.h"

#include "output/files/file_read.h"
#include "output/files/path_text.h"

namespace calvora {

namespace {

// 64 shifted left 20 bits is 64 × 1,048,576 bytes; ReadWholeFile gets this as its limit.
constexpr std::size_t MostScheduleBytes = std::size_t{64} << 20;

} // namespace

std::optional<TScheduleFormat> ParseScheduleFormat(std::string_view name) {
  if (name == "retrosheet") {
    return TScheduleFormat::Retrosheet;
  }
  if (name == "csv") {
    return TScheduleFormat::Csv;
  }
  if (name == "json") {
    return TScheduleFormat::Json;
  }
  return std::nullopt;
}

TScheduleFormat GuessScheduleFormat(const std::filesystem::path& path, std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t\r\n");
  // A .json extension wins over any content. Blanks and line ends are skipped before looking for
  // '{', and an all-blank text passes to the later tests.
  if (path.extension() == ".json" || (start != std::string_view::npos && text[start] == '{')) {
    return TScheduleFormat::Json;
  }
  if (text.starts_with("date,")) {
    return TScheduleFormat::Csv;
  }
  return TScheduleFormat::Retrosheet;
}

TSeasonRead ReadScheduleFile(const std::filesystem::path& path,
                             std::optional<TScheduleFormat> format,
                             const std::optional<TTeamLists>& lists) {
  std::string text;
  if (TFileResult read = ReadWholeFile(path, MostScheduleBytes, text); !read) {
    return {std::nullopt, read.Message};
  }
  const std::string source = PathToUtf8(path);
  // The argument of value_or is evaluated first, so the guess is computed even when a format is
  // given. Retrosheet leaves the switch and shares the final return.
  switch (format.value_or(GuessScheduleFormat(path, text))) {
  case TScheduleFormat::Csv:
    return ParseCsvSchedule(text, source, lists);
  case TScheduleFormat::Json:
    return ParseJsonSchedule(text, source, lists);
  case TScheduleFormat::Retrosheet:
    break;
  }
  return ParseRetrosheetSchedule(text, source, lists);
}

} // namespace calvora
