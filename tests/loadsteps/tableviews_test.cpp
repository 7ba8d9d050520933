/*
 * Checks the grid views and the number formatting they use. souDat_Click lays out the data-record
 * table (gridView 3), hzcjB_Click the load-settlement table (gridView 1) and MenuAssemble_Click
 * the per-step summary (gridView 2). Each takes a screen width that sets column widths and
 * scrolling. Grid row r shows record r − 2 under two caption rows. readLoadSettlementGrid and
 * showLoadSettlementList move the list between the workspace and the grid.
 */
#include <gtest/gtest.h>

#include "loadsteps/recompute.h"
#include "loadsteps/testbuilder.h"
#include "support/formmodel.h"

namespace vkt {
namespace {

using testing::TestBuilder;

QStringList rowTexts(const Grid& g, int r) {
  QStringList out;
  for (int c = 0; c < g.cols(); ++c) out << g.text(r, c);
  return out;
}

// Loads of 150.5 and 151.5 show as 150 and 152. The 23:50 to 00:05 readings cross midnight.
void buildRecordTest(Workspace& ws) {
  TestBuilder(ws)
      .step(150.5f)
      .reading("23:50", {1.125f, 1.135f, 2.0f, 3.0f, 5, 6, 7, 8}, 151.5f)
      .reading("00:05", {1.0f, 2.0f, 3.0f, 4.0f, 5, 6, 7, 8}, 150)
      .finish();
}

// Row 3's downward column is (1.125 + 1.135) / 2 = 1.13 and its upward column is (2 + 3) / 2 =
// 2.50. The header row shows "--" in every reading column.
TEST(DataRecordTable, GeneralLayout) {
  FormModel x;
  buildRecordTest(x.ws);
  form2::souDat_Click(x.f, 1024);
  const Grid& g = x.f.fg2;
  EXPECT_EQ(x.ws.gridView, 3);
  ASSERT_EQ(g.cols(), 14);
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.fixedRows(), 2);
  EXPECT_EQ(g.editable(), 2);
  EXPECT_EQ(rowTexts(g, 0).join('|'),
            QStringLiteral("编号|荷载值(kN)|记录时间(min)|间隔(min)|各表读数(mm)|各表读数(mm)|各表读数(mm)|各表读数(mm)|"
                           "位移(mm)|位移(mm)|各表读数(mm)|各表读数(mm)|各表读数(mm)|各表读数(mm)"));
  EXPECT_EQ(rowTexts(g, 1).join('|'),
            QStringLiteral("编号|荷载值(kN)|记录时间(min)|间隔(min)|位移1|位移2|位移3|位移4|向下|向上|位移5|位移6|位移7|位移8"));
  EXPECT_EQ(rowTexts(g, 2).join('|'), QStringLiteral("1|150|--:--|--|--|--|--|--|--|--|--|--|--|--"));
  EXPECT_EQ(rowTexts(g, 3).join('|'),
            QStringLiteral("2|152|23:50|0|1.12|1.14|2.00|3.00|1.13|2.50|5.00|6.00|7.00|8.00"));
  EXPECT_EQ(g.text(4, 3), QStringLiteral("15"));  // across midnight
  EXPECT_EQ(g.colWidth(5), 1150);
  EXPECT_EQ(g.colAlignment(5), Grid::kAlignCenterCenter);
  EXPECT_TRUE(g.mergeRow(0));
  EXPECT_TRUE(g.mergeCol(13));
  EXPECT_TRUE(g.mergeCells());
}

// An empty list still gives 24 numbered rows below the two captions. In both tables the top row is
// twelve rows above the end: 26 − 12 = 14 and 15 − 12 = 3. The interval column width follows the
// screen width: 1200 at 1366 and 950 at 800.
TEST(DataRecordTable, EmptyAndLongTables) {
  FormModel x;
  TestBuilder(x.ws).finish();
  form2::souDat_Click(x.f, 1366);
  EXPECT_EQ(x.f.fg2.rows(), 26);
  EXPECT_EQ(x.f.fg2.text(25, 0), QStringLiteral("24"));
  EXPECT_EQ(x.f.fg2.topRow(), 14);
  EXPECT_EQ(x.f.fg2.colWidth(3), 1200);

  FormModel y;
  TestBuilder b(y.ws);
  b.step(10);
  for (int i = 0; i < 12; ++i) b.reading("08:00", {});
  b.finish();
  form2::souDat_Click(y.f, 800);
  EXPECT_EQ(y.f.fg2.rows(), 15);
  EXPECT_EQ(y.f.fg2.topRow(), 3);
  EXPECT_EQ(y.f.fg2.colWidth(3), 950);
}

// The table's rows are formatted when first read; they show the readings and settings of
// the moment the table was built, as a table written out at once would.
TEST(DataRecordTable, RowsReadLaterShowTheValuesOfTheBuild) {
  FormModel x;
  buildRecordTest(x.ws);
  form2::souDat_Click(x.f, 1024);
  x.ws.testRecords[1].gauge[0] = 9.5f;
  x.ws.testRecords[2].readTime = QStringLiteral("01:00");
  x.ws.settings[29] = QStringLiteral("0");
  x.ws.gaugeSelected = {0, 0, 0, 0, 0, 0, 0, 0};
  x.ws.standardCode = 61;
  const Grid& g = x.f.fg2;
  EXPECT_EQ(rowTexts(g, 3).join('|'),
            QStringLiteral("2|152|23:50|0|1.12|1.14|2.00|3.00|1.13|2.50|5.00|6.00|7.00|8.00"));
  EXPECT_EQ(g.text(4, 2), QStringLiteral("00:05"));
  EXPECT_EQ(g.text(4, 3), QStringLiteral("15"));
}

// The gauge flags come from the settings and are copied into records 33 and 34 and into
// gaugeSelected. With 3# and 4# in use, the upward means are (2 + 3) / 2 and (3 + 4) / 2.
TEST(DataRecordTable, OneSetOfGaugeFlagsForEveryRow) {
  FormModel x;
  buildRecordTest(x.ws);
  x.ws.testRecords[33].hdrText = QStringLiteral("0");
  x.ws.testRecords[34].hdrText = QStringLiteral("0");
  x.ws.settings[35] = QStringLiteral("2");
  x.ws.settings[36] = QStringLiteral("2");
  form2::souDat_Click(x.f, 800);
  // Both reading rows use the gauge-channel settings (3# and 4# in use).
  EXPECT_EQ(x.f.fg2.text(3, 9), QStringLiteral("2.50"));
  EXPECT_EQ(x.f.fg2.text(4, 9), QStringLiteral("3.50"));
  EXPECT_EQ(x.ws.testRecords[33].hdrText.trimmed(), QStringLiteral("1"));
  EXPECT_EQ(x.ws.gaugeSelected[3], 1);
  EXPECT_EQ(x.f.fg2.text(3, 12), QStringLiteral("--"));   // 7# with setting 2
  EXPECT_EQ(x.f.fg2.text(3, 13), QStringLiteral("8.00"));  // 8# with setting 2 reads as true
}

// Code 61 inserts an oil-pressure column and groups the gauges in threes: (1.125 + 1.135 + 2) / 3
// = 1.42 and (3 + 5 + 6) / 3 = 4.67. Row 3 shows record 1's oil pressure; the header row shows
// "--".
TEST(DataRecordTable, Code61Layout) {
  FormModel x;
  x.ws.standardCode = 61;
  x.ws.fileKind = 3;
  buildRecordTest(x.ws);
  x.ws.testRecords[0].oilPressure = 12;
  x.ws.testRecords[1].oilPressure = 25.5f;
  form2::souDat_Click(x.f, 1280);
  const Grid& g = x.f.fg2;
  ASSERT_EQ(g.cols(), 15);
  EXPECT_EQ(rowTexts(g, 1).join('|'),
            QStringLiteral("编号|荷载值(kN)|油压|记录时间(min)|间隔(min)|位移1|位移2|位移3|位移4|位移5|位移6|向下|向上|位移7|位移8"));
  EXPECT_EQ(rowTexts(g, 2).join('|'), QStringLiteral("1|150|--|--:--|--|--|--|--|--|--|--|--|--|--|--"));
  // Gauges straight from the value (1.125 -> 1.13), means rounded half to even.
  EXPECT_EQ(rowTexts(g, 3).join('|'),
            QStringLiteral("2|152|25.50|23:50|0|1.13|1.14|2.00|3.00|5.00|6.00|1.42|4.67|7.00|8.00"));
  EXPECT_EQ(g.colWidth(14), 1300);
}

// File kind 3 adds the oil column without the code-61 grouping. Record 1's oil pressure is unset,
// so it shows 0.00.
TEST(DataRecordTable, OilPressureLayout) {
  FormModel x;
  x.ws.fileKind = 3;
  buildRecordTest(x.ws);
  x.ws.testRecords[0].oilPressure = 12;
  form2::souDat_Click(x.f, 1440);
  const Grid& g = x.f.fg2;
  ASSERT_EQ(g.cols(), 15);
  EXPECT_EQ(g.text(0, 2), QStringLiteral("油压"));
  EXPECT_EQ(g.text(1, 9), QStringLiteral("向下"));
  EXPECT_EQ(rowTexts(g, 2).join('|'), QStringLiteral("1|150|--|--:--|--|--|--|--|--|--|--|--|--|--|--"));
  EXPECT_EQ(rowTexts(g, 3).join('|'),
            QStringLiteral("2|152|0.00|23:50|0|1.12|1.14|2.00|3.00|1.13|2.50|5.00|6.00|7.00|8.00"));
  EXPECT_EQ(g.colWidth(0) > 0, true);
}

// Only 1# and 3# are in use, so the downward value is gauge 1# and the upward value is gauge 3#.
void buildStepTest(Workspace& ws) {
  ws.gaugeSelected = {1, 0, 1, 0, 0, 0, 0, 0};
  TestBuilder(ws)
      .step(100)
      .reading("08:00", {0.80f, 0, 0.1f})
      .step(200)
      .reading("09:00", {1.00f, 0, 0.2f})
      .reading("09:05", {1.20f, 0, 0.3f})
      .reading("09:10", {1.50f, 0, 0.4f})
      .finish();
  rebuildListAndPoints(ws);
}

TEST(LoadSettlementTable, LayoutAndDerivedColumns) {
  FormModel x;
  buildStepTest(x.ws);
  form2::hzcjB_Click(x.f, 1366);
  const Grid& g = x.f.fg2;
  EXPECT_EQ(x.ws.gridView, 1);
  ASSERT_EQ(g.cols(), 7);
  EXPECT_EQ(g.rows(), 6);
  EXPECT_EQ(rowTexts(g, 0).join('|'), QStringLiteral("编号|荷载值(kN)|时间(min)|向下位移(mm)|向下位移(mm)|向上位移(mm)|向上位移(mm)"));
  EXPECT_EQ(rowTexts(g, 1).join('|'), QStringLiteral("编号|荷载值(kN)|时间(min)|本级|累计|本级|累计"));
  EXPECT_EQ(rowTexts(g, 2).join('|'), QStringLiteral("1|100|0|0.80|0.80|0.10|0.10"));
  EXPECT_EQ(rowTexts(g, 3).join('|'), QStringLiteral("2|200|0|0.20|1.00|0.10|0.20"));
  EXPECT_EQ(rowTexts(g, 4).join('|'), QStringLiteral("3|200|5|0.40|1.20|0.20|0.30"));
  EXPECT_EQ(rowTexts(g, 5).join('|'), QStringLiteral("4|200|10|0.70|1.50|0.30|0.40"));
  EXPECT_EQ(g.colWidth(1), -1);  // 1366 pixels: widths stay
}

// With no list rows, the grid and the current view are left as they were.
TEST(LoadSettlementTable, EmptyListDoesNothing) {
  FormModel x;
  TestBuilder(x.ws).finish();
  rebuildListAndPoints(x.ws);
  x.ws.gridView = 3;
  form2::hzcjB_Click(x.f, 800);
  EXPECT_EQ(x.ws.gridView, 3);
  EXPECT_EQ(x.f.fg2.rows(), 0);
}

// Writing back reads grid row r into record r − 2. Minutes are stored padded, and a load that is
// not a number becomes 0, both in the record and on the grid. Dropping the last grid row puts the
// end marker in its record. The settlement is taken from the cumulative downward column.
TEST(LoadSettlementTable, EditedTableIsWrittenBack) {
  FormModel x;
  buildStepTest(x.ws);
  form2::hzcjB_Click(x.f, 800);
  Grid& g = x.f.fg2;
  g.setText(4, 2, QStringLiteral("5"));
  g.setText(4, 1, QStringLiteral("abc"));
  g.setText(5, 4, QStringLiteral("x"));
  g.setRows(5);  // the last row deleted
  form2::refreshAv(x.f);
  EXPECT_EQ(g.text(4, 3), QStringLiteral("0.40"));
  form2::readLoadSettlementGrid(x.f);
  const auto& t = x.ws.testRecords;
  EXPECT_EQ(t[2].lsMinutes.str(), QStringLiteral("5    "));
  EXPECT_EQ(t[2].lsLoad, 0);
  EXPECT_EQ(g.text(4, 1), QStringLiteral("0"));
  EXPECT_EQ(t[1].lsLoad, 200);
  EXPECT_EQ(t[1].settlement, 1.0f);
  EXPECT_TRUE(t[3].lsMinutes.is(kLsListEnd));
  // Captions are never read or overwritten.
  EXPECT_EQ(g.text(1, 3), QStringLiteral("本级"));
}

// The list is rewritten over the edited cell, and then the derived columns are recomputed.
TEST(LoadSettlementTable, ShowListWritesRowsThenRefreshes) {
  FormModel x;
  buildStepTest(x.ws);
  form2::hzcjB_Click(x.f, 800);
  x.f.fg2.setText(3, 4, QStringLiteral("9.99"));
  form2::showLoadSettlementList(x.f);
  EXPECT_EQ(x.f.fg2.text(3, 4), QStringLiteral("1.00"));
  EXPECT_EQ(x.f.fg2.text(5, 3), QStringLiteral("0.70"));
  EXPECT_EQ(x.f.fg2.rows(), 6);
}

// The list runs on past loadSettlementRowCount (its marker lies further down, as after a
// write-back of a longer table): the walk ends at the last grid row without adding a row.
TEST(LoadSettlementTable, ShowListStopsAtTheLastGridRow) {
  FormModel x;
  buildStepTest(x.ws);
  form2::hzcjB_Click(x.f, 800);
  x.ws.loadSettlementRowCount = 3;  // list rows 0 to 3, marker at row 4
  x.f.fg2.setText(4, 3, QStringLiteral("kept"));
  form2::showLoadSettlementList(x.f);
  const Grid& g = x.f.fg2;
  EXPECT_EQ(g.rows(), 5);
  EXPECT_EQ(g.text(4, 1), QStringLiteral("200"));
  EXPECT_EQ(g.text(4, 2), QStringLiteral("5"));
  EXPECT_EQ(g.text(4, 3), QStringLiteral("kept"));  // the procedure ended before refreshAv
}

// One row per step. Step 200 lasts 10 minutes and settles 1.50 − 0.80 = 0.70. Under code 61 two
// pile-top columns are added, and 5#, which reads 0, gives 0.00.
TEST(SummaryTable, PileAndPlateColumns) {
  FormModel x;
  buildStepTest(x.ws);
  form2::MenuAssemble_Click(x.f, 1366);
  const Grid& g = x.f.fg2;
  EXPECT_EQ(x.ws.gridView, 2);
  EXPECT_EQ(g.editable(), 0);
  ASSERT_EQ(g.cols(), 8);
  EXPECT_EQ(g.rows(), 4);
  EXPECT_EQ(rowTexts(g, 0).join('|'),
            QStringLiteral("编号|加载值(kN)|加载历时(min)|加载历时(min)|向下位移(mm)|向下位移(mm)|向上位移(mm)|向上位移(mm)"));
  EXPECT_EQ(rowTexts(g, 1).join('|'), QStringLiteral("编号|加载值(kN)|本级|累计|本级|累计|本级|累计"));
  EXPECT_EQ(rowTexts(g, 2).join('|'), QStringLiteral("1|100|0|0|0.80|0.80|0.10|0.10"));
  EXPECT_EQ(rowTexts(g, 3).join('|'), QStringLiteral("2|200|10|10|0.70|1.50|0.30|0.40"));
  EXPECT_EQ(g.colWidth(2), 1200);

  FormModel y;
  y.ws.standardCode = 61;
  buildStepTest(y.ws);
  y.ws.gaugeSelected[4] = 1;
  form2::MenuAssemble_Click(y.f, 1024);
  ASSERT_EQ(y.f.fg2.cols(), 10);
  EXPECT_EQ(y.f.fg2.text(0, 9), QStringLiteral("桩顶位移(mm)"));
  EXPECT_EQ(y.f.fg2.text(3, 8), QStringLiteral("0.00"));
}

// Up to seven significant digits are shown; 9999999.6 rounds at that precision to 1E+07.
TEST(SingleText, GeneralNumberForm) {
  EXPECT_EQ(singleText(500), QStringLiteral("500"));
  EXPECT_EQ(singleText(62.5f), QStringLiteral("62.5"));
  EXPECT_EQ(singleText(3e7f), QStringLiteral("3E+07"));
  EXPECT_EQ(singleText(0.785398f), QStringLiteral("0.785398"));
  EXPECT_EQ(singleText(1.0f / 3.0f), QStringLiteral("0.3333333"));
  EXPECT_EQ(singleText(-0.72f), QStringLiteral("-0.72"));
  EXPECT_EQ(singleText(9999999.6f), QStringLiteral("1E+07"));
  EXPECT_EQ(singleText(0.00001f), QStringLiteral("1E-05"));
}

}  // namespace
}  // namespace vkt
