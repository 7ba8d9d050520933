// The raw data window's grids (plain and with oil pressure) and the raw data table.
#include <gtest/gtest.h>

#include <QColor>
#include <QStringList>

#include <memory>

#include "rawdata/rawgrids.h"
#include "rawfixture.h"

namespace vkt {
namespace {

using testing::RawListBuilder;

// Bundles a workspace, its list builder and a grid; row() reads one grid row across all columns
// for whole-row comparisons.
struct Raw {
  std::unique_ptr<Workspace> ws = std::make_unique<Workspace>();
  RawListBuilder list{*ws};
  Grid fg;
  QStringList row(int r) const {
    QStringList out;
    for (int c = 0; c < fg.cols(); ++c) out << fg.text(r, c);
    return out;
  }
};

// Turns UTF-8 literals into a QStringList, so Chinese headings can be written inline.
QStringList L(std::initializer_list<const char*> items) {
  QStringList out;
  for (const char* s : items) out << QString::fromUtf8(s);
  return out;
}

// --- Chartysb1 / Chartysb2 ------------------------------------------------------------

TEST(Chartysb, ShortLayoutCellsMergesAndWidths) {
  Raw x;
  // Worked example: load 100.6 is rounded to "101" and 2.5 to "3". The mean (1.234 + 2 + 3 + 4) /
  // 4 = 2.5585 is shown as "2.56", with two decimals under the default code.
  x.list.step(100).reading("08:30", 100.6f, {1.234f, 2.0f, 3.0f, 4.0f}).reading("08:35", 2.5f, {1, 1, 1, 1});
  Chartysb1(*x.ws, x.fg);
  ASSERT_EQ(x.fg.cols(), 9);
  ASSERT_EQ(x.fg.rows(), 5);
  EXPECT_EQ(x.fg.fixedRows(), 2);
  EXPECT_EQ(x.fg.editable(), 0);
  EXPECT_EQ(x.row(0), L({"序号", "荷载(kN)", "时间", "表(mm)", "表(mm)", "表(mm)", "表(mm)", "平均(mm)", "修改信息"}));
  EXPECT_EQ(x.row(1), L({"序号", "荷载(kN)", "时间", "1#", "2#", "3#", "4#", "平均(mm)", "修改信息"}));
  // Row 0 of the list is the step row: its time and every gauge and mean cell show dashes.
  EXPECT_EQ(x.row(2), L({"1", "100", "--:--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(x.row(3), L({"2", "101", "08:30", "1.23", "2.00", "3.00", "4.00", "2.56", ""}));
  EXPECT_EQ(x.row(4).mid(0, 2), L({"3", "3"}));
  for (int c = 0; c < 8; ++c) EXPECT_EQ(x.fg.colWidth(c), 1100) << c;
  EXPECT_EQ(x.fg.colWidth(8), 2500);
  EXPECT_EQ(x.fg.colAlignment(3), Grid::kAlignCenterCenter);
  // "表(mm)" over the four gauges is one cell; the plain columns span both heading rows.
  bool gaugeSpan = false, timeSpan = false;
  // All merges lie in the two heading rows; data rows are never merged.
  for (const Grid::Span& s : x.fg.mergedSpans()) {
    if (s.row == 0 && s.col == 3 && s.colSpan == 4) gaugeSpan = true;
    if (s.row == 0 && s.col == 2 && s.rowSpan == 2) timeSpan = true;
    EXPECT_LT(s.row, 2);
  }
  EXPECT_TRUE(gaugeSpan);
  EXPECT_TRUE(timeSpan);
}

TEST(Chartysb, WideLayoutAndStepRows) {
  Raw x;
  x.ws->gaugeSelected[4] = 1;  // gauge 5#
  // Selecting 5# switches to the wide layout of 17 columns. The mean stays in column 7 and covers
  // 1# to 4#, (1 + 2 + 3 + 4) / 4 = 2.50. Columns 5# to 12# follow it, and only the selected 5#
  // shows a value.
  x.list.step(200).reading("09:00", 200, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  Chartysb1(*x.ws, x.fg);
  ASSERT_EQ(x.fg.cols(), 17);
  EXPECT_EQ(x.fg.colWidth(16), 2500);
  EXPECT_EQ(x.fg.text(1, 15), "12#");
  EXPECT_EQ(x.row(2), L({"1", "200", "--:--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--", "--",
                         "--", ""}));
  EXPECT_EQ(x.row(3), L({"2", "200", "09:00", "1.00", "2.00", "3.00", "4.00", "2.50", "5.00", "--", "--", "--", "--",
                         "--", "--", "--", ""}));
}

TEST(Chartysb, ThreeDecimalCodesAndGauge4) {
  // Codes 3 and 22 give three decimals. A 4# selection of 2 still shows the gauge, and with
  // weights 1,0,0,1 the mean is (1.2345 + 4.5) / 2 = 2.867.
  for (int code : {3, 22}) {
    Raw x;
    x.ws->standardCode = int16_t(code);
    x.ws->gaugeSelected = {1, 0, 0, 2, 0, 0, 0, 0};  // 4# shown whenever not 0
    x.ws->testRecords[32].hdrText = QStringLiteral("0");
    x.ws->testRecords[33].hdrText = QStringLiteral("0");
    x.list.reading("08:00", 10, {1.2345f, 2, 3, 4.5f});
    Chartysb1(*x.ws, x.fg);
    EXPECT_EQ(x.row(2).mid(3, 5), L({"1.234", "--", "--", "4.500", "2.867"})) << code;
  }
}

// The first reading row shows gauges by the given selection (1# and 3#). The selection is then
// reloaded from header rows 31 to 34, so the next row shows 1# and 2#. Both means use the weights:
// (1 + 2) / 2 = 1.50. Rewriting row 32 does not set dataModified.
TEST(Chartysb, WeightsReloadAfterTheFirstReadingRowsCells) {
  Raw x;
  x.ws->gaugeSelected = {1, 0, 1, 0, 0, 0, 0, 0};
  x.ws->testRecords[32].hdrText = QStringLiteral("x");  // not a number: becomes "1"
  x.ws->testRecords[33].hdrText = QStringLiteral("0");
  x.ws->testRecords[34].hdrText = QStringLiteral("0");
  x.list.reading("08:00", 10, {1, 2, 3, 4}).reading("08:05", 10, {1, 2, 3, 4});
  Chartysb1(*x.ws, x.fg);
  EXPECT_EQ(x.row(2).mid(3, 5), L({"1.00", "--", "3.00", "--", "1.50"}));
  EXPECT_EQ(x.row(3).mid(3, 5), L({"1.00", "2.00", "--", "--", "1.50"}));
  EXPECT_EQ(x.ws->testRecords[32].hdrText.trimmed(), "1");
  EXPECT_EQ(x.ws->gaugeSelected[1], 1);
  EXPECT_FALSE(x.ws->dataModified);
}

// With every weight at 0 the mean shows 0.00; the division is not attempted.
TEST(Chartysb, NoWeightGivesZeroMean) {
  Raw x;
  for (int h = 31; h <= 34; ++h) x.ws->testRecords[h].hdrText = QStringLiteral("0");
  x.list.reading("08:00", 10, {1, 2, 3, 4});
  Chartysb1(*x.ws, x.fg);
  EXPECT_EQ(x.fg.text(2, 7), "0.00");
}

TEST(Chartysb, OilPressureColumn) {
  Raw x;
  x.ws->standardCode = 3;
  // The oil column keeps two decimals while the gauges follow code 3 with three. The step row
  // shows dashes for oil even when its record holds a pressure. Negative oil pressure is shown as
  // it is.
  x.list.step(100).reading("08:30", 100, {1, 2, 3, 4}, {}, 12.5f).reading("08:35", 100, {1, 1, 1, 1}, {}, -0.5f);
  x.ws->testRecords[0].rawOilPressure = 7;
  Chartysb2(*x.ws, x.fg);
  ASSERT_EQ(x.fg.cols(), 10);
  EXPECT_EQ(x.row(0), L({"序号", "荷载(kN)", "油压", "时间", "表(mm)", "表(mm)", "表(mm)", "表(mm)", "平均(mm)", "修改信息"}));
  EXPECT_EQ(x.row(2), L({"1", "100", "--", "--:--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(x.row(3).mid(2, 7), L({"12.50", "08:30", "1.000", "2.000", "3.000", "4.000", "2.500"}));
  EXPECT_EQ(x.fg.text(4, 2), "-0.50");
  EXPECT_EQ(x.fg.colWidth(9), 2500);
  // The wide oil layout has 18 columns: the oil column shifts 5# to column 9, and the remark sits
  // in the last column, 17.
  x.ws->gaugeSelected[5] = 1;
  Grid wide;
  Chartysb2(*x.ws, wide);
  EXPECT_EQ(wide.cols(), 18);
  EXPECT_EQ(wide.text(1, 9), "5#");
  EXPECT_EQ(wide.text(2, 16), "--");
  EXPECT_EQ(wide.text(2, 17), "");
}

// An empty list returns before any redesign, so the grid's own rows and text survive.
TEST(Chartysb, EmptyListLeavesTheGrid) {
  Raw x;
  x.fg.setRows(3);
  x.fg.setCols(2);
  x.fg.setText(0, 0, "design");
  Chartysb1(*x.ws, x.fg);
  EXPECT_EQ(x.fg.rows(), 3);
  EXPECT_EQ(x.fg.text(0, 0), "design");
}

// The fill stops at the end marker and ignores the larger rawReadingCount, giving two headings
// plus two rows. IC card data puts "桩号" in the first heading, and a plate test shows loads in kPa.
TEST(Chartysb, RowsEndAtTheMarkerAndIcCardHeading) {
  Raw x;
  x.ws->icCardData = true;
  x.ws->pileTest = false;
  x.list.reading("08:00", 10, {1}).reading("08:05", 10, {1});
  x.ws->rawReadingCount = 50;
  Chartysb1(*x.ws, x.fg);
  EXPECT_EQ(x.fg.rows(), 4);
  EXPECT_EQ(x.fg.text(0, 0), "桩号");
  EXPECT_EQ(x.fg.text(1, 0), "桩号");
  EXPECT_EQ(x.fg.text(2, 0), "1");
  EXPECT_EQ(x.fg.text(0, 1), "荷载(kPa)");
}

// Unlike gauges, the remark column is filled on step rows too.
TEST(Chartysb, ShortLayoutStepRowCarriesItsRemark) {
  Raw x;
  x.list.step(100);
  x.ws->testRecords[0].rawRemark = QStringLiteral("中断");
  Chartysb1(*x.ws, x.fg);
  EXPECT_EQ(x.fg.text(2, 8), "中断");
}

// --- Remarks ------------------------------------------------------------------------------

TEST(RawRemark, FlagsTextsAndBlanks) {
  auto ws = std::make_unique<Workspace>();
  ws->dataFilePath = QStringLiteral("/d/p.zph");
  struct Case {
    QString stored;
    const char* shown;
  } cases[] = {
      {QString(QChar(3)), "表1 2"},
      {QString(QChar(19)), "表1 2 时间"},
      {QString(QChar(24)), "表4时间"},
      {QString(QChar(96)), "中断 手动"},
      {QString(QChar(64)), "手动"},
      {QString(QChar(32)), ""},                       // a blank remark
      {QString(20, QChar(0)), ""},                    // NUL-filled
      {QStringLiteral("表1 2 3 4时间"), "表1 2 3 4时间"},  // written as text
      {QStringLiteral("中断"), "中断"},
      {QStringLiteral("手动"), "手动"},
  };
  for (const Case& c : cases) {
    FixedText<20> remark(c.stored);
    EXPECT_EQ(rawRemarkText(*ws, remark), QString::fromUtf8(c.shown)) << c.shown;
  }
  // The decoding depends on the data file name. A lowercase .zph decodes, while .ZPH, .wrm and
  // names without an extension return the raw character. Text remarks are only trimmed.
  for (const char* name : {"/d/p.ZPH", "/d/p.wrm", "/d/p"}) {
    ws->dataFilePath = QString::fromUtf8(name);
    EXPECT_EQ(rawRemarkText(*ws, FixedText<20>(QString(QChar(3)))), QString(QChar(3))) << name;
    EXPECT_EQ(rawRemarkText(*ws, FixedText<20>(QStringLiteral("  表1 2 时间 "))), "表1 2 时间") << name;
  }
  // Uppercase .WRM and .vkt in either case decode as well.
  for (const char* name : {"/d/p.WRM", "/d/p.vkt", "/d/p.VKT"}) {
    ws->dataFilePath = QString::fromUtf8(name);
    EXPECT_EQ(rawRemarkText(*ws, FixedText<20>(QString(QChar(3)))), "表1 2") << name;
  }
}

// --- The raw data window's load ----------------------------------------------------------

TEST(FrmYssjLoad, MarksRowZeroAndChoosesTheFill) {
  // Loading always turns row 0 into a step row. File kind 3 chooses the oil-pressure fill of 10
  // columns; the other kinds get 9.
  for (int kind : {0, 1, 2, 3}) {
    Raw x;
    x.ws->fileKind = kind;
    x.list.reading("08:00", 10, {1, 2, 3, 4});
    frmYssjLoad(*x.ws, x.fg);
    EXPECT_TRUE(x.ws->testRecords[0].rawTime.is(kStepHeader));
    EXPECT_EQ(x.fg.cols(), kind == 3 ? 10 : 9) << kind;
  }
}

// With no readings row 0 stays the end marker and nothing is filled.
TEST(FrmYssjLoad, EmptyListKeepsItsEndMarker) {
  Raw x;
  frmYssjLoad(*x.ws, x.fg);
  EXPECT_TRUE(x.ws->testRecords[0].rawTime.is(kListEnd));
  EXPECT_EQ(x.fg.rows(), 0);
}

// --- Form13 ---------------------------------------------------------------------------------

TEST(Form13Grid, ShortLayoutWidthsHeadingsAndCells) {
  Raw x;
  form13DesignGrid(x.fg);
  // The table truncates loads downward where the window rounds: 234.9 shows as "234" and -0.2 as
  // "-1". The gauge value 1.005 shows as "1.01", and the remark is kept padded to 20 characters as
  // stored.
  x.list.step(100).reading("08:30", 234.9f, {1.005f, 2, 3, 4}, QStringLiteral("表1 时间")).reading("08:35", -0.2f, {1, 1, 1, 1});
  form13Load(*x.ws, x.fg);
  ASSERT_EQ(x.fg.cols(), 9);
  ASSERT_EQ(x.fg.rows(), 4);
  EXPECT_EQ(x.fg.fixedRows(), 1);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(x.fg.colWidth(c), 820) << c;
  EXPECT_EQ(x.fg.colWidth(8), 1476);
  EXPECT_EQ(x.fg.rowHeight(0), 390);
  EXPECT_EQ(x.row(0), L({"序号", "荷载(kN)", "时间", "1# 表(mm)", "2# 表(mm)", "3# 表(mm)", "4# 表(mm)", "平均(mm)", "备注"}));
  EXPECT_EQ(x.row(1), L({"1", "100", "--:--", "--", "--", "--", "--", "--", ""}));
  EXPECT_EQ(x.row(2).mid(0, 8), L({"2", "234", "08:30", "1.01", "2.00", "3.00", "4.00", "2.50"}));
  EXPECT_EQ(x.fg.text(2, 8), QStringLiteral("表1 时间").leftJustified(20));  // as stored
  EXPECT_EQ(x.fg.text(3, 1), "-1");
  EXPECT_EQ(x.fg.colors().cellBack, QColor(128, 128, 128).rgba());
}

TEST(Form13Grid, WideLayoutByChannelsAndGauge4TruthValue) {
  Raw x;
  form13DesignGrid(x.fg);
  // For channels, only "1" means in use; 4# counts as in use for any number but 0. 7# alone is
  // enough for the wide layout of 17 columns.
  x.ws->settings[35] = QStringLiteral("1");  // 7#
  x.ws->settings[31] = QStringLiteral("2");  // 3#: not 1, not in use
  x.ws->settings[32] = QStringLiteral("2");  // 4#: any number but 0
  x.list.reading("08:30", 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  form13Load(*x.ws, x.fg);
  ASSERT_EQ(x.fg.cols(), 17);
  // Two-digit gauge numbers drop the space before "表", so the headings stay the same length.
  EXPECT_EQ(x.fg.text(0, 13), "10#表(mm)");
  EXPECT_EQ(x.fg.text(0, 12), "9# 表(mm)");
  EXPECT_EQ(x.fg.text(0, 16), "备注");
  // The mean covers 1#, 2# and 4#, with all four weights at 1: (1 + 2 + 3 + 4) / 4 = 2.50.
  EXPECT_EQ(x.row(1).mid(3, 13), L({"1.00", "2.00", "--", "4.00", "2.50", "--", "--", "7.00", "--", "--", "--", "--", "--"}));
  EXPECT_EQ(x.fg.colWidth(16), 1476);
}

TEST(Form13Grid, ChannelEntriesThatAreNotNumbers) {
  Raw x;
  form13DesignGrid(x.fg);
  x.ws->settings[36] = QString();           // 8#: empty, not in use
  // An empty channel is not in use and a non-numeric one ("?") is not shown, while 4# counts
  // "True" as in use.
  x.ws->settings[30] = QStringLiteral("?");  // 2#
  x.ws->settings[32] = QStringLiteral("True");
  x.list.reading("08:30", 10, {1, 2, 3, 4});
  form13Load(*x.ws, x.fg);
  ASSERT_EQ(x.fg.cols(), 9);
  EXPECT_EQ(x.row(1).mid(3, 4), L({"1.00", "--", "3.00", "4.00"}));
}

TEST(Form13Grid, FlagsMeanAndSourceMark) {
  Raw x;
  form13DesignGrid(x.fg);
  x.ws->pileTest = false;
  x.ws->testRecords[7].hdrText = QStringLiteral("gg");
  // With every weight at 0 the table falls back to gauge 2# alone and sets its selection, whereas
  // the window shows 0.00 in the same case.
  for (int h = 31; h <= 34; ++h) x.ws->testRecords[h].hdrText = QStringLiteral("0");
  x.list.reading("08:30", 10, {1, 2, 3, 4});
  form13Load(*x.ws, x.fg);
  EXPECT_EQ(x.fg.text(0, 1), "荷载(kN)");
  // Header row 7 is copied into the workspace's source mark while loading.
  EXPECT_EQ(x.ws->dataSourceMark, "gg");
  EXPECT_EQ(x.fg.text(1, 7), "2.00");  // gauge 2# alone
  EXPECT_EQ(x.ws->gaugeSelected[1], 1);

  Raw y;
  form13DesignGrid(y.fg);
  y.ws->pileTest = false;
  // 99999 counts as weight 1, and row 33 is set to 0. The mean of 1#, 2# and 4# is (1 + 2 + 4) / 3
  // = 2.333, shown as "2.33".
  y.ws->testRecords[32].hdrText = QStringLiteral("99999");  // too large: counts as 1
  y.ws->testRecords[32 + 1].hdrText = QStringLiteral("0");
  y.list.reading("08:30", 10, {1, 2, 3, 4});
  form13Load(*y.ws, y.fg);
  EXPECT_EQ(y.fg.text(0, 1), "荷载(kPa)");
  EXPECT_EQ(y.fg.text(1, 7), "2.33");
}

TEST(Form13Grid, EmptyListKeepsTheDesignAndScrollsLongLists) {
  Raw x;
  form13DesignGrid(x.fg);
  form13Load(*x.ws, x.fg);
  // An empty list leaves the 20 by 10 design as it is and does not set the source mark.
  EXPECT_EQ(x.fg.rows(), 20);
  EXPECT_EQ(x.fg.cols(), 10);
  EXPECT_TRUE(x.ws->dataSourceMark.isEmpty());

  Raw y;
  form13DesignGrid(y.fg);
  for (int i = 0; i < 20; ++i) y.list.reading("08:00", 1, {1});
  form13Load(*y.ws, y.fg);
  EXPECT_EQ(y.fg.rows(), 21);
  // Long lists scroll so the last rows are in view: the top row is rows minus 12, so 21 gives 9. A
  // short list stays at 0.
  EXPECT_EQ(y.fg.topRow(), 9);

  Raw z;
  form13DesignGrid(z.fg);
  z.list.reading("08:00", 1, {1}).reading("08:00", 1, {1});
  form13Load(*z.ws, z.fg);
  EXPECT_EQ(z.fg.topRow(), 0);
}

TEST(Form13Grid, FullListInTheWideLayout) {
  Raw x;
  form13DesignGrid(x.fg);
  x.ws->settings[33] = QStringLiteral("1");
  // 5# in use gives the wide layout; 3300 readings fill 3301 rows, the last numbered "3300", with
  // the top row at 3301 - 12 = 3289.
  for (int i = 0; i < 3300; ++i) x.list.reading("08:00", 1, {1});
  form13Load(*x.ws, x.fg);
  EXPECT_EQ(x.fg.rows(), 3301);
  EXPECT_EQ(x.fg.text(3300, 0), "3300");
  EXPECT_EQ(x.fg.topRow(), 3289);
}

}  // namespace
}  // namespace vkt
