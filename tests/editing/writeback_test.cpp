/*
 * Checks how savejlb reads the data-record grid that souDat_Click builds back into ws.testRecords.
 * The grid holds two caption rows and then one row per record, headers included. A build followed
 * by a save must leave the records unchanged in every layout. Edited cells are converted, kept or
 * ignored per column. Rows that are removed move the end marker. Nothing is written unless the
 * grid is still the record table. The count is capped at kLastRow.
 */
#include <gtest/gtest.h>

#include "editing/writeback.h"
#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

using testing::TestBuilder;

// Two load steps, gauges with two decimals, loads whole numbers: what the table shows
// reads back exactly.
void buildTest(Workspace& ws) {
  // Builds records 0 to 5: a step header for load 100, two readings, a step header for load 200,
  // one reading, then the end marker. readingCount is 5.
  TestBuilder(ws)
      .step(100)
      .reading("08:00", {1.25f, -1.5f, 2, 3, 5.75f, 6, 7, 8}, 100)
      .reading("08:05", {1.5f, -1.25f, 2.5f, 3.5f, 5, 6, 7, 8.25f}, 101)
      .step(200)
      .reading("09:00", {2.5f, -2, 4, 5, 6, 7, 8, 9}, 200)
      .finish();
  // Gives every record a nonzero oil pressure, so a save that overwrote it would show.
  for (int k = 0; k < ws.readingCount; ++k) ws.testRecords[k].oilPressure = 12.5f;
  ws.testRecords[0].oilPressure = 0;  // header rows show "--" and keep their value
  ws.testRecords[3].oilPressure = 0;
}

// Each case gives the standard code and file kind to set, plus the layout and column count the
// grid must then show.
struct LayoutCase {
  int16_t standardCode;
  int fileKind;
  RecordTableLayout layout;
  int cols;
};

class WriteBackRoundTrip : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(WriteBackRoundTrip, BuildAndWriteBackLeavesRecordsUnchanged) {
  FormFixture x;
  buildTest(x.ws);
  x.ws.standardCode = GetParam().standardCode;
  x.ws.fileKind = GetParam().fileKind;
  x.ws.settings[29 + 6] = QStringLiteral("0");  // gauge 7# not in use: "--" in the table
  x.ws.testRecords[1].gauge[6] = 7.123456f;      // a value the table cannot show
  // Copies ten records so that the comparison below can reach record 5, the end marker.
  std::vector<DataRecord> before(x.ws.testRecords.data(), x.ws.testRecords.data() + 10);
  form2::souDat_Click(x.f, 1024);
  ASSERT_EQ(x.f.fg2.cols(), GetParam().cols);
  ASSERT_EQ(shownRecordTableLayout(x.f), GetParam().layout);
  EXPECT_EQ(recordTableReadingRows(x.f), 5);

  form2::savejlb(x.f);
  EXPECT_EQ(x.ws.readingCount, 5);
  // k runs to 5 so the end marker's record is compared as well as the five records.
  for (int k = 0; k <= 5; ++k) {
    const DataRecord& a = before[size_t(k)];
    const DataRecord& b = x.ws.testRecords[k];
    EXPECT_EQ(b.readTime.str(), a.readTime.str()) << k;
    EXPECT_EQ(b.load, a.load) << k;
    EXPECT_EQ(b.oilPressure, a.oilPressure) << k;
    for (int g = 0; g < 8; ++g) EXPECT_EQ(b.gauge[size_t(g)], a.gauge[size_t(g)]) << k << " gauge " << g;
  }
  EXPECT_TRUE(x.ws.testRecords[5].readTime.is(kListEnd));
}

// File kind 3 adds the oil-pressure column, going from 14 to 15 columns. Code 61 with kind 3 has
// its own layout of the same width.
INSTANTIATE_TEST_SUITE_P(Layouts, WriteBackRoundTrip,
                         ::testing::Values(LayoutCase{15, 2, RecordTableLayout::Standard, 14},
                                           LayoutCase{15, 3, RecordTableLayout::OilPressure, 15},
                                           LayoutCase{61, 3, RecordTableLayout::Code61, 15}));

