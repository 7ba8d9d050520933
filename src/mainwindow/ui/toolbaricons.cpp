/*
 * Draws each toolbar picture into a transparent 24 x 23 pixmap with antialiasing and returns it as
 * an icon. The number after the key's first character picks the drawing. Small helpers draw the
 * shared shapes (a folded page, a ruled table, a pair of chart axes) with the pen and brush
 * already set, and each case then adds its own marks on top. A key whose number is not 1 to 14, or
 * is not a number, gives a blank transparent icon.
 */
#include "mainwindow/ui/toolbaricons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vkt {

namespace {

// A sheet with its top right corner cut off. It is filled first and stroked with the current pen
// afterwards, so the fill never covers the outline.
void page(QPainter& p, const QColor& fill) {
  QPainterPath path;
  path.moveTo(5, 2);
  path.lineTo(15, 2);
  path.lineTo(19, 6);
  path.lineTo(19, 21);
  path.lineTo(5, 21);
  path.closeSubpath();
  p.fillPath(path, fill);
  p.drawPath(path);
}

// An 18 x 17 frame with three columns and four rows. The header band is filled before the ruling,
// so the lines stay visible over it.
void table(QPainter& p, const QColor& head) {
  p.fillRect(QRect(3, 3, 18, 4), head);
  p.drawRect(3, 3, 18, 17);
  for (int y : {7, 11, 15}) p.drawLine(3, y, 21, y);
  p.drawLine(9, 3, 9, 20);
  p.drawLine(15, 3, 15, 20);
}

// A vertical and a horizontal axis meeting at the bottom left, shared by the three curve pictures.
void axes(QPainter& p) {
  p.drawLine(3, 2, 3, 20);
  p.drawLine(3, 20, 21, 20);
}

}  // namespace

QIcon toolbarIcon(const QString& key) {
  QPixmap pm(24, 23);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  // Cases change the pen only after drawing their base shape, so every shared shape keeps this
  // 1-pixel black outline.
  p.setPen(QPen(Qt::black, 1));
  // "r12".mid(1) is "12", giving case 12; QString::toInt returns 0 when the rest is not a number,
  // which falls to the blank default.
  const int n = key.mid(1).toInt();
  switch (n) {
    case 1:  // new test
      page(p, Qt::white);
      p.setPen(QPen(QColor(0, 128, 0), 2));
      p.drawLine(12, 9, 12, 17);
      p.drawLine(8, 13, 16, 13);
      break;
    case 2:  // open
      p.fillRect(QRect(2, 7, 18, 13), QColor(240, 200, 80));
      p.drawRect(2, 7, 18, 13);
      p.drawLine(2, 7, 8, 4);
      p.drawLine(8, 4, 12, 7);
      break;
    case 3:  // save
      p.fillRect(QRect(3, 2, 18, 19), QColor(40, 70, 160));
      p.fillRect(QRect(7, 3, 10, 6), Qt::white);
      p.fillRect(QRect(7, 13, 10, 7), QColor(200, 200, 200));
      break;
    case 4:  // delete a row
      table(p, QColor(180, 180, 180));
      p.setPen(QPen(Qt::red, 2));
      p.drawLine(6, 9, 18, 18);
      p.drawLine(18, 9, 6, 18);
      break;
    case 5:  // parameters
      p.setBrush(QColor(120, 120, 120));
      // A centre at y 11.5 puts the circle in the middle of the 23-pixel height.
      p.drawEllipse(QPointF(12, 11.5), 8, 8);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(12, 11.5), 3, 3);
      break;
    case 6:  // help
      p.setBrush(QColor(60, 120, 220));
      p.drawEllipse(QPointF(12, 11.5), 9, 9);
      p.setPen(Qt::white);
      p.setFont(QFont(QStringLiteral("Sans"), 11, QFont::Bold));
      // The text is centred in the whole pixmap; this also centres it on the circle, because the
      // circle shares that centre.
      p.drawText(QRect(0, 0, 24, 23), Qt::AlignCenter, QStringLiteral("?"));
      break;
    case 7:  // print settings
      p.fillRect(QRect(3, 9, 18, 9), QColor(160, 160, 160));
      p.drawRect(3, 9, 18, 9);
      p.fillRect(QRect(7, 3, 10, 6), Qt::white);
      p.drawRect(7, 3, 10, 6);
      p.fillRect(QRect(7, 15, 10, 6), Qt::white);
      p.drawRect(7, 15, 10, 6);
      break;
    case 8:  // insert a row
      table(p, QColor(180, 180, 180));
      p.setPen(QPen(QColor(0, 128, 0), 2));
      p.drawLine(12, 9, 12, 18);
      p.drawLine(8, 13, 16, 13);
      break;
    case 9:  // Q-s curve
      axes(p);
      p.setPen(QPen(Qt::blue, 2));
      p.drawLine(4, 4, 10, 6);
      p.drawLine(10, 6, 16, 10);
      p.drawLine(16, 10, 20, 18);
      break;
    case 10:  // s-lgQ curve
      axes(p);
      p.setPen(QPen(QColor(0, 140, 0), 2));
      p.drawLine(4, 4, 14, 7);
      p.drawLine(14, 7, 20, 18);
      break;
    case 11:  // s-lgt curve
      axes(p);
      p.setPen(QPen(QColor(200, 0, 0), 1));
      // Four parallel rising lines, 4 pixels apart, starting at y 4, 8, 12 and 16 on the left.
      for (int k = 0; k < 4; ++k) p.drawLine(4, 4 + 4 * k, 20, 6 + 4 * k);
      break;
    case 12:  // load-settlement table
      table(p, QColor(120, 170, 230));
      break;
    case 13:  // data record table
      table(p, QColor(240, 200, 80));
      break;
    case 14:  // summary table
      table(p, QColor(140, 200, 120));
      p.setPen(QPen(Qt::black, 2));
      // Draws over the frame's bottom edge at y 20 with a 2-pixel pen, so this table has a heavier
      // bottom rule.
      p.drawLine(3, 20, 21, 20);
      break;
    default:
      break;
  }
  // The painter is ended before the pixmap is wrapped, so all drawing is complete when the icon
  // receives it.
  p.end();
  return QIcon(pm);
}

}  // namespace vkt
