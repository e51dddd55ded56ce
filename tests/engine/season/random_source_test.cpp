/*
 * Tests TRandomSource, a 32-bit seed moved on by a fixed recurrence. Plain steps, integer draws,
 * real draws and Skip are each checked against known seed values, so any change to the sequence
 * shows here.
 */
#include "engine/season/random_source.h"

#include <gtest/gtest.h>

namespace calvora {
namespace {

TEST(RandomSource, AdvancesFromZeroByTheFixedRecurrence) {
  TRandomSource random;
  random.SetSeed(0);
  const std::uint32_t expected[] = {1u, 134775814u, 3698175007u};
  for (std::uint32_t seed : expected) {
    // From seed 0 the first step gives 1, so the recurrence adds 1 after it multiplies.
    random.Advance();
    EXPECT_EQ(static_cast<std::uint32_t>(random.Seed()), seed);
  }
}

TEST(RandomSource, IntegerDrawsTakeTheUpperHalfOfTheProduct) {
  TRandomSource random;
  random.SetSeed(5001);
  EXPECT_EQ(random.Random(30), 27);
  EXPECT_EQ(random.Random(30), 6);
  EXPECT_EQ(random.Random(14), 12);
  EXPECT_EQ(random.Random(1000), 974);
  // The four draws above moved the seed on four times; the final seed is checked too.
  EXPECT_EQ(static_cast<std::uint32_t>(random.Seed()), 4185152021u);
}

TEST(RandomSource, NegativeSeedIsTakenAsItsUnsignedBits) {
  TRandomSource random;
  // -1 is taken as the all-ones 32-bit seed.
  random.SetSeed(-1);
  EXPECT_EQ(random.Random(40), 38);
}

TEST(RandomSource, RealDrawIsSeedTimesTwoToTheMinus32) {
  TRandomSource random;
  random.SetSeed(0);
  EXPECT_DOUBLE_EQ(random.RandomReal(), 1.0 / 4294967296.0);
}

TEST(RandomSource, SkipEqualsThatManySingleAdvances) {
  // Zero steps must leave the seed unchanged, and the counts run past 512 on both sides.
  for (std::uint32_t steps : {0u, 1u, 2u, 199u, 399u, 511u, 512u, 1500u}) {
    TRandomSource stepped;
    TRandomSource skipped;
    stepped.SetSeed(5001);
    skipped.SetSeed(5001);
    for (std::uint32_t i = 0; i < steps; ++i) {
      stepped.Advance();
    }
    skipped.Skip(steps);
    EXPECT_EQ(skipped.Seed(), stepped.Seed()) << steps << " steps";
  }
}

} // namespace
} // namespace calvora
