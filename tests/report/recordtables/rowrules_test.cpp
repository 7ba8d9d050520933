// The shared rules of the record-table builders, as tables of cases.
#include <gtest/gtest.h>

#include "report/recordtables/rowfixture.h"
#include "report/rowrules.h"

namespace vkt::testing {
namespace {

// One case for loadCell: the settings it reads, with the mark placed in header row 7, and the text
// expected for `load`.
struct LoadCase {
  bool pileTest;
  const char* mark;
  float plateArea;
  int fileKind;
  float maxStepLoad;
  float load;
  const char* expected;
};

void PrintTo(const LoadCase& c, std::ostream* os) {
  *os << (c.pileTest ? "pile" : "plate") << " mark '" << c.mark << "' kind " << c.fileKind << " load " << c.load;
}

class LoadRule : public ::testing::TestWithParam<LoadCase> {};

TEST_P(LoadRule, GivesTheLoadText) {
  const LoadCase& c = GetParam();
  RowFixture f;
  f.ws.pileTest = c.pileTest;
  f.ws.testRecords[7].hdrText = QString::fromUtf8(c.mark);
  f.ws.plateArea = c.plateArea;
  f.ws.fileKind = c.fileKind;
  f.ws.maxStepLoad = c.maxStepLoad;
  EXPECT_EQ(loadCell(f.ws, c.load), QString::fromUtf8(c.expected));
}

// Worked example: a plate test with mark gg and area 0.5 shows 250 / 0.5 = 500, while a pile test
// shows 250. For file kind 1, a largest step load below 100 gives two decimals, 100 to 999 one,
// and 1000 or more none, so 12.346 becomes 12.35, 12.3 or 12.
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadRule,
    ::testing::Values(
        // A plate test of instrument data shows the pressure; other marks and pile tests the load.
        LoadCase{false, "gg", 0.5f, 2, 0, 250, "500"}, LoadCase{false, " 7K2B ", 0.5f, 2, 0, 250, "500"},
        LoadCase{false, "", 0.5f, 2, 0, 250, "250"}, LoadCase{true, "gg", 0.5f, 2, 0, 250, "250"},
        LoadCase{false, "gg2", 0.5f, 2, 0, 250, "250"},
        // A plate area of 0 leaves the cell empty, for instrument data only.
        LoadCase{false, "gg", 0, 2, 0, 250, ""}, LoadCase{false, "", 0, 2, 0, 250, "250"},
        // Legacy files: decimals by the largest step load.
        LoadCase{true, "", 1, 1, 80, 12.346f, "12.35"}, LoadCase{true, "", 1, 1, 99.99f, 12.346f, "12.35"},
        LoadCase{true, "", 1, 1, 100, 12.346f, "12.3"}, LoadCase{true, "", 1, 1, 999, 12.346f, "12.3"},
        LoadCase{true, "", 1, 1, 1000, 12.346f, "12"}, LoadCase{true, "", 1, 1, 80, 12.5f, "12.50"},
        // Whole numbers round halves to even; beyond 32 bits the cell stays empty.
        LoadCase{true, "", 1, 2, 0, 2.5f, "2"}, LoadCase{true, "", 1, 3, 0, 3.5f, "4"},
        LoadCase{true, "", 1, 0, 0, 150.5f, "150"}, LoadCase{true, "", 1, 2, 0, 151.5f, "152"},
        LoadCase{true, "", 1, 2, 0, -20.4f, "-20"}, LoadCase{true, "", 1, 2, 0, 3e9f, ""},
        LoadCase{false, "gg", 1e-30f, 2, 0, 1e10f, ""}));

// The first call runs on the fixture's defaults and leaves dataSourceMark alone. Once a plate test
// with a nonzero area is set, the call rereads the mark from header row 7 with its outer blanks
// trimmed.
TEST(LoadRuleMark, PlateTestReloadsTheMarkPileTestLeavesIt) {
  RowFixture f;
  f.ws.testRecords[7].hdrText = QStringLiteral("  gg ");
  f.ws.dataSourceMark = QStringLiteral("old");
  loadCell(f.ws, 1);
  EXPECT_EQ(f.ws.dataSourceMark, QStringLiteral("old"));
  f.ws.pileTest = false;
  f.ws.plateArea = 1;
  loadCell(f.ws, 1);
  EXPECT_EQ(f.ws.dataSourceMark, QStringLiteral("gg"));
}

TEST(IntervalRule, MinutesSinceThePreviousReading) {
  RowFixture f;
  f.list.reading("23:55", {}).reading("00:05", {}).reading("00:05", {}).step(200).reading("00:30", {})
      .reading("bad", {}).reading("08:30", {}).reading("", {});
  f.list.finish();
  // Traced: 23:55 to 00:05 wraps past midnight to 10, and equal times give 0. The step row is
  // skipped, and the first reading after it gives 0 rather than 25. "bad" and the empty time count
  // as 00:00, so 00:30 to it wraps to 1410, 00:00 to 08:30 is 510, and 08:30 back to 00:00 wraps
  // to 930.
  const char* expected[] = {"0", "10", "0", nullptr, "0", "1410", "510", "930"};
  for (int r = 0; r < 8; ++r) {
    if (!expected[r]) continue;
    EXPECT_EQ(intervalCell(f.ws, r), QString::fromLatin1(expected[r])) << "row " << r;
  }
}

// Only a text that reads as a number other than 1 hides a gauge, so empty or unreadable texts show
// it.
TEST(GaugeRule, FlagTextShowsTheGaugeWhenOneOrNotANumber) {
  const std::pair<const char*, bool> cases[] = {{"1", true}, {" 1 ", true}, {"1.0", true}, {"0", false},
                                                {"2", false}, {"-1", false}, {"", true}, {"x", true}};
  for (const auto& [text, shown] : cases) EXPECT_EQ(gaugeFlagShows(QString::fromLatin1(text)), shown) << text;
}

TEST(CellPattern, RoundsHalfToEvenThenWritesTheDecimals) {
  struct Case {
    float value;
    int16_t code;
    const char* expected;
  };
  // Codes 15 and 3 take two and three decimals. Halves go to the even digit, so 1.235 and 1.245
  // both give 1.24. A tiny negative prints as 0.00 without a sign.
  const Case cases[] = {{1.235f, 15, "1.24"}, {1.245f, 15, "1.24"}, {1.2451f, 15, "1.25"}, {-1.235f, 15, "-1.24"},
                        {0, 15, "0.00"},      {1.2351f, 3, "1.235"}, {2.0f, 3, "2.000"},    {-0.001f, 15, "0.00"}};
  for (const Case& c : cases) {
    EXPECT_EQ(cellText(c.value, c.code, cellDecimals(c.code)), QString::fromLatin1(c.expected)) << c.value;
  }
  EXPECT_EQ(cellText(std::numeric_limits<float>::infinity(), 15, 2), QString());
}

TEST(MeanRule, WeightsFromTheSelectionEmptyWhenTheyAddUpToZero) {
  RowFixture f;
  const float values[8] = {1.13f, 1.14f, 3, 5, 0, 0, 0, 0};
  EXPECT_EQ(meanCell(f.ws, values, 0, 2, 2), QStringLiteral("1.14"));  // 1.135 is an exact half
  f.selection({1, 1, 0, 1, 1, 1, 1, 1});
  // The cases show this call weighting values[2] and values[3] (3 and 5) by gaugeSelected. Weights
  // 0 and 1 give 5.00, and 2 and 0 give (2·3 + 0·5) / 2 = 3.00.
  EXPECT_EQ(meanCell(f.ws, values, 2, 2, 2), QStringLiteral("5.00"));
  f.selection({1, 1, 0, 0, 1, 1, 1, 1});
  EXPECT_EQ(meanCell(f.ws, values, 2, 2, 2), QString());
  f.selection({1, 1, 2, 0, 1, 1, 1, 1});
  EXPECT_EQ(meanCell(f.ws, values, 2, 2, 2), QStringLiteral("3.00"));
  f.selection({1, 1, 1, -1, 1, 1, 1, 1});  // weights that cancel: no mean, never "nan"
  EXPECT_EQ(meanCell(f.ws, values, 2, 2, 2), QString());
}

TEST(GaugeSelection, RefreshTakesTheHeaderRowsAndKeepsUnreadableTexts) {
  RowFixture f;
  // flags puts the first four characters into header texts 31 to 34 and the last four into header
  // values 21 to 24; text 34 is then replaced.
  f.flags("01x01x10");
  f.ws.testRecords[34].hdrText = QStringLiteral("2.5");  // whole number, half to even
  f.selection({7, 7, 7, 7, 7, 7, 7, 7});
  // With false, only gauges 1# to 4# follow texts 31 to 34: x keeps the earlier 7 and 2.5 becomes
  // 2. With true, gauges 5# to 8# also follow values 21 to 24.
  refreshGaugeSelection(f.ws, false);
  EXPECT_EQ(f.ws.gaugeSelected, (std::array<int, 8>{0, 1, 7, 2, 7, 7, 7, 7}));
  refreshGaugeSelection(f.ws, true);
  EXPECT_EQ(f.ws.gaugeSelected, (std::array<int, 8>{0, 1, 7, 2, 1, 7, 1, 0}));
  f.ws.testRecords[31].hdrText = QStringLiteral("99999");  // beyond 16 bits: unchanged
  refreshGaugeSelection(f.ws, false);
  EXPECT_EQ(f.ws.gaugeSelected[0], 0);
}

TEST(GaugeSelection, FallbackSelectsGaugeTwoOnlyWhenTheFirstFourAreOff) {
  RowFixture f;
  f.selection({0, 0, 0, 0, 1, 0, 0, 0});
  downwardFallback(f.ws);
  EXPECT_EQ(f.ws.gaugeSelected, (std::array<int, 8>{0, 1, 0, 0, 1, 0, 0, 0}));
  f.selection({0, 0, 0, 1, 0, 0, 0, 0});
  downwardFallback(f.ws);
  EXPECT_EQ(f.ws.gaugeSelected[1], 0);
}

// readingListRows stops at the first end marker or at readingCount, whichever comes first.
// rawListRows counts a negative rawReadingCount as no rows.
TEST(ListCounts, StopAtTheEndMarkerAndAtTheCount) {
  RowFixture f;
  f.readings(5);
  f.list.finish();
  EXPECT_EQ(readingListRows(f.ws), 5);
  f.ws.readingCount = 3;
  EXPECT_EQ(readingListRows(f.ws), 3);
  f.ws.readingCount = 99999;  // a count beyond the table stops at the marker
  EXPECT_EQ(readingListRows(f.ws), 5);
  f.ws.testRecords[2].readTime = kListEnd;
  EXPECT_EQ(readingListRows(f.ws), 2);
  f.rawReading("08:00", {});
  f.rawFinish();
  EXPECT_EQ(rawListRows(f.ws), 1);
  f.ws.rawReadingCount = -5;
  EXPECT_EQ(rawListRows(f.ws), 0);
}

}  // namespace
}  // namespace vkt::testing
