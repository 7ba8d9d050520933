/*
 * Checks how buildLoadSettlementList turns step headers and gauge readings, laid down with
 * TestBuilder, into list rows, and how rebuildListAndPoints goes on to fill the step and reading
 * point arrays and their maxima. Each test builds a workspace, calls finish, then builds. A row's
 * minutes come from the reading schedule of the standard code, not from the reading's clock time.
 * Its downward, upward and pile-top values are means over the gauges in use of each group. An end
 * marker follows the last list row.
 */
#include <gtest/gtest.h>

#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "platform/vbconv.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// List minutes are stored as padded text, so they are trimmed before comparison.
QString minutesOf(const Workspace& ws, int j) { return ws.testRecords[j].lsMinutes.trimmed(); }

// Three steps: 100 kN (3 readings), 200 kN (2 readings), back to 100 kN (2 readings).
void buildSmallTest(Workspace& ws) {
  ws.standardCode = 31;  // loading 5, 5, 5, ...; unloading 15, 15, 30, ...
  TestBuilder(ws)
      .step(100)
      .reading("08:00", {1.00f, 1.20f, 0.50f, 0.70f, 0.1f, 0.3f, 0, 0})
      .reading("08:05", {1.50f, 1.70f, 0.40f, 0.60f})
      .reading("08:10", {2.00f, 2.20f, 0.30f, 0.50f})
      .step(200)
      .reading("08:11", {3.00f, 3.20f, 0.10f, 0.30f})
      .reading("08:17", {3.50f, 3.70f, 0.00f, 0.20f})
      .step(100)
      .reading("09:00", {3.00f, 3.00f, 0.20f, 0.20f})
      .reading("09:30", {2.90f, 2.90f, 0.25f, 0.25f})
      .finish();
}

TEST(LoadSettlementList, SmallTestByHand) {
  Workspace ws;
  buildSmallTest(ws);
  buildLoadSettlementList(ws);
  const auto& t = ws.testRecords;
  ASSERT_EQ(ws.loadSettlementRowCount, 7);
  const float loads[] = {100, 100, 100, 200, 200, 100, 100};
  const char* minutes[] = {"0", "5", "10", "0", "5", "0", "15"};
  const char* down[] = {"1.10", "1.60", "2.10", "3.10", "3.60", "3.00", "2.90"};
  const char* up[] = {"0.60", "0.50", "0.40", "0.20", "0.10", "0.20", "0.25"};
  for (int j = 0; j < 7; ++j) {
    SCOPED_TRACE(j);
    EXPECT_EQ(t[j].lsLoad, loads[j]);
    EXPECT_EQ(minutesOf(ws, j), QString::fromLatin1(minutes[j]));
    EXPECT_EQ(format00(t[j].downDisp), QString::fromLatin1(down[j]));
    EXPECT_EQ(t[j].settlement, t[j].downDisp);
    EXPECT_EQ(format00(t[j].upDisp), QString::fromLatin1(up[j]));
  }
  EXPECT_EQ(format00(t[0].topDisp), QStringLiteral("0.10"));  // (0.1 + 0.3 + 0 + 0) / 4 = 0.1
  EXPECT_TRUE(t[7].lsMinutes.is(kLsListEnd));
  EXPECT_TRUE(t[3300].lsMinutes.is(kLsListEnd));
  EXPECT_TRUE(ws.unloadingStep);
  EXPECT_EQ(t[0].readTime.str(), QStringLiteral("--:--"));
}

