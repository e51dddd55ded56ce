#pragma once

#include <array>
#include <cstdint>
#include <limits>

#include "engine/tables.h"

namespace calvora {

class TGenerator;

// A set of teams 1..40, team t as bit t.
using TTeamSet = std::uint64_t;

// What one pick ranks teams by, larger is better (a pick that wants the smallest value ranks by
// the value negated), and the teams whose key beats the pick's start value: only those can
// ever be picked. Whether a team is still free is up to the draw.
struct TPickKeys {
  std::array<Integer, MaxTeams + 1> Keys;
  TTeamSet Beaters = 0;
  // The beaters grouped by key, the best key first, so that the best key among the free
  // teams is found without looking at every team.
  Integer Levels = 0;
  std::array<Integer, MaxTeams> LevelKey;
  std::array<TTeamSet, MaxTeams> LevelTeams;

  // The best key of the given teams (beaters only), or start when there is none.
  Integer BestKeyOf(TTeamSet teams, Integer start) const {
    for (Integer level = 0; level < Levels; ++level) {
      if ((LevelTeams[level] & teams) != 0) {
        return LevelKey[level];
      }
    }
    return start;
  }
};

// Everything the draws read stays unchanged while the driver tries its seeds for one
// half-week, so the keys of the picks are worked out once for it; a host's visitor keys when a
// pick first asks for them.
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

  const TPickKeys& Hosts(THostKind kind) const { return FHosts[kind]; }
  const TPickKeys& Visitors(TVisitorKind kind, Integer host);

private:
  void BuildVisitors(TVisitorKind kind, Integer host, TPickKeys& row) const;

  const TGenerator& FGenerator;
  Integer FTeams;
  Integer FWeek;
  Integer FFirstDay;
  std::array<TPickKeys, HostKinds> FHosts{};
  // Per team, the parts of the visitor keys that do not depend on the host.
  std::array<Integer, MaxTeams + 1> FFewestHomeSeriesLeft{};
  std::array<bool, MaxTeams + 1> FBelowAwayTarget{};
  std::array<Integer, MaxTeams + 1> FFewestInterleagueAway{};
  std::array<std::array<bool, MaxTeams + 1>, VisitorKinds> FBuilt{};
  std::array<std::array<TPickKeys, MaxTeams + 1>, VisitorKinds> FVisitors; // read once built
};

} // namespace calvora
