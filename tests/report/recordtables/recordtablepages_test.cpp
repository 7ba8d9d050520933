// The record-table pages on the report document's page model, the choice of builder and
// printer, the paging of the preview and the Word copy, and the PDF text of each layout.
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>

#include <gtest/gtest.h>

#include "report/recordtables/recordtablepages.h"
#include "report/recordtables/recordtablereport.h"
#include "report/recordtables/rowbuilders.h"
#include "report/recordtables/rowfixture.h"
#include "support/pdftext.h"

namespace vkt::testing {
namespace {

// A test with project items, print settings at their defaults and `count` readings of
// `value` on every gauge.
struct PageFixture : RowFixture {
  ReportDocument doc;
  // Sets the report items and print flags at fixed infoTable indices. Each raw reading is at 08:00
  // with gauges 1 to 4 and load 100.
  explicit PageFixture(int count = 3, float value = 1.25f) {
    ws.testRecords[13].hdrText = QStringLiteral("自平衡试验");
    ws.testRecords[8].hdrText = QStringLiteral("SZ1");
    ws.testRecords[7].hdrLongText = QStringLiteral("某工程");
    ws.infoTable[0].value = QStringLiteral("1");
    ws.infoTable[8].value = QStringLiteral("1");
    ws.infoTable[43].value = QStringLiteral("0");
    ws.infoTable[44].value = QStringLiteral("0");
    ws.infoTable[49].text = QStringLiteral("0");
    ws.infoTable[50].text = QStringLiteral("0010000");
    ws.infoTable[53].text = QStringLiteral("0");
    ws.infoTable[63].name = QStringLiteral("0");
    readings(count, value);
    list.finish();
    for (int i = 0; i < count; ++i) rawReading("08:00", {1, 2, 3, 4}, 100);
    rawFinish();
    // The document must be started before any page is printed on it.
    doc.startDoc();
  }
  // Each printed page adds a project table and then a record table, so record table i is at index
  // 2i+1.
  const ReportTable& recordTable(int i = 0) const { return doc.tables()[size_t(2 * i + 1)]; }
  const ReportTable& projectTable(int i = 0) const { return doc.tables()[size_t(2 * i)]; }
};

// Text-box texts in the order the page holds them.
QStringList boxTexts(const ReportDocument& doc, int page) {
  QStringList out;
  for (const PageItem& it : doc.page(page).items) {
    if (it.kind == PageItem::TextBox) out << it.text;
  }
  return out;
}

TEST(RecordTablePage, HeadTableAndSignOff) {
  PageFixture f;
  const RecordRows rows = buildRecordRows(f.ws);
  printRecordTable(f.ws, f.doc, 0, 3, rows, true);
  ASSERT_EQ(f.doc.tables().size(), 2u);
  EXPECT_TRUE(f.doc.findText(QStringLiteral("自平衡试验记录表")));
  const ReportTable& p = f.projectTable();
  EXPECT_EQ(p.cols, 8);
  EXPECT_EQ(p.rows, 3);
  // 9300/8 = 1162.5; the fourth column gets the extra 100.
  EXPECT_DOUBLE_EQ(p.colWidths[0], 1162.5);
  EXPECT_DOUBLE_EQ(p.colWidths[3], 1262.5);
  EXPECT_EQ(p.cell(3, 1).colSpan, 8);
  EXPECT_EQ(p.cell(1, 2).text, QStringLiteral("SZ1"));
  EXPECT_EQ(p.cell(2, 4).text, QStringLiteral("某工程"));
  EXPECT_DOUBLE_EQ(p.font.size, 10.5);

  const ReportTable& t = f.recordTable();
  EXPECT_EQ(t.cols, 10);
  // Two heading rows plus three readings.
  EXPECT_EQ(t.rows, 5);
  EXPECT_DOUBLE_EQ(t.colWidths[0], 930);
  EXPECT_DOUBLE_EQ(t.rowHeights[4], 400);
  EXPECT_EQ(t.cellAlign, ReportDocument::kAlignCentre);
  EXPECT_EQ(t.placement, ReportDocument::kAlignCentre);
  EXPECT_EQ(t.cell(1, 1).rowSpan, 2);
  EXPECT_EQ(t.cell(1, 5).colSpan, 4);
  EXPECT_EQ(t.cell(3, 1).text, QStringLiteral("1"));
  EXPECT_EQ(t.cell(3, 2).text, QStringLiteral("100"));
  EXPECT_EQ(t.cell(3, 3).text, QStringLiteral("08:00"));
  EXPECT_EQ(t.cell(5, 10).text, QStringLiteral("1.25"));
  // Default flags: the sign-off boxes are empty; the closing box ends the page.
  EXPECT_EQ(boxTexts(f.doc, 0), (QStringList{QString(), QString(), QString(), QString()}));
  // Printing leaves pileTest as it was.
  EXPECT_TRUE(f.ws.pileTest);
}

// Top of the page's first text box, or -1 when it has none.
double signOffTop(const ReportDocument& doc, int page) {
  for (const PageItem& it : doc.page(page).items) {
    if (it.kind == PageItem::TextBox) return it.rect.top();
  }
  return -1.0;
}

// The last row's top plus its height.
double tableBottom(const ReportTable& t) { return t.rowTop.back() + t.rowHeight.back(); }

TEST(RecordTablePage, FullPageStaysAboveTheSignOffLine) {
  PageFixture few(3);
  printRecordTable(few.ws, few.doc, 0, 3, buildRecordRows(few.ws), true);
  // With few rows, the sign-off line sits at 14500 and the rows keep 400.
  EXPECT_DOUBLE_EQ(signOffTop(few.doc, 0), 14500);
  EXPECT_DOUBLE_EQ(few.recordTable().rowHeights[0], 400);

  // 25 readings under a project table with long texts: the rows give up a little height.
  PageFixture full(25);
  full.ws.testRecords[7].hdrLongText = QStringLiteral("某某市某某区某某大桥3#墩SZ1自平衡试桩");
  full.ws.testRecords[54].hdrText = QStringLiteral("中风化泥质粉砂岩");
  printRecordTable(full.ws, full.doc, 0, 25, buildRecordRows(full.ws), true);
  const ReportTable& t = full.recordTable();
  ASSERT_EQ(full.doc.pageCount(), 1);
  // The rows shrink to keep one page, but not below 300.
  EXPECT_LT(t.rowHeights[0], 400);
  EXPECT_GE(t.rowHeights[0], 300);
  EXPECT_EQ(t.rowPage.back(), 0);
  EXPECT_DOUBLE_EQ(signOffTop(full.doc, 0), 14500);
  EXPECT_LE(tableBottom(t), 14500);
}

TEST(RecordTablePage, SignOffMovesBelowATableThatCannotFit) {
  PageFixture f(25);
  // 60 copies of one character, plus long texts in records 52 and 57.
  f.ws.testRecords[7].hdrLongText = QString(60, QChar(0x6865));  // a name of many lines
  f.ws.testRecords[52].hdrText = QString(20, QChar(0x6865));
  f.ws.testRecords[57].hdrText = QString(20, QChar(0x6865));
  printRecordTable(f.ws, f.doc, 0, 25, buildRecordRows(f.ws), true);
  const ReportTable& t = f.recordTable();
  // When the table cannot fit anyway, the rows keep their full 400.
  EXPECT_DOUBLE_EQ(t.rowHeights[0], 400);
  const int last = t.rowPage.back();
  // Sign-off comes under the table on page 0, or at 14500 or lower on a later page.
  EXPECT_GE(signOffTop(f.doc, last), last == 0 ? tableBottom(t) : 14500);
}

// The words pdftotext finds in a PDF, page by page.
std::vector<QStringList> pdfWordsByPage(const QString& pdf) {
  QProcess p;
  // -bbox emits each word as an XHTML element; - sends the output to stdout.
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  // Gives up after 60 seconds with no pages.
  if (!p.waitForFinished(60000)) return {};
  std::vector<QStringList> pages;
  static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
  // Splitting on "<page " leaves the header first, which mid(1) drops.
  for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(QStringLiteral("<page ")).mid(1)) {
    pages.emplace_back();
    for (auto it = word.globalMatch(page); it.hasNext();) pages.back() << it.next().captured(1);
  }
  return pages;
}

// Six-character readings (a pile loaded past 100 mm, or below -10 mm) in the 31-pt gauge
// columns of the 15-column table with the pile-top group: every row stays as high as the
// page planned it (one line), the preview's blocks of 25 keep their pages, and the PDF
// shows every reading whole.
TEST(RecordTablePage, SixCharacterReadingsKeepTheirRowsOneLineHigh) {
  const struct {
    float value;
    const char* text;
  } cases[] = {{102.0f, "102.00"}, {-10.15f, "-10.15"}, {1.25f, "1.25"}};
  for (const auto& c : cases) {
    // 60 readings give blocks of 25, 25 and 10.
    PageFixture f(60, c.value);
    f.ws.infoTable[53].text = QStringLiteral("1");  // the pile-top group
    f.ws.infoTable[63].name = QStringLiteral("1");  // format two, with the oil pressure
    // All eight gauges: 11 format-two columns + 4 pile-top columns = 15.
    f.selection({1, 1, 1, 1, 1, 1, 1, 1});
    previewRecordTable(f.ws, f.doc, {});
    ASSERT_EQ(f.doc.pageCount(), 3) << c.text;
    int cells = 0;
    for (int block = 0; block < 3; ++block) {
      const ReportTable& t = f.recordTable(block);
      ASSERT_EQ(t.cols, 15) << c.text;
      EXPECT_EQ(t.cell(3, 15).text, QString::fromLatin1(c.text));
      for (int r = 3; r <= t.rows; ++r) {
        // The two row-height vectors must agree: no row grew past its planned height.
        EXPECT_EQ(t.rowHeight[size_t(r - 1)], t.rowHeights[size_t(r - 1)]) << c.text << " block " << block << " row " << r;
        EXPECT_EQ(t.rowPage[size_t(r - 1)], block) << c.text << " block " << block << " row " << r;
        for (int col = 1; col <= t.cols; ++col) cells += t.cell(r, col).text == QString::fromLatin1(c.text);
      }
      // The last row stays 150 above the sign-off line, with 0.5 of slack.
      EXPECT_LE(tableBottom(t), 14500 - 150 + 0.5) << c.text << " block " << block;
    }
    EXPECT_EQ(cells, 60 * 10) << c.text;  // gauges 1# to 8# and the two means
    // Without pdftotext, the PDF half is skipped.
    if (!havePdfToText()) continue;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("readings.pdf"));
    ASSERT_TRUE(f.doc.writePdf(pdf));
    int whole = 0;
    // Only whole words match, so a reading split across lines would lower the count.
    for (const QStringList& words : pdfWordsByPage(pdf)) whole += int(words.count(QString::fromLatin1(c.text)));
    EXPECT_EQ(whole, cells) << c.text;
  }
}