// Each step's settlement is its last downward value less the previous step's: 3.60 − 2.10 = 1.50,
// then 2.90 − 3.60 = −0.70. The durations add up as 10, 10 + 5 = 15 and 15 + 15 = 30. Reading
// points leave out each step's 0-minute row, so the three steps give four points, at indices 0 to
// 3.
TEST(LoadSettlementList, PointArraysAndCounters) {
  Workspace ws;
  buildSmallTest(ws);
  rebuildListAndPoints(ws);
  ASSERT_EQ(ws.lastStepIndex, 2);
  const auto& s = ws.downwardStepPoints;
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].load, 100);
  EXPECT_EQ(format00(s[0].cumulativeSettlement), QStringLiteral("2.10"));
  EXPECT_EQ(format00(s[0].stepSettlement), QStringLiteral("2.10"));
  EXPECT_EQ(s[0].stepDuration, QStringLiteral("10   "));
  EXPECT_EQ(s[0].cumulativeDuration, 10);
  EXPECT_EQ(format00(s[1].stepSettlement), QStringLiteral("1.50"));
  EXPECT_EQ(s[1].cumulativeDuration, 15);
  EXPECT_EQ(s[2].load, 100);
  EXPECT_EQ(format00(s[2].stepSettlement), QStringLiteral("-0.70"));
  EXPECT_EQ(s[2].cumulativeDuration, 30);
  ASSERT_EQ(ws.lastReadingIndex, 3);
  const auto& r = ws.downwardReadingPoints;
  EXPECT_EQ(r[0].minutes, 5);
  EXPECT_EQ(r[1].minutes, 10);
  EXPECT_EQ(r[2].stepIndex, 1);
  EXPECT_EQ(r[3].minutes, 15);
  EXPECT_EQ(r[3].stepIndex, 2);
  EXPECT_EQ(format00(r[3].settlement), QStringLiteral("2.90"));
  EXPECT_EQ(ws.maxStepLoad, 200);
  EXPECT_EQ(ws.maxLoadStepIndex, 1);
  EXPECT_EQ(ws.maxStepMinutes, 15);
  EXPECT_NEAR(ws.maxDownwardSettlement, 3.6, 1e-6);
  EXPECT_EQ(format00(ws.lastDownwardSettlement), QStringLiteral("2.90"));
  EXPECT_EQ(format00(ws.upwardStepPoints[1].cumulativeSettlement), QStringLiteral("0.10"));
}

// The gaps between rows are 5, 5, 5, 15, 15, 15 and 30, and the last interval repeats for every
// reading past the seventh: 90, 120, 150.
TEST(LoadSettlementList, TenReadingsFollowTheSchedule) {
  Workspace ws;
  TestBuilder b(ws);
  b.step(100);
  for (int i = 0; i < 10; ++i) b.reading("10:00", {});
  b.finish();
  buildLoadSettlementList(ws);
  QStringList got;
  for (int j = 0; j < ws.loadSettlementRowCount; ++j) got << minutesOf(ws, j);
  EXPECT_EQ(got.join(' '), QStringLiteral("0 5 10 15 30 45 60 90 120 150"));
}

// A stale minutes text in row 0 is replaced by the list end marker. The rebuild also writes the
// reading schedule, so settings[49] holds the last loading interval. lastReadingIndex −1 means no
// reading point was made.
TEST(LoadSettlementList, EmptyReadingList) {
  Workspace ws;
  TestBuilder(ws).finish();
  ws.testRecords[0].lsMinutes = QStringLiteral("7");
  rebuildListAndPoints(ws);
  EXPECT_EQ(ws.loadSettlementRowCount, 0);
  EXPECT_TRUE(ws.testRecords[0].lsMinutes.is(kLsListEnd));
  EXPECT_TRUE(ws.testRecords[0].readTime.is(kListEnd));  // the empty list keeps its marker
  EXPECT_EQ(ws.settings[49], QStringLiteral("30"));
  // No step row carries the end marker as its duration.
  EXPECT_EQ(ws.lastStepIndex, 0);
  EXPECT_EQ(ws.lastReadingIndex, -1);
  EXPECT_EQ(ws.maxStepMinutes, 0);
  EXPECT_EQ(ws.downwardStepPoints[0].stepDuration, QString());
  EXPECT_EQ(ws.downwardStepPoints[0].cumulativeDuration, 0);
}

// A reading with no step before it takes its load from the reading itself, 50. Its means are (1 +
// 3) / 2 = 2 downward, (5 + 7) / 2 = 6 upward and (2 + 2 + 2 + 2) / 4 = 2 at the pile top.
TEST(LoadSettlementList, FirstRowTakesItsOwnGroupValues) {
  Workspace ws;
  TestBuilder(ws).reading("08:00", {1, 3, 5, 7, 2, 2, 2, 2}, 50).finish();
  buildLoadSettlementList(ws);
  ASSERT_EQ(ws.loadSettlementRowCount, 1);
  const DataRecord& r = ws.testRecords[0];
  EXPECT_EQ(r.lsLoad, 50);
  EXPECT_EQ(minutesOf(ws, 0), QStringLiteral("0"));
  EXPECT_EQ(r.downDisp, 2);
  EXPECT_EQ(r.upDisp, 6);
  EXPECT_EQ(r.topDisp, 2);
}

