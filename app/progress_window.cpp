/*
 * Builds a small fixed-height window with a bold heading and three progress bars, each named by a
 * label to its right. The window widens just enough to fit those labels. The TProgress overrides
 * move the bars, pulling each position into the bar's range. Open records that the window was
 * shown, so WasOpened can report it after the search ends.
 */
#include "app/progress_window.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

#include "app/look.h"
#include "app/window_placement.h"

namespace calvora {

namespace {

// The bar shows no percentage text and starts empty, with a range from 0 to max.
QProgressBar* CreateBar(QWidget* parent, const char* name, QRect geometry, int max) {
  auto* bar = new QProgressBar(parent);
  bar->setObjectName(name);
  bar->setGeometry(geometry);
  bar->setRange(0, max);
  bar->setValue(0);
  bar->setTextVisible(false);
  return bar;
}

// The name of a bar, right of it; it names the bar to screen readers too.
QLabel* CreateBarLabel(QWidget* parent, const char* name, const QString& text, QProgressBar* bar) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->adjustSize();
  // QRect::right is inclusive, so right()+1 is the first pixel past the bar; the label sits 8
  // pixels beyond that and is centred on the bar's middle row.
  label->move(bar->geometry().right() + 1 + 8, bar->geometry().center().y() - label->height() / 2);
  bar->setAccessibleName(text);
  return label;
}

// A position outside the range is pulled to its nearest end, as the bars of the window
// system do, instead of being ignored.
void SetPosition(QProgressBar* bar, int position) {
  bar->setValue(std::clamp(position, bar->minimum(), bar->maximum()));
}

} // namespace

TfrmProgress::TfrmProgress() {
  setObjectName("frmProgress");
  setWindowTitle("Progress");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(WindowFont(11));

  Label1 = new QLabel("Generating....", this);
  Label1->setObjectName("Label1");
  Label1->setFont(WindowFont(11, true));
  Label1->move(16, 8);
  Label1->adjustSize();

  // The week bar runs to 26 until SetWeekMax changes its maximum; the leftovers bar is on a scale
  // of 100.
  prgCount = CreateBar(this, "prgCount", QRect(16, 30, 261, 17), 5);
  prgWeek = CreateBar(this, "prgWeek", QRect(16, 55, 261, 17), 26);
  pgrLeftovers = CreateBar(this, "pgrLeftovers", QRect(16, 80, 261, 20), 100);
  pgrLeftovers->setStyleSheet("QProgressBar { border: 1px solid palette(dark);"
                              " background: palette(button); }"
                              "QProgressBar::chunk { background: red; }");

  // The window keeps its height and widens for the bars' names.
  int width = 293;
  for (const QLabel* label : {CreateBarLabel(this, "lblAttempt", "Attempt", prgCount),
                              CreateBarLabel(this, "lblWeek", "Week", prgWeek),
                              CreateBarLabel(this, "lblLeftovers", "Leftovers", pgrLeftovers)}) {
    // Each label's right edge plus a 16-pixel margin; a label whose right() is 340 asks for
    // 340+1+16 = 357, which beats the base 293.
    width = std::max(width, label->geometry().right() + 1 + 16);
  }
  setFixedSize(width, 112);
}

void TfrmProgress::Open() {
  FOpened = true;
  FitOnScreen(*this);
  show();
  raise();
}

void TfrmProgress::SetWeekMax(int weeks) { prgWeek->setMaximum(weeks); }

void TfrmProgress::SetAttempt(int attempt) { SetPosition(prgCount, attempt); }

void TfrmProgress::SetWeek(int week) { SetPosition(prgWeek, week); }

void TfrmProgress::SetLeftovers(int progress) { SetPosition(pgrLeftovers, progress); }

// Lets pending paint and input events run, so the bars redraw between steps of work done on the
// caller's thread.
void TfrmProgress::ProcessEvents() { QCoreApplication::processEvents(); }

void TfrmProgress::Close() { close(); }

} // namespace calvora
