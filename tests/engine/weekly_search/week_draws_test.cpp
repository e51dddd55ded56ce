/*
 * Tests the half-week draws that pair teams for one week. DrawLeaguePairs pairs teams within their
 * leagues, first from the series left in the plan and then from home and away targets.
 * DrawInterleaguePairs pairs teams across leagues under per-team caps. Both draw candidates from
 * the generator's random source and write a pairing whose slot 0 is 1 on success and 0 on failure.
 * TReferenceDraws restates both draws step by step, and the last test holds the engine, under its
 * literal and fast policies, to the same pairings and the same count of random numbers used.
 */
#include "engine/weekly_search/generator.h"

#include <gtest/gtest.h>

#include "support/generator_access.h"
#include <cstdlib>
#include <optional>

namespace calvora {
namespace {

// Only the team counts are set; both league sizes may be any count, including 0.
TGenerator Leagues(Integer firstLeague, Integer secondLeague) {
  TGenerator g;
  State(g).FNumAL = firstLeague;
  State(g).FNumNL = secondLeague;
  State(g).FNumTeams = firstLeague + secondLeague;
  return g;
}

// The source is seeded first, so each call repeats the same draws.
THalfWeekPairing DrawLeague(TGenerator& g, Integer seed, Integer week, Integer firstDay) {
  THalfWeekPairing pairing{};
  State(g).FRandom.SetSeed(seed);
  g.DrawLeaguePairs(week, firstDay, pairing);
  return pairing;
}

// Team 1 has plan series left and two candidate visitors, 7 (preferred: no home series left of
// its own) and 3. The other teams have home series left but nobody to play them and no target
// to chase, so they sit out and the draw still completes.
TGenerator HostOneWithVisitorsSevenAndThree() {
  TGenerator g = Leagues(8, 0);
  for (Integer t = 2; t <= 8; ++t) {
    State(g).FSeriesLeft[ThreeGameSeries][t] = 1;
  }
  State(g).FSeriesLeft[ThreeGameSeries][1] = 6; // the plan host
  State(g).FSeriesLeft[ThreeGameSeries][7] = 0;
  State(g).FSeriesLeft[ThreeGameSeries][3] = 5;
  // Rows 7 and 3 at column 1 hold 3, so each owes one three-game series at team 1.
  State(g).FSeriesLeft[7][1] = 3;
  State(g).FSeriesLeft[3][1] = 3;
  return g;
}

// The visitor must not be the host's opponent on the day next to the half: day 7 of the last week
// for a first half, or day 1 of this week for a second half, whatever the sign.
TEST(DrawLeaguePairs, BoundaryRuleRefusesTheOpponentOfTheAdjacentSeries) {
  struct TCase {
    const char* what;
    Integer week, firstDay, markWeek, markDay, markValue;
    bool refused;
  };
  const TCase cases[] = {
      {"second half, host away at 7 on day 1", 2, 5, 2, 1, -7, true},
      {"second half, host home to 7 on day 1", 2, 5, 2, 1, 7, true},
      {"first half, 7 on day 7 of last week", 3, 1, 2, 7, 7, true},
      {"first half of week 1 looks at nothing", 1, 1, 0, 7, 7, false},
      {"second half of the All-Star week", 2, 5, 2, 1, AllStarBreakDay, false},
      {"first half ignores this week's day 1", 2, 1, 2, 1, -7, false},
      {"no adjacent game", 2, 5, 2, 1, 0, false},
  };
  for (const TCase& c : cases) {
    // Several seeds, one of them negative, make the outcome rest on the rule and not on the draw
    // order.
    for (Integer seed : {1, 5101, 5102, -12345}) {
      TGenerator g = HostOneWithVisitorsSevenAndThree();
      State(g).FDayTable[1][c.markWeek][c.markDay] = c.markValue;
      const THalfWeekPairing pairing = DrawLeague(g, seed, c.week, c.firstDay);
      ASSERT_EQ(pairing[0], 1) << c.what;
      // When 7 is refused the other candidate, 3, is taken; otherwise 7, with no home series left,
      // wins.
      EXPECT_EQ(pairing[1], c.refused ? 3 : 7) << c.what << ", seed " << seed;
    }
  }
}

TEST(DrawLeaguePairs, EndsCompleteWithFreeTeamsWhenNobodyIsBelowTarget) {
  TGenerator g = Leagues(4, 4);
  // Team 2 is found as plan host but has no visitor, and no team is under a target, so the draw
  // stops with every team free and counts as complete.
  State(g).FSeriesLeft[ThreeGameSeries][2] = 1; // a plan host without a visitor
  const THalfWeekPairing pairing = DrawLeague(g, 9, 3, 1);
  EXPECT_EQ(pairing[0], 1);
  for (Integer t = 1; t <= 8; ++t) {
    EXPECT_EQ(pairing[t], 0) << t;
  }
}

TEST(DrawLeaguePairs, FailsWithoutPlanHostOrTargetHost) {
  TGenerator g = Leagues(4, 4);
  // With no series left and no target anywhere, the draw fails.
  EXPECT_EQ(DrawLeague(g, 9, 3, 1)[0], 0);
}

TEST(DrawLeaguePairs, TargetPicksPairTeamsOfOneLeagueOnly) {
  TGenerator g = Leagues(4, 4);
  // Both targets are 5 home series; tallies count games, so 12 below is 4 series.
  State(g).FOddHomeSeries = 5;
  State(g).FEvenHomeSeries = 5;
  for (Integer t = 2; t <= 8; ++t) {
    State(g).FDayTable[t][0][TallyHome] = 12; // one series below target; team 1 is five below
  }
  for (Integer t = 1; t <= 8; ++t) {
    State(g).FVisits[t][1] = 6;
  }
  State(g).FVisits[5][1] = 0; // the other league's team 5 would be the least-met visitor of team 1
  for (Integer seed = 1; seed <= 20; ++seed) {
    const THalfWeekPairing pairing = DrawLeague(g, seed, 2, 5);
    ASSERT_EQ(pairing[0], 1);
    // Team 1, five series short, outranks the others, which are each one short.
    EXPECT_GT(pairing[1], 0) << "team 1, furthest below target, hosts";
    for (Integer t = 1; t <= 8; ++t) {
      ASSERT_NE(pairing[t], 0) << t;
      // Each team's opponent is in its own league: both numbers are at most 4 or both are above.
      EXPECT_EQ(t <= 4, std::abs(pairing[t]) <= 4) << "seed " << seed << " team " << t;
    }
  }
}

TEST(DrawLeaguePairs, OfEqualCandidatesTheFirstDrawnWins) {
  // Teams 3 and 6 tie as plan hosts; both can host team 1.
  TGenerator g = Leagues(8, 0);
  State(g).FSeriesLeft[ThreeGameSeries][3] = 1;
  State(g).FSeriesLeft[ThreeGameSeries][6] = 1;
  State(g).FSeriesLeft[1][3] = 3;
  State(g).FSeriesLeft[1][6] = 3;
  // Both policies must keep the first of equal candidates.
  for (bool literal : {false, true}) {
    g.SetDrawPolicy(literal ? TDrawPolicy::Literal() : TDrawPolicy::Fast());
    for (Integer seed = 1; seed <= 30; ++seed) {
      // replay repeats the plan-host search: the first of up to 300 draws to land on 3 or 6 is
      // kept, since only a strictly larger count replaces a candidate.
      TRandomSource replay;
      replay.SetSeed(seed);
      Integer first = 0;
      for (int draw = 0; draw < 300 && first == 0; ++draw) {
        const Integer t = replay.Random(8) + 1;
        if (t == 3 || t == 6) {
          first = t;
        }
      }
      const THalfWeekPairing pairing = DrawLeague(g, seed, 2, 1);
      ASSERT_EQ(pairing[0], 1);
      // The winner hosts team 1, so its slot holds 1.
      EXPECT_EQ(pairing[first], 1) << "seed " << seed;
    }
  }
}

TEST(DrawInterleaguePairs, LargerLeaguesLeftoverTeamsMeetEachOther) {
  // With 14 and 16 teams, 14 cross pairs leave two second-league teams, which must then meet each
  // other.
  TGenerator g = Leagues(14, 16);
  State(g).FInterleagueSeries = 6;
  for (Integer seed = 1; seed <= 10; ++seed) {
    THalfWeekPairing pairing{};
    State(g).FRandom.SetSeed(seed);
    g.DrawInterleaguePairs(8, 5, pairing);
    ASSERT_EQ(pairing[0], 1) << "seed " << seed;
    int crossPairs = 0;
    int secondLeaguePairs = 0;
    for (Integer h = 1; h <= 30; ++h) {
      ASSERT_NE(pairing[h], 0) << "every team plays";
      if (pairing[h] > 0) {
        const Integer v = pairing[h];
        // A host's visitor points back to that host with a negative number.
        EXPECT_EQ(pairing[v], -h);
        crossPairs += g.SameLeague(h, v) ? 0 : 1;
        secondLeaguePairs += (h > 14 && v > 14) ? 1 : 0;
      }
    }
    EXPECT_EQ(crossPairs, 14);
    EXPECT_EQ(secondLeaguePairs, 1);
  }
}

TEST(DrawInterleaguePairs, CapsSplitAnOddSeriesCountByTeamParity) {
  // Leagues {1, 2} and {3, 4}. Each side of a team is capped at half the series; an odd
  // count's extra series is a home series for odd-numbered teams and an away series for
  // even-numbered ones.
  struct TCase {
    const char* what;
    Integer series;
    Integer oddHome, oddAway, evenHome, evenAway; // inter-league games so far
    Integer oddSide; // 1: odd teams host, -1: they visit, 0: the draw fails
  };
  // With 3 series an odd team may host 2 and visit 1, so after one of each it can still host but
  // not visit; with 2, each side is capped at 1.
  const TCase cases[] = {
      {"one series: odd teams host", 1, 0, 0, 0, 0, 1},
      {"three series, one of each played: odd teams host", 3, 3, 3, 3, 3, 1},
      {"three series, odd teams hosted twice: they visit", 3, 6, 0, 0, 3, -1},
      {"two series, odd teams hosted once: they visit", 2, 3, 0, 0, 3, -1},
      {"six series, all played", 6, 9, 9, 9, 9, 0},
  };
  for (const TCase& c : cases) {
    // Teams 1 and 2 form one league, and 3 and 4 the other.
    TGenerator g = Leagues(2, 2);
    State(g).FInterleagueSeries = c.series;
    for (Integer t = 1; t <= 4; ++t) {
      const bool odd = t % 2 != 0;
      State(g).FDayTable[t][0][TallyInterleagueHome] = odd ? c.oddHome : c.evenHome;
      State(g).FDayTable[t][0][TallyInterleagueAway] = odd ? c.oddAway : c.evenAway;
    }
    for (Integer seed : {3, 4, 5}) {
      THalfWeekPairing pairing{};
      State(g).FRandom.SetSeed(seed);
      g.DrawInterleaguePairs(5, 1, pairing);
      EXPECT_EQ(pairing[0], c.oddSide != 0 ? 1 : 0) << c.what;
      if (c.oddSide != 0) {
        // Odd teams can only meet even ones across the leagues, so 1 meets 4 and 3 meets 2, with
        // the sign showing who hosts.
        EXPECT_EQ(pairing[1], 4 * c.oddSide) << c.what;
        EXPECT_EQ(pairing[3], 2 * c.oddSide) << c.what;
      }
    }
  }
}

// The draws the slow and obvious way: every draw made, every condition tested on the drawn
// team. The engine works its keys out ahead and skips settled draws; both must agree with this.
struct TReferenceDraws {
  // G is only read; Random is the reference's own source, seeded like the engine's.
  const TGenerator& G;
  TRandomSource& Random;
  Integer Week;
  Integer FirstDay;
  // Free marks teams not yet paired; slot 0 is unused.
  std::array<bool, MaxTeams + 1> Free{};

