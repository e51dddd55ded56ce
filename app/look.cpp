/*
 * Supplies the program's look. It registers substitutes for the font families the windows were
 * laid out in, builds the window and grid fonts at pixel sizes, and paints the baseball icon at
 * run time at any size.
 */
#include "app/look.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace calvora {

namespace {
constexpr const char* WindowFontFamily = "MS Sans Serif";
} // namespace

void InstallFontSubstitutes() {
  // Qt tries these families in the order given when the named family is missing.
  QFont::insertSubstitutions(WindowFontFamily, {"Microsoft Sans Serif", "Liberation Sans", "Arimo",
                                                "Nimbus Sans", "DejaVu Sans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"});
}

QFont WindowFont(int pixelSize, bool bold) {
  QFont font(WindowFontFamily);
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

QFont GridFont() {
  QFont font("Arial");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setBold(false);
  return font;
}

QPixmap ProgramPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The ball is drawn on a 32 by 32 grid and then scaled: ProgramPixmap(16) halves every
  // coordinate and ProgramPixmap(48) multiplies each by 1.5.
  painter.scale(size / 32.0, size / 32.0);

  // A baseball: a white ball with two red seams.
  painter.setPen(QPen(QColor(60, 60, 60), 1.2));
  painter.setBrush(QColor(250, 250, 245));
  painter.drawEllipse(QRectF(2, 2, 28, 28));
  painter.setPen(QPen(QColor(200, 20, 20), 1.6));
  painter.setBrush(Qt::NoBrush);
  QPainterPath left;
  left.moveTo(9, 4.5);
  left.cubicTo(14, 11, 14, 21, 9, 27.5);
  QPainterPath right;
  right.moveTo(23, 4.5);
  right.cubicTo(18, 11, 18, 21, 23, 27.5);
  painter.drawPath(left);
  painter.drawPath(right);
  return pixmap;
}

QIcon ProgramIcon() {
  QIcon icon;
  // Several sizes let the platform choose a sharp pixmap for each place the icon appears.
  for (const int size : {16, 32, 48, 64, 128}) {
    icon.addPixmap(ProgramPixmap(size));
  }
  return icon;
}

} // namespace calvora
