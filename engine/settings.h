#pragma once

#include <array>
#include <chrono>
#include <string>
#include <vector>

namespace calvora {

// The six team lists in team-number order.
enum TDivision { ALE, ALC, ALW, NLE, NLC, NLW, DivisionCount };

using TTeamLists = std::array<std::vector<std::string>, DivisionCount>;

// The main window's settings as the user typed them: number fields as text (so that a
// bad entry reaches the checks and gets its message), the lists as lines, the boxes.
// The defaults are the window's.
struct TSettings {
  std::string NumGames = "162";        // edtNumGames
  std::string Seed = "5000";           // edtSeed
  std::string AgainstDivTeam = "18";   // edtAgainstDivTeam
  std::string InterleagueSeries = "6"; // edtInterleagueSeries
  bool Balanced = true;                // rgBalanced, first item
  bool Interleague = false;            // chkInterleague
  bool AllStarBreak = true;            // chkAllStarBreak
  bool StopAtFirst = false;            // chkStop
  bool CreateOOTP = false;             // chkCreateOOTP
  bool LeagueRules = false;            // "League rules", below "All-Star Break"
  std::chrono::year_month_day StartDate{std::chrono::year{2001}, std::chrono::April,
                                        std::chrono::day{1}}; // edtStartDate
  std::string FileName = "schedule.txt";                      // edtFileName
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

// The outcome of a check that the user can fail: empty message on success.
struct TCheckResult {
  bool Ok = true;
  std::string Message;

  static TCheckResult Success() { return {}; }
  static TCheckResult Failure(std::string message) { return {false, std::move(message)}; }
  explicit operator bool() const { return Ok; }
};

} // namespace calvora
