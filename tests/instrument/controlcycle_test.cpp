/*
 * Tests form2::runControlCycle, the periodic step that turns target load, actual load and flags in
 * the workspace into a control state and the command bytes. Also tested are the timer tick that
 * sends those bytes as a 12-byte frame, and the manual-control and pump buttons. CycleFixture sets
 * settings 29 to 36 to 1 and starts a running test with a step load of 100 and a reload lower
 * limit of 10. Each test sets state and loads, runs cycles and reads bytes: 3 is the pump drive, 4
 * the jog pulse, 5 the signal, and 6 and 9 the packed target and actual load.
 */
#include <gtest/gtest.h>

#include "instrument/controlcycle.h"
#include "instrument/fakeseriallink.h"
#include "instrument/loadbuttons.h"
#include "instrument/packedfloat.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

struct CycleFixture : FormFixture {
  CycleFixture() {
    for (int e = 29; e <= 36; ++e) ws.settings[size_t(e)] = "1";
    ws.loadChannel = true;
    ws.testRunning = true;
    ws.stepLoad = 100;
    ws.reloadLowerLimit = 10;
  }
  void cycle(int n = 1) {
    for (int i = 0; i < n; ++i) form2::runControlCycle(f);
  }
  // Bytes are read as int so that expectations compare numbers, not characters.
  int byte(int i) const { return ws.commandBytes[size_t(i)]; }
};

TEST(ControlCycle, IdleTestSendsNoDriveButTheCodeAndMask) {
  CycleFixture fx;
  fx.ws.testRunning = false;
  fx.ws.commandBytes[4] = 77;
  // Settings 30 and 36 test that the cycle reads and repairs settings even while idle.
  fx.ws.settings[30] = "0";
  fx.ws.settings[36] = "x";  // not a number: repaired to "1"
  fx.ws.pumpStopCode = 64;
  fx.ws.loadChannel = false;
  fx.cycle();
  EXPECT_EQ(fx.byte(3), 0);
  EXPECT_EQ(fx.byte(0), 96);
  EXPECT_EQ(fx.byte(1), 0xFD);
  EXPECT_EQ(fx.ws.settings[36], "1");
  EXPECT_EQ(fx.byte(4), 77);  // bytes 4 to 11 keep their values
}

TEST(ControlCycle, LoadingReachesTheTargetAndHolds) {
  CycleFixture fx;
  fx.ws.controlLoad = 1000;
  fx.ws.actualLoad = 900;
  // A load above the held target moves to state 1, marks a new step and sets the reading interval
  // to -1.
  fx.cycle();  // the target rises: state 1
  EXPECT_EQ(fx.ws.controlState, 1);
  EXPECT_EQ(fx.ws.controlTarget, 1000);
  EXPECT_TRUE(fx.ws.newStepPending);
  EXPECT_EQ(fx.ws.readingIntervalSeconds, -1);
  fx.cycle();
  // With these numbers the drive is the deficit plus 10: 100 → 110 here and 0 → 10 below.
  EXPECT_EQ(fx.ws.pumpDrive, 110);
  EXPECT_EQ(fx.byte(3), 110);
  fx.ws.actualLoad = 1000;
  fx.cycle();
  EXPECT_EQ(fx.ws.pumpDrive, 10);
  EXPECT_EQ(fx.ws.controlState, 2);
  EXPECT_TRUE(fx.ws.targetReachedMark);
  EXPECT_TRUE(fx.ws.holdingStarted);
  // Reaching the target moves to state 2, starts holding and sets a 300-second reading interval.
  EXPECT_EQ(fx.ws.readingIntervalSeconds, 300);
  fx.cycle();
  EXPECT_EQ(fx.ws.pumpDrive, 0);
  // Packed target and actual load.
  EXPECT_EQ(decodePackedFloat(&fx.ws.commandBytes[6]), 1000);
  EXPECT_EQ(decodePackedFloat(&fx.ws.commandBytes[9]), 1000);
}

TEST(ControlCycle, ToppingUpTolerances) {
  struct Case {
    uint8_t from;
    float deficit;
    uint8_t to;
  };
  // Holding (2) turns to topping up (3) only when the deficit exceeds 10. Topping up returns to 2
  // only when it falls below 5; both limits are checked on their exact values.
  for (const Case& c : {Case{2, 10.5f, 3}, Case{2, 10, 2}, Case{3, 4.9f, 2}, Case{3, 5, 3}}) {
    CycleFixture fx;
    fx.ws.controlLoad = fx.ws.controlTarget = 1000;
    fx.ws.controlState = c.from;
    fx.ws.actualLoad = 1000 - c.deficit;
    fx.cycle();
    EXPECT_EQ(fx.ws.controlState, c.to) << int(c.from) << " " << c.deficit;
  }
}

