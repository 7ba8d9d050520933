#include "curves/pictureexport.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cmath>

#include "platform/vbconv.h"

namespace vkt {

// ---------------------------------------------------------------------------------
// VectorPicture

void VectorPicture::clear() {
  ops_.clear();
  penX = penY = 0;
  calls_ << QStringLiteral("clear");
}

void VectorPicture::setFrame(double left, double top, double width, double height) {
  if (width == 0 || height == 0) return;  // a degenerate frame is refused
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  calls_ << QStringLiteral("frame %1 %2 %3 %4").arg(left).arg(top).arg(width).arg(height);
}

void VectorPicture::line(double x1, double y1, double x2, double y2) {
  Op op;
  op.kind = Op::Line;
  op.x1 = x1, op.y1 = y1, op.x2 = x2, op.y2 = y2;
  op.style = style_;
  op.penWidth = penWidth_;
  ops_.push_back(op);
  penX = x2;
  penY = y2;
  calls_ << QStringLiteral("line %1 %2 %3 %4%5")
                .arg(x1)
                .arg(y1)
                .arg(x2)
                .arg(y2)
                .arg(style_ == 1 ? QStringLiteral(" dash") : style_ == 2 ? QStringLiteral(" dot") : QString());
}

void VectorPicture::circle(double x, double y, double radius) {
  Op op;
  op.kind = Op::Circle;
  op.x1 = x, op.y1 = y, op.x2 = radius;
  op.style = style_;
  op.penWidth = penWidth_;
  ops_.push_back(op);
  calls_ << QStringLiteral("circle %1 %2 %3").arg(x).arg(y).arg(radius);
}

void VectorPicture::text(double x, double y, const QString& t) {
  Op op;
  op.kind = Op::Text;
  op.x1 = x, op.y1 = y;
  op.text = t;
  op.fontSize = fontSize_;
  op.centred = centred_;
  ops_.push_back(op);
  calls_ << QStringLiteral("text %1 %2 %3 %4").arg(x).arg(y).arg(fontSize_).arg(t);
}

double VectorPicture::deviceX(double x) const { return (x - left_) / width_ * kWidth; }
double VectorPicture::deviceY(double y) const { return (y - top_) / height_ * kHeight; }
double VectorPicture::deviceLength(double l) const { return std::fabs(l / width_ * kWidth); }
double VectorPicture::deviceHeight(double l) const { return std::fabs(l / height_ * kHeight); }

// ---------------------------------------------------------------------------------
// The Q-s chart

namespace {

bool selected(const Workspace& ws, int gauge) { return ws.gaugeSelected[size_t(gauge - 1)] == 1; }

bool anySelected(const Workspace& ws, std::initializer_list<int> gauges) {
  for (int g : gauges)
    if (selected(ws, g)) return true;
  return false;
}

// One group's polyline: from the axis origin through the step points in step order,
// a circle on every point.
void groupPolyline(const Workspace& ws, VectorPicture& d, const std::vector<StepPoint>& steps, bool upward) {
  auto point = [&](int k, double& x, double& y) {
    if (k < 0 || size_t(k) >= steps.size()) return false;
    const StepPoint& p = steps[size_t(k)];
    x = 100 + 200 * double(p.load) / double(ws.loadScale);
    const double off = 110 * double(p.cumulativeSettlement) / double(ws.settlementScale);
    y = upward ? 465 + off : 465 - off;
    return std::isfinite(x) && std::isfinite(y);
  };
  for (int i = 0; i <= ws.lastStepIndex + 1; ++i) {
    double x = 0, y = 0;
    if (i == 0) {
      if (point(0, x, y)) d.line(100, 465, x, y);
    } else if (point(i - 1, x, y)) {
      d.line(d.penX, d.penY, x, y);
      d.circle(x, y, 5);
    }
  }
}

}  // namespace

void drawQsPicture(Workspace& ws, VectorPicture& d) {
  if (ws.loadScale == 0) ws.loadScale = 200;
  if (ws.settlementScale == 0) ws.settlementScale = 1;

  d.clear();
  d.setFrame(-250, 1300, 1400, -1400);
  d.setFontName(QStringLiteral("Tahoma"));
  d.setFontSize(30);
  d.setPenWidth(2);
  d.setLineStyle(0);
  // Texts hang from their position, centred on it: the tick labels then sit centred
  // under their ticks and beside their axis, and the captions stay inside the frame.
  d.setTextCentred(true);

  d.setFontSize(45);
  d.text(500, 1160, ws.pileTest ? QStringLiteral("Q-s 曲线") : QStringLiteral("p-s 曲线"));
  d.setFontSize(30);
  d.text(160, 1020, QStringLiteral("s(mm)"));
  d.text(1090, 510, ws.pileTest ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"));

  d.line(100, -70, 100, 1000);
  d.line(100, 465, 1070, 465);
  d.line(100, 1000, 90, 965);
  d.line(100, 1000, 110, 965);
  d.line(1070, 465, 1035, 475);
  d.line(1070, 465, 1035, 455);
  d.line(100, -70, 90, -35);
  d.line(100, -70, 110, -35);

  for (int i = 0; i <= 800; i += 40) d.line(100 + i, 465, 100 + i, i % 200 == 0 ? 480 : 474);
  for (int b = 0; b <= 440; b += 22) d.line(100, 465 + b, b % 110 == 0 ? 118 : 109, 465 + b);
  for (int b = 0; b <= 440; b += 22) d.line(100, 465 - b, b % 110 == 0 ? 118 : 109, 465 - b);

  for (int i = 200; i <= 800; i += 200) d.text(100 + i, 435, numberText(float(i) * ws.loadScale / 200.0f));
  for (int b = 110; b <= 440; b += 110)
    d.text(50, 465 - b + 15, formatFixed(float(b) * ws.settlementScale / 110.0f, 2));
  for (int b = 110; b <= 440; b += 110)
    d.text(50, 465 + b + 15, formatFixed(float(b) * ws.settlementScale / 110.0f, 2));

  if (ws.dataFilePath.isEmpty()) return;

  const bool code61 = ws.standardCode == 61;
  d.setLineStyle(0);
  if (ws.loadSettlementRowCount > 0 && (code61 ? anySelected(ws, {1, 2, 3}) : anySelected(ws, {1, 2})))
    groupPolyline(ws, d, ws.downwardStepPoints, false);
  d.setLineStyle(1);
  if (code61 ? anySelected(ws, {4, 5, 6}) : anySelected(ws, {3, 4})) groupPolyline(ws, d, ws.upwardStepPoints, true);
  const auto pileTopSwitch = parseNumber(ws.infoTable[53].text.str());
  if (!pileTopSwitch || *pileTopSwitch != 1) return;
  d.setLineStyle(0);
  if (code61 ? anySelected(ws, {7, 8}) : anySelected(ws, {5, 6, 7, 8}))
    groupPolyline(ws, d, ws.pileTopStepPoints, true);
}

// ---------------------------------------------------------------------------------
// Raster files

namespace {

QFont deviceFont(const VectorPicture& d, double size) {
  QFont font(d.fontName());
  font.setPixelSize(std::max(1, int(std::lround(d.deviceHeight(size)))));
  return font;
}

Qt::PenStyle penStyle(int style) {
  return style == 1 ? Qt::DashLine : style == 2 ? Qt::DotLine : Qt::SolidLine;
}

QImage render(const VectorPicture& d) {
  QImage image(VectorPicture::kWidth, VectorPicture::kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  for (const VectorPicture::Op& op : d.ops()) {
    QPen pen(Qt::black, std::max(1.0, d.deviceLength(op.penWidth)), penStyle(op.style));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    switch (op.kind) {
      case VectorPicture::Op::Line:
        p.drawLine(QPointF(d.deviceX(op.x1), d.deviceY(op.y1)), QPointF(d.deviceX(op.x2), d.deviceY(op.y2)));
        break;
      case VectorPicture::Op::Circle: {
        const double r = d.deviceLength(op.x2);
        p.drawEllipse(QPointF(d.deviceX(op.x1), d.deviceY(op.y1)), r, r);
        break;
      }
      case VectorPicture::Op::Text: {
        const QFont font = deviceFont(d, op.fontSize);
        p.setFont(font);
        const QFontMetricsF fm(font);
        const double left = d.deviceX(op.x1) - (op.centred ? fm.horizontalAdvance(op.text) / 2 : 0);
        p.drawText(QPointF(left, d.deviceY(op.y1) + fm.ascent()), op.text);
        break;
      }
    }
  }
  p.end();
  return image;
}

bool writeRaster(const VectorPicture& d, const QString& path, const QByteArray& format) {
  QImageWriter writer(path, format);
  if (format == "jpeg") writer.setQuality(90);
  return writer.write(render(d));
}

}  // namespace

bool savePicture(const VectorPicture& d, const QString& path) {
  const QString ext = QFileInfo(path).suffix().toLower();
  if (ext == QLatin1String("jpeg") || ext == QLatin1String("jpg")) return writeRaster(d, path, "jpeg");
  if (ext == QLatin1String("bmp")) return writeRaster(d, path, "bmp");
  if (ext == QLatin1String("wmf")) return writeWmf(d, path);
  if (ext == QLatin1String("emf")) return writeEmf(d, path);
  const QByteArray format = ext.toLatin1();
  if (!format.isEmpty() && QImageWriter::supportedImageFormats().contains(format)) return writeRaster(d, path, format);
  return false;
}

QString proposedPictureName(const QString& dataFilePath) {
  QString name = dataFilePath;
  const qsizetype cut = std::max(name.lastIndexOf(u'\\'), name.lastIndexOf(u'/'));
  if (cut >= 0) name = name.mid(cut + 1);
  // Only a real extension goes: a dot after the first character with something behind it.
  const qsizetype dot = name.lastIndexOf(u'.');
  if (dot > 0 && dot < name.size() - 1) name.truncate(dot);
  return name;
}

namespace form2 {

namespace {

const QString kExportTitle = QStringLiteral("保存图像");

// The save dialog with its default extension and its question before replacing a file;
// an empty text when the user cancels.
QString askPicturePath(Form2& f) {
  QString proposed = proposedPictureName(f.ws.dataFilePath);
  for (;;) {
    QString path = f.prompter.saveFileName(kExportTitle, kPictureFilter, 1, proposed);
    if (path.isEmpty()) return {};
    if (QFileInfo(path).suffix().isEmpty() && !path.endsWith(u'.')) path += QStringLiteral(".JPEG");
    if (!QFileInfo::exists(path)) return path;
    const QString question = QFileInfo(path).fileName() + QStringLiteral(" 已存在。\n要替换它吗？");
    if (f.prompter.askYesNo(question, QStringLiteral("确认另存为"), MsgIcon::Exclamation, true) == MsgAnswer::Yes)
      return path;
    proposed = path;  // No: back to the dialog
  }
}

}  // namespace

void genbmp_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (ws.dataFilePath.isEmpty()) return;
  const QString path = askPicturePath(f);
  if (path.isEmpty()) return;

  ws.pictureWindowLoaded = true;  // the first export of the run loads the hidden picture window
  VectorPicture drawing;
  drawQsPicture(ws, drawing);
  if (!savePicture(drawing, path)) {
    f.prompter.message(QStringLiteral("导出图像保存失败！\n\n可能该文件正在被您打开中、或目标驱动器无法使用。\n"
                                      "如果您仍需导出，请更改导出文件名称、或关闭文件。"),
                       QStringLiteral("警告"), MsgIcon::Information);
    return;
  }
  f.prompter.message(QStringLiteral("图像已导出到目标文件：\n") + path, QStringLiteral("提醒"), MsgIcon::Information);
}

}  // namespace form2

}  // namespace vkt
