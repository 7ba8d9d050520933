/*
 * Tests the periodic work of a live test: form2::checkProtectionAlarms and its helper rules,
 * form2::Timer2_Timer, and form2::resumeInterruptedTest. Each call stands for one tick, so tests
 * count calls to reach a threshold. They move fx.clock, in seconds since midnight, to bring
 * scheduled readings due; for example, 36725 is shown as "10:12:05". AlarmFixture starts in
 * controlState 2 with the settlement labels at "1.00", and ResumeFixture sets up a test whose next
 * reading is 42 minutes overdue.
 */
#include <gtest/gtest.h>

#include "instrument/alarms.h"
#include "instrument/fakeseriallink.h"
#include "instrument/livetestfixture.h"
#include "instrument/testtimer.h"

namespace vkt {
namespace {

struct AlarmFixture : LiveTestFixture {
  AlarmFixture() {
    ws.controlState = 2;
    for (int b = 9; b <= 11; ++b) f.labels[QStringLiteral("Text1_%1").arg(b)] = "1.00";
  }
  void check(int n = 1) {
    // Each call is one protection check; the counts in the tests are numbers of these calls.
    for (int i = 0; i < n; ++i) form2::checkProtectionAlarms(f);
  }
  QString label() { return f.labels["Label23"]; }
};

TEST(Alarms, PressureNotBuildingUp) {
  // With loadingProtectionTime 120 the alarm fires on check 121 when maxLoadStepIndex is 1, but
  // only on check 241 at index 0, twice the time.
  for (const auto& [stepIndex, checks] : {std::pair{1, 121}, std::pair{0, 241}}) {
    AlarmFixture fx;
    fx.ws.loadingProtectionTime = 120;
    fx.ws.maxLoadStepIndex = stepIndex;
    fx.ws.pumpDrive = 50;
    fx.check(checks - 1);
    EXPECT_FALSE(fx.ws.pressureAlarm);
    fx.check();
    EXPECT_TRUE(fx.ws.pressureAlarm);
    EXPECT_EQ(fx.ws.pressureAlarmSeconds, 0);
    EXPECT_EQ(fx.label(), kNoPressureText);
    EXPECT_EQ(fx.ws.signalRequest, 255);
  }
  // Without a protection time set, 500 checks raise nothing.
  AlarmFixture never;
  never.ws.pumpDrive = 50;
  never.check(500);
  EXPECT_FALSE(never.ws.pressureAlarm);
  EXPECT_EQ(never.ws.pressureAlarmSeconds, 0);
}

TEST(Alarms, UnevenSettlementStopsThePumpOnTheSecondCheck) {
  AlarmFixture fx;
  fx.ws.maxUnevenSettlement = 2;
  fx.ws.channelValues = {3.0f, 4.5f, 2.4f, 2.9f};
  // Among 3.0, 4.5, 2.4 and 2.9, the values 4.5 and 2.4 differ by 2.1, more than the limit 2.
  EXPECT_TRUE(unevenSettlement(fx.ws));
  // The first check only warns with the label, signal 255 and alarmCounter 3; the second check
  // sets the stop code 64 and relabels Command3.
  fx.check();
  EXPECT_EQ(fx.label(), kUnevenText);
  EXPECT_EQ(fx.ws.signalRequest, 255);
  EXPECT_EQ(fx.ws.alarmCounter, 3);
  EXPECT_EQ(fx.ws.pumpStopCode, 0);
  fx.check();
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_EQ(fx.f.labels["Command3"], "油泵强停");
  EXPECT_EQ(fx.beeps, 3);
  // One gauge in use in the group: never uneven; no limit: no check.
  fx.ws.settings[30] = fx.ws.settings[31] = fx.ws.settings[32] = "0";
  EXPECT_FALSE(unevenSettlement(fx.ws));
  fx.ws.settings[30] = "1";
  fx.ws.maxUnevenSettlement = 0;
  EXPECT_FALSE(unevenSettlement(fx.ws));
}

TEST(Alarms, SettlementLimitNeedsEveryNumericBox) {
  AlarmFixture fx;
  fx.ws.maxSettlement = 40;
  fx.f.labels["Text1_9"] = "41.00";
  // Text1_9 alone above 40 raises nothing while the other boxes read 1.00.
  fx.check(3);
  EXPECT_EQ(fx.ws.alarmCounter, 0);
  EXPECT_EQ(fx.ws.pumpStopCode, 0);
  fx.f.labels["Text1_10"] = "45.00";
  fx.f.labels["Text1_11"] = "";  // no number: skipped
  // Every box holding a number is now above 40 and the empty one is skipped, so each check adds 2
  // to alarmCounter and the second check sets the stop code.
  fx.check();
  EXPECT_EQ(fx.ws.alarmCounter, 2);
  fx.check();
  EXPECT_EQ(fx.ws.alarmCounter, 4);
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_EQ(fx.label(), " ");
}

TEST(Alarms, OilCircuitAndGaugeRange) {
  AlarmFixture fx;
  fx.ws.oilCircuitFault = true;
  fx.ws.gaugeOverRange[0] = fx.ws.gaugeOverRange[5] = true;
  fx.check();
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_EQ(fx.beeps, 3);
  // The over-range text wins while both faults are present; once over-range is cleared, the
  // oil-circuit text shows and signalRequest is 0.
  EXPECT_EQ(fx.label(), kGaugeRangeText);
  fx.ws.gaugeOverRange.fill(false);
  fx.check();
  EXPECT_EQ(fx.label(), kOilCircuitText);
  EXPECT_EQ(fx.ws.signalRequest, 0);
}

TEST(TestTimer, DeferredReadingWaitsForThePumpToStand) {
  LiveTestFixture fx;
  fx.ws.controlState = 2;
  fx.ws.targetReachedMark = true;
  fx.ws.readingPending = true;
  fx.ws.nextReadingTime = 50000;
  fx.ws.pumpDrive = 0;
  // The scheduled time is far off, so only the pump standing at 0 brings the pending reading: two
  // ticks are not enough and the third takes it.
  form2::Timer2_Timer(fx.f);
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 0);
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.ws.pumpIdleSeconds, 0);  // reset by the reading of this tick
  EXPECT_EQ(fx.ws.readingCount, 1);
}

