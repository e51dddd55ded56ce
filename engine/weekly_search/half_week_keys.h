#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <limits>

#include "engine/season/tables.h"

namespace calvora {

class TGenerator;

// What a pick ranks teams by, larger is better (a pick that wants the smallest value ranks by
// the value negated), and the teams whose key beats the pick's start value.
struct TPickKeys {
  std::array<Integer, MaxTeams + 1> Keys;
  TTeamSet Beaters = 0;
  // The beaters grouped by key, the best key first, so that the best key among the free
  // teams is found without looking at every team. Keys that serve only a few picks are not
  // worth grouping (Levels is then Ungrouped) and the teams are looked at instead.
  static constexpr Integer Ungrouped = -1;
  Integer Levels = 0;
  std::array<Integer, MaxTeams> LevelKey;
  std::array<TTeamSet, MaxTeams> LevelTeams;

  // Those of the given teams (beaters only) that have the best key among them; none when no
  // beater is given.
  TTeamSet BestOf(TTeamSet teams) const {
    if (Levels == Ungrouped) {
      return BestByKeysOf(teams);
    }
    for (Integer level = 0; level < Levels; ++level) {
      const TTeamSet best = LevelTeams[level] & teams;
      if (best != 0) {
        return best;
      }
    }
    return 0;
  }

private:
  TTeamSet BestByKeysOf(TTeamSet teams) const {
    Integer bestKey = std::numeric_limits<Integer>::min();
    TTeamSet best = 0;
    for (; teams != 0; teams &= teams - 1) {
      const Integer t = std::countr_zero(teams);
      const TTeamSet team = TeamBit(t);
      if (Keys[t] > bestKey) {
        bestKey = Keys[t];
        best = team;
      } else if (Keys[t] == bestKey) {
        best |= team;
      }
    }
    return best;
  }
};

// One pick's keys and the teams it may take, free or not.
struct TPickChoice {
  const TPickKeys& Keys;
  TTeamSet Eligible;
};

// Everything the draws read stays unchanged while the driver tries its seeds for one
// half-week, so the keys of the picks are worked out once for it; what depends on the host
// when a pick first asks for it.
class THalfWeekKeys {
public:
  enum THostKind { PlanHost, TargetHost, InterleagueHost, HostKinds };
  enum TVisitorKind {
    PlanVisitor,
    TargetVisitor,
    NewInterleagueVisitor, // from the other league and not met yet
    AnyInterleagueVisitor,
    VisitorKinds
  };
  // The running bests' start values, as keys.
  static constexpr std::array<Integer, HostKinds> HostStart{0, 0, -999};
  static constexpr std::array<Integer, VisitorKinds> VisitorStart{-99, -99, -999, -999};

  THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay);

  TPickChoice Hosts(THostKind kind) const { return {FHosts[kind], FHosts[kind].Beaters}; }
  // Worked out when a pick first asks; the picks of a host ask many times.
  TPickChoice Visitors(TVisitorKind kind, Integer host) {
    if ((FVisitorsBuilt[kind] & TeamBit(host)) == 0) {
      BuildVisitors(kind, host);
    }
    const TVisitorChoice& choice = FVisitors[kind][host];
    return {*choice.Keys, choice.Eligible};
  }

private:
  struct TVisitorChoice {
    const TPickKeys* Keys;
    TTeamSet Eligible;
  };
  void BuildVisitors(TVisitorKind kind, Integer host);
  TTeamSet PossibleVisitors(TVisitorKind kind, Integer host) const;
  void BuildTargetVisitors(Integer host, TPickKeys& row) const;

  const TGenerator& FGenerator;
  Integer FTeams;
  Integer FWeek;
  Integer FFirstDay;
  // The keys are made for every half-week's draws, and only what is read is written: a pick
  // reads the keys of the teams it may take, and the levels it has. Zeroing the rest, some
  // kilobytes, would cost more than working the keys out.
  std::array<TPickKeys, HostKinds> FHosts;
  // The visitor keys that do not depend on the host.
  TPickKeys FFewestHomeSeriesLeft;
  TPickKeys FFewestInterleagueAway;
  TTeamSet FBelowAwayTarget = 0;
  // Per host: each visitor pick's keys and the teams it may take, and the target visitors'
  // keys, each read once built; the hosts whose choices are built, by kind.
  std::array<TTeamSet, VisitorKinds> FVisitorsBuilt{};
  std::array<std::array<TVisitorChoice, MaxTeams + 1>, VisitorKinds> FVisitors;
  std::array<TPickKeys, MaxTeams + 1> FTargetVisitors;
};

} // namespace calvora
