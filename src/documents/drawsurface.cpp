#include "documents/drawsurface.h"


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

bool finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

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
  log_.assign(1, LogEntry{LogEntry::Clear});
}

void DrawSurface::setFrame(double left, double top, double width, double height) {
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

bool DrawSurface::text(const QString& t) {
  Op op;
  op.kind = Op::Text;
  op.x1 = textX, op.y1 = textY;
  op.text = t;
  add(op);
  return true;
}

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
          out << QStringLiteral("line %1 %2 %3 %4%5").arg(op.x1).arg(op.y1).arg(op.x2).arg(op.y2).arg(styleSuffix(op.style));
          break;
        case Op::Circle:
          out << QStringLiteral("circle %1 %2 %3").arg(op.x1).arg(op.y1).arg(op.x2);
          break;
        case Op::Text:
          out << QStringLiteral("text %1 %2 %3 %4").arg(op.x1).arg(op.y1).arg(op.fontSize).arg(op.text);
          break;
      }
    }
  }
  return out;
}

void DrawSurface::setDeviceSize(int widthPx, int heightPx) {
  deviceWidth_ = std::max(1, widthPx);
  deviceHeight_ = std::max(1, heightPx);
}

double DrawSurface::deviceX(double x) const { return (x - left_) / width_ * deviceWidth_; }
double DrawSurface::deviceY(double y) const { return (y - top_) / height_ * deviceHeight_; }
double DrawSurface::deviceLength(double l) const { return std::fabs(l / width_ * deviceWidth_); }
double DrawSurface::deviceHeight(double l) const { return std::fabs(l / height_ * deviceHeight_); }

void DrawSurface::paint(QPainter& p, const QRectF& target) const {
  if (target.isEmpty()) return;
  const double sx = target.width() / width_, sy = target.height() / height_;
  auto map = [&](double x, double y) { return QPointF(target.left() + (x - left_) * sx, target.top() + (y - top_) * sy); };
  const double ax = std::fabs(sx), ay = std::fabs(sy);

  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setBrush(Qt::NoBrush);
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Op::Line:
      case Op::Circle: {
        QPen pen(Qt::black, std::max(op.penWidth * ax, 0.0), qtPenStyle(op.style));
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        if (op.kind == Op::Line) {
          p.drawLine(map(op.x1, op.y1), map(op.x2, op.y2));
        } else {
          p.drawEllipse(map(op.x1, op.y1), op.x2 * ax, op.x2 * ay);
        }
        break;
      }
      case Op::Text: {
        if (op.text.isEmpty() || op.fontSize <= 0) break;
        // The glyphs are laid out at a fixed pixel size and scaled to the text height, so
        // the size stays exact on any target and texts stay text in a PDF.
        constexpr int kLayoutPx = 100;
        QFont font(fontName_);
        font.setPixelSize(kLayoutPx);
        const QFontMetricsF fm(font);
        const double k = op.fontSize * ay / kLayoutPx;
        double left = 0;
        if (op.align == CentreTop) left = -fm.horizontalAdvance(op.text) / 2;
        if (op.align == RightTop) left = -fm.horizontalAdvance(op.text);
        p.save();
        p.setPen(Qt::black);
        p.setFont(font);
        p.translate(map(op.x1, op.y1));
        p.scale(k, k);
        p.drawText(QPointF(left, fm.ascent()), op.text);
        p.restore();
        break;
      }
    }
  }
  p.restore();
}

QImage DrawSurface::toImage(int widthPx, int heightPx) const {
  QImage image(std::max(1, widthPx), std::max(1, heightPx), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  paint(p, QRectF(0, 0, image.width(), image.height()));
  p.end();
  return image;
}

bool DrawSurface::save(const QString& path) const {
  // Every type is written whole beside the target and put in its place only when
  // complete, so a failed save leaves the old picture.
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("wmf") || ext == QLatin1String("emf")) {
    // libUEMF writes the file by name: the name of the save file's unnamed temporary file.
    return writeFileThrough(path, [&](const QString& scratch) {
      return ext == QLatin1String("wmf") ? writeWmf(*this, scratch) : writeEmf(*this, scratch);
    });
  }
  QByteArray format = ext.toLatin1();
  if (format == "jpg") format = "jpeg";
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) return false;
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (format == "jpeg") writer.setQuality(90);
  if (!writer.write(toImage(deviceWidth_, deviceHeight_))) return false;
  return writeWholeFile(path, bytes);
}

ReportPicture toReportPicture(const DrawSurface& d) {
  ReportPicture picture;
  picture.naturalSize = QSizeF(kPictureTwips, kPictureTwips);
  auto copy = std::make_shared<const DrawSurface>(d);
  picture.paint = [copy](QPainter& painter, const QRectF& target) { copy->paint(painter, target); };
  return picture;
}

}  // namespace vkt
