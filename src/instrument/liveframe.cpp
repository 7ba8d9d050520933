/*
 * Decodes a reply frame from the instrument. MSComm1_OnComm pads the block to kReplyFrameSize,
 * converts the load count with fdhz1 and the eight gauge counts with fd. It writes actualLoad, the
 * channel values, the over-range flags and the read-outs that the control cycle and the alarm
 * check use. sendCommandFrame clears both serial buffers and then writes the command frame.
 */
#include "instrument/liveframe.h"

#include <cmath>

#include "instrument/jackconversion.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"

namespace vkt {

QString text1(int index) { return QStringLiteral("Text1_%1").arg(index); }
QString text1Color(int index) { return text1(index) + QStringLiteral(".BackColor"); }

// Reads two bytes as a 16-bit two's-complement count, except that 0x8000 reads as 0. Low 0xFF with
// high 0xFF gives -1.
int32_t signedCount(uint8_t low, uint8_t high) {
  if (high == 128 && low == 0) return 0;
  const int32_t v = int32_t(high) * 256 + low;
  return high >= 128 ? v - 65536 : v;
}

// Each count is 127/12800 mm, so 12800 counts give 127 mm, and the sign is kept.
float fd(int32_t count) {
  const double mm = double(std::abs(count)) * 127.0 / 12800.0;
  return float(count < 0 ? -mm : mm);
}

namespace {

bool gaugeInUse(const Workspace& ws, int gauge) { return ws.settings[size_t(28 + gauge)] == QLatin1String("1"); }

// Pressure read-out: the sensor's own scale for an oil-pressure sensor, the rated
// pressure over the rated output for a load cell. A zero divisor shows 0.
float shownPressure(Workspace& ws, float countLessZero) {
  auto& t = ws.testRecords;
  const double range = leadingNumber(t[10].hdrLongText.trimmed());
  const double sens = leadingNumber(t[11].hdrLongText.trimmed());
  if (toInt16(t[12].hdrLongText.trimmed()).value_or(0) == 1) {
    const double d = sens * 1200;
    return d == 0 ? 0.0f : float(countLessZero * range / d);
  }
  const double rated = leadingNumber(t[14].hdrText.trimmed());
  const double output = leadingNumber(t[15].hdrText.trimmed());
  return output == 0 ? 0.0f : float(rated * countLessZero / output);
}

}  // namespace

float fdhz1(Form2& f, int32_t count) {
  Workspace& ws = f.ws;
  // A count beyond 3199 in either direction turns the load box to the alarm colour.
  f.labels[text1Color(14)] = std::abs(count) > 3199 ? kAlarmColor : kLoadColor;
  auto& t = ws.testRecords;
  // Non-numeric header entries are repaired to these defaults before use.
  numericOr(t[12].hdrLongText, "0");
  numericOr(t[10].hdrLongText, "80");
  numericOr(t[11].hdrLongText, "2");
  numericOr(t[14].hdrText, "65");
  numericOr(t[15].hdrText, "2000");
  const float countLessZero = float(count) - ws.channelZero[0];
  ws.pressureShown = shownPressure(ws, countLessZero);
  // A zero coefficient becomes 1, for this call and for later ones.
  if (ws.calibrationCoefficient == 0) ws.calibrationCoefficient = 1;
  ws.rawLoadValue = count;
  const float reading = countLessZero / ws.calibrationCoefficient;
  // An infinite or NaN reading falls back to the raw count and clears calibrationValid.
  if (!std::isfinite(reading)) {
    ws.calibrationValid = 0;
    return float(count);
  }
  const float result = calibratedLoad(ws, countLessZero, reading);
  if (!std::isfinite(result)) {
    ws.calibrationValid = 0;
    return reading;
  }
  return result;
}

void showGaugeMeans(Form2& f) {
  const Workspace& ws = f.ws;
  struct Group {
    int first, last, box;
  };
  for (const Group& g : {Group{1, 4, 9}, Group{5, 6, 10}, Group{7, 8, 11}}) {
    double sum = 0;
    int used = 0;
    for (int k = g.first; k <= g.last; ++k)
      if (gaugeInUse(ws, k)) {
        sum += ws.channelValues[size_t(k - 1)];
        ++used;
      }
    // A group with no gauge in use shows 0.00.
    f.labels[text1(g.box)] = formatFixed(float(sum / (used == 0 ? 1 : used)), 2);
  }
}

void MSComm1_OnComm(Form2& f, const QByteArray& received) {
  Workspace& ws = f.ws;
  QByteArray block = received.left(kReplyFrameSize);
  if (block.size() < kReplyFrameSize) block.append(QByteArray(kReplyFrameSize - block.size(), '\0'));
  const auto byte = [&](int i) { return uint8_t(block[i]); };
  // With loadChannel set, the load count is in bytes 1–2; otherwise it is in bytes 3–4.
  const int loadAt = ws.loadChannel ? 1 : 3;
  float v = fdhz1(f, signedCount(byte(loadAt), byte(loadAt + 1)));
  if (ws.plateArea == 0 || std::isnan(ws.plateArea)) ws.plateArea = 1;
  v = std::trunc(v);
  f.labels[text1(0)] = QString::number(ws.controlLoad);
  float shown = 0;
  if (ws.pileTest) {
    // Pile tests show kN. Plate tests divide by the plate area, which was set to 1 if zero or NaN,
    // to show kPa. Both add the channel's offset and truncate.
    shown = std::trunc(v + ws.channelAdd[0]);
    f.labels[QStringLiteral("Label17")] = QStringLiteral("实际荷载kN");
    f.labels[QStringLiteral("Label52")] = QStringLiteral("要求控载kN");
  } else {
    shown = std::trunc(v / ws.plateArea + ws.channelAdd[0]);
    f.labels[QStringLiteral("Label17")] = QStringLiteral("实际荷载kPa");
    f.labels[QStringLiteral("Label52")] = QStringLiteral("要求控载kPa");
  }
  if (!std::isfinite(shown)) shown = 0;
  f.labels[text1(14)] = numberText(shown);
  ws.actualLoad = shown;
  ws.gaugeOverRange.fill(false);
  for (int g = 1; g <= 8; ++g) {
    const size_t i = size_t(g - 1);
    if (!gaugeInUse(ws, g)) {
      ws.rawChannelValues[i] = 0;
      f.labels[text1(g)].clear();
      continue;
    }
    // Gauge g reads bytes 2g+3 and 2g+4, so gauge 8 uses bytes 19 and 20.
    const float mm = fd(signedCount(byte(2 * g + 3), byte(2 * g + 4)));
    ws.rawChannelValues[i] = mm;
    if (ws.gaugeRangeAlarm > 0 && std::fabs(mm) > float(ws.gaugeRangeAlarm)) {
      f.labels[text1Color(g)] = kAlarmColor;
      ws.gaugeOverRange[i] = true;
    } else {
      f.labels[text1Color(g)] = kGaugeColor;
    }
    // The value has its zero taken off, its offset added and its sign applied, then it is rounded
    // to two decimals through its text so channelValues matches the shown text.
    const float value = (mm - ws.channelZero[i + 1] + ws.channelAdd[i + 1]) * float(ws.channelSign[i + 1]);
    const QString text = formatFixed(value, 2);
    f.labels[text1(g)] = text;
    ws.channelValues[i] = toSingle(text).value_or(0);
  }
  showGaugeMeans(f);
}

bool sendCommandFrame(Form2& f) {
  SerialLink& link = *f.MSComm1;
  // Returns the write's result; on false, Timer1_Timer ends the tick.
  link.discardInput();
  link.discardOutput();
  const auto& c = f.ws.commandBytes;
  return link.write(QByteArray(reinterpret_cast<const char*>(c.data()), int(c.size())));
}

}  // namespace vkt
