/*
 * Keeps a vector drawing as a display list of lines, circles and texts in logical units, and
 * replays it onto painters, images and picture files. Each drawing call first checks its numbers
 * are finite. It then goes through add, which stamps the current style, pen width, font size and
 * alignment on the operation, appends it, and logs it by index. calls() formats that log only when
 * asked. paint maps the frame onto a target rectangle; toImage and save build on paint, and
 * toReportPicture shares a frozen copy.
 */
#include "documents/drawsurface.h"


#include "platform/drawrange.h"
#include "platform/savefile.h"

#include <memory>

#include "documents/reportdocument.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace vkt {

namespace {

// False when any value is NaN or infinite. Each drawing call checks this before changing anything,
// so a refused call leaves the list, log and pen as they were.
bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Suffix for calls(): only Dashed and Dotted add one.
QString styleSuffix(int style) {
  return style == DrawSurface::Dashed   ? QStringLiteral(" dash")
         : style == DrawSurface::Dotted ? QStringLiteral(" dot")
                                        : QString();
}

Qt::PenStyle qtPenStyle(int style) {
  return style == DrawSurface::Dashed ? Qt::DashLine : style == DrawSurface::Dotted ? Qt::DotLine : Qt::SolidLine;
}

}  // namespace

void DrawSurface::clear() {
  ops_.clear();
  penX = penY = 0;
  textX = textY = 0;
  // The log restarts with one Clear entry, so calls() after clear always begins with "clear".
  log_.assign(1, LogEntry{LogEntry::Clear});
}

void DrawSurface::setFrame(double left, double top, double width, double height) {
  // A zero side would divide by zero in deviceX, deviceY, inkTop and paint. A refused frame is not
  // logged.
  if (width == 0 || height == 0 || !finite({left, top, width, height})) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  log_.push_back(LogEntry{LogEntry::Frame, 0, left, top, width, height});
}

void DrawSurface::setFont(const QString& name, double size) {
  fontName_ = name;
  fontSize_ = size;
}

// The state is copied into the operation when it is drawn, so later style or font changes leave
// earlier operations alone. The log keeps only the index into ops_.
bool DrawSurface::add(Op op) {
  op.style = style_;
  op.penWidth = penWidth_;
  op.fontSize = fontSize_;
  op.align = align_;
  ops_.push_back(std::move(op));
  log_.push_back(LogEntry{LogEntry::Draw, ops_.size() - 1});
  return true;
}

bool DrawSurface::line(double x1, double y1, double x2, double y2) {
  if (!finite({x1, y1, x2, y2})) return false;
  Op op;
  op.kind = Op::Line;
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  add(op);
  penX = x2;
  penY = y2;
  return true;
}

bool DrawSurface::lineTo(double x, double y) { return line(penX, penY, x, y); }

bool DrawSurface::moveTo(double x, double y) {
  if (!finite({x, y})) return false;
  penX = x;
  penY = y;
  return true;
}

bool DrawSurface::circle(double x, double y, double radius) {
  if (!finite({x, y, radius})) return false;
  Op op;
  op.kind = Op::Circle;
  // The radius goes in x2; y2 stays 0. Its sign is not checked.
  op.x1 = x, op.y1 = y, op.x2 = radius;
  add(op);
  return true;
}

bool DrawSurface::circleAtPen(double radius) { return circle(penX, penY, radius); }

bool DrawSurface::setTextPosition(double x, double y) {
  if (!finite({x, y})) return false;
  textX = x;
  textY = y;
  return true;
}

// Uses the text position as it stands. Empty texts are recorded too; paint and inkTop skip them.
bool DrawSurface::text(const QString& t) {
  Op op;
  op.kind = Op::Text;
  op.x1 = textX, op.y1 = textY;
  op.text = t;
  add(op);
  return true;
}

// If the position is not finite, the && stops there: nothing is recorded and the old text position
// stays.
bool DrawSurface::text(double x, double y, const QString& t) { return setTextPosition(x, y) && text(t); }

