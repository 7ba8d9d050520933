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
