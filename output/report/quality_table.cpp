/*
 * Lays out a season's quality figures as aligned text: a per-team table whose columns follow
 * TeamFigures, then a min, median and max row for each summarized figure, then league totals and
 * counts. Padding counts characters through CountCharacters, so team names of several bytes per
 * character still line up. A cell wider than its column is left unpadded rather than cut.
 */
#include "output/report/quality_table.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "output/text/text_columns.h"

namespace calvora {

namespace {

// Short headings of TeamFigures, in its order.
constexpr std::array<std::string_view, TeamFigures.size()> Headings{
    "Games", "Home", "Away", "Off", "Run", "Break", "Stand", "Trip", "Semi", "WkndH", "Inter"};

std::string PadRight(std::string_view text, std::size_t width) {
  std::string padded(text);
  // Subtracting min(width, n) gives zero padding when the text is already wider, instead of an
  // unsigned wraparound.
  padded.append(width - std::min(width, CountCharacters(text)), ' ');
  return padded;
}

std::string PadLeft(std::string_view text, std::size_t width) {
  return std::string(width - std::min(width, CountCharacters(text)), ' ') + std::string(text);
}

std::string FormatMedian(double median) {
  char text[32];
  // A whole median prints without decimals, so 12.0 gives "12" while 12.5 stays "12.5".
  std::snprintf(text, sizeof text, median == double(Integer(median)) ? "%.0f" : "%.1f", median);
  return text;
}

} // namespace

std::string FormatQualityTable(const TSeason& season, const TSeasonQuality& quality) {
  std::size_t nameWidth = 4; // "Team"
  for (const TTeamQuality& team : quality.FPerTeam) {
    nameWidth = std::max(nameWidth, CountCharacters(season.Name(team.FTeam)));
  }
  std::string text = PadRight("Team", nameWidth);
  for (const std::string_view heading : Headings) {
    text += ' ' + PadLeft(heading, 5);
  }
  text += '\n';
  for (const TTeamQuality& team : quality.FPerTeam) {
    text += PadRight(season.Name(team.FTeam), nameWidth);
    // Each figure's FField is a member pointer into TTeamQuality, read for each team in
    // TeamFigures order.
    for (const TTeamFigure& figure : TeamFigures) {
      text += ' ' + PadLeft(std::to_string(team.*figure.FField), 5);
    }
    text += '\n';
  }

  text += '\n';
  const auto summaries = SummarizeFigures(quality);
  std::size_t figureWidth = 6; // "Figure"
  for (const TNamedSummary& named : summaries) {
    figureWidth = std::max(figureWidth, named.FName.size());
  }
  text += PadRight("Figure", figureWidth) + PadLeft("Heading", 8) + PadLeft("Min", 6) +
          PadLeft("Median", 8) + PadLeft("Max", 6) + '\n';
  for (std::size_t i = 0; i < summaries.size(); ++i) {
    const TFigureSummary& summary = summaries[i].FSummary;
    // Summary i is paired with Headings[i]; the heading column stays blank for summaries beyond
    // the headings.
    text += PadRight(summaries[i].FName, figureWidth) +
            PadLeft(i < Headings.size() ? Headings[i] : "", 8) +
            PadLeft(std::to_string(summary.FMin), 6) + PadLeft(FormatMedian(summary.FMedian), 8) +
            PadLeft(std::to_string(summary.FMax), 6) + '\n';
  }

  text += '\n';
  text += "Teams " + std::to_string(quality.FTeams) + ", games " + std::to_string(quality.FGames) +
          ", season days " + std::to_string(quality.FSeasonDays) + '\n';
  text +=
      "Teams over 20 game days in a row: " + std::to_string(quality.FTeamsOver20GameDays) + '\n';
  text +=
      "Same-league pairs never meeting: " + std::to_string(quality.FSameLeaguePairsNeverMeeting) +
      '\n';
  text += "Series of 1/2/3/4/5+ games:";
  // Prints the FSeriesMix counts in their stored order, under the 1/2/3/4/5+ label above.
  for (const Integer count : quality.FSeriesMix) {
    text += ' ' + std::to_string(count);
  }
  text += '\n';
  return text;
}

} // namespace calvora
