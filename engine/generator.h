#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/draw_policy.h"
#include "engine/progress.h"
#include "engine/random_source.h"
#include "engine/search_progress.h"
#include "engine/season.h"
#include "engine/settings.h"
#include "engine/tables.h"

namespace calvora {

class THalfWeekKeys;

// How a search ended.
enum class TSearchOutcome {
  Solved,        // the last attempt made was solved
  EarlierSolved, // only an earlier attempt was solved; the replay of the best failed
  NoSolution,    // no attempt was solved
  Busy,          // a search was already running on this generator; nothing was done
  CheckFailed,   // a season was found but failed its consistency check: an internal error
};

// The message the window shows for an unsolved search (empty for Solved).
std::string SearchOutcomeMessage(TSearchOutcome outcome);

// A series code for a number of games: one digit 3 per whole 3-game series, at most six.
Integer GamesToSeriesCode(std::uint32_t games);
// How many characters of text equal ch.
Integer CountChar(const std::string& text, char ch);

// FNV-1a 64 over the day table, the determinism signature of a season.
std::uint64_t HashDayTable(const TDayTable& dayTable, std::uint64_t hash = 14695981039346656037ull);

// What the engine's part of "Generate Schedule!" ended with.
struct TGenerateResult {
  bool SettingsOk = true; // false: Message is the settings check's message
  TSearchOutcome Search = TSearchOutcome::NoSolution;
  std::string Message;           // settings or search message; empty when solved
  std::optional<TSeason> Season; // the finished season, when solved

  bool Solved() const { return SettingsOk && Search == TSearchOutcome::Solved; }
};

// Counts of random draws, for the benchmark: what the picks nominally make and what
// was actually computed once settled picks skip their remaining draws.
struct TDrawCounts {
  std::uint64_t Nominal = 0;
  std::uint64_t Computed = 0;
};

// How an attempt of the search ended.
enum class TAttemptEnd {
  WeekFailed,      // a half-week found no complete draw; no repair
  RepairExhausted, // the repair did not complete the season in its passes
  Repaired,        // the repair completed the season
  CutShort,        // counted as solved although leftovers remain: an earlier attempt was solved
};

// Where the random source and the counts stood when an attempt's weeks were filled.
struct TWeeksEnd {
  Integer RandomSeed = 0;
  Integer DrawSeed = 0;
  std::uint64_t NominalDraws = 0;
};

struct TAttemptResult {
  TAttemptEnd End = TAttemptEnd::WeekFailed;
  Integer Pass = 0; // the repair pass that ended a solved attempt
  TWeeksEnd WeeksEnd{};

  bool Solved() const { return End == TAttemptEnd::Repaired || End == TAttemptEnd::CutShort; }
};

class TBestAttempt;

// The whole working state of one schedule generator and the routines that work on it.
// The front end owns one. Fields keep the names the algorithms give them; tables are of
// fixed size (see tables.h) and indexed from 1.
class TGenerator {
public:
  // ---- The state, in its declaration order ----
  TTeamMatrix FPlanGames{};    // matchup plan [v][h]
  TTeamMatrix FVisits{};       // games placed so far [v][h]
  TSeriesMatrix FSeriesLeft{}; // series codes and counts
  TDayTable FDayTable{};       // the season, day by day
  TInterleagueHalves FInterleagueHalf{};
  bool FBalanced = false;
  bool FInterleague = false;
  Integer FInterleagueSeries = 0;
  Integer FNumGames = 0; // plan games while the plan is built, full games otherwise
  Integer FHalfGames = 0;
  Integer FGamesVsDivTeam = 0;
  bool FWeekFailed = false;
  bool FSkipFirstHalf = false;
  Integer FOddHomeSeries = 0;
  Integer FEvenHomeSeries = 0;
  bool FAllStarBreak = false;
  Integer FNumALE = 0, FNumALC = 0, FNumALW = 0, FNumNLE = 0, FNumNLC = 0, FNumNLW = 0;
  Integer FNumAL = 0;
  Integer FNumNL = 0;
  Integer FNumTeams = 0;
  Integer FAttemptSeed = 0;
  Integer FDrawSeed = 0;
  Integer FSeed = 0;
  Integer FNumWeeks = 0;
  std::chrono::sys_days FSeasonStart{};
  std::chrono::sys_days FFirstDayOfYear{};
  bool FStartYearIsLeap = false;
  TTeamAbbList FTeamAbbs{};

  // The shared random source: seeded by the driver, continued by the repair and the
  // off-day shift.
  TRandomSource FRandom;

  // ---- Settings (settings_check.cpp) ----
  // Reads and checks the settings in the window's order; removes blank lines from the
  // caller's lists as the window does. Leaves FNumGames holding the plan games.
  TCheckResult ReadSettings(TSettings& settings);
  // The full number of games as entered, restored after the plan (already checked).
  Integer FEnteredGames = 0;

  // ---- Season numbers (season_plan.cpp) ----
  void PlanWeeks();

  // ---- Matchup plan (matchup_plan.cpp) ----
  void BuildMatchupPlan(); // both steps for both leagues; ends with FNumGames = FEnteredGames
  Integer FindLeastHomeTeam(bool firstLeague, Integer exclude) const;
  Integer FindLeastAwayTeam(bool firstLeague, Integer exclude) const;
  Integer FindLeastVisitor(bool firstLeague, Integer host) const;

