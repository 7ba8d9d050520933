// The composed preview and Word copy: which part lands on which page, the page numbers by
// format, position and scope, and the Word copy's part count and curve-page tables.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "loadsteps/recompute.h"

#include "../bench/fulltest.h"
#include "print/reportcomposer.h"
#include "print/printfixture.h"
#include "report/tables/pageframe.h"
#include "report/reportparts.h"

namespace vkt {
namespace {

// The part a page belongs to, from its title line.
QString partOf(const ReportDocument& doc, int page) {
  static const std::pair<const char16_t*, const char16_t*> titles[] = {
      {u"原始数据表", u"raw"},    {u"锚 桩 上 拔 数 据 记 录 表", u"anchor"}, {u"记录表", u"record"},
      {u"汇总表", u"summary"},    {u"荷载沉降表", u"ls"},                     {u"转换数据", u"conversion"},
      {u"设备信息表", u"equipment"}, {u"曲线图", u"curve"}};
  for (const PageItem& item : doc.page(page).items) {
    if (item.kind != PageItem::Paragraph) continue;
    for (const auto& [title, part] : titles)
      if (item.text.endsWith(QString::fromUtf16(title))) return QString::fromUtf16(part);
  }
  return QStringLiteral("?");
}

QStringList partsOf(const ReportDocument& doc) {
  QStringList out;
  for (int i = 0; i < doc.pageCount(); ++i) out << partOf(doc, i);
  return out;
}

// The page-number text on each page ("" without one) for a position code.
QStringList numbersOf(const ReportDocument& doc, int position) {
  const QPointF at = pageNumberPlace(position);
  QStringList out;
  for (int i = 0; i < doc.pageCount(); ++i) {
    QString n;
    for (const PageItem& item : doc.page(i).items)
      if (item.kind == PageItem::TextBox && item.rect.topLeft() == at && item.rect.width() == 3000) n = item.text;
    out << n;
  }
  return out;
}

struct Composed {
  ReportDocument doc;
  int pageIndex = 0;
  DrawSurface surface;
  explicit Composed(Workspace& ws) { buildPreview(ws, doc, marginsOf(doc), pageIndex, surface); }
};

int blocks(int rows) { return (rows + 24) / 25; }

TEST(PreviewComposition, EveryExampleInTheReportsOrderNumberedThroughout) {
  for (const char* file : kExampleFiles) {
    SCOPED_TRACE(file);
    PrintFixture x;
    ASSERT_TRUE(x.open(file));
    Workspace& ws = x.ws;
    for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printLoadSettlementTable,
                      info::printRawTable, info::printConversionTable, info::printQsCurve,
                      info::printSlgtSlgQCurves, info::printConvertedCurve, info::printSlgtCurve})
      setInfo(ws, k, QStringLiteral("1"));
    x.set(info::printAnchorTable, "0");
    x.set(info::pageNumberScope, "0");
    x.set(info::pageNumberFormat, "2");
    x.set(info::pageNumberPosition, "2");
    x.set(info::firstPageNumber, "3");
    const bool plate = !ws.pileTest;
    Composed c(ws);

    QStringList expected;
    for (int i = 0; i < blocks(ws.readingCount); ++i) expected << QStringLiteral("record");
    expected << QStringLiteral("summary");
    for (int i = 0; i < blocks(ws.loadSettlementRowCount); ++i) expected << QStringLiteral("ls");
    for (int i = 0; i < blocks(ws.rawReadingCount); ++i) expected << QStringLiteral("raw");
    expected << QStringLiteral("conversion");
    for (int i = 0; i < 4; ++i) expected << QStringLiteral("curve");
    EXPECT_EQ(partsOf(c.doc), expected);
    QStringList numbers;
    for (int i = 0; i < expected.size(); ++i) numbers << QString::number(3 + i);
    EXPECT_EQ(numbersOf(c.doc, 2), numbers);
    EXPECT_EQ(c.pageIndex, expected.size());
    EXPECT_EQ(ws.pileTest, !plate);
  }
}