TEST(TestTimer, TimedReadingOncePerTenSecondWindow) {
  LiveTestFixture fx;
  fx.ws.controlState = 2;
  fx.ws.nextReadingTime = 36125;
  fx.ws.loadIntervals = {5, 10, 15, 15, 15, 30, 30};
  fx.startedStep(1000);
  // 36121 is four seconds before the 36125 slot and inside its ten-second window, so the reading
  // is taken. With readingNumber 1 and loadIntervals[1] at 10 minutes, the next reading is 600
  // seconds later, shown as 10:12:05.
  fx.clock = 36121;
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 3);
  EXPECT_EQ(fx.ws.nextReadingTime, 36125 + 600);
  EXPECT_EQ(fx.ws.readingNumber, 1);
  EXPECT_EQ(fx.f.labels["Label40"], "10:12:05");
  fx.ws.nextReadingTime = 36125;  // same window again
  fx.clock = 36129;
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 3);
}

TEST(TestTimer, StableStepRaisesTheTargetOrAsks) {
  for (int limit : {1100, 1000}) {
    LiveTestFixture fx;
    fx.ws.autoLoadControl = true;
    fx.ws.controlState = 4;
    fx.ws.controlLoad = 1000;
    fx.ws.loadLimit = limit;
    fx.prompter.answers = {MsgAnswer::Yes};
    // Twenty-nine ticks of a steady step only request the signal, and the 30th acts: with limit
    // 1100 the target goes to 1100, while at limit 1000 the single-load message comes, the state
    // becomes 5 and the target drops to 800.
    for (int i = 0; i < 29; ++i) form2::Timer2_Timer(fx.f);
    EXPECT_EQ(fx.ws.controlLoad, 1000);
    EXPECT_EQ(fx.ws.signalRequest, 255);
    form2::Timer2_Timer(fx.f);
    EXPECT_GE(fx.beeps, 30);
    if (limit == 1100) {
      EXPECT_EQ(fx.ws.controlLoad, 1100);
      EXPECT_TRUE(fx.prompter.texts().isEmpty());
    } else {
      EXPECT_EQ(fx.prompter.texts(), QStringList{kMaxLoadSingleText});
      EXPECT_EQ(fx.ws.controlState, 5);
      EXPECT_EQ(fx.ws.controlLoad, 800);
    }
    // Either way settings[4] records the new target as text.
    EXPECT_EQ(fx.ws.settings[4], QString::number(fx.ws.controlLoad));
  }
}