  bool Refused(Integer h, Integer t) const {
    if (FirstDay == 1) {
      // Week 1 has no earlier week, so a first half there refuses nobody.
      return Week > 1 && std::abs(State(G).FDayTable[h][Week - 1][7]) == t;
    }
    return FirstDay == 5 && std::abs(State(G).FDayTable[h][Week][1]) == t;
  }
  // `draws` draws lo..hi; value(t) or nothing; larger or smaller wins from start.
  template <typename TValue>
  Integer Pick(int draws, Integer lo, Integer hi, bool largest, Integer start, TValue value) {
    Integer best = start;
    Integer pick = 0;
    for (int i = 0; i < draws; ++i) {
      const Integer t = lo + Random.Random(hi - lo + 1);
      const std::optional<Integer> v = value(t);
      if (v && (largest ? *v > best : *v < best)) {
        best = *v;
        pick = t;
      }
    }
    return pick;
  }
  // Marks both teams taken and writes both directions of the pair.
  void Pair(THalfWeekPairing& p, Integer h, Integer v, Integer& paired) {
    Free[h] = Free[v] = false;
    p[h] = v;
    p[v] = -h;
    paired += 2;
  }

  // A plan host is the free team with the most home series left, and it takes the free visitor
  // with the fewest home series among those owed a series at it; otherwise a target host furthest
  // below its home target takes the least-met free team of its league still short of its away
  // target.
  THalfWeekPairing League() {
    const Integer n = State(G).FNumTeams;
    THalfWeekPairing p{};
    Free.fill(true);
    using V = std::optional<Integer>;
    auto planHost = [&] {
      return Pick(300, 1, n, true, 0, [&](Integer t) {
        return Free[t] ? V(State(G).FSeriesLeft[ThreeGameSeries][t]) : std::nullopt;
      });
    };
    auto planVisitor = [&](Integer h) {
      return Pick(199, 1, n, false, 99, [&](Integer t) {
        return Free[t] && t != h && State(G).FSeriesLeft[t][h] >= 3 && !Refused(h, t)
                   ? V(State(G).FSeriesLeft[ThreeGameSeries][t])
                   : std::nullopt;
      });
    };
    auto targetHost = [&] {
      return Pick(200, 1, n, true, 0, [&](Integer t) {
        // Week-0 entries 1 and 2 hold games, so dividing by 3 counts series against the targets.
        return Free[t] ? V(G.HomeSeriesTarget(t) - State(G).FDayTable[t][0][1] / 3) : std::nullopt;
      });
    };
    auto targetVisitor = [&](Integer h) {
      // The target visitor is drawn only from the host's league.
      const Integer lo = h <= State(G).FNumAL ? 1 : State(G).FNumAL + 1;
      const Integer hi = h <= State(G).FNumAL ? State(G).FNumAL : n;
      return Pick(199, lo, hi, false, 99, [&](Integer t) {
        return Free[t] && t != h && G.AwaySeriesTarget(t) - State(G).FDayTable[t][0][2] / 3 > 0 &&
                       !Refused(h, t)
                   ? V(State(G).FVisits[t][h])
                   : std::nullopt;
      });
    };
    Integer paired = 0;
    bool failed = false;
    // Each pass either pairs two teams or ends the loop.
    while (paired != n && !failed) {
      const Integer h = planHost();
      if (h != 0) {
        const Integer v = planVisitor(h);
        if (v != 0) {
          Pair(p, h, v, paired);
        } else {
          const Integer h2 = targetHost();
          if (h2 != 0) {
            const Integer v2 = targetVisitor(h2);
            if (v2 != 0) {
              Pair(p, h2, v2, paired);
            } else {
              failed = true;
            }
          } else {
            // A plan host without a visitor and no target host end the draw as complete, with
            // teams left free.
            paired = n;
          }
        }
      } else {
        const Integer h2 = targetHost();
        if (h2 != 0) {
          const Integer v2 = targetVisitor(h2);
          if (v2 != 0) {
            Pair(p, h2, v2, paired);
          } else {
            failed = true;
          }
        } else {
          // No plan host and no target host make the draw fail.
          failed = true;
        }
      }
    }
    p[0] = failed ? 0 : 1;
    return p;
  }