QStringList DrawSurface::calls() const {
  QStringList out;
  out.reserve(qsizetype(log_.size()));
  for (const LogEntry& e : log_) {
    if (e.kind == LogEntry::Clear) {
      out << QStringLiteral("clear");
    } else if (e.kind == LogEntry::Frame) {
      out << QStringLiteral("frame %1 %2 %3 %4").arg(e.left).arg(e.top).arg(e.width).arg(e.height);
    } else if (e.op < ops_.size()) {
      const Op& op = ops_[e.op];
      switch (op.kind) {
        case Op::Line:
          out << QStringLiteral("line %1 %2 %3 %4%5")
                     .arg(op.x1)
                     .arg(op.y1)
                     .arg(op.x2)
                     .arg(op.y2)
                     .arg(styleSuffix(op.style));
          break;
        case Op::Circle:
          out << QStringLiteral("circle %1 %2 %3").arg(op.x1).arg(op.y1).arg(op.x2);
          break;
        case Op::Text:
          // Only the position, size and text are shown; alignment is not.
          out << QStringLiteral("text %1 %2 %3 %4").arg(op.x1).arg(op.y1).arg(op.fontSize).arg(op.text);
          break;
      }
    }
  }
  return out;
}

double DrawSurface::inkTop() const {
  // Fraction down the frame of a logical y (the frame's height is negative when y grows upward).
  auto down = [this](double y) { return std::clamp((y - top_) / height_, 0.0, 1.0); };
  double top = 1;
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Op::Line:
        top = std::min({top, down(op.y1), down(op.y2)});
        break;
      case Op::Circle:
        // Both y1-r and y1+r are taken, so the upper edge of the circle is found whichever sign
        // the height has.
        top = std::min({top, down(op.y1 - op.x2), down(op.y1 + op.x2)});
        break;
      case Op::Text:
        if (!op.text.isEmpty()) top = std::min(top, down(op.y1));
        break;
    }
  }
  return top;
}

bool DrawSurface::inFrame(double x, double y) const {
  // Taking min and max keeps the test right for a negative width or height; points on the edges
  // count as inside.
  const double x0 = std::min(left_, left_ + width_), x1 = std::max(left_, left_ + width_);
  const double y0 = std::min(top_, top_ + height_), y1 = std::max(top_, top_ + height_);
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

bool DrawSurface::clipToFrame(double& x1, double& y1, double& x2, double& y2) const {
  return clipSegment(QRectF(left_, top_, width_, height_), x1, y1, x2, y2);
}

void DrawSurface::setDeviceSize(int widthPx, int heightPx) {
  deviceWidth_ = std::max(1, widthPx);
  deviceHeight_ = std::max(1, heightPx);
}

// Example: left -250, width 1400, 800 pixels: x 450 gives 700/1400*800 = 400. With top 1300 and
// height -1400, y 600 also gives 400.
double DrawSurface::deviceX(double x) const { return (x - left_) / width_ * deviceWidth_; }
double DrawSurface::deviceY(double y) const { return (y - top_) / height_ * deviceHeight_; }
// fabs keeps lengths positive when the frame's width or height is negative.
double DrawSurface::deviceLength(double l) const { return std::fabs(l / width_ * deviceWidth_); }
double DrawSurface::deviceHeight(double l) const { return std::fabs(l / height_ * deviceHeight_); }

void DrawSurface::paint(QPainter& p, const QRectF& target) const {
  // An empty target (zero or negative side) draws nothing.
  if (target.isEmpty()) return;
  // The scales keep the frame's sign, so a negative height turns y upward on the painter.
  const double sx = target.width() / width_, sy = target.height() / height_;
  // Every position and length goes to the painter within a box well beyond the target,
  // so that a point computed from an absurd reading is still a number every device can
  // write: lines are cut at the frame first (they keep their direction), circles and texts
  // placed beyond the box are left out (they could not show).
  const QRectF reach = reachBox(target);
  auto place = [&](double x, double y) {
    return QPointF(target.left() + (x - left_) * sx, target.top() + (y - top_) * sy);
  };
  auto map = [&](double x, double y) { return clampedTo(place(x, y), reach); };
  auto reached = [&](double x, double y) { return reach.contains(place(x, y)); };
  auto length = [&](double l) { return clampedLength(l, reach); };
  // Absolute scales for pen widths, radii and text heights, which must not turn negative.
  const double ax = std::fabs(sx), ay = std::fabs(sy);

  p.save();
  // IntersectClip keeps any clip the painter already had.
  p.setClipRect(target.normalized(), Qt::IntersectClip);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setBrush(Qt::NoBrush);
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Op::Line:
      case Op::Circle: {
        // The pen width is logical units scaled along x. Flat caps stop a line exactly at its
        // ends.
        QPen pen(Qt::black, length(op.penWidth * ax), qtPenStyle(op.style));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        if (op.kind == Op::Line) {
          // Only the part inside the frame is drawn, so that a dashed line running far out
          // does not become thousands of dashes.
          double x1 = op.x1, y1 = op.y1, x2 = op.x2, y2 = op.y2;
          if (clipToFrame(x1, y1, x2, y2)) p.drawLine(map(x1, y1), map(x2, y2));
        } else if (reached(op.x1, op.y1)) {
          // The radii are scaled separately along x and y, so a target not in the frame's
          // proportions draws circles as ellipses.
          p.drawEllipse(map(op.x1, op.y1), length(op.x2 * ax), length(op.x2 * ay));
        }
        break;
      }
      case Op::Text: {
        const double height = length(op.fontSize * ay);
        // !(height > 0) also rejects a NaN height.
        if (op.text.isEmpty() || !(height > 0) || !reached(op.x1, op.y1)) break;
        // The glyphs are laid out at a fixed pixel size and scaled to the text height, so
        // the size stays exact on any target and texts stay text in a PDF.
        constexpr int kLayoutPx = 100;
        QFont font(fontName_);
        font.setPixelSize(kLayoutPx);
        const QFontMetricsF fm(font);
        // Example: size 30 in a frame 1400 high drawn 800 pixels high gives a height of about 17.1
        // pixels, so k is about 0.171.
        const double k = height / kLayoutPx;
        double left = 0;
        // The offsets are in layout pixels, before scaling; RightTop moves the text left by its
        // whole advance.
        if (op.align == CentreTop) left = -fm.horizontalAdvance(op.text) / 2;
        if (op.align == RightTop) left = -fm.horizontalAdvance(op.text);
        p.save();
        p.setPen(Qt::black);
        p.setFont(font);
        p.translate(map(op.x1, op.y1));
        p.scale(k, k);
        // The baseline sits one ascent below the position, so the top of the text is at the
        // position.
        p.drawText(QPointF(left, fm.ascent()), op.text);
        p.restore();
        break;
      }
    }
  }
  p.restore();
}