// Gauges 1# and 2# give (1.13 + 1.14) / 2 = 1.135, which goes to 1.14. With 3# out of use, the
// upward mean is 4# alone: 1.245 goes to the even 1.24. No pile-top gauge is in use, so the top
// value is 0.
TEST(LoadSettlementList, MeanRoundsHalfToEvenOnShortestDigits) {
  Workspace ws;
  ws.gaugeSelected = {1, 1, 0, 1, 0, 0, 0, 0};
  TestBuilder(ws).step(10).reading("08:00", {1.13f, 1.14f, 9.0f, 1.245f}).finish();
  buildLoadSettlementList(ws);
  EXPECT_EQ(format00(ws.testRecords[0].downDisp), QStringLiteral("1.14"));
  EXPECT_EQ(format00(ws.testRecords[0].upDisp), QStringLiteral("1.24"));  // gauge 3# out of use
  EXPECT_EQ(ws.testRecords[0].topDisp, 0);
}

TEST(LoadSettlementList, MeanAddsUpInDoubleAndRoundsOnce) {
  // Pile-top gauges 5# to 8#: summed in single precision the mean is 14.334999 (14.33);
  // in double it is 14.335 once rounded to single, a half that goes to 14.34.
  Workspace ws;
  ws.gaugeSelected = {1, 1, 1, 1, 1, 1, 1, 1};
  TestBuilder(ws).step(10).reading("08:00", {1, 1, 1, 1, 14.37f, 14.32f, 14.32f, 14.33f}).finish();
  buildLoadSettlementList(ws);
  EXPECT_EQ(format00(ws.testRecords[0].topDisp), QStringLiteral("14.34"));
  // gaugeMean takes the gauge indices and yields the single-precision mean of the reading record,
  // here 14.335f exactly.
  EXPECT_EQ(*gaugeMean(ws, ws.testRecords[1], {4, 5, 6, 7}), 14.335f);
}

// Under code 61, with all eight gauges in use, the groups come out as mean(1, 2, 3) = 2, mean(4,
// 5, 6) = 5 and mean(7, 8) = 7.5. With only 1# to 4# in use, they are mean(1, 2) = 1.5 and mean(3,
// 4) = 3.5, and the top has nothing to average.
TEST(LoadSettlementList, Code61Grouping) {
  Workspace ws;
  ws.standardCode = 61;
  TestBuilder(ws).step(10).reading("08:00", {1, 2, 3, 4, 5, 6, 7, 8}).finish();
  buildLoadSettlementList(ws);
  EXPECT_EQ(ws.testRecords[0].downDisp, 2);
  EXPECT_EQ(ws.testRecords[0].upDisp, 5);
  EXPECT_EQ(ws.testRecords[0].topDisp, 7.5f);
  ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
  buildLoadSettlementList(ws);
  EXPECT_EQ(ws.testRecords[0].downDisp, 1.5f);
  EXPECT_EQ(ws.testRecords[0].upDisp, 3.5f);
  EXPECT_EQ(ws.testRecords[0].topDisp, 0);
}

// For a plate test the load becomes a pressure, load / plateArea: 1.25 / 0.5 = 2.5. The
// data-source mark is record 7's header text, trimmed.
TEST(LoadSettlementList, PlatePressures) {
  Workspace ws;
  ws.pileTest = false;
  ws.plateArea = 0.5f;
  ws.testRecords[7].hdrText = QStringLiteral(" gg ");
  TestBuilder(ws).step(1.25f).reading("08:00", {}).finish();
  buildLoadSettlementList(ws);
  EXPECT_EQ(ws.testRecords[0].lsLoad, 2);  // 2.5 goes to the even 2
  EXPECT_EQ(ws.dataSourceMark, QStringLiteral("gg"));
  ws.pileTest = true;
  buildLoadSettlementList(ws);
  EXPECT_EQ(ws.testRecords[0].lsLoad, 1.25f);
}

