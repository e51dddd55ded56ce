// The page's way into the engine: settings in as JSON, the outcome out as JSON, the files in
// the module's in-memory file system, where the page reads them as bytes.
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "command/generate_command.h"
#include "command/season_maker.h"
#include "engine/generate/generate_season.h"
#include "engine/season/duplicate_names.h"
#include "engine/season/season_quality.h"
#include "engine/season/team_name.h"
#include "engine/seed_search/seed_search_ranking.h"
#include "engine/weekly_search/generator.h"
#include "output/exports/ical_export.h"
#include "output/exports/quality_json.h"
#include "output/matchups/matchup_table_file.h"
#include "output/ootp/league_file.h"
#include "output/ootp/league_import.h"
#include "web/bridge/web_progress.h"
#include "web/bridge/web_settings.h"

namespace calvora {

namespace {

// tavlo.dat is packed into the module here (see web/CMakeLists.txt).
const std::filesystem::path TemplateFolder = "/calvora";

// The report's folders live in the worker's memory: any name the user types may be made.
constexpr bool MakeReportFolder = true;

// One generator for the worker's life, as the window keeps one.
TGenerator& WorkerGenerator() {
  static TGenerator generator;
  return generator;
}

const char* StatusName(TCommandStatus status) {
  switch (status) {
  case TCommandStatus::Created:
    return "created";
  case TCommandStatus::SettingsRejected:
    return "settings";
  case TCommandStatus::SearchFailed:
    return "search";
  case TCommandStatus::FileError:
    return "file";
  case TCommandStatus::Busy:
    return "busy";
  case TCommandStatus::InternalError:
    return "internal";
  }
  return "internal";
}

// The window's refusal of a team name: "ALE line 3: the team name holds a control character".
std::string RefusedTeamName(const TTeamLists& lists) {
  static constexpr std::array<const char*, DivisionCount> ListNames = {"ALE", "ALC", "ALW",
                                                                       "NLE", "NLC", "NLW"};
  const std::optional<TTeamNameFault> fault = FindTeamNameFault(lists);
  if (!fault) {
    return {};
  }
  return std::string(ListNames[fault->Division]) + " line " + std::to_string(fault->Line) +
         ": the team name " + fault->Fault;
}

// Runs "Generate Schedule!" with the page's settings; the files land in the current folder of
// the in-memory file system. The answer: status, message, plan_adjusted.
std::string Generate(const std::string& settingsJson, emscripten::val progressReport) {
  TWebRun run = ReadWebRun(settingsJson);
  nlohmann::json answer;
  if (const std::string refused = RefusedTeamName(run.Settings.Lists); !refused.empty()) {
    answer["status"] = "team";
    answer["message"] = refused;
    return answer.dump();
  }
  SetDateLocale(run.DateLocale);
  run.Exports.Clock = SystemTimeNow;
  std::vector<TLaterOutput> laterOutputs;
  if (!run.QualityJson.empty()) {
    laterOutputs.push_back({std::filesystem::path(run.QualityJson), [](const TSeason& season) {
                              return FormatQualityJson(season, ComputeSeasonQuality(season));
                            }});
  }
  TWebProgress progress(std::move(progressReport));
  const TCommandResult result =
      RunGenerateCommand(WorkerGenerator(), run.Settings, progress, TemplateFolder,
                         MakeReportFolder, run.Exports, {}, laterOutputs);
  answer["status"] = StatusName(result.Status);
  answer["message"] = result.Message;
  answer["plan_adjusted"] = result.PlanAdjusted;
  return answer.dump();
}

// One seed of Find Best Seed: what the search ranks it by, and its season's hash, which tells
// the seeds that give the same season.
nlohmann::json RankedSeed(TSettings settings, Integer seed, const TSeasonMaker& makeSeason) {
  settings.Seed = std::to_string(seed);
  TProgress silent;
  const TGenerateResult result =
      makeSeason ? makeSeason(settings) : GenerateSeason(WorkerGenerator(), settings, silent);
  nlohmann::json answer;
  answer["seed"] = seed;
  answer["settings_ok"] = result.SettingsOk;
  answer["earlier_solved"] = result.Search == TSearchOutcome::EarlierSolved;
  answer["check_failed"] = result.Search == TSearchOutcome::CheckFailed;
  answer["message"] = result.Message;
  if (result.Solved()) {
    const TSeedRank rank = RankSeason(seed, *result.Season);
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx",
                  static_cast<unsigned long long>(SeasonHash(*result.Season)));
    answer["rank"] = {rank.FTeamsOver20GameDays, rank.FLongestGameDayRun, rank.FWeekendHomeSpread,
                      rank.FLongestRoadTrip};
    answer["hash"] = hash;
  }
  return answer;
}

// Find Best Seed's seeds from `first` on, `count` of them, each ranked as RankedSeed does: one
// call and one answer for a batch, so that the page's messages cost little beside the seeds.
std::string RankSeeds(const std::string& settingsJson, int first, int count) {
  const TWebRun run = ReadWebRun(settingsJson);
  const TSeasonMaker makeSeason = SeasonMakerFor(run.Settings);
  nlohmann::json answer = nlohmann::json::array();
  for (int offset = 0; offset < count; ++offset) {
    answer.push_back(RankedSeed(run.Settings, Integer{first} + offset, makeSeason));
  }
  return answer.dump();
}

// "Open Matchup Table...": the table's rows as the exact matchups will use them, or the
// message that refuses the file.
std::string OpenMatchupTable(const std::string& path) {
  const TMatchupTableFile table = ReadMatchupTable(path);
  nlohmann::json answer;
  answer["ok"] = table.Ok();
  answer["message"] = table.Message;
  answer["rows"] = nlohmann::json::array();
  for (const TMatchupRow& row : table.Rows) {
    nlohmann::json shown = {
        {"team", row.FTeam}, {"opponent", row.FOpponent}, {"games", row.FGames}};
    if (row.FHomeGames) {
      shown["home_games"] = *row.FHomeGames;
    }
    answer["rows"].push_back(shown);
  }
  return answer.dump();
}

// "Get OOTP League Layout": the lists from league.dat and teams.dat beside the report.
std::string ImportLayout(const std::string& reportFileName) {
  const TLayoutImport imported = ReadOOTPLeagueLayout(reportFileName);
  nlohmann::json answer;
  answer["status"] = imported.Status == TLayoutImport::TStatus::Ok        ? "ok"
                     : imported.Status == TLayoutImport::TStatus::Missing ? "missing"
                                                                          : "error";
  answer["message"] = imported.Message;
  if (imported.Status == TLayoutImport::TStatus::Ok) {
    answer["lists"] = imported.Lists;
  }
  return answer.dump();
}

// "Open League File...": the lists of the --league file the page put at `path`; messages
// name the file as the user picked it, `fileName`.
std::string OpenLeagueFile(const std::string& path, const std::string& fileName) {
  std::ifstream stream(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
  const TLeagueFile file = ParseLeagueFile(text, fileName);
  nlohmann::json answer;
  answer["ok"] = file.Status == TLeagueFile::TStatus::Ok;
  answer["message"] = file.Message;
  answer["lists"] = file.Lists;
  return answer.dump();
}

// "Save League File...": the file's text, or the window's refusal of a name.
std::string SaveLeagueFile(const std::string& settingsJson) {
  const TTeamLists lists = ReadWebRun(settingsJson).Settings.Lists;
  nlohmann::json answer;
  if (const std::string refused = RefusedTeamName(lists); !refused.empty()) {
    answer["message"] = refused;
    return answer.dump();
  }
  std::string refusal;
  const std::optional<std::string> text = FormatLeagueFile(lists, refusal);
  answer["message"] = refusal;
  if (text) {
    answer["text"] = *text;
  }
  return answer.dump();
}

std::string DuplicateWarning(const std::string& settingsJson) {
  return DuplicateNamesWarning(ReadWebRun(settingsJson).Settings.Lists);
}

// The window's defaults, so that the page shows exactly what the engine starts from.
std::string DefaultSettings() {
  const TSettings settings;
  nlohmann::json answer;
  answer["games"] = settings.NumGames;
  answer["seed"] = settings.Seed;
  answer["divGames"] = settings.AgainstDivTeam;
  answer["interleagueSeries"] = settings.InterleagueSeries;
  answer["balanced"] = settings.Balanced;
  answer["interleague"] = settings.Interleague;
  answer["allStarBreak"] = settings.AllStarBreak;
  answer["stopAtFirst"] = settings.StopAtFirst;
  answer["createOOTP"] = settings.CreateOOTP;
  answer["leagueRules"] = settings.LeagueRules;
  answer["exactMatchups"] = settings.ExactMatchups;
  answer["fileName"] = settings.FileName;
  answer["startDate"] = "2001-04-01";
  answer["lists"] = settings.Lists;
  return answer.dump();
}

} // namespace

} // namespace calvora

EMSCRIPTEN_BINDINGS(calvora) {
  emscripten::function("generate", &calvora::Generate);
  emscripten::function("rankSeeds", &calvora::RankSeeds);
  emscripten::function("openMatchupTable", &calvora::OpenMatchupTable);
  emscripten::function("importLayout", &calvora::ImportLayout);
  emscripten::function("duplicateWarning", &calvora::DuplicateWarning);
  emscripten::function("openLeagueFile", &calvora::OpenLeagueFile);
  emscripten::function("saveLeagueFile", &calvora::SaveLeagueFile);
  emscripten::function("defaultSettings", &calvora::DefaultSettings);
  emscripten::function("iCalendarSupported", &calvora::ICalendarSupported);
}
