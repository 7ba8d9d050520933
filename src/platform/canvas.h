#pragma once
// A drawing surface in the manner of a picture box: a persistent image with a user
// scale (Scale (x1, y1)-(x2, y2)), a current point, fore colour and line width, and
// line, box, circle, text and clear operations. On request every call is also recorded
// as a short text so that tests can check what was drawn without looking at pixels.
// One painter stays open on the image while a drawing goes on; reading the image ends it.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace vkt {

class Canvas {
 public:
  Canvas();
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Size of the surface in pixels; the image keeps its content where it still fits. On a
  // scaled display the image holds devicePixelRatio device pixels per pixel, so the
  // drawing is sharp; every coordinate stays in pixels.
  void setSize(int widthPx, int heightPx, double devicePixelRatio = 1.0);
  int width() const { return widthPx_; }
  int height() const { return heightPx_; }

  // User scale: (x1, y1) is the top-left corner, (x2, y2) the bottom-right one.
  void scale(double x1, double y1, double x2, double y2);
  // User coordinates to pixels.
  QPointF toPixels(double x, double y) const;

  void setForeColor(const QColor& c) { fore_ = c; }
  QColor foreColor() const { return fore_; }
  QColor backColor() const { return back_; }
  void setDrawWidth(int px) { drawWidth_ = px < 1 ? 1 : px; }
  // Line style of lines, boxes and circles: 0 solid, 1 dashed, 2 dotted.
  void setDrawStyle(int style);
  int drawStyle() const { return drawStyle_; }
  // Font size in points of the text written by print().
  void setFontSize(double points);
  double fontSize() const { return font_.pointSizeF(); }

  double currentX = 0;  // the current point, in user units
  double currentY = 0;

  void cls();  // fills with the back colour, current point to the origin
  void line(double x1, double y1, double x2, double y2);
  void line(double x1, double y1, double x2, double y2, const QColor& c);
  void box(double x1, double y1, double x2, double y2, const QColor& c, bool filled = false);
  void circle(double x, double y, double radius, const QColor& c);
  // Writes text at the current point (its top-left corner) and moves the current point
  // below it, as a picture box's Print does.
  void print(const QString& text);
  double textHeight(const QString& text) const;  // in user units

  // The drawing so far (ends the open painter).
  const QImage& image() const;
  // Recording of the calls, off unless asked for: the list then grows with every call
  // until cleared.
  void setRecording(bool on) { recording_ = on; }
  bool recording() const { return recording_; }
  const QStringList& calls() const { return calls_; }
  void clearCalls() { calls_.clear(); }

  // Change counter: views repaint when it moves.
  unsigned revision() const { return revision_; }

 private:
  // toPixels within reach(): a box well beyond the image that every position drawn is
  // kept within, so that the raster engine gets numbers it holds (lines are cut at it
  // instead, so they keep their direction).
  QPointF toReachedPixels(double x, double y) const;
  QRectF reach() const;
  // Records a call when recording is on; the text is built only then.
  template <typename MakeText>
  void record(MakeText&& makeText) {
    ++revision_;
    if (recording_) calls_ << makeText();
  }
  QPainter& painter();  // the open painter, begun on first use
  void endPainter() const;
  QPen pen(const QColor& c) const;  // a pen in the current width and style
  // A circle of radius r pixels in colour c and the current pen, on a transparent image.
  const QImage& circleSprite(double r, const QColor& c);
  static constexpr double kSpriteMaxRadius = 24;
  struct SpriteKey {
    int radius100;
    QRgb colour;
    int width, style, ratio100;
    bool operator==(const SpriteKey&) const = default;
  };
  std::vector<std::pair<SpriteKey, QImage>> sprites_;
  double scaleX() const;
  double scaleY() const;

  QImage image_;
  int widthPx_ = 1;
  int heightPx_ = 1;
  QColor fore_ = Qt::black;
  QColor back_ = Qt::white;
  int drawWidth_ = 1;
  int drawStyle_ = 0;
  QFont font_;
  double x1_ = 0, y1_ = 0, x2_ = 0, y2_ = 0;
  bool pixelScale_ = true;
  QStringList calls_;
  bool recording_ = false;
  mutable std::unique_ptr<QPainter> painter_;
  unsigned revision_ = 0;
};

}  // namespace vkt
