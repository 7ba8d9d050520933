// The report's table pages on the page model.
#include <gtest/gtest.h>

#include "report/reportparts.h"
#include "report/tables/reportfixture.h"
#include "report/tables/reportpoints.h"
#include "report/tables/reporttables.h"
#include "report/tables/tablereport.h"

namespace vkt {
namespace {

// Collects column c of every row, top to bottom. RecordRows::cell takes the column first, then the
// row.
QStringList column(const RecordRows& rows, int c) {
  QStringList out;
  for (int r = 0; r < rows.rows(); ++r) out << rows.cell(c, r);
  return out;
}

// ---- load-settlement table ----

TEST(LoadSettlementTable, ChangeAndStepColumnsAreTakenBetweenPrintedValues) {
  // Worked example, columns 3 and 4. Column 3 is the change from the previous printed value: 1.35
  // − 1.20 = 0.15, and across the step boundary 2.10 − 1.50 = 0.60. Column 4 restarts at each step
  // from the last value of the previous step: 2.30 − 1.50 = 0.80. The first row shows its own 1.20
  // in both.
  ReportFixture x;
  x.listRow(100, "0", 1.20f);
  x.listRow(100, "5", 1.35f);
  x.listRow(100, "10", 1.50f);
  x.listRow(200, "0", 2.10f);
  x.listRow(200, "5", 2.30f);
  const RecordRows rows = buildLoadSettlementRows(x.ws);
  EXPECT_EQ(column(rows, 0), (QStringList{"100", "100", "100", "200", "200"}));
  EXPECT_EQ(column(rows, 1), (QStringList{"0", "5", "10", "0", "5"}));
  EXPECT_EQ(column(rows, 3), (QStringList{"1.20", "0.15", "0.15", "0.60", "0.20"}));
  EXPECT_EQ(column(rows, 4), (QStringList{"1.20", "1.35", "1.50", "0.60", "0.80"}));
  // Standard code 3 prints the column 2 settlement to three decimals.
  x.ws.standardCode = 3;
  EXPECT_EQ(buildLoadSettlementRows(x.ws).cell(2, 0), "1.200");
}

// For file kind 1, the decimals depend on the largest step load: 99.9 gives two, 500 gives one,
// and 1000 gives two again. For kind 2, whole loads print without decimals (1200) and fractional
// ones keep them (62.5).
TEST(LoadSettlementTable, LoadTexts) {
  ReportFixture x;
  const struct {
    int kind;
    float maxLoad, load;
    const char* text;
  } cases[] = {{1, 99.9f, 56.27f, "56.27"}, {1, 500, 56.27f, "56.3"}, {1, 1000, 56.27f, "56.27"},
               {2, 10, 1200, "1200"},       {2, 10, 62.5f, "62.5"}};
  for (const auto& c : cases) {
    x.ws.fileKind = c.kind;
    x.ws.maxStepLoad = c.maxLoad;
    EXPECT_EQ(listLoadText(x.ws, c.load), QString::fromUtf8(c.text)) << c.load;
  }
}

// The document is started in the constructor so that tables can print straight onto it. loadCells
// reads only the last page, skipping rows 1–2, which hold the headings.
struct LsPage : ReportFixture {
  ReportDocument doc;
  LsPage() { doc.startDoc(); }
  // Load cells of table 0 as "row:span:text".
  QStringList loadCells() const {
    QStringList out;
    for (const PageItem& it : doc.page(doc.pageCount() - 1).items)
      if (it.kind == PageItem::Cell && it.col == 1 && it.row > 2)
        out << QStringLiteral("%1:%2:%3").arg(it.row).arg(it.rowSpan).arg(it.text);
    return out;
  }
};

// There are 23 rows at 100 and 6 at 200, printed in slices of 25 and 4. On page one the 100 run
// spans rows 3–25, and the 200 run opens at row 26 spanning the 2 rows left on the page. On the
// second page the same run reopens at row 3 and spans all 4 of its rows.
TEST(LoadSettlementTable, RunsOfEqualLoadsMergeAndCloseAtThePageFoot) {
  LsPage x;
  for (int i = 0; i < 23; ++i) x.listRow(100, i == 0 ? "0" : "5", 0.1f * float(i));
  for (int i = 0; i < 6; ++i) x.listRow(200, i == 0 ? "0" : "5", 3 + 0.1f * float(i));
  const RecordRows rows = buildLoadSettlementRows(x.ws);
  printLoadSettlementTable(x.ws, x.doc, 0, 25, rows);
  EXPECT_EQ(x.loadCells(), (QStringList{"3:23:100", "26:2:200"}));
  ReportDocument& doc = x.doc;
  doc.newPage();
  printLoadSettlementTable(x.ws, doc, 25, 4, rows);
  EXPECT_EQ(x.loadCells(), (QStringList{"3:4:200"}));
  // On the second page (table 1), the load heading spans both heading rows. Data row 3, column 2
  // shows that row's minutes, "5".
  EXPECT_EQ(ReportFixture::cell(doc, 1, 1, 1)->text, QStringLiteral("荷 载 (kN)"));
  EXPECT_EQ(ReportFixture::cell(doc, 1, 1, 1)->rowSpan, 2);
  EXPECT_EQ(ReportFixture::cell(doc, 1, 3, 2)->text, QStringLiteral("5"));  // the run goes on: its load shows again
}

// Called with no rows, the table keeps only its 2 heading rows. With margin additions 10 and 5,
// column 0 is 1740 wide, and flags "0001000" give the two labelled boxes at y 14200.
TEST(LoadSettlementTable, TitleProjectLineWidthsAndSignOff) {
  LsPage x;
  x.ws.testRecords[7].hdrLongText = QStringLiteral("abcdefghijkl");  // 12 characters: one blank after
  x.ws.testRecords[8].hdrText = QStringLiteral("S12");              // 3 characters: 8 blanks
  x.ws.testRecords[9].hdrText = QStringLiteral("2024-01-02");
  setInfo(x.ws, info::leftMarginAdd, QStringLiteral("10"));
  setInfo(x.ws, info::rightMarginAdd, QStringLiteral("5"));
  setInfo(x.ws, info::signOffFlags, QStringLiteral("0001000"));
  printLoadSettlementTable(x.ws, x.doc, 0, 0, RecordRows());
  const QStringList texts = x.doc.pageTexts(0);
  ASSERT_GE(texts.size(), 2);
  EXPECT_EQ(texts[0], QStringLiteral("自平衡试验荷载沉降表"));
  EXPECT_EQ(texts[1], QStringLiteral("工程名称:abcdefghijkl   试桩编号: S12        检测日期: 2024-01-02"));
  const ReportTable& t = x.doc.tables().front();
  EXPECT_EQ(t.rows, 2);
  EXPECT_DOUBLE_EQ(t.colWidths[0], 1740);
  EXPECT_EQ(ReportFixture::boxes(x.doc), (QStringList{"试   验:@2000,14200", "校   核:@7000,14200"}));
  EXPECT_EQ(x.doc.fontSize(), 14);

  // With pileTest false, the project line reads "试点编号" and the load heading is in kPa. Flags
  // "0010000" give no boxes here.
  LsPage y;
  setInfo(y.ws, info::signOffFlags, QStringLiteral("0010000"));
  y.ws.pileTest = false;
  printLoadSettlementTable(y.ws, y.doc, 0, 0, RecordRows());
  EXPECT_TRUE(ReportFixture::boxes(y.doc).isEmpty());
  EXPECT_TRUE(y.doc.pageTexts(0).join(' ').contains(QStringLiteral("试点编号")));
  EXPECT_EQ(ReportFixture::cell(y.doc, 0, 1, 1)->text, QStringLiteral("荷 载 (kPa)"));
}

// The 60 rows are cut 25 + 25 + 10, so the first table has 25 + 2 = 27 rows and the last has 10 +
// 2 = 12. The callback ran once per page. After setting the scope to "1", the second preview adds
// no call, so the count stays 3.
TEST(LoadSettlementTable, PreviewCutsSixtyRowsIntoThreeNumberedPages) {
  ReportFixture x;
  for (int i = 0; i < 60; ++i) x.listRow(100 * float(1 + i / 10), i % 10 == 0 ? "0" : "5", 0.1f * float(i));
  setInfo(x.ws, info::printLoadSettlementTable, QStringLiteral("1"));
  setInfo(x.ws, info::pageNumberScope, QStringLiteral("0"));
  ReportDocument doc;
  doc.startDoc();
  int numbers = 0;
  previewLoadSettlementTable(x.ws, doc, [&](int) { ++numbers; });
  EXPECT_EQ(numbers, 3);
  ASSERT_EQ(doc.tables().size(), 3u);
  EXPECT_EQ(doc.tables()[0].rows, 27);
  EXPECT_EQ(doc.tables()[2].rows, 12);
  EXPECT_EQ(doc.pageCount(), 3);
  setInfo(x.ws, info::pageNumberScope, QStringLiteral("1"));
  previewLoadSettlementTable(x.ws, doc, [&](int) { ++numbers; });
  EXPECT_EQ(numbers, 3);
}

// ---- summary table ----

struct SummaryPage : ReportFixture {
  ReportDocument doc;
  // Three steps are listed: 800 loaded, 1600 loaded, and 0 unloaded, each at 0 and its final
  // minutes. Only the first four gauges are selected.
  SummaryPage() {
    doc.startDoc();
    listRow(800, "0", 0, 0);
    listRow(800, "60", 1.02f, 0.76f, 0.5f);
    listRow(1600, "0", 1.5f, 1);
    listRow(1600, "60", 2.28f, 1.64f);
    listRow(0, "0", 1.9f, 1.2f);
    listRow(0, "30", 1.63f, -0.35f);
    ws.gaugeSelected = {1, 1, 1, 1, 0, 0, 0, 0};
    ws.lastStepIndex = 0;  // arrays stale: the table still gets a row per step
  }
};

// The step table holds 2 heading rows plus 3 steps. Project columns 6 and 7 are the step width
// plus 250 and minus 350. Some of the expected cells: "4,4:120" is 60 + 60 minutes, "4,7:0.88" is
// 1.64 − 0.76, and "5,8:-0.35" is the last upward value.
TEST(SummaryTable, StepRowsAfterTheRebuildWithEightColumns) {
  SummaryPage x;
  x.ws.pileTest = false;
  printSummaryTable(x.ws, x.doc);
  EXPECT_FALSE(x.ws.pileTest);  // printing leaves the test's mode alone
  ASSERT_EQ(x.doc.tables().size(), 2u);
  const ReportTable& project = x.doc.tables()[0];
  const ReportTable& steps = x.doc.tables()[1];
  EXPECT_EQ(project.cols, 8);
  EXPECT_EQ(steps.cols, 8);
  EXPECT_EQ(steps.rows, 5);
  EXPECT_DOUBLE_EQ(steps.colWidths[0], 1125);
  EXPECT_DOUBLE_EQ(project.colWidths[6], 1125 + 250);
  EXPECT_DOUBLE_EQ(project.colWidths[7], 1125 - 350);
  EXPECT_EQ(project.cell(1, 6).colSpan, 3);
  EXPECT_EQ(project.cell(5, 1).colSpan, 8);
  EXPECT_EQ(x.doc.pageTexts(0).front(), QStringLiteral("自平衡试验汇总表"));
  const QStringList c = ReportFixture::cells(x.doc, 1);
  for (const char* s : {"1,1:荷载编号", "1,3:加载历时(min)", "2,4:累计", "3,2:800.0", "3,3:60", "3,6:1.02",
                        "4,4:120", "4,7:0.88", "5,2:0.0", "5,8:-0.35", "5,1:3"})
    EXPECT_TRUE(c.contains(QString::fromUtf8(s))) << s;
  EXPECT_EQ(ReportFixture::boxes(x.doc).size(), 3);  // default flags "0010000"
}

// Selecting gauge index 6 adds two columns, ten in all. Column 0 narrows to 1035 with additions of
// 10 on each side. Column 10 of row 3 shows the 800 step's pile-top 0.50, and the project cell
// spans 5.
TEST(SummaryTable, PileTopGroupWidensToTenColumns) {
  SummaryPage x;
  x.ws.gaugeSelected[6] = 1;
  setInfo(x.ws, info::leftMarginAdd, QStringLiteral("10"));
  setInfo(x.ws, info::rightMarginAdd, QStringLiteral("10"));
  setInfo(x.ws, info::signOffFlags, QStringLiteral("0000000"));
  printSummaryTable(x.ws, x.doc);
  const ReportTable& steps = x.doc.tables()[1];
  EXPECT_EQ(steps.cols, 10);
  EXPECT_DOUBLE_EQ(steps.colWidths[0], 1035);
  EXPECT_EQ(steps.cell(1, 9).text, QStringLiteral("桩顶位移(mm)"));
  EXPECT_EQ(steps.cell(3, 10).text, QStringLiteral("0.50"));
  EXPECT_EQ(x.doc.tables()[0].cell(1, 6).colSpan, 5);
  EXPECT_TRUE(ReportFixture::boxes(x.doc).isEmpty());
}

// ---- conversion table ----

// The five conversion parameters set and the report's point lists built from the list.
void withConversionParameters(ReportFixture& x) {
  // The five parameters go into header records 61–65. The downward and upward point lists are then
  // built from the list, and the conversion table is printed after that.
  const char* params[5] = {"30", "30000", "0.785", "500", "0.8"};
  for (int i = 0; i < 5; ++i) x.ws.testRecords[61 + i].hdrText = params[i];
  modPrint::buildDownwardPoints(x.ws);
  modPrint::buildUpwardPoints(x.ws);
}

// Two steps give 1 heading row plus 2 rows, with the step number in column 1. With all-zero flags,
// the four boxes keep their positions but carry no labels.
TEST(ConversionTable, OneRowPerStepAndSignOffBoxes) {
  ReportFixture x;
  x.listRow(1000, "0", 1);
  x.listRow(1000, "60", 2, 1);
  x.listRow(2000, "0", 3, 2);
  x.listRow(2000, "60", 4, 2);
  withConversionParameters(x);
  ReportDocument doc;
  doc.startDoc();
  setInfo(x.ws, info::signOffFlags, QStringLiteral("0000000"));
  printConversionTable(x.ws, doc);
  const ReportTable& t = doc.tables().front();
  EXPECT_EQ(t.rows, 3);
  EXPECT_EQ(t.cell(1, 2).text, QStringLiteral("荷载值(kN)"));
  EXPECT_EQ(t.cell(3, 1).text, QStringLiteral("2"));
  EXPECT_FALSE(t.cell(3, 2).text.isEmpty());
  EXPECT_TRUE(t.cell(3, 2).text.endsWith(QStringLiteral(".0")) || t.cell(3, 2).text.contains('.'));
  EXPECT_DOUBLE_EQ(t.colWidths[1], 3500);
  EXPECT_EQ(ReportFixture::boxes(doc),
            (QStringList{"@1100,14500", "@4500,14500", "@7500,14500", "@7000,15000"}));
  ReportDocument labelled;
  labelled.startDoc();
  setInfo(x.ws, info::signOffFlags, QStringLiteral("00x"));  // not a digit: the labels
  printConversionTable(x.ws, labelled);
  EXPECT_EQ(ReportFixture::boxes(labelled).front(), QStringLiteral("试   验:@1100,14500"));
}

// ---- long summary and conversion tables ----

// Every continuation page of the summary's step table and of the conversion table starts
// with the column headings, and the sign-off line never stands on a page without rows.
TEST(LongTables, ContinuationPagesStartWithTheHeadingsAndTheSignOffKeepsRows) {
  // For each part, every step count from 15 to 75 is tried, two rows per step. The test checks
  // three things: the row count, that each continuation page's topmost cell is the first heading
  // at the top margin, and that the sign-off falls on the page of the last row.
  const struct {
    const char* part;
    int table, headingRows;
    const char* firstHeading;
  } parts[] = {{"summary", 1, 2, "荷载编号"}, {"conversion", 0, 1, "荷载编号"}};
  for (const auto& part : parts) {
    int signOffsAfterABreak = 0;
    for (int steps = 15; steps <= 75; ++steps) {
      ReportFixture x;
      for (int k = 1; k <= steps; ++k) {
        x.listRow(100.0f * k, "0", 0.1f * k, 0.05f * k);
        x.listRow(100.0f * k, "60", 0.1f * k + 0.05f, 0.05f * k + 0.02f);
      }
      withConversionParameters(x);
      ReportDocument doc;
      doc.startDoc();
      setInfo(x.ws, info::signOffFlags, QStringLiteral("0010000"));
      if (part.table == 1) printSummaryTable(x.ws, doc);
      else printConversionTable(x.ws, doc);
      const ReportTable& t = doc.tables()[size_t(part.table)];
      ASSERT_EQ(t.rows, steps + part.headingRows) << part.part << steps;
      const int first = t.rowPage.front();
      for (int p = first + 1; p <= t.rowPage.back(); ++p) {
        // The page's first cell of the table: the first heading, at the top margin.
        const PageItem* top = nullptr;
        for (const PageItem& it : doc.page(p).items)
          if (it.kind == PageItem::Cell && it.table == part.table && (!top || it.rect.top() < top->rect.top())) top = &it;
        ASSERT_NE(top, nullptr) << part.part << steps << " page " << p;
        EXPECT_EQ(top->text, QString::fromUtf8(part.firstHeading)) << part.part << steps << " page " << p;
        EXPECT_DOUBLE_EQ(top->rect.top(), doc.marginTop()) << part.part << steps << " page " << p;
      }
      int signOffPage = -1;
      ASSERT_NE(doc.findText(kSignTester, &signOffPage), nullptr) << part.part << steps;
      EXPECT_EQ(signOffPage, t.rowPage.back()) << part.part << steps;
      // This counts the step counts whose table spilled past its first page. Requiring more than
      // five of them makes sure the continuation-page checks actually ran.
      signOffsAfterABreak += t.rowPage.back() > first;
    }
    EXPECT_GT(signOffsAfterABreak, 5) << part.part;
  }
}

// ---- anchor-pile table ----

TEST(AnchorTable, RowsFlagsAndPlateLoads) {
  ReportFixture x;
  x.ws.testRecords[21].hdrValue = "1";  // 5# in use
  x.ws.testRecords[22].hdrValue = "0";  // 6# not
  // The "--:--" row is a step header: its time shows in column 1 and column 2 shows "--". The
  // reading's 1.25 and 3 land on 5# and 6#. 6#'s flag is "0", so column 3 shows "--", and the
  // ninth value, −0.5, shows in column 6.
  x.reading("--:--", 150);
  x.reading("08:30", 150, {0, 0, 0, 0, 1.25f, 3, 0, 0, -0.5f});
  RecordRows rows = buildAnchorRows(x.ws);
  ASSERT_EQ(rows.rows(), 2);
  EXPECT_EQ(rows.cell(1, 0), QStringLiteral("--:--"));
  EXPECT_EQ(rows.cell(2, 0), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(1, 1), QStringLiteral("08:30"));
  EXPECT_EQ(rows.cell(2, 1), QStringLiteral("1.25"));
  EXPECT_EQ(rows.cell(3, 1), QStringLiteral("--"));
  EXPECT_EQ(rows.cell(6, 1), QStringLiteral("-0.50"));  // 9#: flag blank, shown
  EXPECT_EQ(rows.cell(0, 1), QStringLiteral("150"));
  // With pileTest false, column 0 shows the load divided by the plate area: 150 / 0.5 = 300.
  x.ws.pileTest = false;
  x.ws.plateArea = 0.5f;
  x.ws.testRecords[7].hdrText = "gg";
  EXPECT_EQ(buildAnchorRows(x.ws).cell(0, 1), QStringLiteral("300"));
  x.ws.dataFilePath.clear();
  EXPECT_EQ(buildAnchorRows(x.ws).rows(), 0);
}

// 40 readings, printed as a slice starting at index 25 with 10 rows. That gives 2 heading rows
// plus 10 data rows, with row numbers running from 26 to 35. Column 0 is 724.5 wide with additions
// of 10 and 5, and flags "0110000" give two boxes.
TEST(AnchorTable, SliceNumbersWidthsAndHeader) {
  ReportFixture x;
  for (int i = 0; i < 40; ++i) x.reading("08:30", 100);
  setInfo(x.ws, info::leftMarginAdd, QStringLiteral("10"));
  setInfo(x.ws, info::rightMarginAdd, QStringLiteral("5"));
  setInfo(x.ws, info::signOffFlags, QStringLiteral("0110000"));
  ReportDocument doc;
  doc.startDoc();
  printAnchorTable(x.ws, doc, 25, 10, buildAnchorRows(x.ws));
  const ReportTable& t = doc.tables().front();
  EXPECT_EQ(t.rows, 12);
  EXPECT_DOUBLE_EQ(t.colWidths[0], 724.5);
  EXPECT_EQ(t.cell(3, 1).text, QStringLiteral("26"));
  EXPECT_EQ(t.cell(12, 1).text, QStringLiteral("35"));
  EXPECT_EQ(t.cell(1, 4).colSpan, 8);
  EXPECT_EQ(t.cell(2, 11).text, QStringLiteral("表 12"));
  EXPECT_EQ(t.cell(1, 12).text, QStringLiteral("备 注"));
  EXPECT_EQ(doc.pageTexts(0).front(), QStringLiteral("锚 桩 上 拔 数 据 记 录 表"));
  EXPECT_EQ(ReportFixture::boxes(doc).size(), 2);
}

// ---- equipment table ----

TEST(EquipmentTable, SensorWordingIdentityCellsAndWidths) {
  // Type "1" selects MPa and the oil-pressure wording. Both "0" and the non-digit "x" fall back to
  // kN and the force-sensor wording. Record 49's value never reaches cell (3, 2).
  const struct {
    const char* type;
    const char* range;
    const char* kind;
  } cases[] = {{"1", "传感器量程(MPa)", "油压传感器"}, {"0", "传感器量程(kN)", "测力传感器"},
               {"x", "传感器量程(kN)", "测力传感器"}};
  for (const auto& c : cases) {
    ReportFixture x;
    x.ws.testRecords[12].hdrLongText = c.type;
    x.ws.testRecords[48].hdrText = "INS-1";
    x.ws.testRecords[49].hdrText = "5";  // a reading interval, not an instrument model
    x.ws.testRecords[12].hdrText = "JACK-7";
    setInfo(x.ws, info::leftMarginAdd, QStringLiteral("10"));
    setInfo(x.ws, info::rightMarginAdd, QStringLiteral("5"));
    ReportDocument doc;
    doc.startDoc();
    printEquipmentTable(x.ws, doc);
    const ReportTable& t = doc.tables().front();
    EXPECT_DOUBLE_EQ(t.colWidths[0], 2175);
    EXPECT_EQ(t.cell(7, 3).text, QString::fromUtf8(c.range));
    EXPECT_EQ(t.cell(9, 4).text, QString::fromUtf8(c.kind));
    EXPECT_EQ(t.cell(2, 2).text, QStringLiteral("INS-1"));
    EXPECT_EQ(t.cell(3, 2).text, QString());
    EXPECT_EQ(t.cell(5, 2).text, QStringLiteral("JACK-7"));
    EXPECT_EQ(t.cell(1, 1).bold, 1);
    EXPECT_EQ(t.cell(4, 3).colSpan, 2);
    EXPECT_EQ(x.ws.testRecords[12].hdrLongText.trimmed(), QString::fromUtf8(c.type));  // never written back
    EXPECT_EQ(ReportFixture::boxes(doc), (QStringList{"@2000,14200", "@7000,14200", "@7000,15000"}));
  }
}

// A non-digit in the flags still prints the table but adds no boxes. An unreadable left addition
// adds no further table at all.
TEST(EquipmentTable, UnreadableSettingsEndThePart) {
  ReportFixture x;
  setInfo(x.ws, info::signOffFlags, QStringLiteral("00000x0"));
  ReportDocument doc;
  doc.startDoc();
  printEquipmentTable(x.ws, doc);
  EXPECT_EQ(doc.tables().size(), 1u);
  EXPECT_TRUE(ReportFixture::boxes(doc).isEmpty());
  setInfo(x.ws, info::leftMarginAdd, QStringLiteral("abc"));
  printEquipmentTable(x.ws, doc);
  EXPECT_EQ(doc.tables().size(), 1u);  // the title, then nothing
}

}  // namespace
}  // namespace vkt