QImage DrawSurface::toImage(int widthPx, int heightPx) const {
  // Always at least one pixel each way; no alpha channel, filled white.
  QImage image(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  paint(p, QRectF(0, 0, image.width(), image.height()));
  p.end();
  return image;
}

bool DrawSurface::save(const QString& path, QString* error) const {
  // Every type is written whole beside the target and put in its place only when
  // complete, so a failed save leaves the old picture.
  if (error) error->clear();
  // "PIC.JPG" gives "jpg", which is then written as "jpeg".
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("wmf") || ext == QLatin1String("emf")) {
    // libUEMF writes the file by name: the name of the save file's unnamed temporary file.
    return writeFileThrough(
        path,
        [&](const QString& scratch) {
          return ext == QLatin1String("wmf") ? writeWmf(*this, scratch) : writeEmf(*this, scratch);
        },
        FileAccess::Default, error);
  }
  QByteArray format = ext.toLatin1();
  if (format == "jpg") format = "jpeg";
  // An empty extension, or a format Qt's writers do not list, sets an error and writes nothing.
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
    if (error) *error = QStringLiteral("unknown picture type");
    return false;
  }
  // The image is encoded in memory first, so an encoder failure never touches the file at path.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (format == "jpeg") writer.setQuality(90);
  // The raster uses deviceSize(), which need not be kWidth x kHeight.
  if (!writer.write(toImage(deviceWidth_, deviceHeight_))) {
    if (error) *error = writer.errorString();
    return false;
  }
  return writeWholeFile(path, bytes, FileAccess::Default, error);
}

ReportPicture toReportPicture(const DrawSurface& d) {
  ReportPicture picture;
  picture.naturalSize = QSizeF(kPictureTwips, kPictureTwips);
  // A shared pointer to a const copy: later changes to d do not reach the picture, and every copy
  // of the picture shares this one drawing.
  auto copy = std::make_shared<const DrawSurface>(d);
  picture.paint = [copy](QPainter& painter, const QRectF& target) { copy->paint(painter, target); };
  return picture;
}

}  // namespace vkt
