#include "engine/weekly_search/generator.h"

#include <cassert>
#include <memory>

#include "engine/weekly_search/half_week_keys.h"
#include "engine/weekly_search/season_numbers.h"

namespace calvora {

namespace {

constexpr Integer Attempts = 5;
constexpr Integer DrawsPerHalfWeek = 500;
constexpr Integer SuccessesWanted = 11;
constexpr Integer RepairPasses = 50;
constexpr Integer CutShortAfterPass = 20;
constexpr TScore NoScoreYet = 999999;

// Seeds are 32-bit and wrap.
Integer AddSeed(Integer a, Integer b) {
  return static_cast<Integer>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

} // namespace

// The best solved attempt so far: its seed and score, and the tables it ended with. The last
// attempt rebuilds it from its seed and would come to the same weeks and, unless its repair was
// cut short, the same repair, so under the fast policy it takes them as they were left. One copy
// of the tables serves both: the repair leaves the series codes alone, and an attempt cut short
// ends with the tables its weeks left.
class TBestAttempt {
public:
  Integer Seed() const { return FSeed; } // 0: none yet, or a seed of 0 that cannot be replayed
  bool Repaired() const { return FRepairedInPass != 0; }
  Integer RepairedInPass() const { return FRepairedInPass; }

  // Keeps the attempt that ended in g when it scores strictly lower than the best so far.
  void Offer(TScore score, const TGenerator& g, const TAttemptResult& result) {
    if (score >= FScore) {
      return;
    }
    FScore = score;
    FSeed = g.FAttemptSeed;
    FVisits = g.FVisits;
    FSeriesLeft = g.FSeriesLeft;
    FDayTable = g.FDayTable;
    FWeeksEnd = result.WeeksEnd;
    FRepairedInPass = result.End == TAttemptEnd::Repaired ? result.Pass : 0;
    FRepairedRandomSeed = g.FRandom.Seed();
  }
  // The tables as the attempt ended, the random source where its weeks left it.
  void RestoreWeeks(TGenerator& g) const {
    g.FVisits = FVisits;
    g.FSeriesLeft = FSeriesLeft;
    g.FDayTable = FDayTable;
    g.FRandom.SetSeed(FWeeksEnd.RandomSeed);
    g.FDrawSeed = FWeeksEnd.DrawSeed;
    g.FDrawCounts.Nominal += FWeeksEnd.NominalDraws;
  }
  // The random source where the repair left it.
  void RestoreRepair(TGenerator& g) const { g.FRandom.SetSeed(FRepairedRandomSeed); }

private:
  Integer FSeed = 0;
  TScore FScore = NoScoreYet;
  TTeamMatrix FVisits{};
  TSeriesMatrix FSeriesLeft{};
  TDayTable FDayTable{};
  TWeeksEnd FWeeksEnd{};
  Integer FRepairedInPass = 0; // 0: not completed by the repair
  Integer FRepairedRandomSeed = 0;
};

std::string SearchOutcomeMessage(TSearchOutcome outcome) {
  switch (outcome) {
  case TSearchOutcome::Solved:
    return {};
  case TSearchOutcome::EarlierSolved:
    return "Error! Please check the \"Stop after first solution..\" box and rerun!";
  case TSearchOutcome::NoSolution:
    return "Error - No Solution Found! - Try a different Rand Seed.";
  case TSearchOutcome::Busy:
    return "A schedule is already being generated.";
  case TSearchOutcome::CheckFailed:
    return "Internal error: the season found failed its consistency check.";
  }
  return {};
}

void TGenerator::BuildSeriesCodes() {
  for (Integer h = 1; h <= MaxTeams; ++h) {
    for (Integer v = 1; v <= MaxTeams; ++v) {
      const Integer games = (FPlanGames[v][h] / 3) * 3;
      const Integer code = GamesToSeriesCode(static_cast<std::uint32_t>(games));
      FSeriesLeft[v][h] = code;
      const std::string digits = std::to_string(code);
      for (Integer length = 1; length <= 4; ++length) {
        const Integer count = CountChar(digits, static_cast<char>('0' + length));
        FSeriesLeft[v][SeriesCountIndex(length)] += count;
        FSeriesLeft[SeriesCountIndex(length)][h] += count;
      }
    }
  }
}

Integer TGenerator::MarkAllStarBreak() {
  const Integer week = AllStarWeek(FNumGames, FAllStarBreak, FNumWeeks);
  if (week == 0) {
    return 0;
  }
  for (Integer t = 1; t <= MaxTeams; ++t) {
    for (Integer d = 1; d <= 3; ++d) {
      FDayTable[t][week][d] = AllStarBreakDay;
    }
  }
  return week;
}

void TGenerator::MarkInterleagueHalves(Integer allStarWeek) {
  if (!FInterleague) {
    return;
  }
  // A block runs second half of its start week, first half of the next week, second half of
  // that week, and so on.
  auto markBlock = [&](Integer start, Integer length) {
    for (Integer i = 0; i < length; ++i) {
      const Integer week = i % 2 == 0 ? start + i / 2 : start + i / 2 + 1;
      assert(week >= 1 && week <= MaxWeeks); // the settings check refuses longer blocks
      if (week < 1 || week > MaxWeeks) {
        continue;
      }
      if (i % 2 == 0) {
        FInterleagueHalf[week].FSecond = true;
      } else {
        FInterleagueHalf[week].FFirst = true;
      }
    }
  };
  for (const TInterleagueBlock& block :
       InterleagueBlocks(FNumWeeks, allStarWeek, FInterleagueSeries)) {
    markBlock(block.Start, block.Length);
  }
}

bool TGenerator::FillHalfWeek(Integer week, Integer firstDay) {
  TScoreBase base = PrepareHalfWeekScore();
  return FillHalfWeek(week, firstDay, base);
}

bool TGenerator::FillHalfWeek(Integer week, Integer firstDay, TScoreBase& base) {
  const TInterleagueHalf& marks = FInterleagueHalf[week];
  const bool interleague = firstDay == 1 ? marks.FFirst : marks.FSecond;
  THalfWeekKeys keys(*this, week, firstDay);
  auto draw = [&](THalfWeekPairing& pairing) {
    return interleague ? DrawInterleaguePairs(keys, pairing) : DrawLeaguePairs(keys, pairing);
  };
  auto score = [&](const THalfWeekPairing& pairing, TTeamSet hosts) {
    if (FDrawPolicy.ScoresFromSums()) {
      return ScoreHalfWeek(base, pairing, hosts);
    }
    return FBalanced ? ScoreSpread(FVisits, pairing)
                     : ScorePlanDistance(FVisits, FPlanGames, pairing);
  };

  Integer bestSeed = 0;
  TScore bestScore = NoScoreYet;
  Integer successes = 0;
  THalfWeekPairing pairing{};
  // A draw changes nothing but its pairing, so the best one, and where it left the random
  // source, can be kept instead of drawn again.
  THalfWeekPairing bestPairing{};
  Integer bestEndSeed = 0;
  std::uint64_t bestNominal = 0;
  for (Integer k = 1; k <= DrawsPerHalfWeek; ++k) {
    const Integer seed = AddSeed(FAttemptSeed, AddSeed(100 * week, k));
    FRandom.SetSeed(seed);
    FDrawSeed = seed;
    const std::uint64_t nominalBefore = FDrawCounts.Nominal;
    const TTeamSet hosts = draw(pairing);
    if (pairing[0] == 0) {
      continue;
    }
    ++successes;
    const TScore drawScore = score(pairing, hosts);
    if (drawScore < bestScore) {
      bestScore = drawScore;
      bestSeed = FDrawSeed;
      bestPairing = pairing;
      bestEndSeed = FRandom.Seed();
      bestNominal = FDrawCounts.Nominal - nominalBefore;
    }
    if (successes >= SuccessesWanted) {
      break;
    }
  }

  // The chosen draw is made once more from its seed (seed 0 when none succeeded); the random
  // source goes on from there.
  if (successes == 0 || !FDrawPolicy.KeepsBestDraw()) {
    FRandom.SetSeed(bestSeed);
    draw(pairing);
  } else {
    pairing = bestPairing;
    FRandom.SetSeed(bestEndSeed);
    FDrawCounts.Nominal += bestNominal;
  }
  if (pairing[0] == 0) {
    return false;
  }
  base = AddToScoreBase(base, pairing);
  PlaceHalfWeek(week, firstDay == 1 ? 1 : 2, pairing);
  return true;
}

bool TGenerator::FillWeeks(TSearchProgress& progress) {
  // Only the placed series change the visits while the weeks are filled, so the score sums are
  // taken once and then kept up to date.
  TScoreBase base = PrepareHalfWeekScore();
  for (Integer week = 1; week <= FNumWeeks; ++week) {
    progress.StartWeek(week);
    // The All-Star week's first half is the break.
    const bool firstHalfPlayed =
        FDayTable[1][week][1] != AllStarBreakDay && !(FSkipFirstHalf && week == 1);
    if (firstHalfPlayed && !FillHalfWeek(week, 1, base)) {
      return false;
    }
    if (!FillHalfWeek(week, 5, base)) {
      return false;
    }
  }
  return true;
}

TAttemptResult TGenerator::RunRepair(TSearchProgress& progress, bool mayCutShort) {
  for (Integer pass = 1; pass <= RepairPasses; ++pass) {
    progress.StartRepairPass(pass);
    if (PlaceLeftovers(FDayTable, FVisits)) {
      // A repaired season is complete; a fault of the steps shows here in debug builds, at the
      // attempt that made it.
      assert(CheckSeason(MakeSeason()).empty());
      return {TAttemptEnd::Repaired, pass};
    }
    // A later attempt need not repair for long once one has been solved.
    if (mayCutShort && pass > CutShortAfterPass) {
      return {TAttemptEnd::CutShort, pass};
    }
  }
  return {TAttemptEnd::RepairExhausted};
}

TScore TGenerator::ScoreSeason() const {
  const THalfWeekPairing none{};
  return FBalanced ? ScoreSpread(FVisits, none) : ScorePlanDistance(FVisits, FPlanGames, none);
}

TAttemptResult TGenerator::RunAttempt(const TSeriesMatrix& planSeries, TSearchProgress& progress,
                                      bool mayCutShort) {
  FSeriesLeft = planSeries;
  FDayTable = {};
  FVisits = {};
  MarkInterleagueHalves(MarkAllStarBreak());
  const std::uint64_t nominalBefore = FDrawCounts.Nominal;
  FWeekFailed = !FillWeeks(progress);
  if (FWeekFailed) {
    return {TAttemptEnd::WeekFailed};
  }
  const TWeeksEnd weeksEnd{FRandom.Seed(), FDrawSeed, FDrawCounts.Nominal - nominalBefore};
  TAttemptResult result = RunRepair(progress, mayCutShort);
  result.WeeksEnd = weeksEnd;
  return result;
}

TAttemptResult TGenerator::ReplayBestAttempt(const TBestAttempt& best, TSearchProgress& progress) {
  best.RestoreWeeks(*this);
  for (Integer week = 1; week <= FNumWeeks; ++week) {
    progress.StartWeek(week);
  }
  if (!best.Repaired()) {
    // Its repair was cut short and must now go on, from where its weeks left it.
    return RunRepair(progress, false);
  }
  best.RestoreRepair(*this);
  for (Integer pass = 1; pass <= best.RepairedInPass(); ++pass) {
    progress.StartRepairPass(pass);
  }
  return {TAttemptEnd::Repaired, best.RepairedInPass()};
}

TSearchOutcome TGenerator::RunSearch(TProgress& display, bool stopAtFirst) {
  TSearchProgress progress(display);
  FInterleagueHalf.fill(TInterleagueHalf{});
  progress.StartRun(FNumWeeks);
  // Every attempt starts from the same series codes, since the plan does not change.
  FSeriesLeft = {};
  BuildSeriesCodes();
  const auto planSeries = std::make_unique<TSeriesMatrix>(FSeriesLeft);
  const auto best = std::make_unique<TBestAttempt>();

  bool solved = false;
  bool anySolved = false;
  for (Integer attempt = 1; attempt <= Attempts; ++attempt) {
    progress.StartAttempt(attempt);
    FWeekFailed = false;
    // The last attempt rebuilds the best earlier one.
    const bool replay = attempt == Attempts && best->Seed() != 0;
    FAttemptSeed = replay ? best->Seed() : AddSeed(FSeed, attempt);
    FRandom.SetSeed(FAttemptSeed);

    const bool mayCutShort = anySolved && attempt < Attempts;
    const TAttemptResult result = replay && FDrawPolicy.TakesSavedBest()
                                      ? ReplayBestAttempt(*best, progress)
                                      : RunAttempt(*planSeries, progress, mayCutShort);
    solved = result.Solved();
    if (!solved) {
      continue; // no score; the stop rule needs a solved attempt
    }
    progress.ShowSolvedInPass(result.Pass);
    if (!replay) {
      best->Offer(ScoreSeason(), *this, result);
    }
    anySolved = true;
    if (stopAtFirst) {
      break;
    }
  }

  progress.EndRun();
  if (solved) {
    return TSearchOutcome::Solved;
  }
  return anySolved ? TSearchOutcome::EarlierSolved : TSearchOutcome::NoSolution;
}

} // namespace calvora
