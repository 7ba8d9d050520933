/*
 * Builds the caption lines of the equipment header from the header rows of ws.testRecords. Each
 * window's function fills blank captions, then the coefficient line, the common lines, the rating
 * lines and the sensor lines. The sensor-type field must be repaired in place before the sensor
 * lines read it. frmYssjHeader also adds the pressure method, regression coefficients and plate
 * area.
 */
#include "rawdata/equipmentheader.h"

#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "platform/vbformat.h"

namespace vkt {

QString boxText(const QString& field) {
  const qsizetype nul = field.indexOf(QChar(0));
  // Text after a NUL is dropped even when it is not blank: "12\0ab" gives "12".
  return (nul < 0 ? field : field.left(nul)).trimmed();
}

namespace {

// A single space rather than an empty string fills lines that are never set.
const QString kBlankCaption = QStringLiteral(" ");

QString snapshot(const Workspace& ws, int row) { return boxText(ws.testRecords[row].hdrSnapshot.str()); }

// Label, value and unit; an empty value drops the unit.
QString caption(const QString& label, const QString& value, const QString& unit = {}) {
  // An empty value gives the bare label, with no unit after it.
  return value.isEmpty() ? label : label + value + unit;
}

// Line 0: above 80 the value is a jack cylinder diameter, otherwise a calibration
// coefficient; a value that is not a number counts as 0.
QString coefficientLine(const Workspace& ws, const QString& coefficientPattern) {
  QString v = snapshot(ws, 0);
  // An empty or non-numeric snapshot is shown as 0 and takes the coefficient branch.
  if (!isNumeric(v)) v = QStringLiteral("0");
  const double value = parseNumber(v).value_or(0);
  // Example: 120 is taken as a jack cylinder diameter, while 50 is a calibration coefficient shown
  // with the caller's pattern.
  if (value > 80) return QStringLiteral("千斤顶缸径：") + formatPattern(v, QStringLiteral("##0.0"));
  return QStringLiteral("标定系数：") + formatPattern(v, coefficientPattern);
}

// A sensor type that is not a number counts as an oil-pressure sensor from here on.
void repairSensorType(Workspace& ws) { numericOr(ws.testRecords[9].hdrSnapshot, "1"); }

bool oilPressureSensor(const Workspace& ws) {
  const auto v = parseNumber(ws.testRecords[9].hdrSnapshot.str());
  // Only a value equal to 1 counts. Any other number, 2 for example, selects a force sensor.
  return v && *v == 1;
}

// Lines 6 to 9: the sensor, by its type.
template <typename Lines>
void sensorLines(const Workspace& ws, Lines& lines) {
  if (oilPressureSensor(ws)) {
    lines[6] = caption(QStringLiteral("油压传感器编号："), snapshot(ws, 6));
    lines[7] = caption(QStringLiteral("油压传感器量程："), snapshot(ws, 7), QStringLiteral(" MPa"));
    lines[8] = caption(QStringLiteral("油压传感器灵敏度："), formatPattern(snapshot(ws, 8), QStringLiteral("#0.000")),
                       QStringLiteral(" mv/V"));
    lines[9] = caption(QStringLiteral("使用千斤顶台数："), snapshot(ws, 10), QStringLiteral(" 台"));
  } else {
    lines[6] = caption(QStringLiteral("测力传感器编号："), snapshot(ws, 6));
    lines[7] = caption(QStringLiteral("测力传感器量程："), snapshot(ws, 7), QStringLiteral(" kN"));
    lines[8] = caption(QStringLiteral("使用千斤顶台数："), snapshot(ws, 10), QStringLiteral(" 台"));
  }
}

template <typename Lines>
void commonLines(const Workspace& ws, Lines& lines) {
  lines[1] = caption(QStringLiteral("测试日期："), snapshot(ws, 1));
  lines[2] = caption(QStringLiteral("试桩编号："), snapshot(ws, 2));
  lines[3] = caption(QStringLiteral("千斤顶编号："), snapshot(ws, 3));
}

template <typename Lines>
void ratingLines(const Workspace& ws, Lines& lines) {
  lines[4] = caption(QStringLiteral("千斤顶额定出力："), snapshot(ws, 4), QStringLiteral(" kN"));
  lines[5] = caption(QStringLiteral("千斤顶额定油压："), snapshot(ws, 5), QStringLiteral(" MPa"));
}

// A regression coefficient (header row 15 or 16): emptied when it is not a number.
QString regressionCoefficient(Workspace& ws, int row, const QString& label) {
  FixedText<60>& field = ws.testRecords[row].hdrLongText;
  // The empty value is written back into the record, so later readers see the field emptied too.
  if (!isNumeric(field.str())) field = QString();
  return caption(label, formatPattern(boxText(field.str()), QStringLiteral("0.#######")));
}

}  // namespace

FrmYssjHeader frmYssjHeader(Workspace& ws) {
  FrmYssjHeader h;
  h.lines.fill(kBlankCaption);
  h.lines[10].clear();
  h.lines[0] = coefficientLine(ws, QStringLiteral("#0.###"));
  commonLines(ws, h.lines);
  const QString method = boxText(ws.testRecords[13].hdrLongText.str());
  if (method.isEmpty() || method == QLatin1String("1")) h.lines[10] = QStringLiteral("压力计算方式：计算");
  else if (method == QLatin1String("2")) h.lines[10] = QStringLiteral("压力计算方式：率定");
  // This runs before sensorLines so that oilPressureSensor reads the repaired value.
  repairSensorType(ws);
  ratingLines(ws, h.lines);
  if (method == QLatin1String("3")) {
    h.lines[10] = QStringLiteral("压力计算方式：回归方程");
    // Method 3 replaces the rating lines just written, so ratingLines must run before this.
    h.lines[4] = regressionCoefficient(ws, 15, QStringLiteral("千斤顶系数a："));
    h.lines[5] = regressionCoefficient(ws, 16, QStringLiteral("千斤顶系数b："));
  }
  sensorLines(ws, h.lines);
  const QString area = snapshot(ws, 11);
  if (!ws.pileTest && area.isEmpty()) h.lines[11].clear();
  h.plateAreaShown = !ws.pileTest && !area.isEmpty();
  if (h.plateAreaShown) h.lines[11] = QStringLiteral("压板面积：") + area;
  return h;
}

std::array<QString, 10> form13Header(Workspace& ws) {
  std::array<QString, 10> lines;
  lines.fill(kBlankCaption);
  // This window shows the coefficient with three fixed decimals and has no method or plate-area
  // line.
  lines[0] = coefficientLine(ws, QStringLiteral("#0.000"));
  commonLines(ws, lines);
  repairSensorType(ws);
  ratingLines(ws, lines);
  sensorLines(ws, lines);
  return lines;
}

}  // namespace vkt
