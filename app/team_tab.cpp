/*
 * Draws one team's season as a grid of month calendars. ShowSeason builds an empty calendar for
 * each month the season touches, sized so the widest opponent fits, and fills the team list.
 * ShowTeam then paints each season day of the chosen team with its opponent and a colour for its
 * kind. Each day's kind is stored in its cell under KindRole, and each month's table is found
 * again by its object name; DayOf and DayText read back what is shown this way. ShowTeam does
 * nothing until ShowSeason has run.
 */
#include "app/team_tab.h"

#include <algorithm>

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QScrollArea>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace calvora {

namespace {

constexpr int MonthsPerRow = 3;
constexpr int DayWidth = 46;         // pixels, at least
constexpr int DayHeight = 34;        // pixels, at least
// This caps the day width, so a longer name no longer widens every cell.
constexpr int LongestShownName = 12; // characters of an opponent's name a cell makes room for
// Holds each day cell's TTeamDay as an int.
constexpr int KindRole = Qt::UserRole;

QDate ToQDate(std::chrono::sys_days day) {
  const std::chrono::year_month_day date{day};
  return QDate(int(date.year()), int(unsigned(date.month())), int(unsigned(date.day())));
}

QString MonthName(const QDate& month) {
  return QLocale::c().monthName(month.month()) + QString(" %1").arg(month.year());
}

QString MonthObjectName(const QDate& month) {
  // The month is padded to two digits, so April gives "_04". MonthOf finds a month's table by this
  // name.
  return QString("calMonth_%1_%2").arg(month.year()).arg(month.month(), 2, 10, QLatin1Char('0'));
}

// The mark after the opponent on a day of a doubleheader, as read from a real season.
const QString DoubleheaderMark = " x2";

// Whether `team` plays both games of a doubleheader on that day.
bool PlaysDoubleheader(const TSeason& season, Integer team, Integer week, Integer day) {
  return std::ranges::any_of(season.FSecondGames, [&](const TSecondGame& game) {
    return game.FWeek == week && game.FDay == day && (game.FHome == team || game.FVisitor == team);
  });
}

// A day's cell in `widget`'s font: two lines, the day of the month over "@" and the widest
// opponent of `season` (with the doubleheader mark where the season has one), inside the margins
// the table's cells keep.
QSize DaySize(const QWidget& widget, const TSeason& season) {
  const QFontMetrics metrics = widget.fontMetrics();
  // "Break" sets the width floor, because the All-Star break's cell shows it in place of an
  // opponent.
  int widest = metrics.horizontalAdvance("Break");
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    const QString name = QString::fromStdString(season.Name(team)).trimmed();
    widest = std::max(widest, metrics.horizontalAdvance("@" + name));
  }
  const int mark = season.FSecondGames.empty() ? 0 : metrics.horizontalAdvance(DoubleheaderMark);
  // The cap allows LongestShownName + 1 average characters. The doubleheader mark is added after
  // the cap, so the cap never eats into the mark's room.
  widest = std::min(widest, metrics.averageCharWidth() * (LongestShownName + 1)) + mark;
  const int margin = 2 * (widget.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
  return QSize(std::max(DayWidth, widest + margin + 4),
               std::max(DayHeight, 2 * metrics.lineSpacing() + 4));
}

// An empty calendar of the month of `month`, Monday first, with days of `daySize`.
QTableWidget* CreateMonth(QWidget* parent, const QDate& month, const QSize& daySize) {
  const QDate first(month.year(), month.month(), 1);
  // dayOfWeek runs from 1 for Monday to 7 for Sunday, so lead counts the blank cells before day 1
  // in a Monday-first week.
  const int lead = first.dayOfWeek() - 1;
  // This rounds up to whole weeks: a 31-day month starting on a Sunday has lead 6 and needs (6 +
  // 31 + 6) / 7 = 6 rows.
  const int rows = (lead + first.daysInMonth() + 6) / 7;
  auto* table = new QTableWidget(rows, 7, parent);
  table->setObjectName(MonthObjectName(month));
  table->setHorizontalHeaderLabels({"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"});
  table->verticalHeader()->setVisible(false);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionMode(QAbstractItemView::NoSelection);
  table->setFocusPolicy(Qt::NoFocus);
  table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->horizontalHeader()->setDefaultSectionSize(daySize.width());
  table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table->verticalHeader()->setDefaultSectionSize(daySize.height());
  for (int day = 1; day <= first.daysInMonth(); ++day) {
    auto* item = new QTableWidgetItem(QString::number(day));
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    // Every day starts outside the season; ShowTeam repaints only the days the season has.
    item->setData(KindRole, int(TTeamDay::OutsideSeason));
    // Day d sits at cell lead + d - 1, counted row by row. With lead 6, day 1 is row 0, column 6,
    // and day 2 is row 1, column 0.
    table->setItem((lead + day - 1) / 7, (lead + day - 1) % 7, item);
  }
  const int frame = 2 * table->frameWidth();
  // The table is fixed to exactly its cells, header and frame, so every week shows even with the
  // scroll bars off.
  table->setFixedSize(7 * daySize.width() + frame, table->horizontalHeader()->sizeHint().height() +
                                                       rows * daySize.height() + frame);
  return table;
}

QTableWidgetItem* DayItem(const QTableWidget& month, const QDate& date) {
  const int lead = QDate(date.year(), date.month(), 1).dayOfWeek() - 1;
  const int index = lead + date.day() - 1;
  return month.item(index / 7, index % 7);
}

QLabel* LegendEntry(QWidget* parent, TTeamDay day, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, TeamDayColour(day));
  // Black text on the fixed light colours keeps the legend readable whatever the palette's text
  // colour is.
  palette.setColor(QPalette::WindowText, Qt::black);
  label->setPalette(palette);
  label->setContentsMargins(6, 2, 6, 2);
  return label;
}

} // namespace