TEST(TestTimer, UnloadingStepEndsAfterItsReadings) {
  for (const auto& [code, readings] : {std::pair<int16_t, int>{45, 3}, std::pair<int16_t, int>{1, 2}}) {
    LiveTestFixture fx;
    fx.ws.standardCode = code;
    fx.ws.controlState = 6;
    fx.ws.controlLoad = 400;
    fx.startedStep(400);
    fx.ws.nextReadingTime = int32_t(fx.clock);
    const double start = fx.clock;
    int lowered = -1;
    // Advances the clock in 10-second steps for up to an hour and notes how many readings beyond
    // startedStep's two the step had when the target first left 400.
    for (int s = 0; s <= 3600 && lowered < 0; s += 10) {
      fx.clock = start + s;
      form2::Timer2_Timer(fx.f);
      if (fx.ws.controlLoad != 400) lowered = fx.ws.readingCount - 2;
    }
    // Code 45 needs 3 readings and code 1 needs 2 before the target drops to 200.
    EXPECT_EQ(lowered, readings) << "code " << code;
    EXPECT_EQ(fx.ws.controlLoad, 200);
  }
}

TEST(TestTimer, UnevenRuleTable) {
  // (7, false, 2, 0) passes and (45, false, 2, 0) does not, so the first argument alone can change
  // the outcome.
  EXPECT_FALSE(unloadStepDoneRule(0, false, 6, 500));
  EXPECT_TRUE(unloadStepDoneRule(0, true, 1, 90));
  EXPECT_TRUE(unloadStepDoneRule(6, false, 1, 0));
  EXPECT_FALSE(unloadStepDoneRule(6, true, 6, 149));
  EXPECT_TRUE(unloadStepDoneRule(7, false, 2, 0));
  EXPECT_FALSE(unloadStepDoneRule(45, false, 2, 0));
  EXPECT_TRUE(unloadStepDoneRule(45, true, 1, 150));
}

TEST(TestTimer, TransferWatchReportsAtTheThirdTick) {
  LiveTestFixture fx;
  FakeSerialLink link;
  fx.f.MSComm1 = &link;
  fx.ws.testRunning = false;
  fx.ws.transferWatchActive = true;
  fx.ws.transferBusy = true;
  form2::Timer2_Timer(fx.f);
  form2::Timer2_Timer(fx.f);
  EXPECT_TRUE(fx.prompter.texts().isEmpty());
  // The watch reports on its third tick: kNoLinkText appears, transferBusy goes off and the link
  // is set back to 9600,n,8,1 with threshold 31.
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.prompter.texts(), QStringList{kNoLinkText});
  EXPECT_FALSE(fx.ws.transferBusy);
  EXPECT_EQ(link.settings(), "9600,n,8,1");
  EXPECT_EQ(link.receiveThreshold(), 31);
  // A transfer that was answered goes back to the live link without a message.
  LiveTestFixture answered;
  answered.f.MSComm1 = &link;
  answered.ws.transferBusy = true;
  // transferWatchActive is off here, so the tick only restores the live link.
  form2::Timer2_Timer(answered.f);
  EXPECT_FALSE(answered.ws.transferBusy);
  EXPECT_TRUE(answered.prompter.texts().isEmpty());
}

