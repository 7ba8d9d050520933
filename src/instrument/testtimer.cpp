/*
 * Runs one test-timer tick. Each tick counts as one second. Timer2_Timer runs tick unless an
 * earlier tick is still open. tick keeps the pump-idle count and retries deferred readings. While
 * a test runs, it also handles the alarms, the catch-up after an interruption, step headers and
 * hold starts. It takes timed readings by state: 2 and 3 while loading, above 5 while unloading.
 * States 4 and 9 get the signal period, state 5 the unload alarm. It also tracks the unload to
 * zero. resumeInterruptedTest moves the next reading time past the clock and can fill missed
 * readings with storeFilledReading.
 */
#include "instrument/testtimer.h"

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "instrument/alarms.h"
#include "instrument/liveframe.h"
#include "instrument/loadbuttons.h"
#include "instrument/recording.h"
#include "instrument/transfer.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "parameters/orm16model.h"
#include "platform/vbconv.h"
#include "records/runstate.h"
#include "records/savedatafile.h"
#include "records/settingsfile.h"
#include "records/timehelpers.h"

namespace vkt {

// With a zero target, the minutes m of the last load-settlement row decide. Otherwise the reading
// number k decides. Example: code 1 with a nonzero target is done at k = 2. Code 0 with a nonzero
// target is never done, and code 6 with a nonzero target always is.
bool unloadStepDoneRule(int16_t code, bool zeroTarget, int k, double m) {
  switch (code) {
    case 0: return zeroTarget && m >= 90;
    case 6: return zeroTarget ? m >= 150 : true;
    case 1:
    case 7: return zeroTarget ? m >= 90 : k > 1;
    default: return zeroTarget ? m >= 150 : k > 2;
  }
}

namespace {

const QString kLabel40 = QStringLiteral("Label40");

void showNextReadingTime(Form2& f) {
  ttt(f.ws);
  // Shows the hour, minute and second texts that ttt leaves in the workspace.
  f.labels[kLabel40] = f.ws.hourText + QLatin1Char(':') + f.ws.minuteText + QLatin1Char(':') + f.ws.secondText;
}

// A value that does not convert counts as 0 seconds.
int32_t wholeSeconds(double v) { return toInt32(v).value_or(0); }

// The target load into settings entry 4 and the parameter dialog's box.
void storeTargetLoad(Form2& f) {
  // Touching the dialog's box loads it unseen first; its load runs before the value is set.
  Orm16Controls& dialog = loadOrm16(f);
  f.ws.settings[4] = QString::number(f.ws.controlLoad);
  dialog.Text1[4] = f.ws.settings[4];
}

// The target two steps lower, not below 0.
void lowerTarget(Workspace& ws) {
  // This is the same rule as Form14's 卸载下一级: 300 with step 100 gives 100, and 150 gives 0.
  const float lower = float(ws.controlLoad) - 2 * ws.stepLoad;
  ws.controlLoad = lower > 0 ? toInt32(double(lower)).value_or(0) : 0;
}

void timedReading(Form2& f, bool loading) {
  Workspace& ws = f.ws;
  const double clock = f.secondsSinceMidnight();
  // Only one reading is taken per 10-second window. Example: with the next reading at 36000,
  // clocks 36000 to 36009 match, and leaving the window frees the next one.
  const bool sameWindow = std::floor(clock / 10) == std::floor(double(ws.nextReadingTime) / 10);
  if (!sameWindow) ws.readingWindowTaken = false;
  if (!sameWindow || ws.readingWindowTaken) return;
  // An unloading reading claims the window before the reading, a loading reading after it.
  if (!loading) ws.readingWindowTaken = true;
  // The reading number stops at 6, the last interval index used.
  ws.readingNumber = int16_t(std::min(ws.readingNumber + 1, 6));
  const int k = ws.readingNumber;
  if (!loading) {
    const int last = ws.loadSettlementRowCount - 1;
    // With no load-settlement rows, m is 0.
    const double m = last >= 0 ? leadingNumber(ws.testRecords[last].lsMinutes.trimmed()) : 0;
    if (unloadStepDoneRule(ws.standardCode, ws.controlLoad == 0, k, m)) ws.unloadStepDone = true;
  }
  const double minutes = loading ? double(ws.loadIntervals[size_t(k)]) : double(ws.unloadIntervals[size_t(k)]);
  // The next time is counted from the planned time, not the clock. Example: 36000 with a 15-minute
  // interval gives 36900.
  ws.secondOfDay = wholeSeconds(double(ws.nextReadingTime) + 60 * minutes);
  // Example: after a 900 s interval, a reading 790 s later gives 800 < 810, which is short. State
  // 1 never sets the mark.
  if (ws.secondsSinceReading + 10 < 0.9 * ws.readingIntervalSeconds && ws.controlState > 1)
    ws.intervalShortMark = true;
  ws.readingIntervalSeconds = wholeSeconds(60 * minutes);
  ws.nextReadingTime = ws.secondOfDay;
  showNextReadingTime(f);
  form2::writeFG2(f);
  ws.secondsSinceReading = 0;
  if (loading) {
    ws.readingWindowTaken = true;
    return;
  }
  // A finished step at target 0 ends control in state 0 and clears settings entry 51. A finished
  // step above 0 lowers the target two steps and stores it.
  if (ws.controlLoad == 0 && ws.unloadStepDone) {
    ws.controlState = 0;
    ws.unloadStepDone = false;
    ws.settings[51].clear();
    storeSettingsFile(f.prompter, ws);
  } else if (ws.controlLoad > 0 && ws.unloadStepDone) {
    lowerTarget(ws);
    storeTargetLoad(f);
    ws.unloadStepDone = false;
  }
}

// The signal and beep run for 30 ticks. Ticks 1 to 29 return early; tick 30 ends the period and
// acts.
void signalPeriod(Form2& f) {
  Workspace& ws = f.ws;
  ws.signalRequest = 255;
  ++ws.timer2Mark;
  f.beep();
  if (ws.timer2Mark <= 29) return;
  ws.signalRequest = 0;
  ws.timer2Mark = 0;
  // In state 9 the target drops two steps; reaching 0 switches to state 5.
  if (ws.controlState == 9) {
    lowerTarget(ws);
    if (ws.controlLoad == 0) ws.controlState = 5;
    storeTargetLoad(f);
    return;
  }
  if (!ws.autoLoadControl) {
    ws.controlState = 0;
    return;
  }
  // Example: target 900, step 100, limit 1000 gives 1000. The next period would pass the limit and
  // asks instead; Yes starts unloading two steps lower.
  if (float(std::trunc(float(ws.controlLoad))) + ws.stepLoad <= float(ws.loadLimit)) {
    // If the sum does not convert, the old target is kept.
    ws.controlLoad = toInt32(double(float(ws.controlLoad) + ws.stepLoad)).value_or(ws.controlLoad);
  } else {
    const QString& q = ws.doubleCircuitJack ? kMaxLoadDoubleText : kMaxLoadSingleText;
    if (f.ask(q, kTitleInfo, MsgIcon::None, false) == MsgAnswer::Yes) {
      ws.controlState = 5;
      lowerTarget(ws);
    }
  }
  storeTargetLoad(f);
}

void tick(Form2& f) {
  Workspace& ws = f.ws;
  // The idle count rises only while the pump is not driven, stops at 20000, and resets when the
  // pump runs.
  ws.pumpIdleSeconds = ws.pumpDrive == 0 ? std::min(ws.pumpIdleSeconds + 1, 20000) : 0;
  // After a target is reached or a hold begins, readings wait until the pump has been idle for
  // more than 2 seconds.
  ws.readingAllowed = ws.pumpIdleSeconds > 2 || (!ws.targetReachedMark && !ws.holdingStarted);
  if (ws.readingPending && ws.readingAllowed) form2::writeFG2(f);
  transferWatchTick(f);
  // The signal is cleared each tick; the alarms below set it again while they run.
  ws.signalRequest = 0;
  if (!ws.testRunning) return;
  f.updateCommandStates();
  if (ws.controlState > 0) {
    ws.secondsSinceReading += 1;
    if (ws.secondsSinceReading > 86400) ws.secondsSinceReading = 0;
  }
  // Counters beyond 6500 wrap to 0, and a next reading time past one day wraps by 86400.
  if (ws.timer2Mark > 6500) ws.timer2Mark = 0;
  if (ws.unloadAlarmTicks > 6500) ws.unloadAlarmTicks = 0;
  if (ws.zeroTargetTicks > 6500) ws.zeroTargetTicks = 0;
  if (ws.nextReadingTime > 86400) ws.nextReadingTime -= 86400;
  if (ws.controlState > 0) form2::checkProtectionAlarms(f);
  if (ws.fillMissedReadings) form2::resumeInterruptedTest(f);
  // A pending step header is recorded on the next tick.
  if (ws.newStepPending) form2::writeFG2(f);
  if (ws.holdingStarted) {
    const double clock = f.secondsSinceMidnight();
    // When a hold begins, the first interval (index 0) is counted from the clock, and the reading
    // number restarts at 0. writeFG2 then clears holdingStarted.
    if (ws.controlState == 2 || ws.controlState == 3)
      ws.secondOfDay = wholeSeconds(clock + 60.0 * ws.loadIntervals[0]);
    else if (ws.controlState > 5)
      ws.secondOfDay = wholeSeconds(clock + 60.0 * ws.unloadIntervals[0]);
    showNextReadingTime(f);
    ws.nextReadingTime = ws.secondOfDay;
    ws.readingNumber = 0;
    form2::writeFG2(f);
  }
  // Later tests read controlState again, because signalPeriod and the unload step can change it
  // within this tick.
  const int state = ws.controlState;
  if (state == 2 || state == 3) timedReading(f, true);
  if (ws.controlState == 4 || ws.controlState == 9) signalPeriod(f);
  if (ws.controlState > 5) timedReading(f, false);
  // State 5 rearms the unload alarm every tick. It beeps until the count reaches 29, then stops
  // once.
  if (ws.controlState == 5) ws.unloadAlarmActive = true;
  if (ws.unloadAlarmActive) {
    ++ws.unloadAlarmTicks;
    ws.signalRequest = 255;
    if (ws.unloadAlarmTicks >= 29) {
      ws.unloadAlarmTicks = 0;
      ws.unloadAlarmActive = false;
      ws.signalRequest = 0;
    } else {
      f.beep();
    }
  }
  if (ws.controlState == 5 && ws.controlLoad == 0 && !ws.zeroUnloadStarted) {
    ws.zeroUnloadStarted = true;
    ws.zeroUnloadStartLoad = ws.actualLoad;
  }
  // The unload counts as underway once the load falls below the start divided by 1.1. A start of
  // 500 needs less than about 454.5.
  if (ws.zeroUnloadStarted && ws.zeroUnloadStartLoad > 1.1f * ws.actualLoad) ws.zeroUnloadUnderway = true;
  if (ws.zeroUnloadUnderway) ++ws.zeroTargetTicks;
  // Unloading above state 5 with target 0 resets the tracking and forces the pump to stop.
  if (ws.controlState > 5 && ws.controlLoad == 0) {
    ws.zeroUnloadUnderway = false;
    ws.zeroTargetTicks = 0;
    ws.zeroUnloadStarted = false;
    forcePumpStop(f);
  }
}

}  // namespace

namespace form2 {

// Ticks that arrive while busy are dropped, not queued.
void Timer2_Timer(Form2& f) {
  Workspace& ws = f.ws;
  if (ws.timer2Busy) return;  // a question of an earlier tick is still open
  ws.timer2Busy = true;
  tick(f);
  ws.timer2Busy = false;
}

// Stores a catch-up row at the remembered fill time with the remark "中断". It does not save, and
// returns without a message when the table is full. Records 31 and 41 get the row index and the
// state.
void storeFilledReading(Form2& f) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  if (ws.readingCount >= kLastRow || ws.rawReadingCount >= kLastRow) return;
  const int r = ws.readingCount;
  DataRecord& row = t[r];
  row.load = ws.actualLoad;
  row.readTime = ws.fillHourText + QLatin1Char(':') + ws.fillMinuteText;
  storeChannelValues(ws, row);
  const int q = ws.rawReadingCount;
  DataRecord& raw = t[q];
  copyToRawRow(row, raw);
  raw.rawRemark = QStringLiteral("中断");
  t[31].hdrValue = QString::number(r);
  t[41].hdrText = QString::number(ws.controlState);
  ws.rawReadingCount = q + 1;
  ws.readingCount = r + 1;
  t[r + 1].readTime = kListEnd;
  t[q + 1].rawTime = kListEnd;
  buildLoadSettlementList(ws);
  buildPointArrays(ws);
  genXY(ws);
  if (ws.qsCurveShown) MenuQScurve_Click(f);
  if (ws.slgCurveShown) MenulgQcurve_Click(f);
  hhh(ws, f.prompter);
}

void resumeInterruptedTest(Form2& f) {
  Workspace& ws = f.ws;
  // The question is always asked. Filling also needs the catch-up flag to still be set.
  const bool fill = f.ask(kFillQuestion, kTitleInfo, MsgIcon::None, false) == MsgAnswer::Yes && ws.fillMissedReadings;
  const bool loading = ws.controlState < 5;
  // Each pass moves the next reading time on by one interval; an interval of 0 or less
  // would never reach the clock, so it ends the catch-up.
  auto step = [&](int number) {
    const double minutes = loading ? double(ws.loadIntervals[size_t(number)]) : double(ws.unloadIntervals[size_t(number)]);
    return wholeSeconds(60 * minutes);
  };
  int filled = 0;
  while (f.secondsSinceMidnight() > double(ws.nextReadingTime)) {
    // A negative next time wraps forward by one day.
    if (ws.nextReadingTime < 0) ws.nextReadingTime += 86400;
    ws.secondOfDay = ws.nextReadingTime;
    showNextReadingTime(f);
    int32_t advance = 0;
    if (fill) {
      ws.fillHourText = ws.hourText;
      ws.fillMinuteText = ws.minuteText;
      // Filling needs at least two rows in both lists. Otherwise the test stops in state 0 without
      // saving.
      if (ws.rawReadingCount < 2 || ws.readingCount < 2) {
        f.prompter.message(kCannotResumeText, kTitleInfo, MsgIcon::None);
        ws.controlState = 0;
        ws.fillMissedReadings = false;
        return;
      }
      ws.readingNumber = int16_t(ws.readingNumber + 1);
      // Past the fifth interval, the number stays at 5. Loading then advances a fixed 1800
      // seconds, unloading by interval 5.
      if (ws.readingNumber > 5) {
        ws.readingNumber = 5;
        advance = loading ? 1800 : step(5);
      } else {
        advance = step(ws.readingNumber);
      }
      // At most 8 rows are filled; later passes only move the time on.
      if (filled < 8) {
        storeFilledReading(f);
        ++filled;
      }
    } else {
      advance = step(std::clamp<int>(ws.readingNumber, 0, 6));
    }
    if (advance <= 0) break;
    ws.nextReadingTime += advance;
  }
  ws.secondOfDay = ws.nextReadingTime;
  showNextReadingTime(f);
  ws.fillMissedReadings = false;
  // The state is saved even with no readings. Settings entry 51 keeps the data file only while
  // control continues.
  if (ws.readingCount > 0) {
    buildLoadSettlementList(ws);
    reDrawxy(f);
  }
  MenuFileSave_Click(f);
  ws.settings[51] = ws.controlState != 0 ? ws.dataFilePath : QString();
  storeSettingsFile(f.prompter, ws);
  souDat_Click(f);
}

}  // namespace form2
}  // namespace vkt