// Rows made taller than planned (a long text in a cell) run a block over its page: the
// continuation page starts with the record table's two heading rows, and the sign-off line
// stands on the page of the last rows, under them, never alone.
TEST(RecordTablePage, ABlockRunningOverItsPageRepeatsItsHeadingsAndKeepsTheSignOffWithRows) {
  int overrun = 0;
  for (int tall = 1; tall <= 25; ++tall) {
    PageFixture f(25);
    f.ws.infoTable[50].text = QStringLiteral("1000000");
    RecordRows rows = buildRecordRows(f.ws);
    // Column 1 of the first tall rows gets 8 characters, three lines high.
    for (int r = 0; r < tall; ++r) rows.set(1, r, QString(8, QChar(0x6865)));  // a time cell of three lines
    printRecordTable(f.ws, f.doc, 0, 25, rows, true);
    const ReportTable& t = f.recordTable();
    const int first = t.rowPage.front(), last = t.rowPage.back();
    // Counts the cases whose table spans more than one page.
    overrun += last > first;
    for (int p = first + 1; p <= last; ++p) {
      const PageItem* top = nullptr;
      for (const PageItem& it : f.doc.page(p).items)
        if (it.kind == PageItem::Cell && it.table == 1 && (!top || it.rect.top() < top->rect.top())) top = &it;
      ASSERT_NE(top, nullptr) << tall << " page " << p;
      EXPECT_EQ(top->text, QStringLiteral("编号")) << tall << " page " << p;
      EXPECT_EQ(top->row, 1) << tall << " page " << p;
      EXPECT_DOUBLE_EQ(top->rect.top(), f.doc.marginTop()) << tall << " page " << p;
    }
    int signOffPage = -1;
    const PageItem* signOff = f.doc.findText(QStringLiteral("试   验:"), &signOffPage);
    ASSERT_NE(signOff, nullptr) << tall;
    EXPECT_EQ(signOffPage, last) << tall;
    EXPECT_GE(signOff->rect.top(), tableBottom(t)) << tall;
    // Skips the two heading rows: at least one data row must share the last page with the sign-off
    // line.
    EXPECT_GE(std::count(t.rowPage.begin() + 2, t.rowPage.end(), last), 1) << tall;
  }
  // Makes sure the continuation checks ran on more than ten cases.
  EXPECT_GT(overrun, 10);
}

