/*
 * Checks the workbook that buildExcelWorkbook makes from the workspace and the picture flags:
 * which sheets appear, which one is active, and what the summary, load-settlement, record and
 * anchor sheets hold. It also checks how newDocumentPath picks an unused file name. The last test
 * runs the export command end to end against a recording desktop and the fixture's prompter, with
 * HOME redirected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <limits>

#include "export/documentoutput.h"
#include "export/excelexport.h"
#include "platform/vbconv.h"
#include "support/formfixture.h"
#include "support/pyreader.h"
#include "support/scratchplaces.h"
#include "support/summaryloads.h"

namespace vkt {
namespace {

// Sets flags 1 to 4 only; with these the workbook has just the summary and load-settlement sheets.
PictureFlags defaultFlags() { return PictureFlags{0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0}; }

QStringList sheetNames(const ExcelWorkbook& wb) {
  QStringList names;
  for (int i = 0; i < wb.sheetCount(); ++i) names << wb.sheet(i).name;
  return names;
}

QString cell(const ExcelWorkbook& wb, const QString& sheet, int row, int col) {
  const auto& cells = wb.sheet(wb.sheetIndex(sheet)).cells;
  auto it = cells.find({row, col});
  return it == cells.end() ? QStringLiteral("<none>") : it->second.text;
}

// Sets settings 29 to 40 to "1", putting all twelve gauges in use unless a test changes one.
struct ExcelExport : ::testing::Test, FormFixture {
  ExcelExport() {
    for (int g = 0; g < 12; ++g) ws.settings[size_t(29 + g)] = QStringLiteral("1");
  }
};

// Flag 0 adds the record sheet, flag 10 the raw-data sheet and flag 5 the anchor sheet. Without
// readings none of these are written. When one is written, the last one becomes active.
TEST_F(ExcelExport, SheetsFollowTheFlagsAndAnEmptyReadingListDropsTheLastThree) {
  struct Case {
    PictureFlags flags;
    bool readings;
    QStringList sheets;
    QString active;
  };
  const QStringList two{"数据汇总表", "荷载沉降表"};
  const std::vector<Case> cases = {
      {defaultFlags(), true, two, "数据汇总表"},
      {{1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1}, false, two, "荷载沉降表"},
      {{0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 1}, true, two + QStringList{"原始数据"}, "原始数据"},
      {{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0}, true, two + QStringList{"数据记录表", "锚桩数据"}, "锚桩数据"},
      {{1, 0, 0, 0, 0, 1, 1, 0, 0, 0, 1}, true, two + QStringList{"数据记录表", "原始数据", "锚桩数据"},
       "锚桩数据"},
      {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, two, "荷载沉降表"},
  };
  for (const Case& c : cases) {
    resetRecordTable(ws.testRecords);
    ws.readingCount = ws.rawReadingCount = 0;
    if (c.readings) addReading("08:00", 100, {1, 2, 3, 4});
    const ExcelWorkbook wb = buildExcelWorkbook(ws, c.flags);
    EXPECT_EQ(sheetNames(wb), c.sheets);
    EXPECT_EQ(wb.sheet(wb.activeSheet()).name, c.active);
  }
}

// Step k goes to row k+2. With lastStepIndex 0, the header's five cells plus one row of five give
// 10 cells. With no load-settlement rows, only the header's five remain.
TEST_F(ExcelExport, SummarySheetOneRowPerStepAndHeaderOnlyForOneStep) {
  ws.pileTest = false;
  ws.downwardStepPoints = {{100, 0.3f, 0.3f, "60   ", 60}, {366.6667f, -0.05f, 0.25f, "120  ", 180}};
  ws.lastStepIndex = 1;
  ExcelWorkbook wb = buildExcelWorkbook(ws, defaultFlags());
  EXPECT_EQ(cell(wb, "数据汇总表", 1, 1), "荷载(KPa)");
  EXPECT_EQ(cell(wb, "数据汇总表", 1, 5), "累计历时(min)");
  EXPECT_EQ(cell(wb, "数据汇总表", 3, 1), "366.6667");
  EXPECT_EQ(cell(wb, "数据汇总表", 3, 2), "-0.05");
  EXPECT_EQ(cell(wb, "数据汇总表", 2, 4), "60   ");
  EXPECT_EQ(cell(wb, "数据汇总表", 3, 5), "180");
  EXPECT_TRUE(wb.sheet(0).rowHeights.empty());
  ws.lastStepIndex = 0;  // one step: its row is written
  ws.loadSettlementRowCount = 3;
  wb = buildExcelWorkbook(ws, defaultFlags());
  EXPECT_EQ(wb.sheet(0).cells.size(), 10u);
  EXPECT_EQ(cell(wb, "数据汇总表", 2, 1), "100");
  ws.loadSettlementRowCount = 0;  // no list: the header alone
  wb = buildExcelWorkbook(ws, defaultFlags());
  EXPECT_EQ(wb.sheet(0).cells.size(), 5u);
}

// A load that is not a number leaves its cell blank, as the printed summary (formatFixed)
// leaves it; every other load keeps its general form (kSummaryLoadCases).
TEST_F(ExcelExport, SummaryLoadThatIsNotANumberIsBlank) {
  // Column 3 is formatted with two decimals, so 0.8f must read "0.80" whatever the load is.
  for (const auto& c : testing::kSummaryLoadCases) {
    ws.downwardStepPoints = {{100, 0.3f, 0.3f, "60   ", 60}, {c.load, 0.5f, 0.8f, "60   ", 120}};
    ws.lastStepIndex = 1;
    const ExcelWorkbook wb = buildExcelWorkbook(ws, defaultFlags());
    EXPECT_EQ(cell(wb, "数据汇总表", 3, 1), QString::fromLatin1(c.text)) << c.load;
    EXPECT_EQ(cell(wb, "数据汇总表", 3, 1).isEmpty(), formatFixed(c.load, 1).isEmpty()) << c.load;
    EXPECT_EQ(cell(wb, "数据汇总表", 3, 3), "0.80") << c.load;
  }
}

// Column 4 is each row's change from the row before: 0.30-0.10 = 0.20 and 0.80-0.45 = 0.35. Column
// 5 restarts at minute "0" from the last value of the step before: 0.95-0.45 = 0.50.
TEST_F(ExcelExport, LoadSettlementSheetStepDisplacementRestartsAtMinuteZero) {
  const float s[] = {0.10f, 0.30f, 0.45f, 0.80f, 0.95f, 1.00f};
  const char* minutes[] = {"0", "5", "10", "0", "5", "10"};
  for (int k = 0; k < 6; ++k) {
    ws.testRecords[k].settlement = s[k];
    ws.testRecords[k].lsMinutes = minutes[k];
    ws.testRecords[k].lsLoad = k < 3 ? 100 : 200;
  }
  ws.loadSettlementRowCount = 6;
  PictureFlags flags = defaultFlags();
  flags[6] = 1;
  const ExcelWorkbook wb = buildExcelWorkbook(ws, flags);
  QStringList col4, col5;
  for (int r = 2; r <= 7; ++r) {
    col4 << cell(wb, "荷载沉降表", r, 4);
    col5 << cell(wb, "荷载沉降表", r, 5);
  }
  EXPECT_EQ(col4, (QStringList{"0.10", "0.20", "0.15", "0.35", "0.15", "0.05"}));
  EXPECT_EQ(col5, (QStringList{"0.10", "0.30", "0.45", "0.35", "0.50", "0.55"}));
  EXPECT_EQ(cell(wb, "荷载沉降表", 5, 1), "200");
}

// With gauges 1, 2, 5 and 7, selecting the first two gives (1+2)/2 = 1.50, and selecting all four
// gives 15/4 = 3.75. Building also reloads the selection from settings into gaugeSelected and
// record 31's header text, and leaves dataModified false.
TEST_F(ExcelExport, RecordSheetMeansUseTheReloadedGaugeSelection) {
  ws.testRecords[0].readTime = kStepHeader;
  ws.testRecords[0].load = 200;
  ws.testRecords[1].readTime = "08:30";
  ws.testRecords[1].gauge = {1, 2, 5, 7};
  ws.testRecords[2].readTime = kListEnd;
  ws.readingCount = 2;
  PictureFlags flags = defaultFlags();
  flags[0] = 1;
  struct Case {
    QStringList settings;
    QString mean;
  };
  for (const Case& c : std::vector<Case>{{{"1", "1", "0", "0"}, "1.50"},
                                         {{"1", "1", "1", "1"}, "3.75"},
                                         {{"0", "0", "0", "0"}, ""},
                                         {{"20000", "20000", "0", "0"}, "1.50"},  // weights beyond 16 bits together
                                         {{"32767", "32767", "32767", "32767"}, "3.75"},
                                         {{"-1", "1", "0", "0"}, ""}}) {
    for (int k = 0; k < 4; ++k) ws.settings[size_t(29 + k)] = c.settings[k];
    const ExcelWorkbook wb = buildExcelWorkbook(ws, flags);
    EXPECT_EQ(cell(wb, "数据记录表", 3, 7), c.mean);
    EXPECT_EQ(ws.testRecords[31].hdrText.trimmed(), c.settings[0]);
    EXPECT_EQ(ws.gaugeSelected[2], c.settings[2].toInt());
    EXPECT_EQ(cell(wb, "数据记录表", 2, 1), "200");
    EXPECT_EQ(cell(wb, "数据记录表", 2, 2), " --:--");
    for (int col = 3; col <= 7; ++col) EXPECT_EQ(cell(wb, "数据记录表", 2, col), "--");
    EXPECT_EQ(cell(wb, "数据记录表", 3, 2), " 08:30");
  }
  EXPECT_FALSE(ws.dataModified);
}

// Raw gauge 5# lands in column 3 and 12# in column 10. Setting "0" shows "--", while the empty,
// unreadable setting of 12# still shows its value.
TEST_F(ExcelExport, AnchorSheetShowsRawGaugesOfChannelsInUseOrUnreadable) {
  addReading("08:00", 100, {});
  ws.testRecords[0].rawGauge[4] = 1.25f;   // 5#
  ws.testRecords[0].rawGauge[5] = 2.5f;    // 6#
  ws.testRecords[0].rawGauge[11] = 3.75f;  // 12#
  ws.settings[33] = "1";
  ws.settings[34] = "0";
  ws.settings[40] = "";
  PictureFlags flags = defaultFlags();
  flags[5] = 1;
  const ExcelWorkbook wb = buildExcelWorkbook(ws, flags);
  EXPECT_EQ(cell(wb, "锚桩数据", 1, 10), "12#表");
  EXPECT_EQ(cell(wb, "锚桩数据", 2, 3), "1.25");
  EXPECT_EQ(cell(wb, "锚桩数据", 2, 4), "--");
  EXPECT_EQ(cell(wb, "锚桩数据", 2, 10), "3.75");
  EXPECT_EQ(cell(wb, "锚桩数据", 2, 11), "");
}

// The base name of the data file gets the new extension. Existing files push the name to the first
// free "(n)", here 3. An empty data path gets a fixed default name.
TEST(DocumentOutput, NewPathNeverTakesAnExistingName) {
  QTemporaryDir dir;
  EXPECT_EQ(newDocumentPath(dir.path(), "/data/SZ1.zph", "xlsx"), dir.filePath("SZ1.xlsx"));
  QFile(dir.filePath("SZ1.xlsx")).open(QIODevice::WriteOnly);
  QFile(dir.filePath("SZ1(2).xlsx")).open(QIODevice::WriteOnly);
  EXPECT_EQ(newDocumentPath(dir.path(), "/data/SZ1.zph", "xlsx"), dir.filePath("SZ1(3).xlsx"));
  EXPECT_EQ(newDocumentPath(dir.path(), "", "docx"), dir.filePath("未命名.docx"));
}

// Records every path the export asks to open; opens decides whether opening succeeds.
class RecordingDesktop : public Desktop {
 public:
  QStringList opened;
  bool opens = true;
  bool openDocument(const QString& path) override {
    opened << path;
    return opens;
  }
};

// The first export opens SZ1.xlsx. The second cannot open and takes SZ1(2).xlsx instead, so the
// prompter shows one message naming that path. openpyxl, when present, confirms that the file
// reads back with the two sheets.
TEST_F(ExcelExport, CommandWritesIntoDocumentsAndOpensOrShowsThePath) {
  const ScopedEnv home{{"HOME", dir.path()}};
  RecordingDesktop desktop;
  f.desktop = &desktop;
  ws.dataFilePath = "/data/SZ1.zph";
  ws.pictureFlags = {0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
  form2::openFileExcel_Click(f);
  ASSERT_EQ(desktop.opened.size(), 1);
  EXPECT_TRUE(QFile::exists(desktop.opened[0]));
  EXPECT_TRUE(desktop.opened[0].endsWith("SZ1.xlsx"));
  desktop.opens = false;
  form2::openFileExcel_Click(f);
  ASSERT_EQ(desktop.opened.size(), 2);
  EXPECT_TRUE(desktop.opened[1].endsWith("SZ1(2).xlsx"));
  ASSERT_EQ(prompter.texts().size(), 1);
  EXPECT_TRUE(prompter.texts()[0].contains("SZ1(2).xlsx"));
  if (test::pythonHas("openpyxl")) {
    const QString out = test::runPython(
        "import sys, openpyxl\nwb = openpyxl.load_workbook(sys.argv[1])\nprint(wb.sheetnames)\n",
        {desktop.opened[0]});
    EXPECT_EQ(out.toStdString(), "['数据汇总表', '荷载沉降表']\n");
  }
}

}  // namespace
}  // namespace vkt
