/*
 * Checks how form2::writeFG2 turns the live workspace into rows of ws.testRecords, and how
 * readingRemark and Menuhand_Click mark those rows. Each test builds its own LiveTestFixture and
 * sets fields such as controlState, the step flags and the counters. It then calls writeFG2 once
 * or several times on that same workspace, so later calls see what earlier ones left. A reading
 * asked for in controlState 2 is kept pending until a later call in state 4 writes it.
 */
#include <gtest/gtest.h>

#include "instrument/livetestfixture.h"
#include "instrument/recording.h"
#include "mainwindow/dialogcommands.h"

namespace vkt {
namespace {

TEST(Recording, IdleStateRecordsNothing) {
  LiveTestFixture fx;
  // manualRecord is set, but controlState keeps the fixture's value, which writes no row and
  // leaves the mark in place.
  fx.ws.manualRecord = true;
  form2::writeFG2(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 0);
  EXPECT_FALSE(fx.ws.readingPending);
  EXPECT_TRUE(fx.ws.manualRecord);
}

TEST(Recording, DefersWhileThePumpMovesInStatesOneToThree) {
  LiveTestFixture fx;
  // State 2 defers: the first call only raises readingPending, and the second call, in state 4,
  // writes the reading, clears the flag and sets readingSignalCycles to 5.
  fx.ws.controlState = 2;
  form2::writeFG2(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 0);
  EXPECT_TRUE(fx.ws.readingPending);
  fx.ws.controlState = 4;
  form2::writeFG2(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 1);
  EXPECT_FALSE(fx.ws.readingPending);
  EXPECT_EQ(fx.ws.readingSignalCycles, 5);
}

TEST(Recording, StepHeaderAndTargetReached) {
  LiveTestFixture fx;
  fx.ws.controlState = 4;
  fx.ws.controlLoad = 1000;
  fx.ws.actualLoad = 987;
  fx.ws.newStepPending = true;
  fx.ws.targetReachedMark = true;
  fx.ws.holdingStarted = true;
  fx.ws.channelValues = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  // With newStepPending the call writes a step header row whose time columns hold the "--:--"
  // placeholder and whose load is controlLoad (1000), not actualLoad (987); the target and holding
  // marks survive it and only newStepPending is cleared.
  form2::writeFG2(fx.f);
  const auto& t = fx.ws.testRecords;
  EXPECT_EQ(t[0].readTime.str(), "--:--");
  EXPECT_EQ(t[0].load, 1000);
  EXPECT_EQ(t[0].rawTime.str(), "--:--");
  EXPECT_EQ(t[0].rawLoad, 1000);
  EXPECT_EQ(t[0].rawGauge[11], 12);
  EXPECT_TRUE(fx.ws.targetReachedMark);
  EXPECT_TRUE(fx.ws.holdingStarted);
  EXPECT_FALSE(fx.ws.newStepPending);
  // The next reading takes the clock time and the target load.
  fx.clock = 8 * 3600 + 5 * 60 + 30;
  fx.ws.controlLoad = 800;
  fx.ws.testRecords[0].hdrValue = "1.25";
  // The 26-character text of row 11 comes back in snapshot row 8 cut to its first 20 characters.
  fx.ws.testRecords[11].hdrLongText = "0.123456789012345678901234";
  form2::writeFG2(fx.f);
  EXPECT_EQ(t[1].readTime.str(), "08:05");
  EXPECT_EQ(t[1].load, 800);
  EXPECT_FALSE(fx.ws.targetReachedMark);
  EXPECT_FALSE(fx.ws.holdingStarted);
  // Row 1: the equipment snapshot.
  EXPECT_EQ(t[0].hdrSnapshot.trimmed(), "1.25");
  EXPECT_EQ(t[8].hdrSnapshot.str(), "0.123456789012345678");
  EXPECT_EQ(t[9].hdrSnapshot.trimmed(), "0");
  EXPECT_EQ(fx.ws.readingCount, 2);
  // The row after the last reading holds the end marker in both the read and the raw time columns.
  EXPECT_EQ(t[2].readTime.str(), "11111");
  EXPECT_EQ(t[2].rawTime.str(), "11111");
  // Saved: the data file and the run state.
  EXPECT_FALSE(fx.ws.dataModified);
  // The data file must hold at least 73 * 311 bytes, and settings[51] points at it.
  EXPECT_GE(FormFixture::fileSize(fx.ws.dataFilePath), 73 * 311);
  EXPECT_EQ(fx.ws.settings[51], fx.ws.dataFilePath);
  EXPECT_EQ(fx.ws.standardCode, 15);
}

TEST(Recording, RemarksFromTheMarks) {
  struct Case {
    bool r1, r3, shortMark, manual, range, interrupted;
    int rawRows;
    const char* remark;
  };
  // Gauge resets 1 and 3 are named before the interval mark's text, a range adjustment leaves only
  // the interval text, and with a single raw row the remark is empty even with marks set.
  const Case cases[] = {
      {true, true, true, false, false, false, 2, "表1 3 时间"},
      {true, true, true, false, true, false, 2, "时间"},
      {false, false, true, true, false, false, 2, "时间手动"},
      {false, true, false, false, false, true, 2, "表3 中断"},
      {false, false, true, false, false, true, 1, ""},
      {false, false, false, false, false, false, 2, ""},
  };
  for (const Case& c : cases) {
    LiveTestFixture fx;
    fx.ws.gaugeReset1 = c.r1;
    fx.ws.gaugeReset3 = c.r3;
    fx.ws.intervalShortMark = c.shortMark;
    fx.ws.manualRecord = c.manual;
    fx.ws.rangeAdjustMark = c.range;
    fx.ws.interruptedMark = c.interrupted;
    fx.ws.rawReadingCount = c.rawRows;
    EXPECT_EQ(readingRemark(fx.ws), QString::fromUtf8(c.remark)) << c.remark;
    // Every mark but interruptedMark is cleared by the call; interruptedMark is cleared only when
    // more than one raw row exists.
    EXPECT_FALSE(fx.ws.gaugeReset1 || fx.ws.gaugeReset3 || fx.ws.intervalShortMark || fx.ws.manualRecord ||
                 fx.ws.rangeAdjustMark);
    EXPECT_EQ(fx.ws.interruptedMark, c.interrupted && c.rawRows <= 1);
  }
}

TEST(Recording, StopsAtTheTablesLastRow) {
  LiveTestFixture fx;
  fx.ws.controlState = 4;
  fx.ws.readingCount = 3299;
  fx.ws.rawReadingCount = 3299;
  fx.ws.testRecords[3299].readTime = kListEnd;
  // Row 3299 holds the end marker, so this write fills it and moves the marker to row 3300 without
  // a message; the next write finds no row left, changes nothing and shows kRecordTableFullText.
  form2::writeFG2(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 3300);
  EXPECT_EQ(fx.ws.testRecords[3300].readTime.str(), "11111");
  EXPECT_TRUE(fx.prompter.texts().isEmpty());
  form2::writeFG2(fx.f);
  EXPECT_EQ(fx.ws.readingCount, 3300);
  EXPECT_EQ(fx.ws.rawReadingCount, 3300);
  EXPECT_EQ(fx.ws.testRecords[3300].readTime.str(), "11111");
  EXPECT_EQ(fx.ws.testRecords[3300].rawTime.str(), "11111");
  EXPECT_EQ(fx.prompter.texts(), QStringList{kRecordTableFullText});
}

TEST(Recording, ManualMenuItemMarksTheReading) {
  LiveTestFixture fx;
  fx.ws.controlState = 6;
  fx.startedStep(500);
  form2::Menuhand_Click(fx.f);
  // startedStep leaves two rows, so the reading Menuhand_Click takes in state 6 is row 2, and that
  // row carries the remark.
  EXPECT_EQ(fx.ws.testRecords[2].rawRemark.trimmed(), "手动");
}

}  // namespace
}  // namespace vkt
