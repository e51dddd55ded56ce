#include "engine/weekly_search/generator.h"

#include <cassert>
#include <memory>

#include "engine/season/season_numbers.h"
#include "engine/weekly_search/half_week_keys.h"

namespace calvora {

namespace {

constexpr Integer Attempts = 5;
constexpr Integer DrawsPerHalfWeek = 500;
constexpr Integer SuccessesWanted = 11;
constexpr Integer RepairPasses = 50;
constexpr Integer CutShortAfterPass = 20;
// The score a draw, or an attempt, must beat to be kept as the best: the search's starting
// best. Spreads and plan distances can reach it (a visit count a thousand games off its mean or
// its plan), and such a draw or attempt is never kept; a half-week whose every draw scores that
// high is drawn again from seed 0, under either draw policy.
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

// The draws of one half-week and the best of them so far: the lowest score, the earlier of
// equal ones, and only below NoScoreYet. How literally it works is the draw policy's business:
// the literal way scores each draw in full and draws the best one again from its seed; the fast
// way scores from the half-week's sums and keeps the best pairing and where its draw left the
// random source, which comes to the same, since a draw changes nothing but its pairing.
class THalfWeekDraws {
public:
  THalfWeekDraws(TGenerator& g, Integer week, Integer firstDay, const TGenerator::TScoreBase& base)
      : FG(g), FBase(base), FKeys(g, week, firstDay) {
    const TInterleagueHalf& marks = g.FInterleagueHalf[week];
    FInterleague = firstDay == 1 ? marks.FFirst : marks.FSecond;
  }

  // Draws a pairing from `seed`; true when it is complete.
  bool DrawAndScore(Integer seed) {
    FG.FRandom.SetSeed(seed);
    FG.FDrawSeed = seed;
    const std::uint64_t nominalBefore = FG.FDrawCounts.Nominal;
    THalfWeekPairing pairing{};
    const TTeamSet hosts = Draw(pairing);
    if (pairing[0] == 0) {
      return false;
    }
    const TScore score = Score(pairing, hosts);
    if (score < FBestScore) {
      FBestScore = score;
      FBestSeed = seed;
      FBestPairing = pairing;
      FBestEndSeed = FG.FRandom.Seed();
      FBestNominal = FG.FDrawCounts.Nominal - nominalBefore;
    }
    return true;
  }

  // The best draw made once more from its seed (seed 0 when no draw scored below NoScoreYet);
  // the random source goes on from where that draw leaves it.
  THalfWeekPairing RedrawBest() {
    THalfWeekPairing pairing{};
    if (FBestScore == NoScoreYet || !FG.FDrawPolicy.KeepsBestDraw()) {
      FG.FRandom.SetSeed(FBestSeed);
      Draw(pairing);
      return pairing;
    }
    FG.FRandom.SetSeed(FBestEndSeed);
    FG.FDrawCounts.Nominal += FBestNominal;
    return FBestPairing;
  }

private:
  TGenerator& FG;
  const TGenerator::TScoreBase& FBase;
  THalfWeekKeys FKeys;
  bool FInterleague = false;
  Integer FBestSeed = 0;
  TScore FBestScore = NoScoreYet;
  THalfWeekPairing FBestPairing{};
  Integer FBestEndSeed = 0;
  std::uint64_t FBestNominal = 0;

  TTeamSet Draw(THalfWeekPairing& pairing) {
    return FInterleague ? FG.DrawInterleaguePairs(FKeys, pairing)
                        : FG.DrawLeaguePairs(FKeys, pairing);
  }
  TScore Score(const THalfWeekPairing& pairing, TTeamSet hosts) const {
    if (FG.FDrawPolicy.ScoresFromSums()) {
      return FG.ScoreHalfWeek(FBase, pairing, hosts);
    }
    return FG.FBalanced ? FG.ScoreSpread(FG.FVisits, pairing)
                        : FG.ScorePlanDistance(FG.FVisits, FG.FPlanGames, pairing);
  }
};

bool TGenerator::FillHalfWeek(Integer week, Integer firstDay, TScoreBase& base) {
  // Up to 500 draws, stopping after the 11th complete one; the best of them is drawn again.
  // The seeds depend on the attempt, the week and the draw's number, not on the half: both
  // halves of a week draw from the same seeds (and week w's draws 101 to 500 from week w + 1's
  // first 400). The seasons the engine makes, the pinned ones among them, come from this rule;
  // it costs no variety, since the first half's series change the visits, the targets and the
  // keys that the second half's draws start from, so the same seed draws another pairing.
  THalfWeekDraws draws(*this, week, firstDay, base);
  Integer successes = 0;
  for (Integer k = 1; k <= DrawsPerHalfWeek && successes < SuccessesWanted; ++k) {
    if (draws.DrawAndScore(AddSeed(FAttemptSeed, AddSeed(100 * week, k)))) {
      ++successes;
    }
  }
  const THalfWeekPairing pairing = draws.RedrawBest();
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