TEST(PreviewComposition, NumberingScopes) {
  PrintFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  Workspace& ws = x.ws;
  x.allPartsOff();
  for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printRawTable, info::printQsCurve,
                    info::printSlgtSlgQCurves})
    setInfo(ws, k, QStringLiteral("1"));
  x.set(info::pageNumberFormat, "3");
  x.set(info::pageNumberPosition, "5");
  x.set(info::firstPageNumber, "1");
  const int rec = blocks(ws.readingCount), raw = blocks(ws.rawReadingCount);
  const struct {
    const char* scope;
    std::vector<int> numbered;  // pages (0-based) that carry a number, in order
  } cases[] = {
      {"0", {}},  // every page
      {"1", {rec, rec + 1 + raw, rec + 2 + raw}},
      {"2", {rec + 1 + raw, rec + 2 + raw}},
      {"3", {}},  // record pages
      {"4", {}},
      {"0.5", {}},  // read as 0 by every part: every page
      {"x", {}},    // no scope: no part numbered
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.scope);
    x.set(info::pageNumberScope, cs.scope);
    Composed c(ws);
    ASSERT_EQ(c.doc.pageCount(), rec + 1 + raw + 2);
    std::vector<int> numbered = cs.numbered;
    if (QByteArray(cs.scope) == "0" || QByteArray(cs.scope) == "0.5")
      for (int i = 0; i < c.doc.pageCount(); ++i) numbered.push_back(i);
    if (QByteArray(cs.scope) == "3")
      for (int i = 0; i < rec; ++i) numbered.push_back(i);
    QStringList expected(c.doc.pageCount(), QString());
    for (size_t k = 0; k < numbered.size(); ++k)
      expected[numbered[k]] = QStringLiteral("第 %1 页").arg(k + 1);
    EXPECT_EQ(numbersOf(c.doc, 5), expected);
  }
}

TEST(PreviewComposition, CurvePageChoices) {
  PrintFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  Workspace& ws = x.ws;
  x.allPartsOff();
  {
    Composed c(ws);  // nothing chosen: no page at all
    EXPECT_EQ(c.doc.pageCount(), 0);
  }
  for (InfoKey k : {info::printQsCurve, info::printSlgtSlgQCurves, info::printConvertedCurve, info::printSlgtCurve})
    setInfo(ws, k, QStringLiteral("1"));
  x.set(info::reducedCurves, "1");
  {
    Composed c(ws);  // one reduced page whatever the full-size switches say
    EXPECT_EQ(partsOf(c.doc), QStringList{QStringLiteral("curve")});
  }
  x.set(info::reducedCurves, "0");
  x.set(info::printSlgtSlgQCurves, "0");
  x.set(info::printConvertedCurve, "0");
  x.set(info::printSlgtCurve, "0");
  x.set(info::printUpliftCurves, "1");
  Composed c(ws);
  ASSERT_EQ(c.doc.pageCount(), 1);
  int pictures = 0;
  for (const PageItem& item : c.doc.page(0).items) pictures += item.kind == PageItem::Picture;
  EXPECT_EQ(pictures, 1);
}

TEST(PreviewComposition, ComposingAgainNumbersFromTheFirstPageAgain) {
  PrintFixture x;
  ASSERT_TRUE(x.open("plate-PB1.zph"));
  x.allPartsOff();
  x.set(info::printSummaryTable, "1");
  x.set(info::printQsCurve, "1");
  x.set(info::pageNumberScope, "1");
  x.set(info::pageNumberFormat, "0");
  x.set(info::pageNumberPosition, "0");
  x.set(info::firstPageNumber, "7");
  for (int run = 0; run < 2; ++run) {
    Composed c(x.ws);
    EXPECT_EQ(numbersOf(c.doc, 0), (QStringList{QStringLiteral(".7."), QStringLiteral(".8.")}));
  }
}

// Tables longer than a page: the summary of a full test (330 load steps) runs over many
// pages, and so does the conversion table.
struct FullTestFixture : PrintFixture {
  FullTestFixture() {
    bench::fillFullTest(ws);
    ws.dataFilePath = QStringLiteral("full.zph");
    rebuildListAndPoints(ws);
    allPartsOff();
    set(info::pageNumberFormat, "3");
    set(info::pageNumberPosition, "2");
    set(info::firstPageNumber, "1");
  }
};

// Every page of a numbered part carries its own number, counted by pages; pages of parts
// outside the scope carry none; the numbers end where the document ends.
TEST(PreviewComposition, EveryPageOfALongPartIsNumbered) {
  FullTestFixture x;
  x.set(info::printSummaryTable, "1");
  x.set(info::printConversionTable, "1");
  x.set(info::printQsCurve, "1");
  const struct {
    const char* scope;
    const char* parts;  // which parts are numbered: s summary, c conversion, q curve
  } cases[] = {{"0", "scq"}, {"1", "scq"}, {"2", "q"}, {"3", ""}, {"4", ""}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.scope);
    x.set(info::pageNumberScope, cs.scope);
    Composed c(x.ws);
    const QStringList parts = partsOf(c.doc);
    ASSERT_GT(c.doc.pageCount(), 20);  // the summary and the conversion run over many pages
    QStringList expected;
    int n = 0;
    QString part;
    for (int i = 0; i < c.doc.pageCount(); ++i) {
      // Pages without a title line continue the part before them.
      if (parts[i] != QStringLiteral("?")) part = parts[i];
      for (const PageItem& item : c.doc.page(i).items)
        if (item.kind == PageItem::Picture) part = QStringLiteral("q");
      const bool numbered = QByteArray(cs.parts).contains(part.at(0).toLatin1());
      expected << (numbered ? QStringLiteral("第 %1 页").arg(++n) : QString());
    }
    EXPECT_EQ(numbersOf(c.doc, 2), expected);
    EXPECT_EQ(c.pageIndex, n);
  }
}