TEST(RecordTablePage, RunningNumbersGoOnFromFirstRow) {
  PageFixture f(30);
  const RecordRows rows = buildRecordRows(f.ws);
  f.ws.testRecords[26].gauge[0] = 9;
  // Rows are rebuilt after record 26 changes.
  printRecordTable(f.ws, f.doc, 25, 3, buildRecordRows(f.ws), true);
  const ReportTable& t = f.recordTable();
  EXPECT_EQ(t.rows, 5);
  // Numbering goes on from firstRow: 25 + 1.
  EXPECT_EQ(t.cell(3, 1).text, QStringLiteral("26"));
  EXPECT_EQ(t.cell(5, 1).text, QStringLiteral("28"));
  EXPECT_EQ(t.cell(4, 3).text, QStringLiteral("08:26"));
  // Record 26 is the second row; 9 comes out with two decimals.
  EXPECT_EQ(t.cell(4, 5).text, QStringLiteral("9.00"));
}

TEST(RecordTablePage, RowsTheArrayDoesNotHoldStayEmptyButNumbered) {
  PageFixture f;
  // A count of 5 with 3 readings: rows 6 and 7 are numbered but empty.
  printRecordTable(f.ws, f.doc, 0, 5, buildRecordRows(f.ws), true);
  printRecordTable(f.ws, f.doc, 0, 2, RecordRows(), true);
  // A count of 0 leaves only the two heading rows.
  printRecordTable(f.ws, f.doc, 0, 0, RecordRows(), true);
  const ReportTable& t = f.recordTable(0);
  EXPECT_EQ(t.cell(7, 1).text, QStringLiteral("5"));
  EXPECT_EQ(t.cell(7, 2).text, QString());
  EXPECT_EQ(f.recordTable(1).cell(4, 1).text, QStringLiteral("2"));
  EXPECT_EQ(f.recordTable(1).cell(4, 3).text, QString());
  EXPECT_EQ(f.recordTable(2).rows, 2);
}

