// The report's own point builders.
#include <gtest/gtest.h>

#include "report/tables/reportpoints.h"
#include "report/tables/reportfixture.h"

namespace vkt {
namespace {

// A single step of three rows at load 100. Step 0 has no earlier step, so its step settlement
// equals its cumulative settlement: both are the last row's 1.1. Its cumulative duration, 15, is
// the last row's minutes. The test also expects the last reading index to be 1.
TEST(ReportPoints, OneStepListGivesReadingsOfStepZero) {
  ReportFixture x;
  x.listRow(100, "0", 0.5f);
  x.listRow(100, "5", 0.8f);
  x.listRow(100, "15", 1.1f);
  modPrint::buildDownwardPoints(x.ws);
  EXPECT_EQ(x.ws.lastStepIndex, 0);
  EXPECT_EQ(x.ws.lastReadingIndex, 1);
  EXPECT_EQ(x.ws.downwardReadingPoints[1].stepIndex, 0);
  const StepPoint& s = x.ws.downwardStepPoints[0];
  EXPECT_FLOAT_EQ(s.stepSettlement, 1.1f);
  EXPECT_FLOAT_EQ(s.cumulativeSettlement, 1.1f);
  EXPECT_FLOAT_EQ(s.cumulativeDuration, 15);
  EXPECT_EQ(x.ws.maxStepMinutes, 15);
  EXPECT_FLOAT_EQ(x.ws.lastDownwardSettlement, 1.1f);
  EXPECT_DOUBLE_EQ(x.ws.maxDownwardSettlement, double(1.1f));
}

// Each load gets two rows (0 and 5 minutes), so step 1's cumulative duration is 5 + 5 = 10. For
// 100, 200, 200 the largest-load step is 1, not 2. The settlements stay at 0.02, so the maximum is
// raised to 0.1.
TEST(ReportPoints, LargestLoadIsTheFirstOfEqualMaxima) {
  const struct {
    std::vector<float> loads;
    float max;
    int step;
  } cases[] = {{{100, 200, 150, 300}, 300, 3}, {{100, 200, 200}, 200, 1}};
  for (const auto& c : cases) {
    ReportFixture x;
    for (float l : c.loads) {
      x.listRow(l, "0", 0.01f);
      x.listRow(l, "5", 0.02f);
    }
    modPrint::buildDownwardPoints(x.ws);
    EXPECT_EQ(x.ws.lastStepIndex, int(c.loads.size()) - 1);
    EXPECT_FLOAT_EQ(x.ws.maxStepLoad, c.max);
    EXPECT_EQ(x.ws.maxLoadStepIndex, c.step);
    EXPECT_DOUBLE_EQ(x.ws.maxDownwardSettlement, 0.1);  // never below 0.1
    EXPECT_FLOAT_EQ(x.ws.downwardStepPoints[1].cumulativeDuration, 10);
  }
}

// Rows 0–1 form the 100 step, row 2 is a "--:--" header carrying 9, and rows 3–4 form the 200
// step. The upward builder ends at the header. The downward builder goes past it, and step 0 takes
// 9 as its cumulative settlement.
TEST(ReportPoints, StepHeaderRowSkippedDownwardEndsTheOthers) {
  ReportFixture x;
  x.listRow(100, "0", 1, 2);
  x.listRow(100, "5", 1.5f, 2.5f);
  x.listRow(200, "--:--", 9, 9);
  x.listRow(200, "0", 3, 4);
  x.listRow(200, "5", 3.5f, 4.5f);
  modPrint::buildUpwardPoints(x.ws);
  EXPECT_EQ(x.ws.lastStepIndex, 0);
  EXPECT_FLOAT_EQ(x.ws.upwardStepPoints[0].cumulativeSettlement, 0);  // the final step was not written
  modPrint::buildDownwardPoints(x.ws);
  EXPECT_EQ(x.ws.lastStepIndex, 1);
  // The step closed by the row after the skipped one takes that row's index as its duration;
  // the record itself keeps its text.
  EXPECT_EQ(x.ws.downwardStepPoints[0].stepDuration, QStringLiteral("3"));
  EXPECT_FLOAT_EQ(x.ws.downwardStepPoints[0].cumulativeSettlement, 9);
  EXPECT_TRUE(x.ws.testRecords[2].lsMinutes.is("--:--"));
  EXPECT_FLOAT_EQ(x.ws.downwardStepPoints[1].cumulativeSettlement, 3.5f);
  EXPECT_FLOAT_EQ(x.ws.downwardStepPoints[1].stepSettlement, 3.5f - 9);
}

// With an empty list, step 0's duration text is "99999" and the preset maximum of 7 is left alone.
// With the data file path cleared, both builders leave the preset lastStepIndex of 4 as it was.
TEST(ReportPoints, EmptyListAndNoDataFile) {
  ReportFixture x;
  x.ws.maxDownwardSettlement = 7;
  modPrint::buildDownwardPoints(x.ws);
  EXPECT_EQ(x.ws.lastStepIndex, 0);
  EXPECT_EQ(x.ws.lastReadingIndex, -1);
  EXPECT_EQ(x.ws.downwardStepPoints[0].stepDuration.trimmed(), QStringLiteral("99999"));
  EXPECT_DOUBLE_EQ(x.ws.maxDownwardSettlement, 7);  // the builder ended before it

  ReportFixture y;
  y.listRow(100, "0", 1);
  y.ws.dataFilePath.clear();
  y.ws.lastStepIndex = 4;
  modPrint::buildDownwardPoints(y.ws);
  modPrint::buildPileTopPoints(y.ws);
  EXPECT_EQ(y.ws.lastStepIndex, 4);
}

}  // namespace
}  // namespace vkt