// Builds the test data and shows its record table. The defaults (code 15, kind 2) give the
// standard layout with grid rows 2, 3 and 4 holding records 0, 1 and 2.
struct Shown {
  FormFixture x;
  Shown(int16_t code = 15, int kind = 2) {
    buildTest(x.ws);
    x.ws.standardCode = code;
    x.ws.fileKind = kind;
    form2::souDat_Click(x.f, 1024);
  }
  Grid& g() { return x.f.fg2; }
  DataRecord& rec(int k) { return x.ws.testRecords[k]; }
};

// The loads "12.5" and "13.5" are expected as 12 and 14, each going to the even neighbour. Text
// that does not parse, "--", empty text and a value too big for a float all leave the stored value
// alone.
TEST(WriteBack, CellConversions) {
  Shown s;
  const RecordTableColumns c = recordTableColumns(RecordTableLayout::Standard);
  s.g().setText(2, c.loadCol, QStringLiteral("12.5"));
  s.g().setText(3, c.loadCol, QStringLiteral("13.5"));
  s.g().setText(4, c.loadCol, QStringLiteral("abc"));     // keeps 101
  s.g().setText(3, c.timeCol, QStringLiteral("08:30:15"));  // cut to five
  s.g().setText(4, c.timeCol, QStringLiteral("8:30"));      // padded
  s.g().setText(3, c.gaugeCol[0], QStringLiteral("--"));   // keeps 1.25
  s.g().setText(3, c.gaugeCol[1], QStringLiteral(""));     // keeps -1.5
  s.g().setText(3, c.gaugeCol[2], QStringLiteral("x1"));   // keeps 2
  s.g().setText(3, c.gaugeCol[3], QStringLiteral(" -4.5 "));
  s.g().setText(3, c.gaugeCol[4], QStringLiteral("1e300"));  // too big for 4 bytes: kept
  s.g().setText(3, c.downCol, QStringLiteral("99"));        // means are never read
  s.g().setText(3, c.intervalCol, QStringLiteral("99"));
  form2::savejlb(s.x.f);
  EXPECT_EQ(s.rec(0).load, 12);
  EXPECT_EQ(s.rec(1).load, 14);
  EXPECT_EQ(s.rec(2).load, 101);
  EXPECT_EQ(s.rec(1).readTime.str(), QStringLiteral("08:30"));
  EXPECT_EQ(s.rec(2).readTime.str(), QStringLiteral("8:30 "));
  EXPECT_EQ(s.rec(1).gauge[0], 1.25f);
  EXPECT_EQ(s.rec(1).gauge[1], -1.5f);
  EXPECT_EQ(s.rec(1).gauge[2], 2);
  EXPECT_EQ(s.rec(1).gauge[3], -4.5f);
  EXPECT_EQ(s.rec(1).gauge[4], 5.75f);
  EXPECT_EQ(s.rec(1).downDisp, 0);
}

// Column 2 is oil pressure in this layout. "--" keeps record 1's 12.5, while "7.25" replaces
// record 2's value.
TEST(WriteBack, OilPressureDashKeepsValue) {
  Shown s(15, 3);
  s.g().setText(3, 2, QStringLiteral("--"));
  s.g().setText(4, 2, QStringLiteral("7.25"));
  form2::savejlb(s.x.f);
  EXPECT_EQ(s.rec(1).oilPressure, 12.5f);
  EXPECT_EQ(s.rec(2).oilPressure, 7.25f);
}

// With two caption rows and five records, removing the last row leaves four records. The marker
// moves to record 4, and record 5 keeps its old marker text.
TEST(WriteBack, DeletedLastRowMovesTheEndMarker) {
  Shown s;
  s.g().setRows(s.g().rows() - 1);  // 7 rows -> 6
  form2::savejlb(s.x.f);
  EXPECT_EQ(s.x.ws.readingCount, 4);
  EXPECT_TRUE(s.rec(4).readTime.is(kListEnd));
  EXPECT_EQ(s.rec(5).readTime.str(), QStringLiteral("11111"));  // the old marker stays unseen
}

