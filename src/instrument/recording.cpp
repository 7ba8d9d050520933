/*
 * Records a live reading in the shared table. writeFG2 checks the control state and the room left,
 * then fills the reading row at readingCount and the raw row at rawReadingCount. The raw row gets
 * a remark built from the marks. Both counters then move on, and an end marker goes into the row
 * after each. Derived lists, points and curves are rebuilt, the file is saved and views are
 * redrawn. The stability or rebound judgement runs last.
 */
#include "instrument/recording.h"

#include <cmath>

#include "curves/curvecommands.h"
#include "instrument/judgement.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/runstate.h"
#include "records/savedatafile.h"

namespace vkt {

namespace {

// The toolbar button of the s-lgt curves ("q13").
constexpr int kSlgtButton = 13;

QString twoDigits(int v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }

// Seconds since midnight become "HH:MM". For example, 45296.7 becomes 45296, and 45296 / 3600 = 12
// and (45296 / 60) % 60 = 34, giving "12:34". The % 24 wraps a value past one day.
QString clockTimeText(double seconds) {
  const int s = int(std::floor(seconds));
  return twoDigits((s / 3600) % 24) + QLatin1Char(':') + twoDigits((s / 60) % 60);
}

}  // namespace

// A pending range-adjust mark suppresses the gauge-reset part once. Otherwise each reset gauge is
// listed, so resets 1 and 3 give "表1 3 ". The interrupted mark adds "中断" and is cleared only once
// more than one raw row exists; while it is set, the time and manual remarks are left out. The
// reset, manual and short-interval marks are cleared on every call.
QString readingRemark(Workspace& ws) {
  QString remark;
  const bool resets[4] = {ws.gaugeReset1, ws.gaugeReset2, ws.gaugeReset3, ws.gaugeReset4};
  if (ws.rangeAdjustMark) {
    ws.rangeAdjustMark = false;
  } else if (resets[0] || resets[1] || resets[2] || resets[3]) {
    remark += QStringLiteral("表");
    const char* parts[4] = {"1 ", "2 ", "3 ", "4"};
    for (int g = 0; g < 4; ++g)
      if (resets[g]) remark += QLatin1String(parts[g]);
  }
  ws.gaugeReset1 = ws.gaugeReset2 = ws.gaugeReset3 = ws.gaugeReset4 = false;
  if (ws.interruptedMark) {
    if (ws.rawReadingCount > 1) {
      remark += QStringLiteral("中断");
      ws.interruptedMark = false;
    }
  } else {
    if (ws.intervalShortMark) remark += QStringLiteral("时间");
    if (ws.manualRecord) remark += QStringLiteral("手动");
  }
  ws.manualRecord = false;
  ws.intervalShortMark = false;
  return remark;
}

// Channels 0 to 7 are gauges 1# to 8#. Channels 8 to 11 go to the down, up and top displacement
// fields and gauge12.
void storeChannelValues(const Workspace& ws, DataRecord& row) {
  const auto& c = ws.channelValues;
  for (int g = 0; g < 8; ++g) row.gauge[size_t(g)] = c[size_t(g)];
  row.downDisp = c[8];
  row.upDisp = c[9];
  row.topDisp = c[10];
  row.gauge12 = c[11];
}

void copyToRawRow(const DataRecord& row, DataRecord& raw) {
  raw.rawTime = row.readTime;
  raw.rawLoad = row.load;
  for (int g = 0; g < 8; ++g) raw.rawGauge[size_t(g)] = row.gauge[size_t(g)];
  raw.rawGauge[8] = row.downDisp;
  raw.rawGauge[9] = row.upDisp;
  raw.rawGauge[10] = row.topDisp;
  raw.rawGauge[11] = row.gauge12;
}

// The sensor type is "1" only when the trimmed text parses to exactly 1. Any other value, or text
// that does not parse, gives "0". The eleven values go into the snapshot fields of records 0 to
// 10.
void writeEquipmentSnapshot(Workspace& ws) {
  auto& t = ws.testRecords;
  numericOr(t[12].hdrLongText, "0");
  const QString sensorType = toInt16(t[12].hdrLongText.trimmed()).value_or(0) == 1 ? "1" : "0";
  const QString values[11] = {t[0].hdrValue.str(),     t[9].hdrText.str(),      t[8].hdrText.str(),
                              t[12].hdrText.str(),     t[15].hdrText.str(),     t[14].hdrText.str(),
                              t[9].hdrLongText.str(),  t[10].hdrLongText.str(), t[11].hdrLongText.str(),
                              sensorType,              t[6].hdrText.str()};
  for (int k = 0; k <= 10; ++k) t[k].hdrSnapshot = values[k];
}

namespace form2 {

void writeFG2(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  const int state = ws.controlState;
  // In state 0 nothing is recorded and no pending reading is kept.
  if (state == 0) return;
  // In states 1 to 3, a reading made before readingAllowed is true is deferred. The timer tick
  // retries it once readingAllowed is true.
  if (state >= 1 && state <= 3 && !ws.readingAllowed) {
    ws.readingPending = true;
    return;
  }
  // The lists end at the table's last row: a reading that would pass it is not taken, so
  // the end markers stay in the table.
  if (ws.readingCount >= kLastRow || ws.rawReadingCount >= kLastRow) {
    // Clearing the pending flag stops the tick from retrying a deferred reading into a full table.
    ws.readingPending = false;
    f.prompter.message(kRecordTableFullText, kTitleInfo, MsgIcon::Exclamation);
    return;
  }
  // The grid view is read before the rebuild; it decides which extra view is refreshed at the end.
  const int16_t view = ws.gridView;
  ws.pumpIdleSeconds = 0;
  ws.readingPending = false;
  ws.readingSignalCycles = 5;
  const QString timeText = clockTimeText(f.secondsSinceMidnight());
  f.setEnabled(toolButtonName(kSlgtButton), true);
  if (ws.resumeReload) ws.intervalShortMark = false;
  ws.resumeReload = false;

  const int r = ws.readingCount;
  DataRecord& row = t[r];
  // A step header row records the target load and kStepHeader in place of a clock time. A normal
  // reading records the measured load, unless the target-reached mark replaces it with the target.
  if (ws.newStepPending) {
    row.load = float(ws.controlLoad);
    row.readTime = kStepHeader;
    ws.intervalShortMark = false;
    ws.newStepPending = false;
  } else {
    row.load = ws.actualLoad;
    row.readTime = timeText;
    ws.holdingStarted = false;
    if (ws.targetReachedMark) {
      row.load = float(ws.controlLoad);
      ws.intervalShortMark = false;
    }
    ws.targetReachedMark = false;
  }
  // The equipment snapshot is written only with the reading stored in row 1.
  if (r == 1) writeEquipmentSnapshot(ws);
  storeChannelValues(ws, row);

  // The raw list uses the same table rows through its own fields and counter, so q can differ from
  // r.
  const int q = ws.rawReadingCount;
  DataRecord& raw = t[q];
  copyToRawRow(row, raw);
  raw.rawRemark = readingRemark(ws);

  // The full check above keeps r + 1 and q + 1 at most kLastRow, so the end markers stay inside
  // the table.
  ws.readingCount = r + 1;
  ws.rawReadingCount = q + 1;
  t[r + 1].readTime = kListEnd;
  t[q + 1].rawTime = kListEnd;
  ws.newTest = false;

  // The lists and point arrays are rebuilt before genXY and hhh, and the file is saved before the
  // redraw.
  buildLoadSettlementList(ws);
  buildDownwardPoints(ws);
  buildUpwardPoints(ws);
  buildPileTopPoints(ws);
  genXY(ws);
  hhh(ws, f.prompter);
  MenuFileSave_Click(f);
  reDrawxy(f);
  if (view == 2) MenuAssemble_Click(f);
  if (view == 3) souDat_Click(f);
  // Past 14 rows, the grid scrolls so that about the last 12 rows stay in view.
  if (f.fg2.rows() > 14) f.fg2.setTopRow(f.fg2.rows() - 12);
  // The judgement runs last so it sees the row just added.
  judgeAfterReading(ws);
}

}  // namespace form2
}  // namespace vkt
