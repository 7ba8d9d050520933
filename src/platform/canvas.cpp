#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace vkt {

Canvas::Canvas() : image_(1, 1, QImage::Format_RGB32) { image_.fill(back_); }

void Canvas::record(const QString& call) {
  calls_ << call;
  ++revision_;
}

void Canvas::setSize(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  if (w == image_.width() && h == image_.height()) return;
  QImage next(w, h, QImage::Format_RGB32);
  next.fill(back_);
  QPainter p(&next);
  p.drawImage(0, 0, image_);
  p.end();
  image_ = next;
  ++revision_;
}

void Canvas::scale(double x1, double y1, double x2, double y2) {
  if (x1 == x2 || y1 == y2) return;  // a degenerate scale is refused
  x1_ = x1;
  y1_ = y1;
  x2_ = x2;
  y2_ = y2;
  pixelScale_ = false;
  record(QStringLiteral("scale %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2));
}

double Canvas::scaleX() const { return pixelScale_ ? 1.0 : image_.width() / (x2_ - x1_); }
double Canvas::scaleY() const { return pixelScale_ ? 1.0 : image_.height() / (y2_ - y1_); }

QPointF Canvas::toPixels(double x, double y) const {
  if (pixelScale_) return {x, y};
  return {(x - x1_) * scaleX(), (y - y1_) * scaleY()};
}

void Canvas::cls() {
  image_.fill(back_);
  currentX = pixelScale_ ? 0 : x1_;
  currentY = pixelScale_ ? 0 : y1_;
  record(QStringLiteral("cls"));
}

void Canvas::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, fore_); }

void Canvas::line(double x1, double y1, double x2, double y2, const QColor& c) {
  QPainter p(&image_);
  p.setPen(pen(c));
  p.drawLine(toPixels(x1, y1), toPixels(x2, y2));
  currentX = x2;
  currentY = y2;
  record(QStringLiteral("line %1 %2 %3 %4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(c.name()));
}

void Canvas::box(double x1, double y1, double x2, double y2, const QColor& c, bool filled) {
  QPainter p(&image_);
  p.setPen(pen(c));
  const QRectF r = QRectF(toPixels(x1, y1), toPixels(x2, y2)).normalized();
  if (filled) p.fillRect(r, c);
  else p.drawRect(r);
  currentX = x2;
  currentY = y2;
  record(QStringLiteral("box %1 %2 %3 %4 %5%6").arg(x1).arg(y1).arg(x2).arg(y2).arg(c.name(),
                                                                                     filled ? QStringLiteral(" F") : QString()));
}

void Canvas::circle(double x, double y, double radius, const QColor& c) {
  QPainter p(&image_);
  p.setPen(pen(c));
  const double r = std::fabs(radius * scaleX());
  p.drawEllipse(toPixels(x, y), r, r);
  currentX = x;
  currentY = y;
  record(QStringLiteral("circle %1 %2 %3 %4").arg(x).arg(y).arg(radius).arg(c.name()));
}

void Canvas::print(const QString& text) {
  QPainter p(&image_);
  p.setPen(fore_);
  p.setFont(font_);
  const QFontMetricsF fm(font_);
  const QPointF at = toPixels(currentX, currentY);
  p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
  record(QStringLiteral("print %1 %2 %3").arg(currentX).arg(currentY).arg(text));
  currentY += textHeight(text);
}

QPen Canvas::pen(const QColor& c) const {
  QPen p(c, drawWidth_);
  if (drawStyle_ == 1) p.setStyle(Qt::DashLine);
  else if (drawStyle_ == 2) p.setStyle(Qt::DotLine);
  return p;
}

void Canvas::setDrawStyle(int style) {
  drawStyle_ = (style == 1 || style == 2) ? style : 0;
  record(QStringLiteral("drawStyle %1").arg(drawStyle_));
}

void Canvas::setFontSize(double points) {
  if (!(points > 0) || points > 2048) return;  // an impossible size is refused
  font_.setPointSizeF(points);
  record(QStringLiteral("fontSize %1").arg(points));
}

double Canvas::textHeight(const QString&) const {
  const double px = QFontMetricsF(font_).height();
  return px / scaleY();
}

}  // namespace vkt
