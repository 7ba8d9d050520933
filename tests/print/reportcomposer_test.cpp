// The composed preview and Word copy: which part lands on which page, the page numbers by
// format, position and scope, and the Word copy's part count and curve-page tables.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "print/reportcomposer.h"
#include "print/printfixture.h"
#include "report/tables/pageframe.h"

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
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.scope);
    x.set(info::pageNumberScope, cs.scope);
    Composed c(ws);
    ASSERT_EQ(c.doc.pageCount(), rec + 1 + raw + 2);
    std::vector<int> numbered = cs.numbered;
    if (QByteArray(cs.scope) == "0")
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
