/*
 * Formats two seasons' quality figures side by side as aligned plain text. Counts get one row
 * each, with the difference A − B. Then come the series-length mix and, for each per-team figure
 * from SummarizeFigures, its minimum, median and maximum, with a difference for each of the three.
 * The first three columns are padded to their widest entry by character count, blank lines
 * separate the heading, the count rows and the summaries, and the last column is left unpadded.
 */
#include "output/season_readers/season_comparison.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "output/text/text_columns.h"

namespace calvora {

namespace {

struct TRow {
  std::string FFigure;
  std::string FA;
  std::string FB;
  std::string FDifference;
};

std::string NumberText(double value) {
  char text[32];
  // Whole values print with no decimals and others with one, so 7.0 gives "7" and 7.46 gives
  // "7.5".
  std::snprintf(text, sizeof text, value == double(static_cast<long long>(value)) ? "%.0f" : "%.1f",
                value);
  return text;
}

// Zero gets no sign; negatives already carry theirs from the number.
std::string SignedText(double value) { return (value > 0 ? "+" : "") + NumberText(value); }

TRow CountRow(std::string figure, Integer a, Integer b) {
  return {std::move(figure), std::to_string(a), std::to_string(b), SignedText(double(a - b))};
}

std::string SummaryText(const TFigureSummary& summary) {
  return std::to_string(summary.FMin) + " / " + NumberText(summary.FMedian) + " / " +
         std::to_string(summary.FMax);
}

TRow SummaryRow(std::string_view figure, const TFigureSummary& a, const TFigureSummary& b) {
  return {std::string(figure), SummaryText(a), SummaryText(b),
          SignedText(double(a.FMin - b.FMin)) + " / " + SignedText(a.FMedian - b.FMedian) + " / " +
              SignedText(double(a.FMax - b.FMax))};
}

std::string Padded(const std::string& text, std::size_t width) {
  // std::min keeps the padding from wrapping around when the text is wider than the column.
  return text + std::string(width - std::min(width, CountCharacters(text)), ' ');
}

} // namespace

std::string FormatSeasonComparison(const std::string& nameA, const TSeasonQuality& a,
                                   const std::string& nameB, const TSeasonQuality& b) {
  std::vector<TRow> rows = {{"Figure", nameA, nameB, "Difference"}};
  rows.push_back(CountRow("teams", a.FTeams, b.FTeams));
  rows.push_back(CountRow("games", a.FGames, b.FGames));
  rows.push_back(CountRow("season_days", a.FSeasonDays, b.FSeasonDays));
  rows.push_back(
      CountRow("teams_over_20_game_days", a.FTeamsOver20GameDays, b.FTeamsOver20GameDays));
  rows.push_back(CountRow("same_league_pairs_never_meeting", a.FSameLeaguePairsNeverMeeting,
                          b.FSameLeaguePairsNeverMeeting));
  static constexpr const char* MixNames[] = {"series_of_1", "series_of_2", "series_of_3",
                                             "series_of_4", "series_of_5_or_more"};
  // MixNames has five entries, so this assumes FSeriesMix holds five counts.
  for (std::size_t i = 0; i < a.FSeriesMix.size(); ++i) {
    rows.push_back(CountRow(MixNames[i], a.FSeriesMix[i], b.FSeriesMix[i]));
  }
  const auto summariesA = SummarizeFigures(a);
  const auto summariesB = SummarizeFigures(b);
  // The two lists are read in step, so both seasons' summaries must come in the same order and
  // number.
  for (std::size_t i = 0; i < summariesA.size(); ++i) {
    rows.push_back(SummaryRow(summariesA[i].FName, summariesA[i].FSummary, summariesB[i].FSummary));
  }
  std::size_t widths[3] = {};
  for (const TRow& row : rows) {
    widths[0] = std::max(widths[0], CountCharacters(row.FFigure));
    widths[1] = std::max(widths[1], CountCharacters(row.FA));
    widths[2] = std::max(widths[2], CountCharacters(row.FB));
  }
  std::string text;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TRow& row = rows[i];
    text += Padded(row.FFigure, widths[0]) + "  " + Padded(row.FA, widths[1]) + "  " +
            Padded(row.FB, widths[2]) + "  " + row.FDifference + '\n';
    // Row 10 is the last series row when there are five mix counts after the five count rows.
    if (i == 0 || i == 10) {
      text += '\n'; // the headings, then the totals, then the summaries
    }
  }
  return text;
}

} // namespace calvora