// A zero plate area leaves the load as entered. A single step sets no unloading flag.
TEST(LoadSettlementList, PlateAreaZeroNeverDivides) {
  Workspace ws;
  ws.pileTest = false;
  ws.plateArea = 0;
  ws.testRecords[7].hdrText = QStringLiteral("7K2B");
  TestBuilder(ws).step(100).reading("08:00", {}).reading("08:05", {}).finish();
  buildLoadSettlementList(ws);
  EXPECT_EQ(ws.testRecords[0].lsLoad, 100);
  EXPECT_EQ(ws.testRecords[1].lsLoad, 100);
  EXPECT_FALSE(ws.unloadingStep);
}

// Steps 200 and 300 have no readings, so each header becomes its own list row with a duration of
// 0. Step settlements come out as 1 − 1 = 0 for step 1 and 0 − 1 = −1 for step 2.
TEST(LoadSettlementList, HeaderAsLastRowAndTwoHeaders) {
  Workspace ws;
  TestBuilder(ws).step(100).reading("08:00", {1}).step(200).step(300).finish();
  ws.gaugeSelected = {1, 0, 0, 0, 0, 0, 0, 0};
  rebuildListAndPoints(ws);
  ASSERT_EQ(ws.loadSettlementRowCount, 3);
  EXPECT_EQ(ws.testRecords[1].lsLoad, 200);
  EXPECT_EQ(ws.testRecords[2].lsLoad, 300);
  EXPECT_EQ(ws.testRecords[1].downDisp, 1);
  EXPECT_EQ(ws.lastStepIndex, 2);
  EXPECT_EQ(ws.downwardStepPoints[2].stepDuration, QStringLiteral("0    "));
  // The second of two headers takes the values of the first header row (its gauges are 0).
  EXPECT_EQ(ws.testRecords[2].downDisp, 0);
  EXPECT_EQ(ws.downwardStepPoints[2].stepSettlement, -1);
  EXPECT_EQ(ws.downwardStepPoints[1].stepSettlement, 0);
  EXPECT_EQ(ws.maxStepLoad, 300);
  EXPECT_EQ(ws.maxLoadStepIndex, 2);
}

// With no data file path, the three point builders return before touching any counter.
TEST(PointArrays, NothingWithoutDataFile) {
  Workspace ws;
  buildSmallTest(ws);
  buildLoadSettlementList(ws);
  ws.dataFilePath.clear();
  ws.lastReadingIndex = 42;
  buildDownwardPoints(ws);
  buildUpwardPoints(ws);
  buildPileTopPoints(ws);
  EXPECT_EQ(ws.lastReadingIndex, 42);
}

// Steps 2 and 3 both carry 300; the maximum's index stays at the first.
TEST(PointArrays, EqualMaximaKeepTheFirst) {
  Workspace ws;
  TestBuilder(ws).step(100).reading("1", {}).step(200).reading("1", {}).step(300).reading("1", {}).step(300).reading("1", {}).finish();
  rebuildListAndPoints(ws);
  EXPECT_EQ(ws.maxStepLoad, 300);
  EXPECT_EQ(ws.maxLoadStepIndex, 2);
  EXPECT_EQ(ws.lastStepIndex, 3);
}

// The minutes of a list row read as any number text reads: plain whole minutes and
// everything else alike.
TEST(ListRowMinutes, ReadsTheFieldAsANumberText) {
  // Fractions round half to even (12.5 gives 12, 13.5 gives 14). Exponent and sign forms are read
  // as numbers. Empty, lone-sign, spaced and time texts give no value.
  const struct {
    const char* text;
    std::optional<int32_t> minutes;
  } cases[] = {{"0", 0},      {"  120", 120}, {"-5", -5},       {"99999", 99999}, {"12.5", 12},
               {"13.5", 14},  {"1e2", 100},   {"", std::nullopt}, {"-", std::nullopt},
               {"1 2", std::nullopt}, {"+7", 7},  {"--:--", std::nullopt}, {"0012", 12}};
  for (const auto& c : cases) {
    DataRecord r;
    r.lsMinutes = QString::fromLatin1(c.text);
    EXPECT_EQ(listRowMinutes(r), c.minutes) << c.text;
  }
}

}  // namespace
}  // namespace vkt