// Two rows leave only the captions. Both lists are ended at record 0, and both last-index fields
// go to -1.
TEST(WriteBack, NoReadingRowEmptiesBothLists) {
  Shown s;
  buildLoadSettlementList(s.x.ws);
  s.g().setRows(2);
  form2::savejlb(s.x.f);
  EXPECT_EQ(s.x.ws.readingCount, 0);
  EXPECT_EQ(s.x.ws.loadSettlementRowCount, 0);
  EXPECT_TRUE(s.rec(0).readTime.is(kListEnd));
  EXPECT_TRUE(s.rec(0).lsMinutes.is(kLsListEnd));
  EXPECT_EQ(s.x.ws.lastStepIndex, -1);
  EXPECT_EQ(s.x.ws.lastReadingIndex, -1);
}

// An empty test still shows placeholder rows. Text typed into them is not saved, so the list stays
// empty and record 0's load stays 0.
TEST(WriteBack, PlaceholderRowsOfAnEmptyTableAreNoReadings) {
  FormFixture x;
  TestBuilder(x.ws).finish();
  form2::souDat_Click(x.f, 1024);
  ASSERT_GT(x.f.fg2.rows(), 2);
  ASSERT_TRUE(recordTableShown(x.f));
  EXPECT_EQ(recordTableReadingRows(x.f), 0);
  EXPECT_FALSE(isReadingRow(x.f, 2));
  x.f.fg2.setText(2, 1, QStringLiteral("100"));
  x.f.fg2.setText(2, 2, QStringLiteral("08:00"));
  form2::savejlb(x.f);
  EXPECT_EQ(x.ws.readingCount, 0);
  EXPECT_TRUE(x.ws.testRecords[0].readTime.is(kListEnd));
  EXPECT_EQ(x.ws.testRecords[0].load, 0);
}

// Each change makes the grid stop counting as the record table. The save then writes nothing,
// which the unchanged count of 5 and load of 100 prove.
TEST(WriteBack, OnlyWhileTheDataRecordTableIsShown) {
  struct Case {
    const char* what;
    std::function<void(Form2&)> change;
  } cases[] = {
      {"load-settlement view", [](Form2& f) { f.ws.gridView = 1; }},
      {"summary view", [](Form2& f) { f.ws.gridView = 2; }},
      {"read-only grid", [](Form2& f) { f.fg2.setEditable(0); }},
      {"other table, view unchanged", [](Form2& f) { f.fg2.setCols(8); }},
      {"captions of another table", [](Form2& f) { f.fg2.setText(1, 2, QStringLiteral("Ql(kN)")); }},
  };
  for (const auto& c : cases) {
    Shown s;
    c.change(s.x.f);
    s.g().setText(3, 1, QStringLiteral("555"));
    s.g().setRows(3);
    form2::savejlb(s.x.f);
    EXPECT_EQ(s.x.ws.readingCount, 5) << c.what;
    EXPECT_EQ(s.rec(1).load, 100) << c.what;
    EXPECT_FALSE(recordTableShown(s.x.f)) << c.what;
  }
}

// 3400 rows are more than the records can hold. The save stops at kLastRow readings and puts the
// end marker in the last record.
TEST(WriteBack, NeverPastTheLastRecord) {
  Shown s;
  s.g().setRows(2 + 3400);
  for (int r = 2; r < s.g().rows(); ++r) {
    s.g().setText(r, 1, QStringLiteral("5"));
    s.g().setText(r, 2, QStringLiteral("10:00"));
  }
  form2::savejlb(s.x.f);
  EXPECT_EQ(s.x.ws.readingCount, kLastRow);
  EXPECT_TRUE(s.rec(kLastRow).readTime.is(kListEnd));
  EXPECT_EQ(s.rec(kLastRow - 1).load, 5);
}

TEST(WriteBack, LayoutFollowsTheGridNotAChangedStandard) {
  // The standard table stays on screen while the standard becomes 61: the mean
  // columns are never read into gauges 5# and 6#.
  Shown s(15, 2);
  s.x.ws.standardCode = 61;
  // Columns 8 and 9 hold means in the standard layout. Gauges 5# and 6# (indexes 4 and 5) must
  // keep their values.
  s.g().setText(3, 8, QStringLiteral("42"));
  s.g().setText(3, 9, QStringLiteral("43"));
  form2::savejlb(s.x.f);
  EXPECT_EQ(s.rec(1).gauge[4], 5.75f);
  EXPECT_EQ(s.rec(1).gauge[5], 6);
}

}  // namespace
}  // namespace vkt