  // ---- Half-week draws (week_draws.cpp) ----
  void DrawLeaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing);
  void DrawInterleaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing);
  // The same draws from keys worked out once for the half-week (half_week_keys.h).
  void DrawLeaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing);
  void DrawInterleaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing);
  bool SameLeague(Integer a, Integer b) const { return (a <= FNumAL) == (b <= FNumAL); }
  Integer HomeSeriesTarget(Integer team) const {
    return team % 2 != 0 ? FOddHomeSeries : FEvenHomeSeries;
  }
  Integer AwaySeriesTarget(Integer team) const {
    return team % 2 != 0 ? FEvenHomeSeries : FOddHomeSeries;
  }
  // Each team's inter-league home series, and its away series, are capped at half the
  // inter-league series. An odd number leaves one series over, which goes to the home side of
  // odd-numbered teams and the away side of even-numbered ones, as the weekly targets do: so
  // every team finds a side in every inter-league half-week and each league's home and away
  // series still balance.
  Integer InterleagueHomeCap(Integer team) const {
    return FInterleagueSeries / 2 + (FInterleagueSeries % 2 != 0 && team % 2 != 0 ? 1 : 0);
  }
  Integer InterleagueAwayCap(Integer team) const {
    return FInterleagueSeries / 2 + (FInterleagueSeries % 2 != 0 && team % 2 == 0 ? 1 : 0);
  }
  // Tests set the literal policy to hold the fast draws against it.
  void SetDrawPolicy(TDrawPolicy policy) { FDrawPolicy = policy; }
  TDrawPolicy FDrawPolicy = TDrawPolicy::Fast();
  TDrawCounts FDrawCounts{};

  // ---- Series placement (series_placement.cpp) ----
  void PlaceHalfWeek(Integer week, Integer half, THalfWeekPairing pairing);
  void PlaceSeries(Integer visitor, Integer host, Integer week, Integer firstDay, Integer games);

  // ---- Scoring (scoring.cpp); pure ----
  TScore ScoreSpread(const TTeamMatrix& visits, const THalfWeekPairing& pairing) const;
  TScore ScorePlanDistance(const TTeamMatrix& visits, const TTeamMatrix& target,
                           const THalfWeekPairing& pairing) const;
  // The score of FBalanced's kind for FVisits and FPlanGames as they stand plus a pairing,
  // from sums taken once per half-week; equal to ScoreSpread / ScorePlanDistance.
  struct TScoreBase {
    Integer Total = 0;
    TScore SumOfSquares = 0;
  };
  TScoreBase PrepareHalfWeekScore() const;
  // The sums once the pairing's series are placed.
  TScoreBase AddToScoreBase(const TScoreBase& base, const THalfWeekPairing& pairing) const;
  TScore ScoreHalfWeek(const TScoreBase& base, const THalfWeekPairing& pairing) const;

  // ---- Leftover repair (leftover_repair.cpp) ----
  bool PlaceLeftovers(TDayTable& dayTable, TTeamMatrix& visits);
  Integer FindExtraGameWeek(const TDayTable& dayTable, Integer visitor, Integer home) const;
  static void BookGames(TDayTable& dayTable, TTeamMatrix& visits, Integer visitor, Integer home,
                        Integer week, Integer firstDay, Integer count);

  // ---- The engine's front door (generate.cpp) ----
  // Settings checks, progress display opened, matchup plan, weeks, search, finishing.
  // Refuses re-entry: a call made while a run is under way (from the progress display's
  // event processing) changes nothing and reports Busy.
  TGenerateResult Generate(TSettings& settings, TProgress& progress);
  bool IsRunning() const { return FRunning; }

  // ---- Driver (driver.cpp) ----
  // The seeded search of up to five attempts over a built plan and PlanWeeks' numbers.
  // Closes the progress display when it ends.
  TSearchOutcome RunSearch(TProgress& display, bool stopAtFirst);
  // The steps of an attempt, in the order the driver takes them.
  // One attempt from FAttemptSeed: the setup, the weeks, and the repair when they were filled.
  TAttemptResult RunAttempt(const TSeriesMatrix& planSeries, TSearchProgress& progress,
                            bool mayCutShort);
  void BuildSeriesCodes();
  Integer MarkAllStarBreak(); // the All-Star week, 0 without a break
  void MarkInterleagueHalves(Integer allStarWeek);
  bool FillWeeks(TSearchProgress& progress);         // false: a half-week failed
  bool FillHalfWeek(Integer week, Integer firstDay); // false: no complete draw
  // The same with the score sums of FVisits as it stands, brought up to date with the placed
  // pairing.
  bool FillHalfWeek(Integer week, Integer firstDay, TScoreBase& base);
  // Up to 50 repair passes. An attempt that may be cut short counts as solved after pass 20.
  TAttemptResult RunRepair(TSearchProgress& progress, bool mayCutShort);
  TScore ScoreSeason() const; // the score of a whole attempt, lower is better
  // The last attempt: the best one rebuilt, from its saved tables under the fast policy.
  TAttemptResult ReplayBestAttempt(const TBestAttempt& best, TSearchProgress& progress);

  // ---- Finishing (finishing.cpp) ----
  void ShiftOffDays();
  void AnchorCalendar(std::chrono::year_month_day startDate);

  // ---- The season as a value (season_of_generator.cpp) ----
  // The teams, tables, calendar and rules as they stand; what Generate hands out when solved.
  TSeason MakeSeason() const;

private:
  bool FRunning = false;
};

} // namespace calvora