QColor TeamDayColour(TTeamDay day) {
  switch (day) {
  case TTeamDay::Home:
    return QColor(170, 205, 255);
  case TTeamDay::Away:
    return QColor(255, 214, 150);
  case TTeamDay::Off:
    return QColor(235, 235, 235);
  case TTeamDay::AllStarBreak:
    return QColor(200, 170, 240);
  case TTeamDay::OutsideSeason:
    break;
  }
  return QColor(Qt::white);
}

TTeamTab::TTeamTab(QWidget* parent) : QWidget(parent) {
  setObjectName("tabTeam");
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout();
  auto* teamLabel = new QLabel("&Team:", this);
  cboTeam = new QComboBox(this);
  cboTeam->setObjectName("cboTeam");
  cboTeam->setMinimumContentsLength(6);
  teamLabel->setBuddy(cboTeam);
  top->addWidget(teamLabel);
  top->addWidget(cboTeam);
  top->addSpacing(16);
  top->addWidget(LegendEntry(this, TTeamDay::Home, "Home (opponent)"));
  top->addWidget(LegendEntry(this, TTeamDay::Away, "Away (@ host)"));
  top->addWidget(LegendEntry(this, TTeamDay::Off, "Off day"));
  top->addWidget(LegendEntry(this, TTeamDay::AllStarBreak, "All-Star break"));
  top->addStretch();
  layout->addLayout(top);

  auto* scroller = new QScrollArea(this);
  scroller->setObjectName("calendarScroller");
  scroller->setWidgetResizable(true);
  // FMonths is created without a parent; setWidget hands it to the scroll area, which deletes it.
  FMonths = new QWidget();
  FMonthGrid = new QGridLayout(FMonths);
  FMonthGrid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  scroller->setWidget(FMonths);
  layout->addWidget(scroller);

  connect(cboTeam, &QComboBox::currentIndexChanged, this,
          [this](int index) { ShowTeam(index + 1); });
}