// The sign-off line of a table that ran over several pages stands below its last row.
TEST(PreviewComposition, SignOffStandsBelowTheLastRowOfALongTable) {
  FullTestFixture x;
  x.set(info::printSummaryTable, "1");
  x.set(info::signOffFlags, "1111111");
  Composed c(x.ws);
  int page = -1;
  const PageItem* label = c.doc.findText(kSignTester, &page);
  ASSERT_NE(label, nullptr);
  double lastRow = 0;
  int lastPage = -1;
  for (int p = 0; p < c.doc.pageCount(); ++p)
    for (const PageItem& item : c.doc.page(p).items)
      if (item.kind == PageItem::Cell && item.text == QStringLiteral("330")) lastPage = p, lastRow = item.rect.bottom();
  ASSERT_GE(lastPage, 1);
  if (page == lastPage) EXPECT_GE(label->rect.top(), lastRow);
  else EXPECT_EQ(page, lastPage + 1);
  EXPECT_LE(label->rect.top() + ReportDocument::lineHeight(c.doc.itemFont(*label)), c.doc.pageHeight() - c.doc.marginBottom());
}

// The sign-off line keeps its height below a short table, moves below a table reaching past
// it, and goes onto a new page when no line fits below the table.
TEST(SignOffLine, StandsBelowTheTableOrOnANewPage) {
  const struct {
    double tableEnd;  // where the table's last row ends on its page
    int page;         // page of the line (0-based)
    double top;       // -1: just below the table
  } cases[] = {{5000, 0, 14500}, {14000, 0, 14500}, {14700, 0, -1}, {15380, 1, 1440}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.tableEnd);
    ReportDocument doc;
    doc.startDoc();
    doc.startTable();
    doc.setTableRows(1);
    doc.setTableCols(1);
    doc.setRowHeights(cs.tableEnd - doc.marginTop());
    doc.endTable();
    ASSERT_DOUBLE_EQ(doc.currentY(), cs.tableEnd);
    doc.setFontSize(14);
    printSignOffBoxes(doc, {{kSignTester, 1100}, {kSignChecker, 7500}}, 14500);
    int page = -1;
    const PageItem* label = doc.findText(kSignChecker, &page);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(page, cs.page);
    if (cs.top < 0) EXPECT_GT(label->rect.top(), cs.tableEnd);
    else EXPECT_DOUBLE_EQ(label->rect.top(), cs.top);
  }
}

// No page follows the last part: a report without curve pages ends on its last table page.
TEST(PreviewComposition, NoBlankPageAfterTheLastPart) {
  for (const char* file : kExampleFiles) {
    SCOPED_TRACE(file);
    PrintFixture x;
    ASSERT_TRUE(x.open(file));
    x.allPartsOff();
    x.set(info::printSummaryTable, "1");
    Composed c(x.ws);
    EXPECT_EQ(c.doc.pageCount(), 1);
    x.set(info::printRawTable, "1");
    Composed d(x.ws);
    ASSERT_GT(d.doc.pageCount(), 1);
    EXPECT_TRUE(d.doc.pages().back().hasContent());
  }
}

TEST(WordCopyComposition, PartsWholeEquipmentIncludedAndCurveTablesFound) {
  PrintFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  Workspace& ws = x.ws;
  x.allPartsOff();
  x.set(info::printRecordTable, "1");
  x.set(info::printSummaryTable, "1");
  x.set(info::printEquipmentTable, "1");
  x.set(info::printQsCurve, "1");
  x.set(info::printSlgtSlgQCurves, "1");
  x.set(info::pageNumberScope, "0");
  QTemporaryDir pictures;
  ReportDocument doc;
  DrawSurface surface;
  const WordCopyComposition c = printShowWord(ws, doc, BaseMargins{}, surface, pictures.path());
  EXPECT_EQ(c.partCount, 3);
  EXPECT_EQ(partOf(doc, 0), QStringLiteral("record"));
  EXPECT_EQ(doc.tables()[1].rows, ws.readingCount + 2);  // every reading in one table
  QStringList parts = partsOf(doc);
  EXPECT_TRUE(parts.contains(QStringLiteral("equipment")));
  ASSERT_EQ(c.curvePages.size(), 2u);
  for (const CurvePageTables& p : c.curvePages) {
    ASSERT_GE(p.table, 0);
    EXPECT_EQ(doc.tables()[size_t(p.table)].rows, 3);
    EXPECT_EQ(doc.tables()[size_t(p.table)].cols, 10);
    EXPECT_EQ(partOf(doc, p.page), QStringLiteral("curve"));
  }
  EXPECT_EQ(c.pictureFiles.size(), 2);
  EXPECT_TRUE(numbersOf(doc, 2).join(QString()).isEmpty());  // no page numbers
}

}  // namespace
}  // namespace vkt
