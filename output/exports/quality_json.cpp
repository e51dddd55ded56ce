/*
 * Builds the quality figures as an ordered JSON object, keys kept in insertion order, then turns
 * it into indented text or a file. QualityJson adds the counts, the series mix, the min, median
 * and max of each figure from SummarizeFigures, and one row per team read through the TeamFigures
 * table. FormatQualityJson dumps that object, and WriteQualityJson replaces the file with the
 * dumped text.
 */
#include "output/exports/quality_json.h"

#include <cmath>

#include "output/files/atomic_file.h"

namespace calvora {

namespace {

nlohmann::ordered_json MedianJson(double median) {
  // A whole median such as 4.0 is written as the integer 4, while 4.5 stays a double.
  if (median == std::floor(median)) {
    return static_cast<Integer>(median);
  }
  return median;
}

} // namespace

nlohmann::ordered_json QualityJson(const TSeason& season, const TSeasonQuality& quality) {
  nlohmann::ordered_json json;
  json["teams"] = quality.FTeams;
  json["games"] = quality.FGames;
  json["season_days"] = quality.FSeasonDays;
  json["teams_over_20_game_days"] = quality.FTeamsOver20GameDays;
  json["same_league_pairs_never_meeting"] = quality.FSameLeaguePairsNeverMeeting;

  nlohmann::ordered_json mix = nlohmann::ordered_json::object();
  // Entry i of FSeriesMix takes the key mixKeys[i], so the mix can hold at most five entries.
  const char* const mixKeys[] = {"1", "2", "3", "4", "5+"};
  for (std::size_t i = 0; i < quality.FSeriesMix.size(); ++i) {
    mix[mixKeys[i]] = quality.FSeriesMix[i];
  }
  json["series_mix"] = std::move(mix);

  nlohmann::ordered_json figures = nlohmann::ordered_json::object();
  for (const TNamedSummary& named : SummarizeFigures(quality)) {
    figures[std::string(named.FName)] = {{"min", named.FSummary.FMin},
                                         {"median", MedianJson(named.FSummary.FMedian)},
                                         {"max", named.FSummary.FMax}};
  }
  json["figures"] = std::move(figures);

  nlohmann::ordered_json perTeam = nlohmann::ordered_json::array();
  for (const TTeamQuality& team : quality.FPerTeam) {
    nlohmann::ordered_json row;
    row["team"] = season.Name(team.FTeam);
    for (const TTeamFigure& figure : TeamFigures) {
      // Each TeamFigures entry pairs a key with a member pointer, which is read from this team's
      // figures.
      row[std::string(figure.FName)] = team.*figure.FField;
    }
    perTeam.push_back(std::move(row));
  }
  json["per_team"] = std::move(perTeam);
  return json;
}

std::string FormatQualityJson(const TSeason& season, const TSeasonQuality& quality) {
  // Team names are typed by the user; replace what is not UTF-8 rather than refuse to write.
  return QualityJson(season, quality)
             .dump(2, ' ', false, nlohmann::json::error_handler_t::replace) +
         "\n";
}

TFileResult WriteQualityJson(const TSeason& season, const TSeasonQuality& quality,
                             const std::filesystem::path& fileName) {
  return ReplaceFileContents(fileName, FormatQualityJson(season, quality));
}

} // namespace calvora