TEST(ControlCycle, NewTargetsStartLoadingOrUnloading) {
  CycleFixture fx;
  fx.ws.controlState = 4;
  fx.ws.controlTarget = 1000;
  fx.ws.controlLoad = 1100;
  fx.cycle();
  // A higher load in state 4 starts loading again toward the new target.
  EXPECT_EQ(fx.ws.controlState, 1);
  EXPECT_EQ(fx.ws.controlTarget, 1100);
  fx.ws.controlLoad = 0;
  fx.ws.actualLoad = 500;
  fx.cycle();
  EXPECT_EQ(fx.ws.controlState, 5);
  fx.cycle();
  EXPECT_EQ(fx.ws.controlState, 5);  // a zero target waits for the test timer's ticks
  fx.ws.zeroTargetTicks = 16;
  fx.cycle();
  EXPECT_EQ(fx.ws.controlState, 6);
  // After 16 zero-target ticks, state 6 is reached and the reading interval is set to 300.
  EXPECT_EQ(fx.ws.readingIntervalSeconds, 300);
}

TEST(ControlCycle, PumpDriveLimitsManualControlAndForcedStop) {
  CycleFixture fx;
  fx.ws.controlLoad = fx.ws.controlTarget = 1000;
  fx.ws.controlState = 1;
  fx.ws.actualLoad = 700;
  fx.cycle();
  // A deficit of 300 would exceed a byte: the drive is capped at 255.
  EXPECT_EQ(fx.byte(3), 255);
  fx.ws.manualLoadControl = true;
  fx.ws.controlState = 2;
  fx.ws.actualLoad = 999;
  fx.cycle();
  // Manual control drives at 200 regardless of the small deficit.
  EXPECT_EQ(fx.byte(3), 200);
  fx.ws.pumpStopCode = 64;
  fx.cycle();
  // A pump stop code forces the drive to 0 and is sent in byte 0.
  EXPECT_EQ(fx.byte(3), 0);
  EXPECT_EQ(fx.byte(0), 64);
  EXPECT_EQ(fx.f.labels["Command3"], "油泵强停");
  fx.ws.pumpStopCode = 0;
  fx.ws.readingPending = true;
  fx.cycle();
  // A pending reading also keeps the drive at 0.
  EXPECT_EQ(fx.byte(3), 0);
}

TEST(ControlCycle, JogPulseNearTheTargetRepeatsEvery17Cycles) {
  CycleFixture fx;
  fx.ws.loadJog = 3;
  fx.ws.controlLoad = fx.ws.controlTarget = 1000;
  fx.ws.controlState = 3;
  // 10 of 100 is within 0.2 step of the target.
  fx.ws.actualLoad = 990;  // near: within 0.2 step
  QString seen;
  for (int i = 0; i < 34; ++i) {
    // State is reset every cycle because a cycle may move it out of state 3.
    fx.ws.controlState = 3;
    fx.cycle();
    seen += fx.byte(4) == 255 ? '1' : '0';
  }
  // The pulse is 255 on cycles 11 to 13 of each 17-cycle period.
  EXPECT_EQ(seen, "0000000000111000" "0" "0000000000111000" "0");
  // Far from the target the pulse is on throughout.
  fx.ws.actualLoad = 500;
  fx.cycle();
  EXPECT_EQ(fx.byte(4), 255);
}

TEST(ControlCycle, SignalPulsesAndHoldsAfterAReading) {
  CycleFixture fx;
  fx.ws.signalRequest = 255;
  QString seen;
  for (int i = 0; i < 22; ++i) {
    fx.cycle();
    seen += fx.byte(5) == 255 ? '1' : '0';
  }
  // Signal byte 5 is on for cycles 6 to 9 of each 11-cycle period.
  EXPECT_EQ(seen, "00000111100" "00000111100");
  fx.ws.signalRequest = 0;
  // After a reading, the signal is held on for the given number of cycles, then drops.
  fx.ws.readingSignalCycles = 5;
  seen.clear();
  for (int i = 0; i < 7; ++i) {
    fx.cycle();
    seen += fx.byte(5) == 255 ? '1' : '0';
  }
  EXPECT_EQ(seen, "1111100");
}

TEST(ControlCycle, OilCircuitFaultWhenTheLoadFallsWhileDriving) {
  CycleFixture fx;
  fx.ws.controlLoad = fx.ws.controlTarget = 1000;
  fx.ws.controlState = 3;
  fx.ws.secondsSinceReading = 5;
  fx.ws.actualLoad = 950;
  fx.cycle();
  EXPECT_FALSE(fx.ws.oilCircuitFault);
  fx.ws.controlState = 3;
  // 950 → 840 is a fall of 110, more than the step load of 100, while still driving in state 3.
  fx.ws.actualLoad = 840;  // fell by more than one step
  fx.cycle();
  EXPECT_TRUE(fx.ws.oilCircuitFault);
}

