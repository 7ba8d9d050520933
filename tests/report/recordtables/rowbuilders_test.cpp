// The record-table row builders on small tests built in memory.
#include <gtest/gtest.h>

#include <functional>

#include "report/recordtables/rowbuilders.h"
#include "report/recordtables/rowfixture.h"

namespace vkt::testing {
namespace {

// Builds a QStringList from UTF-8 literals so that a whole expected row can be written inline and
// compared with rowTexts in a single EXPECT_EQ.
QStringList texts(std::initializer_list<const char*> l) {
  QStringList out;
  for (const char* s : l) out << QString::fromUtf8(s);
  return out;
}

using Builder = std::function<RecordRows(Workspace&)>;

struct BuilderCase {
  const char* name;
  Builder build;
  int columns;  // with every gauge selected
};

// Each of these five reading-list builders runs every ReadingBuilders test below, and its name
// becomes the test's suffix.
const BuilderCase kReadingBuilders[] = {
    {"FormatOne", buildRecordRows, 10},
    {"FormatTwo", buildRecordRowsOil, 11},
    {"Standard61", buildRecordRowsCode61, 15},
    {"PileTop", buildRecordRowsWithPileTop, 14},
    {"PileTopFormatTwo", buildRecordRowsWithPileTopOil, 15},
};

// gtest finds this overload by argument-dependent lookup, so a failing case is printed by its name
// rather than as raw bytes.
void PrintTo(const BuilderCase& c, std::ostream* os) { *os << c.name; }

// What every reading-list builder shares: the gate, the count, the refresh and the fallback.
class ReadingBuilders : public ::testing::TestWithParam<BuilderCase> {};

// Forty readings with every flag cleared would normally refresh the selection and then run the
// fallback, as a later test shows; comparing against the saved copy proves that an empty path
// returns before either step.
TEST_P(ReadingBuilders, NoDataFileGivesNoTableAndChangesNothing) {
  RowFixture f;
  f.readings(40);
  f.list.finish();
  f.flags("00000000");
  f.ws.dataFilePath.clear();
  const auto before = f.ws.gaugeSelected;
  const RecordRows rows = GetParam().build(f.ws);
  EXPECT_FALSE(rows.hasDimensions());
  EXPECT_EQ(rows.rows(), 0);
  EXPECT_EQ(rows.cell(0, 0), QString());
  EXPECT_EQ(f.ws.gaugeSelected, before);
}

// A list holding only the end marker still yields one row, and its texts joined together are
// empty. With gauges 1# to 4# all deselected on entry, the builder sets gaugeSelected[1] (gauge
// 2#) to 1.
TEST_P(ReadingBuilders, EmptyListKeepsOneRowOfEmptyTextsAndRunsTheFallback) {
  RowFixture f;
  f.list.finish();
  f.selection({0, 0, 0, 0, 1, 1, 1, 1});
  const RecordRows rows = GetParam().build(f.ws);
  EXPECT_EQ(rows.columns(), GetParam().columns);
  ASSERT_EQ(rows.rows(), 1);
  EXPECT_TRUE(rowTexts(rows, 0).join(QString()).isEmpty());
  EXPECT_EQ(f.ws.gaugeSelected[1], 1);
}

// The row count follows the list up to its end marker: 10 readings give 10 rows, and raising
// readingCount to 12 adds none.
TEST_P(ReadingBuilders, OneArrayRowPerListRowNoneForTheEndMarker) {
  RowFixture f;
  f.readings(10);
  f.list.finish();
  const RecordRows rows = GetParam().build(f.ws);
  EXPECT_EQ(rows.rows(), 10);
  f.ws.readingCount = 12;  // an inconsistent count stops at the marker all the same
  EXPECT_EQ(GetParam().build(f.ws).rows(), 10);
}

// The flag string maps position by position onto gaugeSelected, so "10110110" gives
// {1,0,1,1,0,1,1,0}. At 35 readings the selection is refreshed from it. At 34 the selection keeps
// the all-ones state it started with.
TEST_P(ReadingBuilders, RefreshOnlyAboveThirtyFourReadings) {
  for (int count : {34, 35}) {
    RowFixture f;
    f.readings(count);
    f.list.finish();
    f.flags("10110110");
    GetParam().build(f.ws);
    const std::array<int, 8> refreshed{1, 0, 1, 1, 0, 1, 1, 0};
    const std::array<int, 8> untouched{1, 1, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(f.ws.gaugeSelected, count == 35 ? refreshed : untouched) << count;
  }
}

// The refresh from "00000000" clears every gauge. Gauges 1# to 4# are then all off, so the
// fallback turns index 1 back on, and that stays in the workspace: {0,1,0,0,0,0,0,0}.
TEST_P(ReadingBuilders, DeselectingGaugesOneToFourSelectsGaugeTwoForGood) {
  RowFixture f;
  f.readings(40, 1.5f);
  f.list.finish();
  f.flags("00000000");
  GetParam().build(f.ws);
  EXPECT_EQ(f.ws.gaugeSelected, (std::array<int, 8>{0, 1, 0, 0, 0, 0, 0, 0}));
}

// With no plate area, column 0 stays empty on the header row and on both readings (rows 0 to 2).
// The builder does not change the pileTest flag.
TEST_P(ReadingBuilders, PlateAreaZeroLeavesLoadCellsEmpty) {
  RowFixture f;
  f.list.step(100);
  f.readings(2);
  f.list.finish();
  f.ws.pileTest = false;
  f.ws.plateArea = 0;
  f.ws.testRecords[7].hdrText = QStringLiteral("7K2B");
  const RecordRows rows = GetParam().build(f.ws);
  for (int r = 0; r < 3; ++r) EXPECT_EQ(rows.cell(0, r), QString());
  EXPECT_FALSE(f.ws.pileTest);  // still a plate test
}

// With a non-empty mark, a load of 150 over an area of 0.5 is shown as 300. An empty mark shows
// the load 150 unchanged. Both the header row (0) and the reading row (1) carry the value, and the
// mark from record 7 is copied into dataSourceMark.
TEST_P(ReadingBuilders, PlateTestOfInstrumentDataShowsThePressure) {
  for (const char* mark : {"gg", "7K2B", ""}) {
    RowFixture f;
    f.list.step(150);
    f.list.reading("08:00", {1, 1, 1, 1}, 150);
    f.list.finish();
    f.ws.pileTest = false;
    f.ws.plateArea = 0.5f;
    f.ws.testRecords[7].hdrText = QString::fromLatin1(mark);
    const RecordRows rows = GetParam().build(f.ws);
    const QString expected = *mark ? QStringLiteral("300") : QStringLiteral("150");
    EXPECT_EQ(rows.cell(0, 0), expected) << mark;
    EXPECT_EQ(rows.cell(0, 1), expected) << mark;
    EXPECT_EQ(f.ws.dataSourceMark, QString::fromLatin1(mark));
  }
}

// The generator turns each case's name into the parameter suffix, giving names such as
// All/ReadingBuilders.RefreshOnlyAboveThirtyFourReadings/FormatTwo.
INSTANTIATE_TEST_SUITE_P(All, ReadingBuilders, ::testing::ValuesIn(kReadingBuilders),
                         [](const auto& info) { return std::string(info.param.name); });

// A step header, then readings with gauges 1# to 8#, as most cases below use.
void smallTest(RowFixture& f) {
  // List rows and testRecords share indices: row 0 is the 100 header, rows 1 and 2 are readings,
  // row 3 is the 200 header and row 4 is a reading.
  f.list.step(100)
      .reading("08:00", {1.11f, 1.13f, 2.22f, 2.26f, 5.5f, 6.6f, 7.7f, 8.8f}, 100)
      .reading("08:05", {1.21f, 1.25f, 2.32f, 2.36f, 5.51f, 6.61f, 7.71f, 8.81f}, 100)
      .step(200)
      .reading("08:20", {2.0f, 2.1f, 3.0f, 3.2f, 5.6f, 6.7f, 7.8f, 8.9f}, 200);
  f.list.finish();
  // The oil pressures go on the records of rows 1 and 2, so oil layouts show 12.50 and 3.46 there
  // and "--" on header rows.
  f.ws.testRecords[1].oilPressure = 12.5f;
  f.ws.testRecords[2].oilPressure = 3.456f;
}

// Column layout: load, time, minutes since the step began (0, then 5, then 0 again at 08:20),
// gauges 1# to 4#, the mean of 1# and 2#, the mean of 3# and 4#, and an empty cell. For example
// (1.11+1.13)/2 = 1.12 and (3.0+3.2)/2 = 3.10.
TEST(BuildRecordRows, ReadingAndStepHeaderRows) {
  RowFixture f;
  smallTest(f);
  const RecordRows rows = buildRecordRows(f.ws);
  ASSERT_EQ(rows.rows(), 5);
  EXPECT_EQ(rowTexts(rows, 0), texts({"100", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 1), texts({"100", "08:00", "0", "1.11", "1.13", "2.22", "2.26", "1.12", "2.24", ""}));
  EXPECT_EQ(rowTexts(rows, 2), texts({"100", "08:05", "5", "1.21", "1.25", "2.32", "2.36", "1.23", "2.34", ""}));
  EXPECT_EQ(rowTexts(rows, 3), texts({"200", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 4), texts({"200", "08:20", "0", "2.00", "2.10", "3.00", "3.20", "2.05", "3.10", ""}));
}

// Forty readings trigger the refresh, so flag "11011111" both hides gauge 3# in column 5 and
// deselects it. The column-8 mean of row 0 therefore becomes gauge 4# alone, 4.00.
TEST(BuildRecordRows, GaugeCellsFollowTheHeaderFlagsMeansTheSelection) {
  RowFixture f;
  f.readings(40, 2);
  f.ws.testRecords[0].gauge[3] = 4;
  f.list.finish();
  f.flags("11011111");
  const RecordRows rows = buildRecordRows(f.ws);
  for (int r = 0; r < 40; ++r) EXPECT_EQ(rows.cell(5, r), QStringLiteral("--"));
  EXPECT_EQ(f.ws.gaugeSelected[2], 0);
  EXPECT_EQ(f.ws.gaugeSelected[3], 1);
  EXPECT_EQ(rows.cell(8, 0), QStringLiteral("4.00"));  // the upward mean is gauge 4# alone

  // Without a refresh the mean still counts a gauge whose header flag hides it.
  RowFixture g;
  // Only three readings, so there is no refresh. Gauge 2# is hidden in column 4 but stays
  // selected, and the column-7 mean is (2+4)/2 = 3.00.
  g.readings(3, 2);
  g.ws.testRecords[0].gauge[1] = 4;
  g.list.finish();
  g.flags("10111111");
  const RecordRows few = buildRecordRows(g.ws);
  EXPECT_EQ(few.cell(4, 0), QStringLiteral("--"));
  EXPECT_EQ(few.cell(7, 0), QStringLiteral("3.00"));
}

TEST(BuildRecordRows, AllOfGaugesOneToFourOffUsesGaugeTwoAlone) {
  RowFixture f;
  smallTest(f);
  f.selection({0, 0, 0, 0, 1, 1, 1, 1});
  const RecordRows rows = buildRecordRows(f.ws);
  EXPECT_EQ(rows.cell(7, 1), QStringLiteral("1.13"));
  EXPECT_EQ(rows.cell(8, 1), QString());
  EXPECT_EQ(rows.cell(3, 1), QStringLiteral("1.11"));  // the header flags still show the gauges
}

// Code 3 switches the gauges and means to three decimals: 1.2351 prints as 1.235, and
// (1.2351+1.0)/2 = 1.11755 prints as 1.118.
TEST(BuildRecordRows, StandardCodeThreeWritesThreeDecimals) {
  RowFixture f;
  f.list.reading("08:00", {1.2351f, 1.0f, 0, 0}, 12);
  f.list.finish();
  f.ws.standardCode = 3;
  const RecordRows rows = buildRecordRows(f.ws);
  EXPECT_EQ(rowTexts(rows, 0), texts({"12", "08:00", "0", "1.235", "1.000", "0.000", "0.000", "1.118", "0.000", ""}));
}

// Inserting the oil column at index 1 shifts time to column 2 and each later column one to the
// right. Oil keeps two decimals under code 3, so 3.456 prints as 3.46.
TEST(BuildRecordRowsOil, OilColumnAfterTheLoadTwoDecimalsForEveryCode) {
  RowFixture f;
  smallTest(f);
  f.ws.standardCode = 3;
  const RecordRows rows = buildRecordRowsOil(f.ws);
  ASSERT_EQ(rows.columns(), 11);
  EXPECT_EQ(rowTexts(rows, 0), texts({"100", "--", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 1),
            texts({"100", "12.50", "08:00", "0", "1.11", "1.13", "2.22", "2.26", "1.12", "2.24", ""}));
  EXPECT_EQ(rows.cell(1, 2), QStringLiteral("3.46"));
}

// With gauges 3# and 4# selected, the fallback does not fire, so the 1#/2# mean in column 8 stays
// empty, not gauge 2# alone.
TEST(BuildRecordRowsOil, OnlyTheUpwardGroupSelected) {
  RowFixture f;
  smallTest(f);
  f.selection({0, 0, 1, 1, 1, 1, 1, 1});
  const RecordRows rows = buildRecordRowsOil(f.ws);
  EXPECT_EQ(rows.cell(8, 1), QString());
  EXPECT_EQ(rows.cell(9, 1), QStringLiteral("2.24"));
}

// The gauges are grouped 1# to 3# and 4# to 6#, followed by 7# and 8#. For row 1,
// (1.11+1.13+2.22)/3 = 1.487 prints as 1.49, and (2.26+5.5+6.6)/3 = 4.787 prints as 4.79.
TEST(BuildRecordRowsCode61, ThreeGroupsAndThePileTopGauges) {
  RowFixture f;
  smallTest(f);
  f.ws.standardCode = 61;
  RecordRows rows = buildRecordRowsCode61(f.ws);
  ASSERT_EQ(rows.columns(), 15);
  EXPECT_EQ(rowTexts(rows, 0),
            texts({"100", "--", "--:--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 1), texts({"100", "12.50", "08:00", "0", "1.11", "1.13", "2.22", "2.26", "5.50", "6.60",
                                      "1.49", "4.79", "7.70", "8.80", ""}));

  // Gauges 4# to 6# off: no upward mean; 5# and 6# follow the selection, not the flags.
  f.selection({1, 1, 1, 0, 0, 0, 0, 1});
  // Gauge 4# in column 7 still shows 2.26 because its header flag is on, even though it is
  // deselected.
  rows = buildRecordRowsCode61(f.ws);
  EXPECT_EQ(rows.cell(7, 1), QStringLiteral("2.26"));
  EXPECT_EQ(rows.cell(8, 1), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(9, 1), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(11, 1), QString());
  EXPECT_EQ(rows.cell(12, 1), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(13, 1), QStringLiteral("8.80"));

  // Gauges 1# to 3# off with 4# on: the downward mean stays empty (no fallback).
  f.selection({0, 0, 0, 1, 1, 1, 1, 1});
  // The fallback needs all of gauges 1# to 4# off, so having 4# on blocks it even though this
  // layout's first group is 1# to 3#.
  rows = buildRecordRowsCode61(f.ws);
  EXPECT_EQ(rows.cell(10, 1), QString());
  EXPECT_EQ(f.ws.gaugeSelected[1], 0);
}

// Wide layout: the same first nine cells as the plain builder, then gauges 5# to 8# in columns 9
// to 12, then an empty cell.
TEST(BuildRecordRowsWithPileTop, WideAndNarrowLayouts) {
  RowFixture f;
  smallTest(f);
  RecordRows rows = buildRecordRowsWithPileTop(f.ws);
  ASSERT_EQ(rows.columns(), 14);
  EXPECT_EQ(rowTexts(rows, 0),
            texts({"100", "--:--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 1), texts({"100", "08:00", "0", "1.11", "1.13", "2.22", "2.26", "1.12", "2.24", "5.50",
                                      "6.60", "7.70", "8.80", ""}));

  // Gauge 7# flagged off in the header rows: "--" whatever the selection.
  f.flags("11111101");
  // Index 6 of "11111101" is gauge 7#, shown in column 11.
  rows = buildRecordRowsWithPileTop(f.ws);
  EXPECT_EQ(rows.cell(11, 1), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(12, 1), QStringLiteral("8.80"));

  // No pile-top gauge selected on entry: columns 0 to 9, gauge 5# by its flag.
  f.flags("11111111");
  f.selection({1, 1, 1, 1, 0, 0, 0, 0});
  // In the narrow layout the last column holds gauge 5# and shows it or "--" by its header flag,
  // whatever the selection says.
  rows = buildRecordRowsWithPileTop(f.ws);
  ASSERT_EQ(rows.columns(), 10);
  EXPECT_EQ(rows.cell(9, 1), QStringLiteral("5.50"));
  EXPECT_EQ(rows.cell(9, 0), QStringLiteral("--"));
  f.flags("11110111");
  EXPECT_EQ(buildRecordRowsWithPileTop(f.ws).cell(9, 1), QStringLiteral("--"));
}

// Thirty-five readings make the first call refresh gauge 6# off from "11110000". That call still
// returns 14 columns because it was selected on entry, and only the second call narrows to 10.
TEST(BuildRecordRowsWithPileTop, LayoutIsChosenBeforeTheRefresh) {
  RowFixture f;
  f.readings(35);
  f.list.finish();
  f.flags("11110000");
  f.selection({1, 1, 1, 1, 0, 1, 0, 0});
  EXPECT_EQ(buildRecordRowsWithPileTop(f.ws).columns(), 14);
  EXPECT_EQ(f.ws.gaugeSelected[5], 0);
  EXPECT_EQ(buildRecordRowsWithPileTop(f.ws).columns(), 10);
}

// This layout keeps two decimals for gauges and means as well, even with code 3 set.
TEST(BuildRecordRowsWithPileTopOil, OilColumnAndPileTopGauges) {
  RowFixture f;
  smallTest(f);
  f.ws.standardCode = 3;
  RecordRows rows = buildRecordRowsWithPileTopOil(f.ws);
  ASSERT_EQ(rows.columns(), 15);
  EXPECT_EQ(rowTexts(rows, 0), texts({"100", "--", "--:--", "--", "--", "--", "--", "--", "--", "--", "--", "--",
                                      "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 1), texts({"100", "12.50", "08:00", "0", "1.11", "1.13", "2.22", "2.26", "1.12", "2.24",
                                      "5.50", "6.60", "7.70", "8.80", ""}));
  // Deselecting gauges 5# to 8# drops to 11 columns, with gauge 5# last in column 10.
  f.selection({1, 1, 1, 1, 0, 0, 0, 0});
  rows = buildRecordRowsWithPileTopOil(f.ws);
  ASSERT_EQ(rows.columns(), 11);
  EXPECT_EQ(rows.cell(10, 1), QStringLiteral("5.50"));
}

// The raw list of a header row, three readings, a header row and two readings.
void rawTest(RowFixture& f) {
  f.rawStep(100);
  f.rawReading("08:00", {0.5f, 0.5f, 0.5f, 0.5f}, 100);
  f.rawReading("08:05", {0.8f, 0.8f, 0.8f, 0.8f}, 100);
  f.rawReading("08:10", {1.0f, 1.0f, 1.0f, 1.0f}, 100);
  f.rawStep(200);
  f.rawReading("08:20", {1.6f, 1.6f, 1.6f, 1.6f}, 200);
  f.rawReading("08:25", {1.7f, 1.6f, 1.8f, 1.7f}, 200);
  f.rawFinish();
}

// Raw layout: load, time, gauges 1# to 4# in columns 2 to 5, then the change of the mean, the mean
// and the running sum. The change is taken against the previous reading even across a header
// (1.6−1.0 = 0.60), while the sum restarts after each header. Row 6: (1.7+1.6+1.8+1.7)/4 = 1.70, a
// change of 0.10 and a sum of 0.70.
TEST(BuildRawRows, MeanChangesAndRunningSums) {
  RowFixture f;
  rawTest(f);
  const RecordRows rows = buildRawRows(f.ws);
  ASSERT_EQ(rows.columns(), 10);
  ASSERT_EQ(rows.rows(), 7);
  EXPECT_EQ(rowTexts(rows, 0), texts({"100", "--:--", "--", "--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(rowTexts(rows, 1), texts({"100", "08:00", "0.50", "0.50", "0.50", "0.50", "0.50", "0.50", "0.50", ""}));
  const char* changes[][2] = {{"0.30", "0.80"}, {"0.20", "1.00"}, {"--", "--"}, {"0.60", "0.60"}, {"0.10", "0.70"}};
  for (int r = 2; r <= 6; ++r) {
    EXPECT_EQ(rows.cell(6, r), QString::fromLatin1(changes[r - 2][0])) << r;
    EXPECT_EQ(rows.cell(8, r), QString::fromLatin1(changes[r - 2][1])) << r;
  }
  EXPECT_EQ(rows.cell(7, 6), QStringLiteral("1.70"));
}

// Row 4 follows two adjacent headers, so its change and its sum are both zero even though its mean
// (1.000) differs from the last reading's 0.5.
TEST(BuildRawRows, TwoHeaderRowsInARowGiveZero) {
  RowFixture f;
  f.rawStep(100);
  f.rawReading("08:00", {0.5f, 0.5f, 0.5f, 0.5f});
  f.rawStep(200);
  f.rawStep(300);
  f.rawReading("08:20", {1, 1, 1, 1});
  f.rawFinish();
  f.ws.standardCode = 3;
  const RecordRows rows = buildRawRows(f.ws);
  EXPECT_EQ(rows.cell(6, 4), QStringLiteral("0.000"));
  EXPECT_EQ(rows.cell(8, 4), QStringLiteral("0.000"));
  EXPECT_EQ(rows.cell(7, 4), QStringLiteral("1.000"));
}

// With no leading header, the first change is measured from zero (0.50), and the sum grows across
// all rows: 0.50, 0.80, 1.10.
TEST(BuildRawRows, ListStartingWithAReadingRowOneShowsTheChange) {
  RowFixture f;
  f.rawReading("08:00", {0.5f, 0.5f, 0.5f, 0.5f});
  f.rawReading("08:05", {0.8f, 0.8f, 0.8f, 0.8f});
  f.rawReading("08:10", {1.1f, 1.1f, 1.1f, 1.1f});
  f.rawFinish();
  const RecordRows rows = buildRawRows(f.ws);
  EXPECT_EQ(rows.cell(6, 0), QStringLiteral("0.50"));
  EXPECT_EQ(rows.cell(8, 0), QStringLiteral("0.50"));
  EXPECT_EQ(rows.cell(6, 1), QStringLiteral("0.30"));
  EXPECT_EQ(rows.cell(8, 1), QStringLiteral("0.80"));
  EXPECT_EQ(rows.cell(6, 2), QStringLiteral("0.30"));
  EXPECT_EQ(rows.cell(8, 2), QStringLiteral("1.10"));
}

// readingCount is set to 0, so the 34/35 boundary must come from the raw list. The refresh touches
// only gauges 1# to 4#. At 35 the mean drops gauge 3#, giving (1+2+4)/3 = 2.33. At 34 it is
// (1+2+3+4)/4 = 2.50.
TEST(BuildRawRows, RefreshesGaugesOneToFourByTheRawCount) {
  for (int count : {34, 35}) {
    RowFixture f;
    for (int i = 0; i < count; ++i) f.rawReading("08:00", {1, 2, 3, 4});
    f.rawFinish();
    f.ws.readingCount = 0;
    f.flags("11010000");
    const RecordRows rows = buildRawRows(f.ws);
    EXPECT_EQ(rows.cell(4, 0), QStringLiteral("--"));
    EXPECT_EQ(f.ws.gaugeSelected, count == 35 ? (std::array<int, 8>{1, 1, 0, 1, 1, 1, 1, 1})
                                              : (std::array<int, 8>{1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(rows.cell(7, 0), count == 35 ? QStringLiteral("2.33") : QStringLiteral("2.50"));
  }
}

// Even with every gauge off, the one empty row still gets the gauge-2# fallback. A raw count of 20
// does not read past the marker in row 0, and an empty path gives no table.
TEST(BuildRawRows, EmptyListsGateAndFallback) {
  RowFixture f;
  f.rawFinish();
  f.selection({0, 0, 0, 0, 0, 0, 0, 0});
  RecordRows rows = buildRawRows(f.ws);
  EXPECT_EQ(rows.rows(), 1);
  EXPECT_EQ(rows.columns(), 10);
  EXPECT_EQ(f.ws.gaugeSelected[1], 1);
  f.ws.rawReadingCount = 20;  // the marker in row 0 wins over the count
  EXPECT_EQ(buildRawRows(f.ws).rows(), 1);
  f.ws.dataFilePath.clear();
  EXPECT_FALSE(buildRawRows(f.ws).hasDimensions());
}

// The hiding flag blanks gauge 2#'s own cell, yet the fallback mean in column 7 still uses its
// value, 2.00.
TEST(BuildRawRows, FallbackMeanIsGaugeTwoEvenWhenItsFlagHidesIt) {
  RowFixture f;
  f.rawReading("08:00", {1, 2, 3, 4});
  f.rawFinish();
  f.flags("10000000");
  f.selection({0, 0, 0, 0, 1, 1, 1, 1});
  const RecordRows rows = buildRawRows(f.ws);
  EXPECT_EQ(rows.cell(3, 0), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(7, 0), QStringLiteral("2.00"));
}

// The raw load follows the same pressure rule as the reading lists: 250 over 0.5 gives 500 with a
// mark, and 250 without one.
TEST(BuildRawRows, PlateTestPressureFromTheRawLoad) {
  RowFixture f;
  f.rawReading("08:00", {1, 1, 1, 1}, 250);
  f.rawFinish();
  f.ws.pileTest = false;
  f.ws.plateArea = 0.5f;
  f.ws.testRecords[7].hdrText = QStringLiteral("gg");
  EXPECT_EQ(buildRawRows(f.ws).cell(0, 0), QStringLiteral("500"));
  f.ws.testRecords[7].hdrText = QString();
  EXPECT_EQ(buildRawRows(f.ws).cell(0, 0), QStringLiteral("250"));
}

}  // namespace
}  // namespace vkt::testing
