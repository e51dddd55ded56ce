/*
 * Runs the whole generator once per table row on inter-league settings and checks two things about
 * the result: how the season came about and a hash of its day table. Each row becomes one gtest
 * parameter and carries its games, series, seed and the expected outcome and hash. RowsToRun
 * builds the parameter list and thins it when the address sanitizer is on. The test turns the row
 * into text settings, calls Generate, maps the result to a TOutcome and compares both values. The
 * instantiation names each case from its row's numbers.
 */
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/weekly_search/generator.h"

namespace calvora {
namespace {

// The seasons of inter-league settings short enough that the usual plan may leave the
// leftover repair no room, so that the mended plan decides whether there is a season and which
// one: every series count of 1 to 8 at every third season length, and more seeds at 46 and 74
// games. Each row pins how the season came (or that none did) and its day table's hash, so a
// change to the mended plan's search, its budget or its order shows here as a changed season
// or a lost one. The 74-game seasons of 6 and 8 series are left out: each takes seconds.

enum class TOutcome { Usual, Mended, Unsolved };

// One pinned run. Games, Series and Seed are the only inputs that vary between rows; every other
// setting keeps its TSettings default apart from Interleague, which the test switches on.
struct TOutcomeRow {
  // Season length. It is written into the NumGames text setting, so 46 becomes "46".
  Integer Games;
  // Number of inter-league series. It is written into InterleagueSeries as text, in the same way
  // as Games.
  Integer Series;
  // Seed for the generator, passed as text. The table lists seeds 2 and 3 only at 46 and 74 games;
  // every other length uses seed 1.
  Integer Seed;
  // The expected outcome, which the test derives from Solved() and PlanAdjusted on the Generate
  // result.
  TOutcome Outcome;
  std::uint64_t Hash; // HashDayTable of the season; 0 without one
};

// gtest calls this to print a parameter when a case fails, in place of a raw dump of the struct's
// bytes. Only the three inputs are printed, because the outcome and hash appear anyway in the
// failing EXPECT_EQ messages.
void PrintTo(const TOutcomeRow& row, std::ostream* os) {
  *os << row.Games << " games, " << row.Series << " series, seed " << row.Seed;
}

// The order of the rows matters. RowsToRun picks rows by position under the sanitizer, so
// inserting or removing a row changes which runs are kept there. Equal hashes across rows are part
// of the pin: seeds 2 and 3 at 46 games and 8 series, and all three seeds at 74 games and 2
// series, are each expected to give the same day table.
const TOutcomeRow Rows[] = {{40, 2, 1, TOutcome::Mended, 0xea2b6c5a6334c3a5ull},
                            {40, 4, 1, TOutcome::Mended, 0x2a31d2e2ea7bac7dull},
                            {40, 6, 1, TOutcome::Unsolved, 0x0000000000000000ull},
                            {40, 8, 1, TOutcome::Unsolved, 0x0000000000000000ull},
                            {43, 1, 1, TOutcome::Mended, 0xcade342841f7b593ull},
                            {43, 3, 1, TOutcome::Mended, 0x1d26142e5546d48bull},
                            {43, 5, 1, TOutcome::Mended, 0xabe329e0eb2ca059ull},
                            {43, 7, 1, TOutcome::Mended, 0x653bd89314ca4af3ull},
                            {46, 2, 1, TOutcome::Mended, 0x772d33bde029cfdbull},
                            {46, 2, 2, TOutcome::Mended, 0x2c6025166a9ddf13ull},
                            {46, 2, 3, TOutcome::Mended, 0x9cfc8d758663be73ull},
                            {46, 4, 1, TOutcome::Mended, 0xc545b42f3cc2cd93ull},
                            {46, 4, 2, TOutcome::Mended, 0xb8527776d544525bull},
                            {46, 4, 3, TOutcome::Mended, 0xf686673d40fb017bull},
                            {46, 6, 1, TOutcome::Mended, 0x0d7f5433b22e87f3ull},
                            {46, 6, 2, TOutcome::Mended, 0xc97e1878db2ad9cbull},
                            {46, 6, 3, TOutcome::Mended, 0x37355d7f76c41923ull},
                            {46, 8, 1, TOutcome::Mended, 0xddd248c31ddd01d3ull},
                            {46, 8, 2, TOutcome::Mended, 0x505be3495d7fec6bull},
                            {46, 8, 3, TOutcome::Mended, 0x505be3495d7fec6bull},
                            {49, 1, 1, TOutcome::Mended, 0x3ea3d04b86579415ull},
                            {49, 3, 1, TOutcome::Mended, 0x8a74f0667e6c10fdull},
                            {49, 5, 1, TOutcome::Mended, 0x0cd7dfeb41ae5875ull},
                            {49, 7, 1, TOutcome::Mended, 0x3b587949e2e2c7dfull},
                            {52, 2, 1, TOutcome::Usual, 0xb7e7b61e5835b57dull},
                            {52, 4, 1, TOutcome::Mended, 0x2ea1d0f97031b56dull},
                            {52, 6, 1, TOutcome::Mended, 0x3558ce72ceaddc05ull},
                            {52, 8, 1, TOutcome::Unsolved, 0x0000000000000000ull},
                            {55, 1, 1, TOutcome::Mended, 0x4c23f36a30cef893ull},
                            {55, 3, 1, TOutcome::Mended, 0xce06373d8713312dull},
                            {55, 5, 1, TOutcome::Mended, 0x10c768368192e651ull},
                            {55, 7, 1, TOutcome::Mended, 0x8c970b246ed01b43ull},
                            {58, 2, 1, TOutcome::Usual, 0x3be4ddb5f647ebe3ull},
                            {58, 4, 1, TOutcome::Mended, 0xaddfd71daec67ccbull},
                            {58, 6, 1, TOutcome::Mended, 0x0c75fd4c1ffd542bull},
                            {58, 8, 1, TOutcome::Usual, 0x88fe1edc342ecb43ull},
                            {61, 1, 1, TOutcome::Mended, 0x4ecb1743040f7e65ull},
                            {61, 3, 1, TOutcome::Mended, 0x217c4eed8cd3247dull},
                            {61, 5, 1, TOutcome::Mended, 0x4248d1d1c3bd96b5ull},
                            {61, 7, 1, TOutcome::Mended, 0x7f7a8a85b35a2ba5ull},
                            {64, 2, 1, TOutcome::Mended, 0x115113869315e755ull},
                            {64, 4, 1, TOutcome::Mended, 0xa926240c89fa0c7dull},
                            {64, 6, 1, TOutcome::Mended, 0x0b5155e72d1252bdull},
                            {64, 8, 1, TOutcome::Usual, 0x8b3e282999504bb7ull},
                            {67, 1, 1, TOutcome::Usual, 0x6c880a5424d76323ull},
                            {67, 3, 1, TOutcome::Mended, 0xaaf19dfce0137d65ull},
                            {67, 5, 1, TOutcome::Mended, 0x38a3061f15ae86b1ull},
                            {67, 7, 1, TOutcome::Mended, 0xa14cca440bc8f719ull},
                            {70, 2, 1, TOutcome::Usual, 0x713e81b119c556a3ull},
                            {70, 4, 1, TOutcome::Usual, 0xe57e1057380df353ull},
                            {70, 6, 1, TOutcome::Mended, 0xcee1222a350af5dbull},
                            {70, 8, 1, TOutcome::Usual, 0x3a123450c0394841ull},
                            {73, 1, 1, TOutcome::Usual, 0x3289dc366e7c234dull},
                            {73, 3, 1, TOutcome::Mended, 0xfad32c98ff82192bull},
                            {73, 5, 1, TOutcome::Mended, 0x3075b2479c6d3067ull},
                            {73, 7, 1, TOutcome::Mended, 0x13b8fd9f9d5b315dull},
                            {74, 2, 1, TOutcome::Mended, 0x4796be9da198c42bull},
                            {74, 2, 2, TOutcome::Mended, 0x4796be9da198c42bull},
                            {74, 2, 3, TOutcome::Mended, 0x4796be9da198c42bull},
                            {74, 4, 1, TOutcome::Mended, 0x04ef7b7b54955ff3ull},
                            {74, 4, 2, TOutcome::Mended, 0x0a17ae7948c1ac73ull},
                            {74, 4, 3, TOutcome::Mended, 0xb3829c39a57a3fbbull},
                            {76, 2, 1, TOutcome::Usual, 0x822021a2a4e3338dull},
                            {76, 4, 1, TOutcome::Usual, 0xa526786d8b8e00d5ull},
                            {76, 6, 1, TOutcome::Usual, 0x0fbafe4f078fd31dull},
                            {76, 8, 1, TOutcome::Usual, 0xcc3745d7e9e4cba5ull},
                            {79, 1, 1, TOutcome::Usual, 0xbccfd3a02f927dbbull},
                            {79, 3, 1, TOutcome::Mended, 0x1a20dd0f4a2ca6e3ull},
                            {79, 5, 1, TOutcome::Mended, 0xc91fc4c49a0e621bull},
                            {79, 7, 1, TOutcome::Mended, 0x8ea849fb151ca90bull},
                            {82, 2, 1, TOutcome::Usual, 0x12d45f05d4f460dbull},
                            {82, 4, 1, TOutcome::Usual, 0x5d91e3ed2e38b3bbull},
                            {82, 6, 1, TOutcome::Usual, 0x7e3eb28072ae8213ull},
                            {82, 8, 1, TOutcome::Mended, 0x582f644ee4023f73ull},
                            {85, 1, 1, TOutcome::Usual, 0xee250d1463aab785ull},
                            {85, 3, 1, TOutcome::Usual, 0x730c29003ef7818dull},
                            {85, 5, 1, TOutcome::Usual, 0x64d5a103670cb2afull},
                            {85, 7, 1, TOutcome::Usual, 0x1cfbae085cff7d2dull},
                            {88, 2, 1, TOutcome::Usual, 0x8cd8eb6ac52b3dbdull},
                            {88, 4, 1, TOutcome::Usual, 0x9860928b79b78185ull},
                            {88, 6, 1, TOutcome::Usual, 0x5e10713fd150ee9dull},
                            {88, 8, 1, TOutcome::Usual, 0xc6c8120336d17bddull},
                            {91, 1, 1, TOutcome::Usual, 0xacffddb7161e800bull},
                            {91, 3, 1, TOutcome::Usual, 0xfffe66e2241fc29bull},
                            {91, 5, 1, TOutcome::Usual, 0x7c871a807a7d97dbull},
                            {91, 7, 1, TOutcome::Usual, 0x6825579b03600ef3ull},
                            {94, 2, 1, TOutcome::Usual, 0x0433f3e1d5f9e1d3ull},
                            {94, 4, 1, TOutcome::Usual, 0xed80f2363a7f891bull},
                            {94, 6, 1, TOutcome::Usual, 0xfb04358985b9af73ull},
                            {94, 8, 1, TOutcome::Usual, 0x9b91975ebd047b13ull},
                            {97, 1, 1, TOutcome::Usual, 0xe16999fa486939fdull},
                            {97, 3, 1, TOutcome::Usual, 0x4996e3aae71f6473ull},
                            {97, 5, 1, TOutcome::Usual, 0x9ffbe5cde57e83ddull},
                            {97, 7, 1, TOutcome::Usual, 0x89e85ddb3d77d50full},
                            {100, 2, 1, TOutcome::Usual, 0xf8d88870589e7f85ull},
                            {100, 4, 1, TOutcome::Usual, 0x5bf3870434dae89dull},
                            {100, 6, 1, TOutcome::Usual, 0x16515f64a79a7195ull},
                            {100, 8, 1, TOutcome::Usual, 0x7c6b158dc915f7e5ull},
                            {103, 1, 1, TOutcome::Usual, 0x4fba7394948dc603ull},
                            {103, 3, 1, TOutcome::Usual, 0x3627b701aa75a2b3ull},
                            {103, 5, 1, TOutcome::Usual, 0x58fe298caa9f0489ull},
                            {103, 7, 1, TOutcome::Usual, 0xf14e39fe68ef56c1ull},
                            {106, 2, 1, TOutcome::Usual, 0x08ecef23290e6a73ull},
                            {106, 4, 1, TOutcome::Usual, 0xe1d457965c5d3673ull},
                            {106, 6, 1, TOutcome::Usual, 0x3485bba09b0b5453ull},
                            {106, 8, 1, TOutcome::Usual, 0xe20c7cb1ab0dc5dbull},
                            {109, 1, 1, TOutcome::Usual, 0x18bbfcee8ed0027dull},
                            {109, 3, 1, TOutcome::Usual, 0x1dc5d50d17a6aa45ull},
                            {109, 5, 1, TOutcome::Usual, 0x35475cfc6d990155ull},
                            {109, 7, 1, TOutcome::Usual, 0x4c358e96901d85b5ull},
                            {112, 2, 1, TOutcome::Usual, 0x616b991f71ec41f5ull},
                            {112, 4, 1, TOutcome::Usual, 0x3781ffcf23273d3dull},
                            {112, 6, 1, TOutcome::Usual, 0xd0db6a05c4a4d98dull},
                            {112, 8, 1, TOutcome::Mended, 0xcf6bc3c2bf88bfadull},
                            {115, 1, 1, TOutcome::Usual, 0x5e266295d4f175abull},
                            {115, 3, 1, TOutcome::Usual, 0x62ecc55b979a32e3ull},
                            {115, 5, 1, TOutcome::Usual, 0x43ee63efa6a5784bull},
                            {115, 7, 1, TOutcome::Usual, 0xfbac59d529553903ull},
                            {118, 2, 1, TOutcome::Usual, 0x1e1436736b9e47cbull},
                            {118, 4, 1, TOutcome::Usual, 0x647cf219d4e838abull},
                            {118, 6, 1, TOutcome::Usual, 0x327a2936c84e6dbbull},
                            {118, 8, 1, TOutcome::Usual, 0x9180d00e97dbe9d3ull},
                            {121, 1, 1, TOutcome::Usual, 0x2274b979b818eaa5ull},
                            {121, 3, 1, TOutcome::Usual, 0x553b11b714291855ull},
                            {121, 5, 1, TOutcome::Usual, 0x00c2a9c0194c0cf5ull},
                            {121, 7, 1, TOutcome::Usual, 0xaad2c993790707b7ull},
                            {124, 2, 1, TOutcome::Usual, 0xfa4f52cb37d5b59dull},
                            {124, 4, 1, TOutcome::Usual, 0x49bb724a58cff0b5ull},
                            {124, 6, 1, TOutcome::Mended, 0x014d6d8c1a05a70dull},
                            {124, 8, 1, TOutcome::Usual, 0x41600a18c18158f5ull},
                            {127, 1, 1, TOutcome::Usual, 0x269495e299d4a97bull},
                            {127, 3, 1, TOutcome::Usual, 0x04d509eb509fa7e3ull},
                            {127, 5, 1, TOutcome::Usual, 0xfae50f1a63521da1ull},
                            {127, 7, 1, TOutcome::Usual, 0xd7b68b58b80a63e3ull},
                            {130, 2, 1, TOutcome::Usual, 0x341a8754ecb1183bull},
                            {130, 4, 1, TOutcome::Usual, 0xa186533b701caf9bull},
                            {130, 6, 1, TOutcome::Unsolved, 0x0000000000000000ull},
                            {130, 8, 1, TOutcome::Mended, 0xbb6daab48d2d7fabull},
                            {133, 1, 1, TOutcome::Usual, 0x5330faabd93bcde5ull},
                            {133, 3, 1, TOutcome::Usual, 0x087ac8ffc34799edull},
                            {133, 5, 1, TOutcome::Usual, 0xbe0d6da66bd24825ull},
                            {133, 7, 1, TOutcome::Usual, 0x1f9606f1a9590aefull},
                            {136, 2, 1, TOutcome::Usual, 0x8551712b61b26a65ull},
                            {136, 4, 1, TOutcome::Usual, 0xde83a3093bb5b2fdull},
                            {136, 6, 1, TOutcome::Usual, 0x2b093df03ee166e5ull},
                            {136, 8, 1, TOutcome::Usual, 0x5815e10044a5737dull},
                            {139, 1, 1, TOutcome::Usual, 0x3faf1a2874490283ull},
                            {139, 3, 1, TOutcome::Usual, 0x571edd70ee62807dull},
                            {139, 5, 1, TOutcome::Usual, 0x7fd62566af3b4851ull},
                            {139, 7, 1, TOutcome::Usual, 0xb01de6adb99bdc81ull},
                            {142, 2, 1, TOutcome::Usual, 0x92b70d97dd984d83ull},
                            {142, 4, 1, TOutcome::Usual, 0x4f6c4dd1427a50e3ull},
                            {142, 6, 1, TOutcome::Usual, 0xf9e82d18e8f541e3ull},
                            {142, 8, 1, TOutcome::Usual, 0x146e7e2ae5d75a93ull},
                            {145, 1, 1, TOutcome::Usual, 0xf1f363904ebb5615ull},
                            {145, 3, 1, TOutcome::Usual, 0xadb160ae73ce2075ull},
                            {145, 5, 1, TOutcome::Usual, 0xdaa5f539cf552e2full},
                            {145, 7, 1, TOutcome::Usual, 0x334641c3299cf0f5ull},
                            {148, 2, 1, TOutcome::Usual, 0x8f49867b8bf4503dull},
                            {148, 4, 1, TOutcome::Usual, 0x7ecac5b139ec1415ull},
                            {148, 6, 1, TOutcome::Usual, 0xdfe56bc75032ce15ull},
                            {148, 8, 1, TOutcome::Usual, 0x9a91a6c711fe7e0dull},
                            {151, 1, 1, TOutcome::Usual, 0x31b999ead4c2e3a3ull},
                            {151, 3, 1, TOutcome::Usual, 0x76cd8a663709feb3ull},
                            {151, 5, 1, TOutcome::Usual, 0xab543a0314985739ull},
                            {151, 7, 1, TOutcome::Usual, 0x6a8e22e1d253ac53ull},
                            {154, 2, 1, TOutcome::Usual, 0x88a3c469638f0233ull},
                            {154, 4, 1, TOutcome::Usual, 0xeb2638a028256733ull},
                            {154, 6, 1, TOutcome::Usual, 0x23866fb436d0a5abull},
                            {154, 8, 1, TOutcome::Usual, 0xc4d8fd85e242f523ull},
                            {157, 1, 1, TOutcome::Usual, 0xaddebc409ebd4ed5ull},
                            {157, 3, 1, TOutcome::Usual, 0xe653d77d90a6813dull},
                            {157, 5, 1, TOutcome::Usual, 0x02fd175c1981254full},
                            {157, 7, 1, TOutcome::Usual, 0xa3971b6ceb4ab907ull},
                            {160, 2, 1, TOutcome::Usual, 0x09258d5fe46b0455ull},
                            {160, 4, 1, TOutcome::Usual, 0x3e991d0afe35e455ull},
                            {160, 6, 1, TOutcome::Usual, 0x70fe9321d72128d5ull},
                            {160, 8, 1, TOutcome::Usual, 0x94ff5d497476d37dull}};

// Under the sanitizers every sixth row runs.
std::vector<TOutcomeRow> RowsToRun() {
#if defined(__SANITIZE_ADDRESS__)
  // With the sanitizer on, only positions 0, 6, 12 and so on are kept. The first three rows run
  // are then {40, 2, 1}, {43, 5, 1} and {46, 4, 2}. This depends on the compiler defining
  // __SANITIZE_ADDRESS__; a build that does not define it runs every row.
  constexpr std::size_t Every = 6;
#else
  // A step of 1 keeps the whole table.
  constexpr std::size_t Every = 1;
#endif
  std::vector<TOutcomeRow> rows;
  // Stepping by Every from index 0 always includes the first row and stays below std::size(Rows).
  // A table shorter than Every would still yield one row.
  for (std::size_t i = 0; i < std::size(Rows); i += Every)
    rows.push_back(Rows[i]);
  // The vector is returned by value. ValuesIn holds its own copy of the parameters, so nothing
  // refers back to this local vector.
  return rows;
}

// The fixture is empty. It exists only so that TEST_P and INSTANTIATE_TEST_SUITE_P have a
// parameterized suite with TOutcomeRow as its parameter type.
class MendedPlanOutcome : public ::testing::TestWithParam<TOutcomeRow> {};

// Each case runs a full Generate, so the time a case takes grows with the season length and the
// series count. The file's opening comment explains why some long rows are left out of the table.
TEST_P(MendedPlanOutcome, GivesThePinnedSeason) {
  const TOutcomeRow& row = GetParam();
  TSettings settings;
  // TSettings takes these fields as text, so the numbers are converted here. Generate then reads
  // and checks them exactly as it would read typed input.
  settings.NumGames = std::to_string(row.Games);
  settings.Interleague = true;
  settings.InterleagueSeries = std::to_string(row.Series);
  settings.Seed = std::to_string(row.Seed);
  // A fresh generator is built for each case. No state carries over between rows, so the result
  // depends only on the row's settings.
  auto generator = std::make_unique<TGenerator>();
  TProgress silent;
  // Generate both checks the settings and searches for a season. Its result carries the check
  // outcome, the solved flag, the plan-adjusted flag and the season, if there is one.
  const TGenerateResult result = generator->Generate(settings, silent);
  // This stops the case before classification. A refused setting then shows with its own message,
  // rather than surfacing later as an unexpected Unsolved outcome.
  ASSERT_TRUE(result.SettingsOk) << result.Message;

  // The order of the tests decides the case. A result that is not solved counts as Unsolved even
  // if PlanAdjusted is set. Only solved results are split into Mended, when PlanAdjusted is true,
  // and Usual, when it is false.
  const TOutcome outcome = !result.Solved()      ? TOutcome::Unsolved
                           : result.PlanAdjusted ? TOutcome::Mended
                                                 : TOutcome::Usual;
  // A change to the outcome fails here even when the day-table hash still matches. Both checks are
  // EXPECTs, so one run reports both mismatches.
  EXPECT_EQ(outcome, row.Outcome);
  // Without a season the hash is taken as 0, which is what every Unsolved row pins. A row pinned
  // with a nonzero hash therefore also fails if its season goes missing, and an Unsolved row fails
  // if a season appears.
  EXPECT_EQ(result.Season ? HashDayTable(result.Season->FDayTable) : 0, row.Hash);
}

// Each case is named from its row, for example Games46Series2Seed3. gtest requires names to be
// unique and made of letters, digits and underscores. Joining the three numbers meets this only
// while no two rows share the same games, series and seed.
INSTANTIATE_TEST_SUITE_P(InterleagueSettings, MendedPlanOutcome, ::testing::ValuesIn(RowsToRun()),
                         [](const auto& testInfo) {
                           // The lambda reads the row from testInfo.param, where gtest stores the
                           // parameter of the case being named.
                           const TOutcomeRow& row = testInfo.param;
                           // The numbers are converted with std::to_string and never contain
                           // separators. The three labels keep adjacent numbers distinct: for
                           // example, Games43Series1 cannot be mistaken for Games431.
                           return "Games" + std::to_string(row.Games) + "Series" +
                                  std::to_string(row.Series) + "Seed" + std::to_string(row.Seed);
                         });

} // namespace
} // namespace calvora
