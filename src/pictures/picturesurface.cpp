/*
 * Forwards each picture operation to a DrawSurface and logs it as a short text. Frame units become
 * drawing units at ten to one, and text and pen sizes are scaled. beginPicture clears the surface
 * and resets font, alignment, pen and style. The drawing calls follow, and endPicture writes the
 * file named at the start, keeping the message and its cause when writing fails.
 */
#include "pictures/picturesurface.h"

#include <algorithm>

#include "platform/savefile.h"

namespace vkt {

void PictureSurface::beginPicture(const QString& fileName, int left, int top, int width, int height) {
  fileName_ = fileName;
  calls_ << QStringLiteral("begin %1 %2 %3 %4 %5").arg(fileName).arg(left).arg(top).arg(width).arg(height);
  surface_.clear();
  surface_.clearCalls();
  surface_.setFrame(left / 10.0, top / 10.0, width / 10.0, height / 10.0);
  // At 20 frame units per pixel, a 16000 by 21000 frame gives an 800 by 1050 image; max keeps each
  // side at least one pixel.
  surface_.setDeviceSize(std::max(1, width / kFrameUnitsPerPixel), std::max(1, height / kFrameUnitsPerPixel));
  surface_.setFont(QStringLiteral("Arial"), 12 * kUnitsPerPoint);
  surface_.setTextAlign(DrawSurface::LeftTop);
  surface_.setPenWidth(kUnitsPerPenWidth);
  surface_.setLineStyle(DrawSurface::Solid);
}

bool PictureSurface::endPicture() {
  calls_ << QStringLiteral("end");
  error_.clear();
  cause_.clear();
  // An empty file name also counts as a failure; its message is then built with whatever cause the
  // save left, possibly none.
  if (!fileName_.isEmpty() && surface_.save(fileName_, &cause_)) return true;
  error_ = writeFailedMessage(fileName_, cause_);
  return false;
}

void PictureSurface::penWidth(int width) {
  calls_ << QStringLiteral("width %1").arg(width);
  surface_.setPenWidth(std::max(1, width) * kUnitsPerPenWidth);
}

void PictureSurface::penStyle(int style) {
  calls_ << QStringLiteral("style %1").arg(style);
  surface_.setLineStyle(style == 2 ? DrawSurface::Dotted : DrawSurface::Solid);
}

void PictureSurface::penColor(QRgb color) {
  // Every picture is drawn in black; the colour is recorded.
  color_ = color;
  calls_ << QStringLiteral("color %1").arg(color & 0xffffff, 6, 16, QLatin1Char('0'));
}

void PictureSurface::drawText(const QString& text, int x, int y, int size) {
  calls_ << QStringLiteral("text %1 %2 %3 %4").arg(x).arg(y).arg(size).arg(text);
  surface_.setFont(QStringLiteral("Arial"), size * kUnitsPerPoint);
  surface_.text(x, y, text);
}

void PictureSurface::drawPoint(int x, int y) {
  calls_ << QStringLiteral("point %1 %2").arg(x).arg(y);
  const double width = surface_.penWidth();
  const int style = surface_.lineStyle();
  // A marker is always drawn thin and solid; the caller's width and style are restored afterwards,
  // so a dotted guide line continues after a mark.
  surface_.setPenWidth(kUnitsPerPenWidth);
  surface_.setLineStyle(DrawSurface::Solid);
  surface_.circle(x, y, kMarkerRadius);
  surface_.setPenWidth(width);
  surface_.setLineStyle(style);
}

void PictureSurface::drawLine(int x1, int y1, int x2, int y2) {
  calls_ << QStringLiteral("line %1 %2 %3 %4").arg(x1).arg(y1).arg(x2).arg(y2);
  surface_.line(x1, y1, x2, y2);
}

}  // namespace vkt
