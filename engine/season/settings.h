#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "engine/season/check_result.h"

namespace calvora {

// The six team lists in team-number order.
enum TDivision { ALE, ALC, ALW, NLE, NLC, NLW, DivisionCount };

using TTeamLists = std::array<std::vector<std::string>, DivisionCount>;

// The main window's settings as the user typed them: number fields as text (so that a
// bad entry reaches the checks and gets its message), the lists as lines, the boxes.
// The defaults are the window's.
struct TSettings {
  std::string NumGames = "162";        // games per team
  std::string Seed = "5000";           // the random source's seed
  std::string AgainstDivTeam = "18";   // games against each division rival, when unbalanced
  std::string InterleagueSeries = "6"; // inter-league series per team
  bool Balanced = true;                // balanced rather than unbalanced schedule
  bool Interleague = false;            // inter-league play
  bool AllStarBreak = true;            // the All-Star break
  bool StopAtFirst = false;            // stop after the first solved attempt
  bool CreateOOTP = false;             // also write the OOTP3 files
  bool LeagueRules = false;            // reorder the season to keep a real league's rules
  bool ExactMatchups = false;          // the exact-matchup generator rather than the weekly search
  std::string MatchupFile;             // its matchup table; empty: the pairs come from the settings
  std::chrono::year_month_day StartDate{
      std::chrono::year{2001}, std::chrono::April,
      std::chrono::day{1}};              // the season starts on the first Monday from it
  std::string FileName = "schedule.txt"; // the report's path
  TTeamLists Lists = DefaultTeamLists();

  static TTeamLists DefaultTeamLists() {
    return {{{"BOS", "BAL", "NYA", "TAM", "TOR"},
             {"CHA", "CLE", "DET", "KC ", "MIN"},
             {"ANA", "OAK", "SEA", "TEX", ""},
             {"ATL", "PHI", "MON", "NYN", "FLA"},
             {"CHN", "CIN", "HOU", "PIT", "MIL", "STL"},
             {"ARZ", "COL", "LA ", "SD ", "SF "}}};
  }
};

} // namespace calvora
