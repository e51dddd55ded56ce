// The windows as a desktop shows them: on an X server with the system's fonts and a window
// manager that frames them (run by on_desktop.sh), at scale factors 1 and 2 on a
// 1920 x 1080 screen. What is checked is what a person would see: the main window's title
// bar on the screen with no needless scroll bar, and every opponent in the Team tab.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QProcess>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>
#include <memory>
#include <optional>

#include "app/dejavu_only.h"
#include "app/look.h"
#include "app/main_window.h"
#include "app/output_window.h"
#include "app/recording_dialogs.h"
#include "app/team_tab.h"
#include "engine/season/season.h"
#include "support/qt_child.h"

using namespace calvora;
using namespace std::chrono;
using testing::Child;

namespace {

void Play(TSeason& season, Integer week, Integer day, Integer host, Integer visitor) {
  season.FDayTable[host][week][day] = visitor;
  season.FDayTable[visitor][week][day] = -host;
}

// Three teams with wide names over five weeks from Monday 2 April 2001: every day a game
// of two of them, the host and the visitor taking turns.
TSeason WideNameSeason() {
  TSeason season;
  season.FTeams = {{"WWW", 1, ALE}, {"MMM", 2, NLE}, {"KC ", 3, NLE}};
  season.FNumAL = 1;
  season.FNumWeeks = 5;
  season.FSeasonStart = sys_days{2001y / April / 2};
  season.FFirstDayOfYear = sys_days{2001y / January / 1};
  for (Integer week = 1; week <= 5; ++week) {
    for (Integer day = 1; day <= 7; ++day) {
      const Integer pair = (week * 7 + day) % 3;
      Play(season, week, day, pair + 1, (pair + 1) % 3 + 1);
    }
  }
  return season;
}

// The frame the window manager put around `window`, as it tells it (_NET_FRAME_EXTENTS);
// nothing until it has. Read from the X server, since Qt keeps the first margins it saw,
// which may be from before the frame was done.
std::optional<QRect> FrameOf(const QWidget& window) {
  QProcess xprop;
  xprop.start("xprop", {"-id", QString::number(window.winId()), "_NET_FRAME_EXTENTS"});
  if (!xprop.waitForFinished(10000)) {
    return std::nullopt;
  }
  // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 20, 5": left, right, top, bottom in pixels.
  const QString reply = QString::fromLatin1(xprop.readAllStandardOutput());
  const QStringList values = reply.section('=', 1).split(',', Qt::SkipEmptyParts);
  if (!reply.contains('=') || values.size() != 4) {
    return std::nullopt;
  }
  const qreal ratio = window.devicePixelRatioF();
  const auto logical = [&](int index) { return qCeil(values[index].trimmed().toInt() / ratio); };
  return window.geometry().adjusted(-logical(0), -logical(2), logical(1), logical(3));
}

// The window manager frames and places a window in its own time; a busy machine may take a
// while.
constexpr int FramingTimeout = 30000;

} // namespace

class TestDesktop : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void mainWindowOpensInsideTheScreen();
  void aRememberedPlaceComesBack();
  void resultWindowOpensInsideTheScreenAndShowsEveryOpponent();
};

void TestDesktop::initTestCase() {
  QVERIFY2(QGuiApplication::platformName() == "xcb", "run me through on_desktop.sh");
  UseOnlyDejaVuSans(); // the fonts every desktop has
  QCOMPARE(QGuiApplication::primaryScreen()->size() *
               QGuiApplication::primaryScreen()->devicePixelRatio(),
           QSize(1920, 1080));
}

