#include "engine/generator.h"

#include <cassert>
#include <memory>

#include "engine/half_week_keys.h"
#include "engine/season_numbers.h"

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

// Where the random source and the counts stood when an attempt's weeks were filled.
struct TWeeksEnd {
  Integer RandomSeed = 0;
  Integer DrawSeed = 0;
  std::uint64_t NominalDraws = 0;
};

// What the best attempt left, for the fifth attempt, which rebuilds it from the same seed and
// would come to the same weeks and, unless the repair was cut short, the same repair. One copy
// of the tables serves both: the repair leaves the series codes alone, and an attempt cut
// short ends with the tables its weeks left.
struct TAttemptSnapshot {
  TTeamMatrix Visits{};
  TSeriesMatrix SeriesLeft{};
  TDayTable DayTable{};
  TWeeksEnd WeeksEnd{};
  Integer RepairedInPass = 0; // 0: not completed by the repair
  Integer RepairedRandomSeed = 0;

  void Save(const TGenerator& g, const TWeeksEnd& weeksEnd, Integer repairedInPass) {
    Visits = g.FVisits;
    SeriesLeft = g.FSeriesLeft;
    DayTable = g.FDayTable;
    WeeksEnd = weeksEnd;
    RepairedInPass = repairedInPass;
    RepairedRandomSeed = g.FRandom.Seed();
  }
  // The tables as the attempt ended, the random source where its weeks left it.
  void RestoreWeeks(TGenerator& g) const {
    g.FVisits = Visits;
    g.FSeriesLeft = SeriesLeft;
    g.FDayTable = DayTable;
    g.FRandom.SetSeed(WeeksEnd.RandomSeed);
    g.FDrawSeed = WeeksEnd.DrawSeed;
    g.FDrawCounts.Nominal += WeeksEnd.NominalDraws;
  }
  void RestoreRepair(TGenerator& g) const { g.FRandom.SetSeed(RepairedRandomSeed); }
};

} // namespace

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
        FSeriesLeft[v][MaxTeams + length] += count;
        FSeriesLeft[MaxTeams + length][h] += count;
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
        FInterleagueHalf[week].second = true;
      } else {
        FInterleagueHalf[week].first = true;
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
  const bool interleague = firstDay == 1 ? marks.first : marks.second;
  THalfWeekKeys keys(*this, week, firstDay);
  auto draw = [&](THalfWeekPairing& pairing) {
    if (interleague) {
      DrawInterleaguePairs(keys, pairing);
    } else {
      DrawLeaguePairs(keys, pairing);
    }
  };
  auto score = [&](const THalfWeekPairing& pairing) {
    if (!FLiteralDraws) {
      return ScoreHalfWeek(base, pairing);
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
    draw(pairing);
    if (pairing[0] == 0) {
      continue;
    }
    ++successes;
    const TScore drawScore = score(pairing);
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
  if (successes == 0 || FLiteralDraws) {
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

bool TGenerator::FillWeeks(TProgress& progress) {
  // Only the placed series change the visits while the weeks are filled, so the score sums are
  // taken once and then kept up to date.
  TScoreBase base = PrepareHalfWeekScore();
  for (Integer week = 1; week <= FNumWeeks; ++week) {
    progress.SetWeek(week);
    progress.ProcessEvents();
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

TSearchOutcome TGenerator::RunSearch(TProgress& progress, bool stopAtFirst, bool complete) {
  bool solved = false;
  bool anySolved = false;
  if (complete) {
    FInterleagueHalf.fill(TInterleagueHalf{});
    Integer bestAttemptSeed = 0;
    TScore bestAttemptScore = NoScoreYet;
    auto best = std::make_unique<TAttemptSnapshot>();
    progress.SetWeekMax(FNumWeeks);
    // Every attempt starts from the same series codes, since the plan does not change.
    FSeriesLeft = {};
    BuildSeriesCodes();
    const auto planSeries = std::make_unique<TSeriesMatrix>(FSeriesLeft);

    for (Integer attempt = 1; attempt <= Attempts; ++attempt) {
      progress.SetAttempt(attempt);
      progress.SetWeek(1);
      progress.SetLeftovers(0);
      solved = false;
      FWeekFailed = false;
      // The last attempt rebuilds the best earlier one.
      FAttemptSeed =
          attempt == Attempts && bestAttemptSeed != 0 ? bestAttemptSeed : AddSeed(FSeed, attempt);
      FRandom.SetSeed(FAttemptSeed);

      const bool replay = attempt == Attempts && bestAttemptSeed != 0;
      TWeeksEnd weeksEnd;
      if (replay && !FLiteralDraws) {
        // The weeks of the best attempt come out the same from the same seed: take them as
        // they were left.
        best->RestoreWeeks(*this);
        for (Integer week = 1; week <= FNumWeeks; ++week) {
          progress.SetWeek(week);
          progress.ProcessEvents();
        }
      } else {
        FSeriesLeft = *planSeries;
        FDayTable = {};
        FVisits = {};
        const Integer allStarWeek = MarkAllStarBreak();
        MarkInterleagueHalves(allStarWeek);
        const std::uint64_t nominalBefore = FDrawCounts.Nominal;
        FWeekFailed = !FillWeeks(progress);
        if (FWeekFailed) {
          continue; // no repair, no score; the stop rule needs a solved attempt
        }
        weeksEnd = {FRandom.Seed(), FDrawSeed, FDrawCounts.Nominal - nominalBefore};
      }

      Integer solvedInPass = 0;
      Integer repairedInPass = 0; // solved by the repair itself, not cut short
      if (replay && !FLiteralDraws && best->RepairedInPass != 0) {
        // So does its repair, unless it was cut short and must now go on; the tables taken
        // above are already the repaired ones.
        repairedInPass = solvedInPass = best->RepairedInPass;
        best->RestoreRepair(*this);
        for (Integer pass = 1; pass <= repairedInPass; ++pass) {
          progress.SetLeftovers(pass);
        }
        solved = true;
      }
      for (Integer pass = 1; pass <= RepairPasses && !solved; ++pass) {
        progress.SetLeftovers(pass);
        if (PlaceLeftovers(FDayTable, FVisits)) {
          solved = true;
          repairedInPass = pass;
        } else if (pass > CutShortAfterPass && anySolved && attempt < Attempts) {
          // A later attempt need not repair for long once one has been solved.
          solved = true;
        }
        solvedInPass = solved ? pass : 0;
      }
      if (!solved) {
        continue;
      }
      for (Integer gauge = solvedInPass; gauge <= 100; ++gauge) {
        progress.SetLeftovers(gauge);
      }

      const THalfWeekPairing none{};
      const TScore score =
          FBalanced ? ScoreSpread(FVisits, none) : ScorePlanDistance(FVisits, FPlanGames, none);
      if (score < bestAttemptScore) {
        bestAttemptScore = score;
        bestAttemptSeed = FAttemptSeed;
        if (!replay) {
          best->Save(*this, weeksEnd, repairedInPass);
        }
      }
      anySolved = true;
      if (stopAtFirst) {
        break;
      }
    }
  }

  progress.Close();
  if (solved) {
    return TSearchOutcome::Solved;
  }
  return anySolved ? TSearchOutcome::EarlierSolved : TSearchOutcome::NoSolution;
}

} // namespace calvora