TEST(TestTimer, UnloadingToZeroStopsThePump) {
  LiveTestFixture fx;
  fx.ws.controlState = 5;
  fx.ws.controlLoad = 0;
  fx.ws.actualLoad = 500;
  // Target 0 with 500 on the gauge starts the zero unload, and a reading of 454 counts one tick;
  // in state 6 the pump stop code is set and the count returns to 0.
  form2::Timer2_Timer(fx.f);
  EXPECT_TRUE(fx.ws.zeroUnloadStarted);
  EXPECT_EQ(fx.ws.zeroTargetTicks, 0);
  fx.ws.actualLoad = 454;
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.ws.zeroTargetTicks, 1);
  fx.ws.controlState = 6;
  fx.ws.nextReadingTime = 99999;
  form2::Timer2_Timer(fx.f);
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_EQ(fx.ws.zeroTargetTicks, 0);
}

struct ResumeFixture : LiveTestFixture {
  ResumeFixture() {
    ws.controlState = 2;
    ws.loadIntervals = {5, 5, 5, 5, 5, 5, 5};
    ws.nextReadingTime = 30000;
    // The next reading was due at 30000 (08:20), and the clock is 42 minutes later, at 09:02.
    clock = 30000 + 42 * 60;
    startedStep(1000);
    ws.fillMissedReadings = true;
  }
};

TEST(Resumption, FillsMissedReadingsOnYes) {
  ResumeFixture fx;
  fx.prompter.answers = {MsgAnswer::Yes};
  form2::resumeInterruptedTest(fx.f);
  // Each filled reading rebuilds the list, which sets the standard's schedule
  // (5, 5, 5, 15, 15, 15, 30 minutes) in place of the one the test began with.
  EXPECT_EQ(fx.ws.readingCount, 2 + 5);
  const char* times[] = {"08:20", "08:25", "08:30", "08:45", "09:00"};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(fx.ws.testRecords[2 + k].readTime.str(), times[k]);
    EXPECT_EQ(fx.ws.testRecords[2 + k].rawRemark.trimmed(), "中断");
  }
  // 09:00 plus the 15-minute interval gives 09:15, which is 55 minutes after 08:20.
  EXPECT_EQ(fx.ws.nextReadingTime, 30000 + 55 * 60);
  EXPECT_FALSE(fx.ws.fillMissedReadings);
}

TEST(Resumption, MovesTheScheduleOnlyOnNo) {
  ResumeFixture fx;
  form2::resumeInterruptedTest(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 2);
  // Answered No, only the schedule moves: the fixture's 5-minute steps from 08:20 reach 09:05, the
  // first slot after 09:02.
  EXPECT_EQ(fx.ws.nextReadingTime, 30000 + 45 * 60);
}

TEST(Resumption, AtMostEightFilledAndAZeroIntervalEnds) {
  ResumeFixture fx;
  fx.clock = 30000 + 6 * 3600;
  fx.prompter.answers = {MsgAnswer::Yes};
  form2::resumeInterruptedTest(fx.f);
  // Six hours late, filling stops at eight readings and the schedule still catches up with the
  // clock.
  EXPECT_EQ(fx.ws.readingCount, 2 + 8);
  EXPECT_GE(fx.ws.nextReadingTime, int32_t(fx.clock));
  ResumeFixture zero;
  zero.ws.loadIntervals.fill(0);
  form2::resumeInterruptedTest(zero.f);  // no endless loop
  // With every interval 0, the next reading time stays at 30000 instead of the loop running on.
  EXPECT_EQ(zero.ws.nextReadingTime, 30000);
}

TEST(Resumption, OneReadingCannotBeResumed) {
  ResumeFixture fx;
  fx.ws.readingCount = 1;
  fx.prompter.answers = {MsgAnswer::Yes};
  form2::resumeInterruptedTest(fx.f);
  // With one reading only, the cannot-resume message is shown and controlState returns to 0.
  EXPECT_EQ(fx.prompter.texts().back(), kCannotResumeText);
  EXPECT_EQ(fx.ws.controlState, 0);
}

}  // namespace
}  // namespace vkt