TEST(RecordTablePage, SignOffLabelsAndPlateTests) {
  PageFixture f;
  // A 1 as the first flag labels the record table's sign-off.
  f.ws.infoTable[50].text = QStringLiteral("1000000");
  f.ws.pileTest = false;
  printRecordTable(f.ws, f.doc, 0, 3, buildRecordRows(f.ws), true);
  EXPECT_EQ(boxTexts(f.doc, 0), (QStringList{QStringLiteral("试   验:"), QStringLiteral("资料整理:"),
                                             QStringLiteral("校   核:"), QString()}));
  EXPECT_TRUE(f.doc.findText(QStringLiteral("荷载(kN)")));
  EXPECT_FALSE(f.ws.pileTest);
}

TEST(RecordTablePage, MarginAdditionThatIsNotANumberKeepsDefaultWidths) {
  PageFixture f;
  f.ws.infoTable[43].value = QStringLiteral("x");
  printRecordTable(f.ws, f.doc, 0, 3, buildRecordRows(f.ws), true);
  // An addition that is not a number gives no width, and every column width reads 0.
  for (double w : f.recordTable().colWidths) EXPECT_EQ(w, 0);
  for (double w : f.projectTable().colWidths) EXPECT_EQ(w, 0);
}

TEST(RecordTablePage, Standard61TakesFifteenColumnsRawTableTen) {
  PageFixture f;
  f.ws.standardCode = 61;
  const RecordRows rows = buildRecordRowsCode61(f.ws);
  printRecordTable(f.ws, f.doc, 0, 3, rows, true);
  printRecordTableWithPileTop(f.ws, f.doc, 0, 3, rows, true);
  printRecordTable(f.ws, f.doc, 0, 3, buildRawRows(f.ws), false);
  for (int i : {0, 1}) {
    EXPECT_EQ(f.recordTable(i).cols, 15);
    // 9300/15 + 133 = 753.
    EXPECT_DOUBLE_EQ(f.recordTable(i).colWidths[0], 753);
    // 1162.5 + 250 = 1412.5, the widened first project column.
    EXPECT_DOUBLE_EQ(f.projectTable(i).colWidths[0], 1412.5);
    EXPECT_EQ(f.recordTable(i).cell(3, 3).text, QStringLiteral("0.00"));  // oil pressure
  }
  EXPECT_EQ(f.recordTable(2).cols, 10);
  EXPECT_DOUBLE_EQ(f.projectTable(2).colWidths[0], 1162.5);
  EXPECT_TRUE(f.doc.findText(QStringLiteral("自平衡试验原始数据表")));
  EXPECT_EQ(f.recordTable(2).cell(2, 8).text, QStringLiteral("变化"));
  // Mean of gauges 1 to 4: (1 + 2 + 3 + 4)/4 = 2.5.
  EXPECT_EQ(f.recordTable(2).cell(3, 10).text, QStringLiteral("2.50"));  // the four-gauge mean
}

