#include "output/season_readers/read_check.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "engine/season/season_quality.h"
#include "output/exports/retrosheet_export.h"
#include "output/season_readers/season_readers.h"
#include "support/export_fixture.h"

namespace calvora {
namespace {

// The default season's Retrosheet file as lines (CR LF gone).
std::vector<std::string> DefaultLines() {
  std::string text;
  EXPECT_TRUE(FormatSeasonRetrosheet(testing::DefaultSeason(), "s", text));
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// A field of a Retrosheet line, 0-based, without its quotes.
std::string Field(const std::string& line, int index) {
  std::size_t at = 0;
  for (int i = 0; i < index; ++i) {
    at = line.find(',', at) + 1;
  }
  std::string field = line.substr(at, line.find(',', at) - at);
  std::erase(field, '"');
  return field;
}

std::string SwapTeams(const std::string& line) {
  // Fields 4-6 and 7-9 (1-based) change places: the visitor hosts.
  std::vector<std::string> fields;
  std::size_t at = 0;
  while (true) {
    const std::size_t comma = line.find(',', at);
    fields.push_back(line.substr(at, comma - at));
    if (comma == std::string::npos) {
      break;
    }
    at = comma + 1;
  }
  std::swap_ranges(fields.begin() + 3, fields.begin() + 6, fields.begin() + 6);
  std::string swapped;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    swapped += (i ? "," : "") + fields[i];
  }
  return swapped;
}

std::vector<std::string> FaultsOf(const std::vector<std::string>& lines, bool leagueRules = false) {
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  const TSeasonRead read = ParseRetrosheetSchedule(text, "s", std::nullopt);
  EXPECT_TRUE(read.Season) << read.Message;
  if (!read.Season) {
    return {"unread"};
  }
  TCheckRules rules;
  rules.FGames = 162;
  rules.FLeagueRules = leagueRules;
  return CheckReadSeason(*read.Season, rules);
}

// The indexes of the lines of the series that holds line `first`: the lines after it with the
// same two teams, on the following days.
std::vector<std::size_t> SeriesAt(const std::vector<std::string>& lines, std::size_t first) {
  std::vector<std::size_t> series{first};
  for (std::size_t i = first + 1; i < lines.size() && series.size() < 3; ++i) {
    if (Field(lines[i], 3) == Field(lines[first], 3) &&
        Field(lines[i], 6) == Field(lines[first], 6)) {
      series.push_back(i);
    }
  }
  return series;
}

TEST(ReadCheckTest, TheDefaultSeasonHasNoFault) {
  EXPECT_EQ(FaultsOf(DefaultLines()), std::vector<std::string>{});
}

// Hand-broken copies of the default season, one row per fault, each found with all its
// consequences and nothing else.
TEST(ReadCheckTest, FindsEveryFaultOfAHandBrokenFile) {
  const std::vector<std::string> original = DefaultLines();
  // The first game, its teams and the line of the visitor's next game on another day.
  const std::string visitor = Field(original[0], 3);
  const std::string home = Field(original[0], 6);
  std::size_t later = 1;
  while (Field(original[later], 0) == Field(original[0], 0) ||
         (Field(original[later], 3) != visitor && Field(original[later], 6) != visitor)) {
    ++later;
  }

  struct TCase {
    const char* What;
    std::vector<std::string> Lines;
    std::vector<std::string> Faults;
  };
  std::vector<TCase> cases;
  {
    // The visitor's first game moves to the day of its next one (the line moves with it).
    std::vector<std::string> lines = original;
    std::string moved = lines[0];
    const std::string day = Field(lines[later], 0);
    moved.replace(1, 8, day);
    lines.insert(lines.begin() + std::ptrdiff_t(later) + 1, moved);
    lines.erase(lines.begin());
    const std::string date = day.substr(0, 4) + "-" + day.substr(4, 2) + "-" + day.substr(6, 2);
    // Each of the moved game's teams that now plays twice that day, with its lines.
    std::vector<std::string> faults;
    for (const std::string& team : {visitor, home}) {
      std::string numbers;
      int games = 0;
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (Field(lines[i], 0) == day &&
            (Field(lines[i], 3) == team || Field(lines[i], 6) == team)) {
          numbers += (numbers.empty() ? "" : ", ") + std::to_string(i + 1);
          ++games;
        }
      }
      if (games > 1) {
        faults.push_back(date + ": " + team + " plays " + std::to_string(games) + " games (lines " +
                         numbers + ")");
      }
    }
    EXPECT_FALSE(faults.empty());
    cases.push_back({"a game moved onto a day its visitor already plays", lines, faults});
  }
  {
    // A series deleted: both teams short of three games, the host of three home games.
    std::vector<std::string> lines = original;
    const auto series = SeriesAt(lines, 0);
    for (auto i = series.rbegin(); i != series.rend(); ++i) {
      lines.erase(lines.begin() + std::ptrdiff_t(*i));
    }
    cases.push_back(
        {"a series deleted",
         lines,
         {visitor + " plays 159 games instead of 162", home + " plays 159 games instead of 162",
          home + " has 78 home games instead of 81"}});
  }
  {
    // A home/away swap of one series: the host three home games short, the visitor three over.
    std::vector<std::string> lines = original;
    for (const std::size_t i : SeriesAt(lines, 0)) {
      lines[i] = SwapTeams(lines[i]);
    }
    cases.push_back({"a home/away swap",
                     lines,
                     {visitor + " has 84 home games instead of 81",
                      home + " has 78 home games instead of 81"}});
  }
  for (const TCase& one : cases) {
    std::vector<std::string> faults = FaultsOf(one.Lines);
    std::vector<std::string> wanted = one.Faults;
    std::sort(faults.begin(), faults.end());
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(faults, wanted) << one.What;
  }
}

// A doubleheader the file announces is no fault; two games of a day it does not announce are.
TEST(ReadCheckTest, OnlyAnAnnouncedDoubleheaderPlaysTwiceADay) {
  const std::string first =
      "\"20010402\",\"1\",\"Mon\",\"KC\",\"AL\",1,\"BOS\",\"AL\",1,\"D\",\"\",\"\"\n";
  const std::string second =
      "\"20010402\",\"2\",\"Mon\",\"KC\",\"AL\",2,\"BOS\",\"AL\",2,\"N\",\"\",\"\"\n";
  std::string unannounced = second;
  unannounced[12] = '0';
  const auto faultsOf = [](const std::string& text) {
    const TSeasonRead read = ParseRetrosheetSchedule(text, "s", std::nullopt);
    EXPECT_TRUE(read.Season) << read.Message;
    return read.Season ? CheckReadSeason(*read.Season, {}) : std::vector<std::string>{};
  };
  EXPECT_EQ(faultsOf(first + second), std::vector<std::string>{});
  EXPECT_EQ(faultsOf(first + unannounced),
            (std::vector<std::string>{"2001-04-02: KC plays 2 games (lines 1, 2)",
                                      "2001-04-02: BOS plays 2 games (lines 1, 2)"}));
}

// The pairs against a matchups table and the rules of --league-rules.
TEST(ReadCheckTest, ChecksPairsAndLeagueRulesWhenAsked) {
  const std::vector<std::string> lines = DefaultLines();
  std::string text;
  for (const std::string& line : lines) {
    text += line + "\r\n";
  }
  const TSeasonRead read = ParseRetrosheetSchedule(text, "s", std::nullopt);
  ASSERT_TRUE(read.Season) << read.Message;
  const TSeasonQuality quality = ComputeReadQuality(*read.Season);
  const TPairQuality& pair = quality.FPairs.front();
  const std::string a = read.Season->Name(pair.FTeamA);
  const std::string b = read.Season->Name(pair.FTeamB);
  // The table of every pair as the season plays it, but one pair a game more.
  TCheckRules rules;
  for (const TPairQuality& each : quality.FPairs) {
    const std::string x = read.Season->Name(each.FTeamA);
    const std::string y = read.Season->Name(each.FTeamB);
    rules.FPairGames[x < y ? std::pair(x, y) : std::pair(y, x)] = each.FGames;
  }
  rules.FPairGames[a < b ? std::pair(a, b) : std::pair(b, a)] = pair.FGames + 1;
  const auto faults = CheckReadSeason(*read.Season, rules);
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_NE(faults[0].find(" meet " + std::to_string(pair.FGames) + " times instead of "),
            std::string::npos)
      << faults[0];

  // The default season keeps none of a real league's rules: 19 teams run past 20 days.
  TCheckRules leagueRules;
  leagueRules.FLeagueRules = true;
  const auto broken = CheckReadSeason(*read.Season, leagueRules);
  EXPECT_EQ(std::count_if(
                broken.begin(), broken.end(),
                [](const std::string& f) { return f.find("days in a row") != std::string::npos; }),
            19);
}

} // namespace
} // namespace calvora
