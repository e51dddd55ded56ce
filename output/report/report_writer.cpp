#include "output/report/report_writer.h"

#include <algorithm>

#include "output/files/atomic_file.h"
#include "output/files/path_text.h"
#include "output/text/date_field.h"
#include "output/text/text_columns.h"

namespace calvora {

namespace {

// Builds the report in memory, one CR LF line at a time, from the finished day table.
class TReportBuilder {
public:
  explicit TReportBuilder(const TSeason& season) : FSeason(season) {}

  std::string Build() {
    WriteDayByDay();
    WriteSeparator("By Team");
    WriteByTeam();
    WriteSeparator("By Series");
    WriteBySeries();
    return std::move(FText);
  }

private:
  const TSeason& FSeason;
  std::string FText;

  void Line(std::string_view text) {
    FText += text;
    FText += "\r\n";
  }

  Integer Entry(Integer team, Integer week, Integer day) const {
    return FSeason.Entry(team, week, day);
  }

  // Labels only: a number outside the teams gives an empty label rather than a bad read.
  const std::string& Abb(Integer team) const {
    static const std::string none;
    return team >= 1 && team <= FSeason.NumTeams() ? FSeason.Name(team) : none;
  }

  std::string Field(Integer week, Integer day) const { return DateField(FSeason.Date(week, day)); }

  // Whether the team plays the second game of a doubleheader that day, at home or away.
  bool PlaysSecondGame(Integer team, Integer week, Integer day) const {
    return std::any_of(FSeason.FSecondGames.begin(), FSeason.FSecondGames.end(),
                       [&](const TSecondGame& game) {
                         return game.FWeek == week && game.FDay == day &&
                                (game.FHome == team || game.FVisitor == team);
                       });
  }

  // The games of the consecutive days from `day` on, within the week, on which the team holds
  // `entry`: a day each, and two on a day of a doubleheader.
  Integer RunLength(Integer team, Integer week, Integer day, Integer entry) const {
    Integer length = 0;
    for (Integer d = day; d <= 7 && Entry(team, week, d) == entry; ++d) {
      length += PlaysSecondGame(team, week, d) ? 2 : 1;
    }
    return length;
  }

  void WriteDayByDay() {
    for (Integer week = 1; week <= FSeason.FNumWeeks; ++week) {
      for (Integer day = 1; day <= 7; ++day) {
        Line("");
        Line(Field(week, day));
        for (Integer team = 1; team <= FSeason.NumTeams(); ++team) {
          const Integer entry = Entry(team, week, day);
          if (entry == AllStarBreakDay) {
            Line(Abb(team) + " - All Star Break ");
          } else if (entry > 0) {
            // The second game of a doubleheader is listed again, right after the first.
            for (Integer game = PlaysSecondGame(team, week, day) ? 2 : 1; game > 0; --game) {
              Line(Abb(entry) + " @ " + Abb(team));
            }
          }
        }
      }
    }
  }

  void WriteSeparator(std::string_view title) {
    Line("");
    Line(std::string(88, '='));
    Line("");
    Line(title);
  }

  void WriteByTeam() {
    for (Integer team = 1; team <= FSeason.NumTeams(); ++team) {
      Line("");
      Line("");
      Line(std::string(25, '-'));
      Line("Team : " + Abb(team));
      Line(std::string(25, '-'));
      for (Integer week = 1; week <= FSeason.FNumWeeks; ++week) {
        Line("");
        for (Integer day = 1; day <= 7; ++day) {
          const Integer entry = Entry(team, week, day);
          std::string text = Field(week, day);
          if (entry == AllStarBreakDay) {
            text += "  " + Abb(team) + " - All Star Break";
          } else if (entry > 0) {
            text += "  " + Abb(team) + " vs " + Abb(entry);
          } else if (entry < 0) {
            text += "  " + Abb(team) + " @  " + Abb(-entry);
          }
          Line(text);
          if (PlaysSecondGame(team, week, day)) {
            Line(text);
          }
        }
      }
    }
  }

  // A series is listed once, from its home side, on the day its run begins; day 1 always
  // begins one, so a pairing carried over a week's end is listed in both weeks.
  void WriteBySeries() {
    for (Integer week = 1; week <= FSeason.FNumWeeks; ++week) {
      for (Integer day = 1; day <= 7; ++day) {
        Line("");
        Line(Field(week, day));
        for (Integer team = 1; team <= FSeason.NumTeams(); ++team) {
          const Integer entry = Entry(team, week, day);
          if (!IsHomeEntry(entry) || (day > 1 && Entry(team, week, day - 1) == entry)) {
            continue;
          }
          const std::string pairing =
              CutToCharacters(Abb(entry) + " @ " + Abb(team) + std::string(50, ' '), 32);
          Line(pairing + "  " + std::to_string(RunLength(team, week, day, entry)) + " Games");
        }
      }
    }
  }
};

} // namespace

std::string FormatReport(const TSeason& season) { return TReportBuilder(season).Build(); }

TFileResult WriteReport(const TSeason& season, const std::string& fileName) {
  return ReplaceFileContents(PathFromUtf8(fileName), FormatReport(season));
}

} // namespace calvora
