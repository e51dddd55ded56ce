#pragma once

#include <array>
#include <limits>

#include "engine/tables.h"

namespace calvora {

class TGenerator;

// What the picks of a half-week draw rank teams by, larger is better: a pick that wants the
// smallest value ranks by the value negated. NotEligible marks a team that the pick may not
// take however the draw goes; whether a team is still free is up to the draw.
using TTeamKeys = std::array<Integer, MaxTeams + 1>;
constexpr Integer NotEligible = std::numeric_limits<Integer>::min();

// Teams 1..N by their keys, the best first.
using TTeamOrder = std::array<Integer, MaxTeams>;

// Everything the draws read stays unchanged while the driver tries its seeds for one
// half-week, so the keys are worked out once for it; a host's row of visitor keys when a pick
// first asks for it.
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

  THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay);

  Integer Teams() const { return FTeams; }
  const TTeamKeys& Hosts(THostKind kind) const { return FHosts[kind]; }
  const TTeamOrder& HostOrder(THostKind kind) const { return FHostOrder[kind]; }
  const TTeamKeys& Visitors(TVisitorKind kind, Integer host);

private:
  void BuildVisitors(TVisitorKind kind, Integer host, TTeamKeys& row) const;

  const TGenerator& FGenerator;
  Integer FTeams;
  Integer FWeek;
  Integer FFirstDay;
  std::array<TTeamKeys, HostKinds> FHosts{};
  std::array<TTeamOrder, HostKinds> FHostOrder{};
  // Per team, the parts of the visitor keys that do not depend on the host.
  TTeamKeys FFewestHomeSeriesLeft{};
  TTeamKeys FBelowAwayTarget{};
  TTeamKeys FFewestInterleagueAway{};
  std::array<std::array<bool, MaxTeams + 1>, VisitorKinds> FBuilt{};
  std::array<std::array<TTeamKeys, MaxTeams + 1>, VisitorKinds> FVisitors; // read once built
};

} // namespace calvora
