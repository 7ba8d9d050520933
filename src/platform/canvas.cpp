/*
 * Keeps a raster image with its own world coordinates and draws lines, boxes, circles and text on
 * it through one QPainter made on demand. scale sets the world window, toPixels maps into the
 * pixel grid, and each operation moves the current point and records itself. The painter is ended
 * before the image is handed out, resized or cleared, so readers see finished pixels and the image
 * is never replaced under an active painter. Small circles are stamped from a cache of pre-drawn
 * sprites.
 */
#include "platform/canvas.h"

#include <QFontMetricsF>
#include <QPainter>

#include "platform/drawrange.h"

#include <cmath>

namespace vkt {

Canvas::Canvas() : image_(1, 1, QImage::Format_RGB32) { image_.fill(back_); }

Canvas::~Canvas() { endPainter(); }

// Made on first use and kept until endPainter, so a run of drawing calls shares one painter.
QPainter& Canvas::painter() {
  if (!painter_) painter_ = std::make_unique<QPainter>(&image_);
  return *painter_;
}

void Canvas::endPainter() const {
  if (painter_) {
    painter_->end();
    painter_.reset();
  }
}

const QImage& Canvas::image() const {
  endPainter();
  return image_;
}

void Canvas::setSize(int w, int h, double dpr) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  // A ratio outside 0.5 to 8, or NaN, falls back to 1.
  if (!(dpr >= 0.5 && dpr <= 8)) dpr = 1.0;
  if (w == widthPx_ && h == heightPx_ && dpr == image_.devicePixelRatio()) return;
  endPainter();
  // For example, 400 by 300 at ratio 1.5 makes a 600 by 450 image. The old picture is copied to
  // the top-left, so earlier drawing survives the resize; revision counts each real change.
  QImage next(int(std::ceil(w * dpr)), int(std::ceil(h * dpr)), QImage::Format_RGB32);
  next.setDevicePixelRatio(dpr);
  next.fill(back_);
  widthPx_ = w;
  heightPx_ = h;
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
  record([&] { return QStringLiteral("scale %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2); });
}

// Width 800 px over x1 0 and x2 1600 gives 0.5 pixel per unit; reversed bounds give a negative
// scale, which flips the axis.
double Canvas::scaleX() const { return pixelScale_ ? 1.0 : widthPx_ / (x2_ - x1_); }
double Canvas::scaleY() const { return pixelScale_ ? 1.0 : heightPx_ / (y2_ - y1_); }

QPointF Canvas::toPixels(double x, double y) const {
  if (pixelScale_) return {x, y};
  return {(x - x1_) * scaleX(), (y - y1_) * scaleY()};
}

QRectF Canvas::reach() const { return reachBox(QRectF(0, 0, widthPx_, heightPx_)); }

QPointF Canvas::toReachedPixels(double x, double y) const { return clampedTo(toPixels(x, y), reach()); }

void Canvas::cls() {
  endPainter();
  image_.fill(back_);
  // The current point returns to the window's top-left corner, or to pixel 0, 0 in pixel scale.
  currentX = pixelScale_ ? 0 : x1_;
  currentY = pixelScale_ ? 0 : y1_;
  record([] { return QStringLiteral("cls"); });
}

void Canvas::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, fore_); }

void Canvas::line(double x1, double y1, double x2, double y2, const QColor& c) {
  // Cut to a box well beyond the image, so that a point computed from an absurd reading
  // reaches the raster engine as a number it holds; the line keeps its direction.
  const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
  double ax = a.x(), ay = a.y(), bx = b.x(), by = b.y();
  if (clipSegment(reach(), ax, ay, bx, by)) {
    QPainter& p = painter();
    p.setPen(pen(c));
    p.drawLine(QPointF(ax, ay), QPointF(bx, by));
  }
  // Even when clipping leaves nothing to draw, the current point moves to the end and the call is
  // recorded.
  currentX = x2;
  currentY = y2;
  record([&] { return QStringLiteral("line %1 %2 %3 %4 %5").arg(x1).arg(y1).arg(x2).arg(y2).arg(c.name()); });
}

void Canvas::box(double x1, double y1, double x2, double y2, const QColor& c, bool filled) {
  QPainter& p = painter();
  p.setPen(pen(c));
  // The corners are clamped into reach, and normalized accepts any corner order.
  const QRectF r = QRectF(toReachedPixels(x1, y1), toReachedPixels(x2, y2)).normalized();
  if (filled) p.fillRect(r, c);
  else {
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
  }
  currentX = x2;
  currentY = y2;
  record([&] {
    return QStringLiteral("box %1 %2 %3 %4 %5%6")
        .arg(x1)
        .arg(y1)
        .arg(x2)
        .arg(y2)
        .arg(c.name(), filled ? QStringLiteral(" F") : QString());
  });
}

void Canvas::circle(double x, double y, double radius, const QColor& c) {
  // The radius follows the x scale only and is limited by the reach box.
  const double r = clampedLength(std::fabs(radius * scaleX()), reach());
  const QPointF at = toReachedPixels(x, y);
  if (r <= kSpriteMaxRadius) {
    // A small mark: stamped from a picture of the same circle, drawn once (a curve draws
    // thousands of them; stroking each one costs far more than copying its pixels).
    const QImage& sprite = circleSprite(r, c);
    const double half = sprite.width() / (2.0 * sprite.devicePixelRatio());
    // The top-left corner is rounded to whole device pixels, so each stamp lands on the pixel grid
    // its sprite was drawn on.
    painter().drawImage(QPointF(std::round((at.x() - half) * image_.devicePixelRatio()) / image_.devicePixelRatio(),
                                std::round((at.y() - half) * image_.devicePixelRatio()) / image_.devicePixelRatio()),
                        sprite);
  } else {
    QPainter& p = painter();
    p.setPen(pen(c));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(at, r, r);
  }
  currentX = x;
  currentY = y;
  record([&] { return QStringLiteral("circle %1 %2 %3 %4").arg(x).arg(y).arg(radius).arg(c.name()); });
}

void Canvas::print(const QString& text) {
  QPainter& p = painter();
  p.setPen(fore_);
  p.setFont(font_);
  const QFontMetricsF fm(font_);
  const QPointF at = toReachedPixels(currentX, currentY);
  p.drawText(QPointF(at.x(), at.y() + fm.ascent()), text);
  record([&] { return QStringLiteral("print %1 %2 %3").arg(currentX).arg(currentY).arg(text); });
  // Moves down one text line, converted to world units, so consecutive prints stack.
  currentY += fm.height() / scaleY();
}

const QImage& Canvas::circleSprite(double r, const QColor& c) {
  // Radius and pixel ratio are keyed in hundredths; pen width and style are part of the key
  // because the sprite is stroked with them.
  const SpriteKey key{qRound(r * 100), c.rgba(), drawWidth_, drawStyle_, qRound(image_.devicePixelRatio() * 100)};
  for (const auto& [k, img] : sprites_)
    if (k == key) return img;
  const double dpr = image_.devicePixelRatio();
  // r 3.5 with width 1 gives half 6, a 12 by 12 sprite at ratio 1.
  const double half = std::ceil(r + drawWidth_) + 1;
  QImage img(int(2 * half * dpr), int(2 * half * dpr), QImage::Format_ARGB32_Premultiplied);
  img.setDevicePixelRatio(dpr);
  img.fill(Qt::transparent);
  QPainter p(&img);
  p.setPen(pen(c));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QPointF(half, half), r, r);
  p.end();
  // At 32 sprites the whole cache is emptied and refilled from scratch.
  if (sprites_.size() >= 32) sprites_.clear();
  sprites_.emplace_back(key, img);
  return sprites_.back().second;
}

QPen Canvas::pen(const QColor& c) const {
  QPen p(c, drawWidth_);
  // Style 1 is dashed, 2 dotted, anything else solid.
  if (drawStyle_ == 1) p.setStyle(Qt::DashLine);
  else if (drawStyle_ == 2) p.setStyle(Qt::DotLine);
  return p;
}

void Canvas::setDrawStyle(int style) {
  drawStyle_ = (style == 1 || style == 2) ? style : 0;
  record([&] { return QStringLiteral("drawStyle %1").arg(drawStyle_); });
}

void Canvas::setFontSize(double points) {
  if (!(points > 0) || points > 2048) return;  // an impossible size is refused
  font_.setPointSizeF(points);
  record([&] { return QStringLiteral("fontSize %1").arg(points); });
}

double Canvas::textHeight(const QString&) const {
  // The font's line height in pixels, turned into world units; the text itself is not measured.
  const double px = QFontMetricsF(font_).height();
  return px / scaleY();
}

}  // namespace vkt
