#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/season/day_hash.h"
#include "engine/season/generate_result.h"
#include "engine/season/progress.h"
#include "engine/season/season.h"
#include "engine/season/settings.h"
#include "engine/season/tables.h"
#include "engine/weekly_search/search_progress.h"
#include "engine/weekly_search/search_state.h"

namespace calvora {

class THalfWeekKeys;

// A series code for a number of games: one digit 3 per whole 3-game series, at most six.
Integer GamesToSeriesCode(std::uint32_t games);
// How many characters of text equal ch.
Integer CountChar(const std::string& text, char ch);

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

struct TFillRound;

// One schedule generator: its working state (search_state.h), which only the engine's steps
// touch, and the routines that work on it. The window keeps one for its life; the command line
// makes one per run.
class TGenerator : private TSearchState {
public:
  // ---- Settings (settings_check.cpp) ----
  // Reads and checks the settings in the window's order; removes blank lines from the
  // caller's lists as the window does.
  TCheckResult ReadSettings(TSettings& settings);
  // Its steps: the numbers, the teams of the lists, the limits of both together.
  TCheckResult ReadSeasonNumbers(const TSettings& settings);
  TCheckResult ReadTeams(TSettings& settings);
  TCheckResult CheckLeagueShape() const;

  // ---- Season numbers (season_plan.cpp) ----
  void PlanWeeks();

  // ---- Matchup plan (matchup_plan.cpp) ----
  void BuildMatchupPlan(); // both steps for both leagues
  Integer FindLeastHomeTeam(bool firstLeague, Integer exclude) const;
  Integer FindLeastAwayTeam(bool firstLeague, Integer exclude) const;
  Integer FindLeastVisitor(bool firstLeague, Integer host) const;

  // ---- Half-week draws (week_draws.cpp) ----
  void DrawLeaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing);
  void DrawInterleaguePairs(Integer week, Integer firstDay, THalfWeekPairing& pairing);
  // The same draws from keys worked out once for the half-week (half_week_keys.h); they give
  // the hosts of the pairing, so that it can be scored without a look at every team.
  TTeamSet DrawLeaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing);
  TTeamSet DrawInterleaguePairs(THalfWeekKeys& keys, THalfWeekPairing& pairing);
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
  const TDrawCounts& DrawCounts() const { return FDrawCounts; }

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
  // The sums once the pairing's series are placed; hosts: the teams the pairing has hosting, as
  // HostsOf gives them.
  TScoreBase AddToScoreBase(const TScoreBase& base, const THalfWeekPairing& pairing,
                            TTeamSet hosts) const;
  TScoreBase AddToScoreBase(const TScoreBase& base, const THalfWeekPairing& pairing) const {
    return AddToScoreBase(base, pairing, HostsOf(pairing));
  }
  TScore ScoreHalfWeek(const TScoreBase& base, const THalfWeekPairing& pairing,
                       TTeamSet hosts) const;
  TScore ScoreHalfWeek(const TScoreBase& base, const THalfWeekPairing& pairing) const {
    return ScoreHalfWeek(base, pairing, HostsOf(pairing));
  }
  TTeamSet HostsOf(const THalfWeekPairing& pairing) const;

  // ---- Leftover repair (leftover_repair.cpp) ----
  // Set while the mended plan runs: the repair then places the leftovers by search.
  bool FPlanMended = false;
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
  // The search over the mended plan (plan_mend.h), in rounds from further seeds until one
  // gives a season; true when one did.
  bool RunMendedSearch(TProgress& display, bool stopAtFirst);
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
  friend struct TGeneratorTestAccess; // the tests' one way in (tests/support)
  friend class TBestAttempt;
  friend class THalfWeekDraws;
  friend class THalfWeekKeys;
  friend bool SwitchToMendedPlan(TGenerator& g);
  friend bool PlaceLeftoversBySearch(TGenerator& g, TDayTable& dayTable, TTeamMatrix& visits);
  friend void PlanStartingGames(TGenerator& generator);
  friend std::optional<TFillRound> PlayFillRound(TGenerator& generator, bool firstLeague);

  bool FRunning = false;
};

} // namespace calvora