void TestDesktop::mainWindowOpensInsideTheScreen() {
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora"); // a first start: nothing remembered
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
  QTRY_VERIFY_WITH_TIMEOUT(FrameOf(window).has_value(), FramingTimeout);
  const QRect area = window.screen()->availableGeometry();
  QTRY_VERIFY2_WITH_TIMEOUT(area.contains(FrameOf(window).value_or(QRect())),
                            qPrintable(QDebug::toString(FrameOf(window).value_or(QRect())) +
                                       " on " + QDebug::toString(area)),
                            FramingTimeout);
  QVERIFY(FrameOf(window).value_or(QRect()).top() < window.geometry().top()); // a title bar
  QCOMPARE(window.maximumWidth(), QWIDGETSIZE_MAX); // the user may widen it

  // Cut to the screen's height it scrolls up and down, but never sideways.
  const auto* client = Child<QWidget>(window, "client");
  const auto* scroller = Child<QAbstractScrollArea>(window, "clientScroller");
  QTRY_VERIFY(!scroller->horizontalScrollBar()->isVisible());
  QCOMPARE(scroller->horizontalScrollBar()->maximum(), 0);
  QCOMPARE(scroller->viewport()->height() + scroller->verticalScrollBar()->maximum(),
           client->height());
}

void TestDesktop::aRememberedPlaceComesBack() {
  QTemporaryDir folder;
  const QString store = folder.filePath("calvora.ini");
  QRect first;
  {
    TRecordingDialogs dialogs;
    TfrmMain window(dialogs, folder.path());
    window.RememberSettingsIn(std::make_unique<QSettings>(store, QSettings::IniFormat));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
    QTRY_VERIFY_WITH_TIMEOUT(FrameOf(window).has_value(), FramingTimeout);
    first = window.geometry();
    window.close(); // remembers the place
  }
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, folder.path());
  window.RememberSettingsIn(std::make_unique<QSettings>(store, QSettings::IniFormat));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window, 30000));
  QTRY_VERIFY_WITH_TIMEOUT(FrameOf(window).has_value(), FramingTimeout);
  QTRY_COMPARE_WITH_TIMEOUT(window.geometry(), first, FramingTimeout);
  QVERIFY(window.screen()->availableGeometry().contains(FrameOf(window).value_or(QRect())));
}

void TestDesktop::resultWindowOpensInsideTheScreenAndShowsEveryOpponent() {
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  output.ReportFileName = "/home/someone/schedule.txt";
  output.ShowReportName();
  output.ShowSeason(WideNameSeason());
  output.show();
  QVERIFY(QTest::qWaitForWindowExposed(&output, 30000));
  const QRect area = output.screen()->availableGeometry();
  QTRY_VERIFY_WITH_TIMEOUT(area.contains(FrameOf(output).value_or(QRect())), FramingTimeout);
  auto* tabs = Child<QTabWidget>(output, "tabsResult");
  tabs->setCurrentWidget(Child<TTeamTab>(output, "tabTeam"));

  for (int team = 0; team < 3; ++team) {
    Child<QComboBox>(output, "cboTeam")->setCurrentIndex(team);
    int games = 0;
    for (const QTableWidget* month : output.findChildren<QTableWidget*>()) {
      if (!month->objectName().startsWith("calMonth_")) {
        continue;
      }
      QCOMPARE(QFontInfo(month->font()).family(), QString("DejaVu Sans"));
      // The text as the cell's delegate lays it out: inside the cell less the style's
      // margins, on the table's visible area.
      const int margin =
          month->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, month) + 1;
      for (int row = 0; row < month->rowCount(); ++row) {
        for (int column = 0; column < month->columnCount(); ++column) {
          const QTableWidgetItem* item = month->item(row, column);
          if (item == nullptr || !item->text().contains('\n')) {
            continue;
          }
          ++games;
          const QRect cell = month->visualItemRect(item);
          const QRect room = cell.adjusted(margin, 0, -margin, 0);
          const QRect text = month->fontMetrics().boundingRect(room, Qt::AlignCenter, item->text());
          QVERIFY2(room.contains(text),
                   qPrintable(QString("%1 of %2 needs %3 in %4")
                                  .arg(QString(item->text()).replace('\n', ' '))
                                  .arg(month->objectName())
                                  .arg(QDebug::toString(text))
                                  .arg(QDebug::toString(room))));
          QVERIFY(month->viewport()->rect().contains(cell));
        }
      }
    }
    QVERIFY(games > 0);
  }
}

QTEST_MAIN(TestDesktop)
#include "desktop_test.moc"
