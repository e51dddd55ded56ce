#pragma once

namespace calvora {

// How literally the search makes its draws. Both ways give the same seasons, draw for draw, and
// leave the random source in the same place; the literal way makes every nominal draw and
// rebuilds every choice from its seed, so that tests can hold the fast way against it.
class TDrawPolicy {
public:
  static constexpr TDrawPolicy Fast() { return TDrawPolicy(false); }
  static constexpr TDrawPolicy Literal() { return TDrawPolicy(true); }

  // A pick stops at the draw that settles it and skips the rest of its draws in one step.
  constexpr bool SkipsSettledDraws() const { return !FLiteral; }
  // A half-week keeps its best draw instead of drawing it again from its seed.
  constexpr bool KeepsBestDraw() const { return !FLiteral; }
  // A draw is scored from sums kept up to date over the weeks instead of in full.
  constexpr bool ScoresFromSums() const { return !FLiteral; }
  // The last attempt takes the best attempt's tables as that attempt left them instead of
  // filling and repairing the weeks again from the same seed.
  constexpr bool TakesSavedBest() const { return !FLiteral; }

  constexpr bool operator==(const TDrawPolicy&) const = default;

private:
  explicit constexpr TDrawPolicy(bool literal) : FLiteral(literal) {}
  bool FLiteral;
};

} // namespace calvora