void TTeamTab::ShowSeason(const TSeason& season) {
  FSeason = season;
  FHasSeason = true;
  // The months of the season, from its first Monday to its last Sunday.
  while (QLayoutItem* item = FMonthGrid->takeAt(0)) {
    delete item->widget();
    delete item;
  }
  const QDate first = ToQDate(season.Date(1, 1));
  const QDate last = ToQDate(season.Date(std::max<Integer>(season.FNumWeeks, 1), 7));
  const QSize daySize = DaySize(*this, season);
  int index = 0;
  // The loop covers every month from the one holding the first day to the one holding the last.
  // Each value starts at day 1, so the <= test still admits the last month.
  for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1)) {
    auto* box = new QWidget(FMonths);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->setContentsMargins(0, 0, 0, 0);
    auto* title = new QLabel(MonthName(month), box);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    boxLayout->addWidget(title);
    boxLayout->addWidget(CreateMonth(box, month, daySize));
    FMonthGrid->addWidget(box, index / MonthsPerRow, index % MonthsPerRow,
                          Qt::AlignLeft | Qt::AlignTop);
    ++index;
  }

  // Signals are blocked so that clearing and refilling the list does not call ShowTeam with a
  // half-built list. Team 1 is shown explicitly below.
  const QSignalBlocker quiet(cboTeam);
  cboTeam->clear();
  for (Integer team = 1; team <= season.NumTeams(); ++team) {
    cboTeam->addItem(QString::fromStdString(season.Name(team)).trimmed());
  }
  cboTeam->setCurrentIndex(season.NumTeams() > 0 ? 0 : -1);
  if (season.NumTeams() > 0) {
    ShowTeam(1);
  }
}

void TTeamTab::ShowTeam(Integer team) {
  if (!FHasSeason || team < 1 || team > FSeason.NumTeams()) {
    return;
  }
  // Painting happens only when the list already shows the team, so the list and the calendars
  // never disagree.
  if (cboTeam->currentIndex() != team - 1) {
    cboTeam->setCurrentIndex(int(team - 1)); // comes back here through the signal
    return;
  }
  for (Integer week = 1; week <= FSeason.FNumWeeks; ++week) {
    for (Integer day = 1; day <= 7; ++day) {
      const QDate date = ToQDate(FSeason.Date(week, day));
      const QTableWidget* month = MonthOf(date);
      QTableWidgetItem* item = month != nullptr ? DayItem(*month, date) : nullptr;
      if (item == nullptr) {
        continue;
      }
      const Integer entry = FSeason.Entry(team, week, day);
      // Anything that is neither the break nor a game against a known team is painted as an off
      // day.
      TTeamDay kind = TTeamDay::Off;
      QString text = QString::number(date.day());
      if (entry == AllStarBreakDay) {
        kind = TTeamDay::AllStarBreak;
        text += "\nBreak";
      } else if (IsGameEntry(entry) && Opponent(entry) <= FSeason.NumTeams()) {
        kind = IsHomeEntry(entry) ? TTeamDay::Home : TTeamDay::Away;
        const QString opponent = QString::fromStdString(FSeason.Name(Opponent(entry))).trimmed();
        // At home the cell shows the opponent; away it shows "@" before the host. Day 12 away to a
        // team named X shows "12" over "@X", with " x2" added on a doubleheader day.
        text += kind == TTeamDay::Home ? "\n" + opponent : "\n@" + opponent;
        if (PlaysDoubleheader(FSeason, team, week, day))
          text += DoubleheaderMark;
      }
      item->setText(text);
      item->setData(KindRole, int(kind));
      item->setBackground(TeamDayColour(kind));
      item->setForeground(QColor(Qt::black));
    }
  }
}

const QTableWidget* TTeamTab::MonthOf(const QDate& date) const {
  // findChild searches every descendant of FMonths, so it finds the tables inside the month boxes.
  // It returns null for a month that was not drawn.
  return FMonths->findChild<QTableWidget*>(MonthObjectName(date));
}

TTeamDay TTeamTab::DayOf(const QDate& date) const {
  const QTableWidget* month = MonthOf(date);
  const QTableWidgetItem* item = month != nullptr ? DayItem(*month, date) : nullptr;
  return item != nullptr ? TTeamDay(item->data(KindRole).toInt()) : TTeamDay::OutsideSeason;
}

QString TTeamTab::DayText(const QDate& date) const {
  const QTableWidget* month = MonthOf(date);
  const QTableWidgetItem* item = month != nullptr ? DayItem(*month, date) : nullptr;
  return item != nullptr ? item->text() : QString();
}

} // namespace calvora
