/*
 * Reads a season saved as JSON: its settings, all-star break days, teams and days of games.
 * Parsing goes through a line-counting iterator and a parser callback that stamps every object
 * with the line it opened on, under a private key, so later checks can name a line. Content checks
 * throw TContentFault from small typed accessors, and ParseJsonSchedule turns the first one into a
 * line fault, which ends the read. Teams are read before days, because games refer to teams by the
 * document's numbering, which is mapped to the directory's numbers.
 */
#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "output/exports/season_games.h"
#include "output/season_readers/read_text.h"
#include "output/season_readers/season_readers.h"
#include "output/season_readers/team_directory.h"
#include "output/text/text_columns.h"

namespace calvora {

namespace {

using TJson = nlohmann::json;

// Every object read gets the line it starts on under this key, so that a message can name it.
const std::string LineKey = "\x01line";

// Walks the text a character at a time, counting the line ends it passes: the parser's place.
class TLineCountingIterator {
public:
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  // The line counter is shared by pointer, so every copy the parser makes advances the same count.
  TLineCountingIterator(const char* at, long long* line) : FAt(at), FLine(line) {}
  reference operator*() const { return *FAt; }
  TLineCountingIterator& operator++() {
    // A line is counted as the iterator steps past its '\n', so the count is the line of the
    // character now under it.
    if (*FAt == '\n') {
      ++*FLine;
    }
    ++FAt;
    return *this;
  }
  TLineCountingIterator operator++(int) {
    TLineCountingIterator before = *this;
    ++*this;
    return before;
  }
  // Equality compares positions only; the counter pointer plays no part.
  bool operator==(const TLineCountingIterator& other) const { return FAt == other.FAt; }

private:
  const char* FAt;
  long long* FLine;
};

// A fault in the document's contents, at the line of the object that holds it.
struct TContentFault {
  long long FLine = 0;
  std::string FWhat;
};

// Returns 0 for a value that is not an object or carries no line stamp.
long long LineOf(const TJson& object) {
  if (object.is_object()) {
    const auto found = object.find(LineKey);
    if (found != object.end() && found->is_number_integer()) {
      return found->get<long long>();
    }
  }
  return 0;
}

const TJson& Member(const TJson& object, const char* key, TJson::value_t type,
                    const char* typeName) {
  if (!object.is_object()) {
    throw TContentFault{LineOf(object),
                        std::string("an object is wanted where \"") + key + "\" is looked for"};
  }
  const auto found = object.find(key);
  if (found == object.end()) {
    throw TContentFault{LineOf(object), std::string("\"") + key + "\" is missing"};
  }
  // For whole numbers the check uses is_number_integer, which accepts both signed and unsigned
  // integers, whereas value_t::number_integer alone would reject positive values the parser stored
  // as unsigned.
  const bool integer = type == TJson::value_t::number_integer;
  if (integer ? !found->is_number_integer() : found->type() != type) {
    throw TContentFault{LineOf(object), std::string("\"") + key + "\" is not " + typeName};
  }
  return *found;
}

const std::string& Text(const TJson& object, const char* key) {
  // The reference points into the document, so it stays valid only as long as the document lives.
  return Member(object, key, TJson::value_t::string, "text").get_ref<const std::string&>();
}

long long Number(const TJson& object, const char* key) {
  return Member(object, key, TJson::value_t::number_integer, "a whole number").get<long long>();
}

const TJson& Array(const TJson& object, const char* key) {
  return Member(object, key, TJson::value_t::array, "a list");
}

std::chrono::sys_days DateMember(const TJson& object, const char* key) {
  const std::string& text = Text(object, key);
  const auto date = ParseIsoDate(text);
  if (!date) {
    throw TContentFault{LineOf(object), "\"" + QuoteUserText(text) + "\" is not a date YYYY-MM-DD"};
  }
  return *date;
}

bool Flag(const TJson& object, const char* key) {
  return Member(object, key, TJson::value_t::boolean, "true or false").get<bool>();
}

Integer SmallNumber(const TJson& object, const char* key) {
  const long long value = Number(object, key);
  // Values beyond a billion either way are refused before the narrowing cast.
  if (value < -1'000'000'000 || value > 1'000'000'000) {
    throw TContentFault{LineOf(object), std::string("\"") + key + "\" is out of range"};
  }
  return static_cast<Integer>(value);
}

TSeasonRules RulesOf(const TJson& settings) {
  TSeasonRules rules;
  rules.FNumGames = SmallNumber(settings, "games");
  rules.FSeed = SmallNumber(settings, "seed");
  rules.FBalanced = Flag(settings, "balanced");
  rules.FGamesVsDivTeam = SmallNumber(settings, "games_vs_division_team");
  rules.FInterleague = Flag(settings, "interleague");
  rules.FInterleagueSeries = SmallNumber(settings, "interleague_series");
  rules.FAllStarBreak = Flag(settings, "all_star_break");
  rules.FStopAtFirst = Flag(settings, "stop_at_first");
  rules.FStartDate = std::chrono::year_month_day{DateMember(settings, "start_date")};
  // Only a season of exact matchups carries the mark.
  rules.FExactMatchups = settings.contains("exact_matchups") && Flag(settings, "exact_matchups");
  return rules;
}

std::optional<TDivision> DivisionOf(Integer league, const std::string& name) {
  static const char* const names[] = {"East", "Central", "West"};
  for (int i = 0; i < 3; ++i) {
    if (name == names[i]) {
      // For example, league 1 with "Central" gives ALE + 1.
      return static_cast<TDivision>((league == 1 ? ALE : NLE) + i);
    }
  }
  return std::nullopt;
}

// The teams in the document's numbering: byNumber[n] is the directory's number of team n.
std::vector<Integer> ReadTeams(const TJson& document, TTeamDirectory& directory) {
  // Slot 0 is a placeholder, so team n sits at index n and byNumber.size() is the number the next
  // team must carry.
  std::vector<Integer> byNumber{0};
  for (const TJson& team : Array(document, "teams")) {
    const long long line = LineOf(team);
    // For example, the third team read must carry number 3.
    if (Number(team, "number") != static_cast<long long>(byNumber.size())) {
      throw TContentFault{line, "the teams are not numbered 1, 2, 3, ..."};
    }
    const std::string& name = Text(team, "name");
    const std::string& code = Text(team, "code");
    const Integer league = static_cast<Integer>(LeagueOfCode(Text(team, "league")));
    if (league == 0) {
      throw TContentFault{line, "\"" + QuoteUserText(Text(team, "league")) +
                                    "\" is not a league AL or NL"};
    }
    const auto division = DivisionOf(league, Text(team, "division"));
    if (!division) {
      throw TContentFault{line, "\"" + QuoteUserText(Text(team, "division")) +
                                    "\" is not a division East, Central or West"};
    }
    // The code must be non-empty and equal CodeOfName of the name.
    if (code.empty() || code != CodeOfName(name)) {
      throw TContentFault{line, "the code \"" + QuoteUserText(code) +
                                    "\" is not the name without its trailing blanks"};
    }
    std::string fault;
    const Integer number = directory.Find(code, league, division, fault, &name);
    if (number == 0) {
      throw TContentFault{line, QuoteUserText(fault)};
    }
    // A directory number already taken means two of the document's teams resolved to one team.
    if (std::find(byNumber.begin(), byNumber.end(), number) != byNumber.end()) {
      throw TContentFault{line, "a second team has the code \"" + QuoteUserText(code) + "\""};
    }
    byNumber.push_back(number);
  }
  return byNumber;
}

void ReadDays(const TJson& document, const std::vector<Integer>& byNumber, TReadSeason& season) {
  // Turns a document team number into a directory number and refuses any number outside 1 to the
  // count of teams.
  const auto team = [&byNumber](const TJson& game, const char* key) {
    const long long number = Number(game, key);
    if (number < 1 || number >= static_cast<long long>(byNumber.size())) {
      throw TContentFault{LineOf(game), "there is no team " + std::to_string(number)};
    }
    return byNumber[static_cast<std::size_t>(number)];
  };
  std::optional<std::chrono::sys_days> first;
  std::optional<std::chrono::sys_days> previous;
  for (const TJson& day : Array(document, "days")) {
    const std::chrono::sys_days date = DateMember(day, "date");
    // first keeps the first day's date, and value_or leaves it unchanged afterwards.
    first = first.value_or(date);
    // The first day skips both checks. Each later day must lie at most 366 days after the first
    // and strictly after the day before it, so a repeated date fails the second check.
    if (previous && date - *first > std::chrono::days{366}) {
      throw TContentFault{LineOf(day),
                          "the date " + IsoDate(date) + " is more than a year after the first"};
    }
    if (previous && date <= *previous) {
      throw TContentFault{LineOf(day),
                          "the date " + IsoDate(date) + " does not come after the day above"};
    }
    previous = date;
    for (const TJson& game : Array(day, "games")) {
      TReadGame read;
      read.FDate = date;
      read.FVisitor = team(game, "visitor");
      read.FHome = team(game, "home");
      // The line number is capped at two billion before the cast to Integer.
      read.FLine = static_cast<Integer>(std::min<long long>(LineOf(game), 2'000'000'000));
      if (read.FVisitor == read.FHome) {
        throw TContentFault{LineOf(game), "a team plays itself"};
      }
      season.FGames.push_back(read);
    }
  }
}

} // namespace

TSeasonRead ParseJsonSchedule(std::string_view text, const std::string& source,
                              const std::optional<TTeamLists>& lists) {
  // line is shared by both iterators and advances as the parser reads.
  long long line = 1;
  std::vector<long long> openedAt;
  // Keeps a stack of the lines objects opened on; at object_end the stamp goes into the finished
  // object, so nested objects each get their own line. Returning true keeps every value.
  const auto noteLines = [&](int, TJson::parse_event_t event, TJson& parsed) {
    if (event == TJson::parse_event_t::object_start) {
      openedAt.push_back(line);
    } else if (event == TJson::parse_event_t::object_end && !openedAt.empty()) {
      parsed[LineKey] = openedAt.back();
      openedAt.pop_back();
    }
    return true;
  };
  TJson document;
  try {
    document = TJson::parse(TLineCountingIterator(text.data(), &line),
                            TLineCountingIterator(text.data() + text.size(), &line), noteLines);
  } catch (const TJson::exception&) {
    // line is where the parser stood when it failed, as counted by the iterator.
    return {std::nullopt, LineFault(source, line, "not JSON")};
  }
  TReadSeason season;
  season.FSource = source;
  TTeamDirectory directory(lists);
  try {
    if (!document.is_object() || !document.contains("format") ||
        document["format"] != "calvora-season") {
      throw TContentFault{1, "not a season (\"format\": \"calvora-season\" is missing)"};
    }
    if (Number(document, "version") != 1) {
      throw TContentFault{LineOf(document), "a version other than 1"};
    }
    season.FRules = RulesOf(Member(document, "settings", TJson::value_t::object, "an object"));
    const TJson& calendar = Member(document, "calendar", TJson::value_t::object, "an object");
    // A break day that is not a date is reported at the calendar's line, since strings carry no
    // stamp.
    for (const TJson& day : Array(calendar, "all_star_break")) {
      const auto date =
          day.is_string() ? ParseIsoDate(day.get_ref<const std::string&>()) : std::nullopt;
      if (!date) {
        throw TContentFault{LineOf(calendar), "a break day is not a date YYYY-MM-DD"};
      }
      season.FBreakDays.push_back(*date);
    }
    const std::vector<Integer> byNumber = ReadTeams(document, directory);
    ReadDays(document, byNumber, season);
  } catch (const TContentFault& fault) {
    return {std::nullopt, LineFault(source, fault.FLine, fault.FWhat)};
  }
  // Doubleheaders are numbered only once all days are read.
  NumberDoubleheaders(season);
  directory.Finish(season);
  return {std::move(season), {}};
}

} // namespace calvora
