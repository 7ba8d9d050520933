/*
 * Checks that setReadingSchedule maps each standard code to seven loading and seven unloading
 * intervals. The first six of each are mirrored into header records 16–21 and 22–27 and into
 * settings 17–22 and 23–28. The seventh goes to settings and records 49 and 50. Codes without a
 * schedule leave every one of these alone.
 */
#include <gtest/gtest.h>

#include "loadsteps/recompute.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

// One expected schedule: the standard code, then its loading and unloading intervals.
struct ScheduleCase {
  int16_t code;
  std::array<float, 7> load;
  std::array<int16_t, 7> unload;
};

class ScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTest, SetsIntervalsAndMirrors) {
  const ScheduleCase& c = GetParam();
  Workspace ws;
  ws.standardCode = c.code;
  // Every slot starts at 99, so any interval the call does not write would fail the comparison.
  ws.loadIntervals.fill(99);
  ws.unloadIntervals.fill(99);
  setReadingSchedule(ws);
  EXPECT_EQ(ws.loadIntervals, c.load);
  EXPECT_EQ(ws.unloadIntervals, c.unload);
  for (int n = 0; n < 6; ++n) {
    EXPECT_EQ(ws.testRecords[16 + n].hdrText.trimmed(), QString::number(c.load[size_t(n)]));
    EXPECT_EQ(ws.testRecords[22 + n].hdrText.trimmed(), QString::number(c.unload[size_t(n)]));
    EXPECT_EQ(ws.settings[size_t(17 + n)], QString::number(c.load[size_t(n)]));
    EXPECT_EQ(ws.settings[size_t(23 + n)], QString::number(c.unload[size_t(n)]));
  }
  EXPECT_EQ(ws.settings[49], QString::number(c.load[6]));
  EXPECT_EQ(ws.settings[50], QString::number(c.unload[6]));
  EXPECT_EQ(ws.testRecords[49].hdrText.trimmed(), QString::number(c.load[6]));
  EXPECT_EQ(ws.testRecords[50].hdrText.trimmed(), QString::number(c.unload[6]));
  // Record 28, just past the unloading block, stays blank.
  EXPECT_EQ(ws.testRecords[28].hdrText.trimmed(), QString());
}

// Shared interval tables; several codes reuse the same loading or unloading list.
const std::array<float, 7> kJtt{5, 5, 5, 15, 15, 15, 30};
const std::array<float, 7> kSlow{5, 10, 15, 15, 15, 30, 30};
const std::array<float, 7> kFast{5, 10, 15, 15, 15, 15, 15};
const std::array<int16_t, 7> kJttU{5, 5, 5, 15, 15, 15, 30};
const std::array<int16_t, 7> kFujianU{5, 10, 15, 30, 30, 30, 30};
const std::array<int16_t, 7> kGuangxiU{15, 15, 30, 30, 30, 30, 30};

INSTANTIATE_TEST_SUITE_P(
    EveryCode, ScheduleTest,
    ::testing::Values(ScheduleCase{0, kJtt, kJttU}, ScheduleCase{15, kJtt, kJttU}, ScheduleCase{45, kSlow, kFujianU},
                      ScheduleCase{36, kSlow, kFujianU}, ScheduleCase{50, kFast, kFujianU},
                      ScheduleCase{51, kSlow, kFujianU}, ScheduleCase{52, kSlow, kFujianU},
                      ScheduleCase{31, kJtt, kGuangxiU}, ScheduleCase{61, kSlow, kGuangxiU},
                      ScheduleCase{82, kSlow, kGuangxiU}, ScheduleCase{83, kFast, kFujianU},
                      ScheduleCase{80, kSlow, kGuangxiU}, ScheduleCase{84, kSlow, kGuangxiU},
                      ScheduleCase{2, kSlow, kGuangxiU},
                      ScheduleCase{3, {10, 10, 10, 15, 15, 30, 30}, kGuangxiU}));

// These codes have no schedule, so the intervals, settings[49] and record 16 keep their earlier
// values.
TEST(Schedule, UnhandledCodesChangeNothing) {
  for (int16_t code : {1, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 99}) {
    Workspace ws;
    ws.standardCode = code;
    ws.loadIntervals = {1, 2, 3, 4, 5, 6, 7};
    ws.settings[17] = QStringLiteral("1");
    ws.testRecords[16].hdrText = QStringLiteral("1");
    setReadingSchedule(ws);
    EXPECT_EQ(ws.loadIntervals[6], 7.0f);
    EXPECT_EQ(ws.settings[49], QString());
    EXPECT_EQ(ws.testRecords[16].hdrText.trimmed(), QStringLiteral("1"));
  }
}

// settings[22] is the sixth loading interval: 15 for code 50 and 30 for code 51.
TEST(Schedule, FastAndSlowGuangdong) {
  Workspace ws;
  ws.standardCode = 50;
  setReadingSchedule(ws);
  EXPECT_EQ(ws.settings[22], QStringLiteral("15"));
  EXPECT_EQ(ws.settings[49], QStringLiteral("15"));
  ws.standardCode = 51;
  setReadingSchedule(ws);
  EXPECT_EQ(ws.settings[22], QStringLiteral("30"));
  EXPECT_EQ(ws.settings[49], QStringLiteral("30"));
}

}  // namespace
}  // namespace vkt