TEST(ControlCycle, CaptionsAndReadOuts) {
  const char* captions[] = {"等 待", "加载中", "维 荷", "补载中", "稳 定", "卸载中", "卸载中", "卸载中", "卸载中", "稳 定"};
  for (int s = 0; s <= 9; ++s) EXPECT_EQ(*controlStateCaption(s), QString::fromUtf8(captions[s]));
  // States beyond 9 have no caption.
  EXPECT_FALSE(controlStateCaption(10));
  CycleFixture fx;
  // Record 12 set to "1" shows oil pressure rounded to two decimals; set to "0" with setting 42 at
  // 1, the label shows 自 动 in its place.
  fx.ws.testRecords[12].hdrLongText = "1";
  fx.ws.pressureShown = 12.345f;
  fx.cycle();
  EXPECT_EQ(fx.f.labels["Label11"], "当前油压MPa");
  EXPECT_EQ(fx.f.labels["Label15"], "12.35");
  fx.ws.testRecords[12].hdrLongText = "0";
  fx.ws.settings[42] = "1";
  fx.cycle();
  EXPECT_EQ(fx.f.labels["Label15"], " 自 动");
}

TEST(ControlCycle, TickSendsTheFrameUnlessATransferRuns) {
  CycleFixture fx;
  FakeSerialLink link;
  link.open();
  fx.f.MSComm1 = &link;
  // 3661.4 s is 1 h, 1 min, 1 s; the fraction is dropped in 01:01:01.
  fx.f.secondsSinceMidnight = [] { return 3661.4; };
  form2::Timer1_Timer(fx.f);
  ASSERT_EQ(link.written.size(), 1u);
  EXPECT_EQ(link.written[0].size(), 12);
  // The tick also sets the receive threshold to 31 bytes for the reply.
  EXPECT_EQ(link.receiveThreshold(), 31);
  EXPECT_EQ(fx.f.labels["Label24"], "01:01:01");
  EXPECT_EQ(fx.f.labels["Label40"], "01:01:01");
  fx.ws.transferBusy = true;
  form2::Timer1_Timer(fx.f);
  // While a transfer runs, the tick sends nothing.
  EXPECT_EQ(link.written.size(), 1u);
}

TEST(LoadButtons, ManualControlAndPumpStop) {
  FormFixture fx;
  form2::Command4_Click(fx.f);
  EXPECT_TRUE(fx.ws.manualControlAllowed);
  EXPECT_TRUE(fx.f.isEnabled("Command2"));
  EXPECT_EQ(fx.f.labels["Command4"], "允许手控");
  EXPECT_EQ(fx.f.labels["Command2.BackColor"], kButtonRed);
  // Manual control while the pump is stopped: allowed, stop remembered.
  fx.ws.pumpStopCode = 64;
  form2::Command2_Click(fx.f);
  EXPECT_TRUE(fx.ws.manualLoadControl);
  EXPECT_EQ(fx.ws.pumpStopCode, 0);
  EXPECT_TRUE(fx.ws.pumpStopRemembered);
  EXPECT_EQ(fx.f.labels["Command2.BackColor"], kButtonGreen);
  form2::Command2_Click(fx.f);
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_FALSE(fx.ws.manualLoadControl);
  EXPECT_FALSE(fx.ws.pumpStopRemembered);
  // Forbidding restores a remembered stop and keeps the flag.
  form2::Command2_Click(fx.f);
  // Forbidding manual control while it is on ends it, restores the remembered stop and leaves the
  // remembered flag set.
  form2::Command4_Click(fx.f);
  EXPECT_FALSE(fx.ws.manualLoadControl);
  EXPECT_FALSE(fx.f.isEnabled("Command2"));
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_TRUE(fx.ws.pumpStopRemembered);
  EXPECT_EQ(fx.f.labels["Command4"], "禁止手控");
}

TEST(LoadButtons, PumpButtonClearsAlarmsAndEndsManualControl) {
  FormFixture fx;
  fx.ws.manualLoadControl = true;
  fx.f.labels["Command2.BackColor"] = kButtonGreen;
  fx.ws.pressureAlarm = true;
  fx.ws.pressureAlarmSeconds = 9;
  fx.ws.oilCircuitFault = true;
  // The pump button toggles the stop code between 64 and 0. Stopping clears the pressure alarm,
  // its seconds and the oil-circuit fault, and ends manual control.
  form2::Command3_Click(fx.f);
  EXPECT_EQ(fx.ws.pumpStopCode, 64);
  EXPECT_EQ(fx.f.labels["Command3"], "油泵强停");
  EXPECT_FALSE(fx.ws.pressureAlarm);
  EXPECT_EQ(fx.ws.pressureAlarmSeconds, 0);
  EXPECT_FALSE(fx.ws.oilCircuitFault);
  EXPECT_FALSE(fx.ws.manualLoadControl);
  EXPECT_EQ(fx.f.labels["Command2.BackColor"], kButtonRed);
  form2::Command3_Click(fx.f);
  EXPECT_EQ(fx.ws.pumpStopCode, 0);
  EXPECT_EQ(fx.f.labels["Command3"], "油泵允许");
}

}  // namespace
}  // namespace vkt
