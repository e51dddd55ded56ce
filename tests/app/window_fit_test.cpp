// Every window with only DejaVu Sans for its fonts and on the screen it opens on: no
// caption is cut off, and no window is larger than the screen or has its title bar off
// it. Run on the default offscreen screen and on a 1280 x 1024 screen at scale factor 2.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QFontInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "app/about_box.h"
#include "app/dejavu_only.h"
#include "app/main_window.h"
#include "app/output_window.h"
#include "app/progress_window.h"
#include "app/recording_dialogs.h"
#include "support/qt_child.h"

using namespace calvora;

namespace {

using testing::Child;

// The room a caption needs: a label's or a box's size hint, a wrapped label's height at
// its width, a push button's text with the style's margins.
QSize NeededSize(const QWidget& control) {
  if (const auto* label = qobject_cast<const QLabel*>(&control); label && label->wordWrap()) {
    return QSize(control.width(), label->heightForWidth(control.width()));
  }
  if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
    const QString text = QString(button->text()).remove(QLatin1Char('&'));
    const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button);
    return QSize(button->fontMetrics().horizontalAdvance(text) + 2 * margin,
                 button->fontMetrics().height());
  }
  return control.sizeHint();
}

// Every caption of `window` that is shown cut: smaller than it needs, or reaching out of
// a control that holds it. A scrolled client counts as whole.
QStringList CutCaptions(const QWidget& window) {
  QStringList cut;
  for (const QWidget* control : window.findChildren<QWidget*>()) {
    const auto* label = qobject_cast<const QLabel*>(control);
    const bool caption = (label != nullptr && !label->text().isEmpty()) ||
                         qobject_cast<const QAbstractButton*>(control) != nullptr;
    if (!caption || !control->isVisibleTo(&window)) {
      continue;
    }
    const QSize needed = NeededSize(*control);
    if (control->width() < needed.width() || control->height() < needed.height()) {
      cut.append(QString("%1 is %2x%3, needs %4x%5")
                     .arg(control->objectName())
                     .arg(control->width())
                     .arg(control->height())
                     .arg(needed.width())
                     .arg(needed.height()));
      continue;
    }
    for (const QWidget* holder = control->parentWidget(); holder != nullptr && holder != &window;
         holder = holder->parentWidget()) {
      const QRect place(control->mapTo(holder, QPoint(0, 0)), control->size());
      if (!holder->rect().contains(place)) {
        cut.append(control->objectName() + " reaches out of " + holder->objectName());
        break;
      }
      if (holder->objectName() == "client") {
        break; // it scrolls when the window is smaller
      }
    }
  }
  return cut;
}

// Whether the window's frame lies on the screen's free area, title bar included.
bool FitsTheScreen(const QWidget& window) {
  return window.screen()->availableGeometry().contains(window.frameGeometry());
}

TMatchupGrid TeamGrid() {
  TMatchupGrid grid;
  for (auto& column : grid) {
    column.fill("0");
  }
  const char* const teams[] = {"MON", "NYN", "CHN", "HOU", "KC ", "WWW"};
  for (int team = 1; team <= 40; ++team) {
    grid[team][0] = grid[0][team] = team <= 6 ? teams[team - 1] : "";
  }
  grid[41][0] = grid[0][41] = "TOT";
  return grid;
}

} // namespace

class TestWindowFit : public QObject {
  Q_OBJECT

private slots:
  void initTestCase() { UseOnlyDejaVuSans(); }
  void mainWindow();
  void resultWindow();
  void progressWindow();
  void aboutBox();
  void progressBarsAreNamed();
};

void TestWindowFit::mainWindow() {
  TRecordingDialogs dialogs;
  TfrmMain window(dialogs, "/opt/calvora");
  window.show();
  QApplication::processEvents();
  QCOMPARE(QFontInfo(Child<QLabel>(window, "Label10")->font()).family(), QString("DejaVu Sans"));
  QVERIFY2(FitsTheScreen(window), qPrintable(QDebug::toString(window.frameGeometry())));
  QVERIFY2(CutCaptions(window).isEmpty(), qPrintable(CutCaptions(window).join("; ")));

  // What the screen cannot show scrolls into view.
  const auto* client = Child<QWidget>(window, "client");
  const auto* scroller = Child<QAbstractScrollArea>(window, "clientScroller");
  QCOMPARE(scroller->viewport()->width() + scroller->horizontalScrollBar()->maximum(),
           client->width());
  QCOMPARE(scroller->viewport()->height() + scroller->verticalScrollBar()->maximum(),
           client->height());
}

void TestWindowFit::resultWindow() {
  TRecordingDialogs dialogs;
  TfrmOutput output(dialogs);
  output.ReportFileName = "/home/someone/Documents/schedule.txt";
  output.ShowReportName();
  output.FillGrid(TeamGrid());
  output.show();
  QApplication::processEvents();
  QCOMPARE(CutCaptions(output), QStringList());
  QVERIFY2(FitsTheScreen(output), qPrintable(QDebug::toString(output.frameGeometry())));
}

void TestWindowFit::progressWindow() {
  TfrmProgress progress;
  progress.Open();
  QApplication::processEvents();
  QCOMPARE(CutCaptions(progress), QStringList());
  QVERIFY2(FitsTheScreen(progress), qPrintable(QDebug::toString(progress.frameGeometry())));
  progress.Close();
}

void TestWindowFit::aboutBox() {
  TfrmAboutBox about;
  about.show();
  QApplication::processEvents();
  QCOMPARE(CutCaptions(about), QStringList());
  QVERIFY2(FitsTheScreen(about), qPrintable(QDebug::toString(about.frameGeometry())));
}

void TestWindowFit::progressBarsAreNamed() {
  // Each bar has its name on its right, on its line; the bars keep their places.
  TfrmProgress progress;
  const struct {
    const char* Bar;
    const char* Label;
    const char* Text;
    QRect Place;
  } bars[] = {{"prgCount", "lblAttempt", "Attempt", QRect(16, 30, 261, 17)},
              {"prgWeek", "lblWeek", "Week", QRect(16, 55, 261, 17)},
              {"pgrLeftovers", "lblLeftovers", "Leftovers", QRect(16, 80, 261, 20)}};
  for (const auto& bar : bars) {
    const auto* gauge = Child<QProgressBar>(progress, bar.Bar);
    const auto* label = Child<QLabel>(progress, bar.Label);
    QCOMPARE(gauge->geometry(), bar.Place);
    QCOMPARE(label->text(), QString(bar.Text));
    QCOMPARE(gauge->accessibleName(), QString(bar.Text));
    QVERIFY(label->x() > gauge->geometry().right());
    QVERIFY(qAbs(label->geometry().center().y() - gauge->geometry().center().y()) <= 1);
  }
  QCOMPARE(progress.height(), 112);
}

QTEST_MAIN(TestWindowFit)
#include "window_fit_test.moc"