TEST(RecordTablePage, PileTopPagesByTheGaugesInUse) {
  PageFixture f;
  // Gauges 6# and 8# in use: two pile-top columns.
  f.selection({1, 1, 1, 1, 0, 1, 0, 1});
  printRecordTableWithPileTop(f.ws, f.doc, 0, 3, buildRecordRowsWithPileTop(f.ws), true);
  printRecordTableWithPileTopOil(f.ws, f.doc, 0, 3, buildRecordRowsWithPileTopOil(f.ws), true);
  f.selection({1, 1, 1, 1, 0, 0, 0, 0});
  printRecordTableWithPileTop(f.ws, f.doc, 0, 3, buildRecordRowsWithPileTop(f.ws), true);
  const ReportTable& a = f.recordTable(0);
  EXPECT_EQ(a.cols, 12);
  // 9300/12 = 775.
  EXPECT_DOUBLE_EQ(a.colWidths[0], 775);
  EXPECT_EQ(a.cell(1, 11).text, QStringLiteral("桩顶"));
  EXPECT_EQ(a.cell(1, 11).colSpan, 2);
  EXPECT_EQ(a.cell(2, 12).text, QStringLiteral("表8"));
  EXPECT_EQ(a.cell(3, 12).text, QStringLiteral("1.25"));
  const ReportTable& b = f.recordTable(1);
  // The oil column makes 13.
  EXPECT_EQ(b.cols, 13);
  EXPECT_EQ(b.cell(1, 3).text, QStringLiteral("油压"));
  EXPECT_EQ(b.cell(2, 12).text, QStringLiteral("表6"));
  // No pile-top gauge in use: the page of format one with its full body.
  const ReportTable& c = f.recordTable(2);
  EXPECT_EQ(c.cols, 10);
  EXPECT_EQ(c.cell(3, 1).text, QStringLiteral("1"));
  EXPECT_EQ(c.cell(3, 10).text, QStringLiteral("1.25"));
}

TEST(RecordTablePage, PileTopColumnsOnThePageForZeroToFourGauges) {
  struct Case {
    std::array<int, 4> selected;
    int columns;
    double width;
    std::vector<const char*> labels;
  };
  const Case cases[] = {{{0, 0, 0, 0}, 10, 930, {}},
                        {{0, 0, 1, 0}, 11, 9300.0 / 11, {"表7"}},
                        {{1, 0, 0, 1}, 12, 775, {"表5", "表8"}},
                        {{1, 1, 0, 1}, 14, 9300.0 / 14, {"表5", "表6", "表7", "表8"}},
                        {{1, 1, 1, 1}, 14, 9300.0 / 14, {"表5", "表6", "表7", "表8"}}};
  for (const Case& c : cases) {
    for (bool oil : {false, true}) {
      PageFixture f;
      for (int g = 0; g < 4; ++g) f.ws.gaugeSelected[size_t(4 + g)] = c.selected[size_t(g)];
      const RecordRows rows = oil ? buildRecordRowsWithPileTopOil(f.ws) : buildRecordRowsWithPileTop(f.ws);
      (oil ? printRecordTableWithPileTopOil : printRecordTableWithPileTop)(f.ws, f.doc, 0, 3, rows, true);
      const ReportTable& t = f.recordTable();
      const int before = oil ? 11 : 10;
      // Format two adds the oil column.
      const int columns = c.columns + (oil ? 1 : 0);
      ASSERT_EQ(t.cols, columns) << c.columns << oil;
      EXPECT_NEAR(t.colWidths[0], 9300.0 / columns, 1e-9);
      EXPECT_EQ(t.cell(1, before - 1).text, QStringLiteral("位移(mm)"));
      EXPECT_EQ(t.cell(2, before).text, QStringLiteral("向上"));
      EXPECT_EQ(t.cell(3, before).text, QStringLiteral("1.25"));
      if (c.labels.empty()) continue;
      EXPECT_EQ(t.cell(1, before + 1).text, QStringLiteral("桩顶"));
      EXPECT_EQ(t.cell(1, before + 1).colSpan, int(c.labels.size()));
      for (size_t i = 0; i < c.labels.size(); ++i) {
        EXPECT_EQ(t.cell(2, before + 1 + int(i)).text, QString::fromUtf8(c.labels[i]));
        EXPECT_EQ(t.cell(3, before + 1 + int(i)).text, QStringLiteral("1.25"));
      }
    }
  }
}