  // The host is the free team with the fewest inter-league home games still under its home cap;
  // its visitor is sought first among other-league teams it has not met either way, then among any
  // free team under its away cap.
  THalfWeekPairing Interleague() {
    const Integer n = State(G).FNumTeams;
    THalfWeekPairing p{};
    Free.fill(true);
    using V = std::optional<Integer>;
    Integer paired = 0;
    bool failed = false;
    while (paired != n && !failed) {
      // The start of 999 means only tallies below 999 can win.
      const Integer h = Pick(300, 1, n, false, 999, [&](Integer t) {
        const Integer home = State(G).FDayTable[t][0][3];
        return Free[t] && home / 3 < G.InterleagueHomeCap(t) ? V(home) : std::nullopt;
      });
      // A host search that finds nobody fails the whole draw, even after some pairs are made.
      if (h == 0) {
        failed = true;
        break;
      }
      auto visitor = [&](Integer t, bool strict) {
        const Integer away = State(G).FDayTable[t][0][4];
        const bool met = State(G).FVisits[h][t] > 0 || State(G).FVisits[t][h] > 0;
        const bool ok = Free[t] && t != h && (!strict || (!G.SameLeague(h, t) && !met)) &&
                        away / 3 < G.InterleagueAwayCap(t) && !Refused(h, t);
        return ok ? V(away) : std::nullopt;
      };
      Integer v = Pick(199, 1, n, false, 999, [&](Integer t) { return visitor(t, true); });
      if (v == 0) {
        v = Pick(200, 1, n, false, 999, [&](Integer t) { return visitor(t, false); });
      }
      if (v == 0) {
        failed = true;
      } else {
        Pair(p, h, v, paired);
      }
    }
    p[0] = failed ? 0 : 1;
    return p;
  }
};

// Random states of everything the draws read: the engine's draws, literal and with settled
// draws skipped, give the reference's pairing and leave the random source where it does.
TEST(WeekDraws, AgreeWithTheReferenceDrawsAndSkipOnlySettledDraws) {
  // One seeded source builds 300 random states, and each state is drawn once by the reference and
  // once by each policy from the same seed.
  TRandomSource random;
  random.SetSeed(2024);
  std::uint64_t computed = 0;
  std::uint64_t nominal = 0;
  for (int round = 0; round < 300; ++round) {
    // League sizes are even, from 2 to 20 each.
    const Integer firstLeague = 2 * (1 + random.Random(10));
    TGenerator g = Leagues(firstLeague, 2 * (1 + random.Random(10)));
    const Integer n = State(g).FNumTeams;
    State(g).FInterleagueSeries = random.Random(8);
    State(g).FOddHomeSeries = 3 + random.Random(5);
    State(g).FEvenHomeSeries = State(g).FOddHomeSeries - random.Random(2);
    for (Integer t = 1; t <= n; ++t) {
      // Home series left range from -1 to 4, so some teams have none or a negative count.
      State(g).FSeriesLeft[ThreeGameSeries][t] = random.Random(6) - 1;
      for (int tally = 1; tally <= 4; ++tally) {
        State(g).FDayTable[t][0][tally] = 3 * random.Random(6);
      }
      // The opponents on day 7 of week 1 and day 1 of week 2 are random teams or 0, with a random
      // sign, so the boundary rule comes up in both halves of week 2.
      State(g).FDayTable[t][1][7] = random.Random(n + 1) * (random.Random(2) != 0 ? 1 : -1);
      State(g).FDayTable[t][2][1] = random.Random(n + 1) * (random.Random(2) != 0 ? 1 : -1);
      for (Integer v = 1; v <= n; ++v) {
        // About one pair in three owes a series, with code 33.
        State(g).FSeriesLeft[v][t] = v == t ? 0 : (random.Random(3) == 0 ? 33 : 0);
        State(g).FVisits[v][t] = v == t ? 0 : random.Random(4) * 3;
      }
    }
    const Integer seed = static_cast<Integer>(random.Random(1000000));
    const Integer week = 2;
    const Integer firstDay = random.Random(2) != 0 ? 1 : 5;
    for (bool interleague : {false, true}) {
      SCOPED_TRACE(testing::Message() << "round " << round << " interleague " << interleague);
      TRandomSource referenceRandom;
      referenceRandom.SetSeed(seed);
      TReferenceDraws reference{g, referenceRandom, week, firstDay};
      const THalfWeekPairing expected = interleague ? reference.Interleague() : reference.League();
      for (bool literal : {true, false}) {
        THalfWeekPairing pairing{};
        g.SetDrawPolicy(literal ? TDrawPolicy::Literal() : TDrawPolicy::Fast());
        // The counters are reset, so each run's counts are its own.
        State(g).FDrawCounts = {};
        State(g).FRandom.SetSeed(seed);
        if (interleague) {
          g.DrawInterleaguePairs(week, firstDay, pairing);
        } else {
          g.DrawLeaguePairs(week, firstDay, pairing);
        }
        ASSERT_EQ(pairing, expected) << "literal " << literal;
        // Equal seeds afterwards show both sides used the same random numbers.
        ASSERT_EQ(State(g).FRandom.Seed(), referenceRandom.Seed()) << "literal " << literal;
        if (literal) {
          // The literal policy computes every nominal draw.
          EXPECT_EQ(State(g).FDrawCounts.Computed, State(g).FDrawCounts.Nominal);
        } else {
          computed += State(g).FDrawCounts.Computed;
          nominal += State(g).FDrawCounts.Nominal;
        }
      }
    }
  }
  // Summed over all fast runs, some draws must have been skipped.
  EXPECT_LT(computed, nominal);
}

} // namespace
} // namespace calvora
