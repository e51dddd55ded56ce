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

// Everything the draws read stays unchanged while the driver tries its seeds for one
// half-week, so the keys are worked out once for it; a host's row of visitor keys when a pick
// first asks for it.
class THalfWeekKeys {
public:
  THalfWeekKeys(const TGenerator& generator, Integer week, Integer firstDay);

  const TTeamKeys& PlanHost() const { return FPlanHost; }
  const TTeamKeys& TargetHost() const { return FTargetHost; }
  const TTeamKeys& InterleagueHost() const { return FInterleagueHost; }
  const TTeamKeys& PlanVisitor(Integer host) { return Row(PlanVisitorRow, host); }
  const TTeamKeys& TargetVisitor(Integer host) { return Row(TargetVisitorRow, host); }
  // Inter-league visitors from the other league that have not met the host yet, then anybody.
  const TTeamKeys& NewInterleagueVisitor(Integer host) { return Row(NewVisitorRow, host); }
  const TTeamKeys& AnyInterleagueVisitor(Integer host) { return Row(AnyVisitorRow, host); }

private:
  enum TRowKind { PlanVisitorRow, TargetVisitorRow, NewVisitorRow, AnyVisitorRow, RowKinds };

  const TTeamKeys& Row(TRowKind kind, Integer host);
  void BuildRow(TRowKind kind, Integer host, TTeamKeys& row) const;
  bool RefusedAtBoundary(Integer host, Integer team) const;

  const TGenerator& FGenerator;
  Integer FWeek;
  Integer FFirstDay;
  TTeamKeys FPlanHost{};
  TTeamKeys FTargetHost{};
  TTeamKeys FInterleagueHost{};
  std::array<std::array<bool, MaxTeams + 1>, RowKinds> FBuilt{};
  std::array<std::array<TTeamKeys, MaxTeams + 1>, RowKinds> FRows; // read only once built
};

} // namespace calvora