TEST(RecordTableChoice, BuilderAndPrinterBySettings) {
  struct Case {
    const char* format;
    const char* pileTop;
    int16_t code;
    RecordRowBuilder build;
    RecordTablePrinter print;
  };
  // Format is read from infoTable[63].name and the pile-top flag from infoTable[53].text. Code 61
  // always uses its own builder. Per these cases, non-digit flags fall back to the plain pair,
  // while " 1 " counts once trimmed, as does a 2 for the format.
  const Case cases[] = {
      {"0", "0", 15, buildRecordRows, printRecordTable},
      {"1", "0", 15, buildRecordRowsOil, printRecordTableOil},
      {"0", "1", 15, buildRecordRowsWithPileTop, printRecordTableWithPileTop},
      {"1", "1", 15, buildRecordRowsWithPileTopOil, printRecordTableWithPileTopOil},
      {"0", "0", 61, buildRecordRowsCode61, printRecordTable},
      {"1", "0", 61, buildRecordRowsCode61, printRecordTable},
      {"1", "1", 61, buildRecordRowsCode61, printRecordTableWithPileTop},
      {"x", "y", 15, buildRecordRows, printRecordTable},
      {"2", " 1 ", 0, buildRecordRowsWithPileTopOil, printRecordTableWithPileTopOil},
  };
  for (const Case& c : cases) {
    RowFixture f;
    f.ws.infoTable[63].name = QString::fromLatin1(c.format);
    f.ws.infoTable[53].text = QString::fromLatin1(c.pileTop);
    f.ws.standardCode = c.code;
    const RecordTableChoice choice = chooseRecordTable(f.ws);
    EXPECT_EQ(choice.build, c.build) << c.format << c.pileTop << c.code;
    EXPECT_EQ(choice.print, c.print) << c.format << c.pileTop << c.code;
  }
}

TEST(RecordTablePaging, BlocksOfTwentyFive) {
  // No readings, no pages.
  EXPECT_TRUE(previewPages(0).empty());
  const auto one = previewPages(25);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].rowCount, 25);
  // 51 = 25 + 25 + 1.
  const auto three = previewPages(51);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[1].firstRow, 25);
  EXPECT_EQ(three[2].firstRow, 50);
  EXPECT_EQ(three[2].rowCount, 1);
}

TEST(RecordTablePaging, PreviewPagesOnNewSheetsWithPageNumbers) {
  PageFixture f(30);
  int numbers = 0;
  previewRecordTable(f.ws, f.doc, [&](int) { ++numbers; });
  // The callback runs once per record page: 30 readings make 2.
  EXPECT_EQ(numbers, 2);
  EXPECT_EQ(f.doc.pageCount(), 2);
  EXPECT_EQ(f.recordTable(0).rows, 27);
  // Two heading rows plus the last 5 readings.
  EXPECT_EQ(f.recordTable(1).rows, 7);
  EXPECT_EQ(f.recordTable(1).cell(3, 1).text, QStringLiteral("26"));
  EXPECT_EQ(f.recordTable(1).rowPage.front(), 1);

  previewRawTable(f.ws, f.doc, [&](int) { ++numbers; });
  EXPECT_EQ(numbers, 4);
  EXPECT_EQ(f.doc.pageCount(), 4);

  // Scope 3 numbers only the data record table; scope 1 neither.
  f.ws.infoTable[49].text = QStringLiteral("3");
  previewRecordTable(f.ws, f.doc, [&](int) { ++numbers; });
  previewRawTable(f.ws, f.doc, [&](int) { ++numbers; });
  // Scope 3 adds two record pages and no raw pages.
  EXPECT_EQ(numbers, 6);
  f.ws.infoTable[49].text = QStringLiteral("1");
  previewRecordTable(f.ws, f.doc, [&](int) { ++numbers; });
  EXPECT_EQ(numbers, 6);
}

