#pragma once
// The drawing surface of the curve-picture window: begin and end a picture recorded into
// a file, pen width, style and colour, text hung by its upper-left corner, point markers
// and lines, all at whole positions of a drawing of ten frame units per unit. It draws on
// a DrawSurface (one drawing unit = 0.1 mm) and, at the end of a picture, writes the file
// whose extension names the type: EMF (vector), PNG, or any type DrawSurface writes.
//
// For tests every operation is recorded as a short text (calls()):
//   "begin FILE L T W H", "end", "width N", "style N", "color RRGGBB",
//   "text X Y SIZE TEXT", "point X Y", "line X1 Y1 X2 Y2".
#include <QRgb>
#include <QString>
#include <QStringList>

#include "documents/drawsurface.h"

namespace vkt {

class PictureSurface {
 public:
  // Starts an empty picture with the frame (in frame units, ten to a drawing unit),
  // recorded into `fileName`, which endPicture replaces.
  void beginPicture(const QString& fileName, int left, int top, int width, int height);
  // Writes the picture file; false when it cannot be written (errorString() says why).
  bool endPicture();
  // Why the last picture file could not be written ("写文件失败 FILE: cause").
  QString errorString() const { return error_; }
  // The cause alone ("No space left on device"), for a message that names another file.
  QString cause() const { return cause_; }

  void penWidth(int width);  // 1 thin, 2 for the axes
  void penStyle(int style);  // 0 solid, 2 dotted (other values: solid)
  void penColor(QRgb color);
  // Text with its upper-left corner at (x, y), in Arial of `size` points.
  void drawText(const QString& text, int x, int y, int size);
  void drawPoint(int x, int y);  // a point marker
  void drawLine(int x1, int y1, int x2, int y2);

  const DrawSurface& surface() const { return surface_; }
  const QStringList& calls() const { return calls_; }
  QString fileName() const { return fileName_; }

  // Drawing units per point of text size (1 unit = 0.1 mm), of pen width, the marker's
  // radius, and frame units per pixel of the written picture.
  static constexpr double kUnitsPerPoint = 254.0 / 72.0;
  static constexpr double kUnitsPerPenWidth = 3;
  static constexpr double kMarkerRadius = 7;
  static constexpr int kFrameUnitsPerPixel = 20;

 private:
  DrawSurface surface_;
  QStringList calls_;
  QString fileName_;
  QString error_;
  QString cause_;
  QRgb color_ = 0xff000000;
};

}  // namespace vkt
