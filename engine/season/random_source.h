#pragma once

#include <array>
#include <cstdint>

namespace calvora {

// The seeded linear congruential source that every draw of a season comes from.
// Equal seeds must give equal seasons on every machine, so the arithmetic is fixed
// here to the bit: seed := seed * 134775813 + 1 (mod 2^32) before every draw.
class TRandomSource {
public:
  static constexpr std::uint32_t Multiplier = 134775813u;
  static constexpr std::uint32_t Increment = 1u;

  void SetSeed(std::int32_t seed) { FSeed = static_cast<std::uint32_t>(seed); }
  std::int32_t Seed() const { return static_cast<std::int32_t>(FSeed); }

  // A whole number in 0..n-1: the upper half of the 64-bit product seed * n.
  std::int32_t Random(std::int32_t n) {
    Advance();
    return Scale(FSeed, n);
  }

  // A real number in [0, 1): seed * 2^-32.
  double RandomReal() {
    Advance();
    return static_cast<double>(FSeed) * (1.0 / 4294967296.0);
  }

  // What Random(n) gives for a given seed, without touching the source.
  static std::int32_t Scale(std::uint32_t seed, std::int32_t n) {
    return static_cast<std::int32_t>(
        (static_cast<std::uint64_t>(seed) * static_cast<std::uint32_t>(n)) >> 32);
  }

  void Advance() { FSeed = FSeed * Multiplier + Increment; }

  // Advances the source by `steps` draws at once: k steps of an affine map are one
  // affine map, so skipped draws cost one multiply-add.
  void Skip(std::uint32_t steps);

private:
  std::uint32_t FSeed = 0;
};

// The affine map seed -> a * seed + c (mod 2^32) that stands for `steps` advances.
struct TSkipStep {
  std::uint32_t FMultiplier = 1;
  std::uint32_t FIncrement = 0;
};

// The maps for 0..511 steps, worked out at compile time: they cover every skip a pick can
// make (at most 399 draws), so a skip there is one table look-up and one multiply-add.
struct TSkipTable {
  static constexpr std::uint32_t Size = 512;
  std::array<TSkipStep, Size> Steps{};
  constexpr TSkipTable() {
    for (std::uint32_t k = 1; k < Size; ++k) {
      Steps[k] =
          TSkipStep{Steps[k - 1].FMultiplier * TRandomSource::Multiplier,
                    Steps[k - 1].FIncrement * TRandomSource::Multiplier + TRandomSource::Increment};
    }
  }
};
inline constexpr TSkipTable SkipTable{};

// Any number of steps; longer skips compose the table's maps.
TSkipStep SkipStepFor(std::uint32_t steps);

} // namespace calvora
