/*
 * Runs one load-control cycle per timer tick. While a test runs, drivePump sets the pump drive
 * (byte 3) and the run/jog byte (4), signalByte sets byte 5, putPacked puts the control and actual
 * loads from bytes 6 and 9, and transitions moves the control state. gaugeMaskAndCode writes bytes
 * 0 to 2 on every cycle, test or not. Timer1_Timer guards against re-entry, sends the frame on the
 * open serial link and refreshes the clock labels. The cycle works on the actualLoad left by the
 * reply handler, and it sets previousLoad for the next cycle's oil-circuit check.
 */
#include "instrument/controlcycle.h"

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "instrument/liveframe.h"
#include "instrument/packedfloat.h"
#include "loadsteps/tableviews.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "records/savedatafile.h"
#include "records/timehelpers.h"

namespace vkt {

std::optional<QString> controlStateCaption(int state) {
  switch (state) {
    case 0: return QStringLiteral("等 待");
    case 1: return QStringLiteral("加载中");
    case 2: return QStringLiteral("维 荷");
    case 3: return QStringLiteral("补载中");
    case 4:
    case 9: return QStringLiteral("稳 定");
    case 5:
    case 6:
    case 7:
    case 8: return QStringLiteral("卸载中");
    default: return std::nullopt;
  }
}

void showPumpButton(Form2& f, bool stopped) {
  f.labels[QStringLiteral("Command3")] = stopped ? QStringLiteral("油泵强停") : QStringLiteral("油泵允许");
  f.labels[QStringLiteral("Command3.Picture")] = stopped ? QStringLiteral("pumpStopped") : QStringLiteral("pumpAllowed");
}

namespace {

// Copies the packed bytes of v into the frame from index at. The callers use 6 and 9, so the
// second value runs up to the frame's last byte.
void putPacked(std::array<uint8_t, 12>& c, int at, float v) {
  const PackedFloat p = FFF(v);
  std::copy(p.begin(), p.end(), c.begin() + at);
}

// The jog pulse of one cycle: 255 in the cycles first+1 .. first+length of each
// period of 17 cycles, else 0.
void jogPulse(InstrumentState& s, int first, int length) {
  // With first 10 and length 3, counts 11, 12 and 13 give 255. At count 17 the byte is cleared and
  // the count restarts from 0.
  s.jogCount = int16_t(s.jogCount + 1);
  s.commandBytes[4] = s.jogCount > first && s.jogCount <= length + first ? 255 : 0;
  if (s.jogCount > 16) {
    s.commandBytes[4] = 0;
    s.jogCount = 0;
  }
}

// pumpDrive comes from the deficit of the actual load against the control load, by state. Loading
// (1) and reloading (3) drive 10 plus the deficit. Unloading states above 4 drive only past a
// tolerance tied to reloadLowerLimit, in opposite senses for single- and double-circuit jacks.
// Manual control forces 200, and stop code 64 forces 0 after that.
void drivePump(Form2& f) {
  Workspace& ws = f.ws;
  auto& c = ws.commandBytes;
  const int state = ws.controlState;
  const float deficit = float(ws.controlLoad) - ws.actualLoad;
  ws.pumpDrive = 0;
  if (state == 1 || state == 3) {
    ws.pumpDrive = 10 + deficit;
  } else if (state > 4 && !ws.doubleCircuitJack) {
    if (deficit > 0.5 * ws.reloadLowerLimit) ws.pumpDrive = 10 + deficit;
  } else if (state > 4 && ws.doubleCircuitJack) {
    if (-deficit > 2.0 * ws.reloadLowerLimit) ws.pumpDrive = 10;
  }
  if (ws.manualLoadControl) ws.pumpDrive = 200;
  if (ws.pumpStopCode == 64) ws.pumpDrive = 0;
  // Within 20% of a step below the target the pump jogs instead of running full. With control 500,
  // step 100 and actual 485, the load is near because 485 > 480.
  ws.nearTarget = ws.actualLoad > float(ws.controlLoad) - 0.2f * ws.stepLoad && (state < 5 || !ws.doubleCircuitJack);
  if (ws.pumpDrive > 0) {
    if (ws.nearTarget)
      jogPulse(ws, 10, ws.loadJog);
    else
      c[4] = 255;
    // This check runs only while the pump is driven and more than 2 seconds have passed since the
    // reading. The fault is latched if the load moved against the drive by more than one step
    // since the last cycle. State 5 is not checked.
    if (!ws.oilCircuitFault && ws.secondsSinceReading > 2) {
      if (state < 5)
        ws.oilCircuitFault = float(ws.previousLoad) - ws.actualLoad > ws.stepLoad;
      else if (state > 5)
        ws.oilCircuitFault = ws.actualLoad - float(ws.previousLoad) > ws.stepLoad;
    }
  }
  // If the rounding fails, the old previousLoad is kept.
  ws.previousLoad = toInt32(double(ws.actualLoad)).value_or(ws.previousLoad);
  // A double-circuit jack that is unloading jogs once the load is less than 30% of a step above a
  // positive target. Otherwise it runs full.
  if (state > 4 && ws.doubleCircuitJack) {
    if (ws.controlLoad > 0 && ws.actualLoad - float(ws.controlLoad) < 0.3f * ws.stepLoad)
      jogPulse(ws, 15, ws.unloadJog);
    else
      c[4] = 255;
  }
  // With no drive, the run/jog byte is cleared, whatever the branches above set.
  if (ws.pumpDrive == 0) c[4] = 0;
  ws.pumpDrive = std::clamp(ws.pumpDrive, 0.0, 255.0);
  // While a reading is pending, only the drive byte goes to 0; byte 4 keeps its value.
  if (ws.readingPending) ws.pumpDrive = 0;
  c[3] = uint8_t(std::nearbyint(ws.pumpDrive));
}

// A 255 request advances signalPhase each cycle, and byte 5 carries the request in phases 6 to 9.
// The alarm check resets signalRequest to 0 on each call, so the phase advances only while an
// alarm raises it again. While readingSignalCycles counts down, it forces byte 5 to 255.
void signalByte(InstrumentState& s) {
  auto& c = s.commandBytes;
  if (s.signalRequest == 255) s.signalPhase = int16_t(s.signalPhase + 1);
  c[5] = s.signalPhase > 5 && s.signalPhase < 10 ? uint8_t(s.signalRequest) : 0;
  if (s.readingSignalCycles > 0) c[5] = 255;
  s.readingSignalCycles = int16_t(std::max(0, s.readingSignalCycles - 1));
  if (s.signalPhase > 10) s.signalPhase = 0;
}

// A changed control load starts a new step: loading (1) above the previous target, unloading (5)
// below it. Both set newStepPending and readingIntervalSeconds -1. Reaching the load moves 1 to 2
// and 5 to 6, which starts the hold and the first reading interval. A drop of more than
// reloadLowerLimit moves 2 to 3, and recovery to within half of it moves 3 back to 2.
void transitions(Workspace& ws) {
  const auto rounded = [](float v) { return toInt32(double(v)).value_or(0); };
  if (float(ws.controlLoad) > float(ws.controlTarget)) {
    ws.controlState = 1;
    ws.controlTarget = rounded(float(ws.controlLoad));
    ws.newStepPending = true;
    ws.readingIntervalSeconds = -1;
  }
  if (float(ws.controlLoad) < float(ws.controlTarget)) {
    ws.controlState = 5;
    ws.controlTarget = rounded(float(ws.controlLoad));
    ws.newStepPending = true;
    ws.readingIntervalSeconds = -1;
  }
  if (ws.controlState == 1 && ws.actualLoad >= float(ws.controlLoad)) {
    ws.controlState = 2;
    ws.targetReachedMark = true;
    ws.holdingStarted = true;
    ws.readingIntervalSeconds = toInt32(60.0 * ws.loadIntervals[0]).value_or(0);
  }
  // Unloading counts as reached within twice reloadLowerLimit above a positive target. For a zero
  // target it counts as reached once zeroTargetTicks passes 15.
  if (ws.controlState == 5 &&
      ((ws.controlLoad > 0 && ws.actualLoad <= float(ws.controlLoad) + 2.0f * float(ws.reloadLowerLimit)) ||
       (ws.controlLoad == 0 && ws.zeroTargetTicks > 15))) {
    ws.controlState = 6;
    ws.targetReachedMark = true;
    ws.holdingStarted = true;
    ws.readingIntervalSeconds = 60 * ws.unloadIntervals[0];
  }
  if (ws.controlState == 2 && float(ws.controlLoad) - ws.actualLoad > float(ws.reloadLowerLimit)) ws.controlState = 3;
  if (ws.controlState == 3 && float(ws.controlLoad) - ws.actualLoad < 0.5f * float(ws.reloadLowerLimit))
    ws.controlState = 2;
}

// Byte 1 is a bit mask of gauges 1 to 8 from settings 29 to 36, with bit k for gauge k+1. Gauges 1
// and 3 in use give 5. A non-numeric entry is first repaired to "1". Byte 0 is the stop code, plus
// 32 when loadChannel is off.
void gaugeMaskAndCode(Workspace& ws) {
  auto& c = ws.commandBytes;
  int mask = 0;
  for (int k = 0; k < 8; ++k) {
    QString& entry = ws.settings[size_t(29 + k)];
    numericOr(entry, "1");
    mask += int(leadingNumber(entry)) << k;
  }
  c[1] = uint8_t(std::clamp(mask, 0, 255));
  c[2] = 0;
  c[0] = uint8_t(ws.loadChannel ? ws.pumpStopCode : ws.pumpStopCode + 32);
}

}  // namespace

namespace form2 {

void runControlCycle(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  f.labels[QStringLiteral("ProgressBar1")] = QString::number(std::nearbyint(ws.pumpDrive));
  numericOr(t[12].hdrLongText, "0");
  // When the pile/plate mode changes, each curve or grid view currently shown is redrawn.
  if (ws.pileTest != ws.shownPileTest) {
    ws.shownPileTest = ws.pileTest;
    if (ws.qsCurveShown) MenuQScurve_Click(f);
    if (ws.slgCurveShown) MenulgQcurve_Click(f);
    if (ws.gridView == 2) MenuAssemble_Click(f);
    if (ws.gridView == 3) souDat_Click(f);
  }
  // Saves once per raised savePending, and only when there is a file path.
  if (!ws.dataFilePath.isEmpty() && ws.savePending) {
    ws.savePending = false;
    MenuFileSave_Click(f);
  }
  // Outside a test only the drive is cleared; the mask and code bytes are still written below.
  if (!ws.testRunning) {
    ws.commandBytes[3] = 0;
    ws.pumpDrive = 0;
  } else {
    showPumpButton(f, ws.pumpStopCode == 64);
    if (toInt16(t[12].hdrLongText.trimmed()).value_or(0) == 1) {
      f.labels[QStringLiteral("Label11")] = QStringLiteral("当前油压MPa");
      f.labels[QStringLiteral("Label15")] = formatFixed(ws.pressureShown, 2);
    } else {
      f.labels[QStringLiteral("Label11")] = QStringLiteral("操作状态");
      f.labels[QStringLiteral("Label15")] =
          toInt16(ws.settings[42]).value_or(0) == 1 ? QStringLiteral(" 自 动") : QStringLiteral(" 手 动");
    }
    if (auto caption = controlStateCaption(ws.controlState)) f.labels[QStringLiteral("Label16")] = *caption;
    drivePump(f);
    signalByte(ws);
    putPacked(ws.commandBytes, 6, float(ws.controlLoad));
    putPacked(ws.commandBytes, 9, ws.actualLoad);
    transitions(ws);
  }
  gaugeMaskAndCode(ws);
}

void Timer1_Timer(Form2& f) {
  Workspace& ws = f.ws;
  if (ws.timer1Busy) return;  // a question of the previous tick is still open
  ws.timer1Busy = true;
  runControlCycle(f);
  ws.timer1Busy = false;
  SerialLink& link = *f.MSComm1;
  // During a transfer no frame is sent, but the clock read-outs still update.
  if (!ws.transferBusy) {
    if (!link.isOpen()) return;  // nothing to send on: the tick ends here
    link.setReceiveThreshold(kLiveThreshold);
    // A failed write ends the tick before the clock read-outs are refreshed.
    if (!sendCommandFrame(f)) return;
  }
  ws.clockSeconds = toInt32(f.secondsSinceMidnight()).value_or(0);
  kkk(ws);
  f.labels[QStringLiteral("Label24")] = ws.clockText;
  const int state = ws.controlState;
  // Label40 shows the clock while waiting and is blank in states 1, 4 and 5. Other states keep its
  // text.
  if (state == 0)
    f.labels[QStringLiteral("Label40")] = ws.clockText;
  else if (state == 1 || state == 4 || state == 5)
    f.labels[QStringLiteral("Label40")] = QStringLiteral(" ");
}

}  // namespace form2
}  // namespace vkt