TEST(RecordTablePaging, PartsLeftOutOrWithoutReadings) {
  PageFixture f(0);
  // readingCount is forced to 0.
  f.ws.readingCount = 0;
  f.ws.rawReadingCount = 0;
  previewRecordTable(f.ws, f.doc, {});
  previewRawTable(f.ws, f.doc, {});
  // The preview adds nothing when there are no readings.
  EXPECT_TRUE(f.doc.tables().empty());
  // The Word copy prints a table without readings all the same.
  wordCopyRecordTable(f.ws, f.doc);
  wordCopyRawTable(f.ws, f.doc);
  ASSERT_EQ(f.doc.tables().size(), 4u);
  EXPECT_EQ(f.recordTable(0).rows, 2);
  EXPECT_EQ(f.recordTable(1).rows, 2);

  PageFixture g(5);
  // A 0 at index 0 leaves out the record table; x at index 8 leaves out the raw table.
  g.ws.infoTable[0].value = QStringLiteral("0");
  g.ws.infoTable[8].value = QStringLiteral("x");
  previewRecordTable(g.ws, g.doc, {});
  wordCopyRawTable(g.ws, g.doc);
  EXPECT_TRUE(g.doc.tables().empty());
}

TEST(RecordTablePaging, WordCopyOneTableOfAllReadings) {
  PageFixture f(60);
  wordCopyRecordTable(f.ws, f.doc);
  ASSERT_EQ(f.doc.tables().size(), 2u);
  // 60 readings plus two heading rows.
  EXPECT_EQ(f.recordTable().rows, 62);
  EXPECT_EQ(f.recordTable().cell(62, 1).text, QStringLiteral("60"));
  int boxes = 0;
  for (int p = 0; p < f.doc.pageCount(); ++p) boxes += int(boxTexts(f.doc, p).size());
  EXPECT_EQ(boxes, 4);  // one sign-off line
}

TEST(RecordTablePdf, EveryLayoutCarriesItsTexts) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext missing";
  QTemporaryDir dir;
  PageFixture f(3);
  // Both the record and the raw sign-off lines get their labels.
  f.ws.infoTable[50].text = QStringLiteral("1000001");
  f.selection({1, 1, 1, 1, 1, 1, 1, 1});
  const RecordRows plain = buildRecordRows(f.ws);
  printRecordTable(f.ws, f.doc, 0, 3, plain, true);
  // Each layout starts on its own page.
  f.doc.newPage();
  printRecordTableOil(f.ws, f.doc, 0, 3, buildRecordRowsOil(f.ws), true);
  f.doc.newPage();
  printRecordTableWithPileTop(f.ws, f.doc, 0, 3, buildRecordRowsWithPileTop(f.ws), true);
  f.doc.newPage();
  printRecordTable(f.ws, f.doc, 0, 3, buildRawRows(f.ws), false);
  f.doc.newPage();
  f.ws.standardCode = 61;
  printRecordTable(f.ws, f.doc, 0, 3, buildRecordRowsCode61(f.ws), true);
  // The document is ended before it is written.
  ASSERT_TRUE(f.doc.endDoc());
  const QString pdf = dir.filePath(QStringLiteral("tables.pdf"));
  ASSERT_TRUE(f.doc.writePdf(pdf));
  const QString text = pdfTextSimplified(pdf);
  for (const char* s : {"自平衡试验记录表", "自平衡试验原始数据表", "试桩编号", "SZ1", "各表读数(mm)", "油压",
                        "桩顶", "表8", "读数及变化(mm)", "累计", "平均位移", "桩顶位移", "08:02", "1.25", "资料整理:"}) {
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
  }
}

}  // namespace
}  // namespace vkt::testing
