// The report document: page model, flow layout, tables with spans, boxes, pictures, PDF.
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <cmath>

#include "documents/reportdocument.h"
#include "support/filesizelimit.h"

namespace vkt {
namespace {

QString pdfText(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

bool havePdfToText() { return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(); }

// A new document in 12-point text whose first page is filled with lines of "x" until
// less than `room` twips are left above the bottom margin.
void startWithRoomLeft(ReportDocument& doc, double room) {
  doc.startDoc();
  doc.setFontSize(12);
  const double lh = ReportDocument::lineHeight(doc.font());
  while (doc.currentY() + lh < 16838 - 1440 - room) doc.paragraph(QStringLiteral("x"));
}

TEST(ReportDocument, FreshDocumentHasOnePageAndA4Frame) {
  ReportDocument doc;
  EXPECT_EQ(doc.pageCount(), 0);
  doc.startDoc();
  EXPECT_EQ(doc.pageCount(), 1);
  EXPECT_EQ(doc.pageWidth(), 11906);
  EXPECT_EQ(doc.pageHeight(), 16838);
  EXPECT_EQ(doc.marginTop(), 1440);
  EXPECT_EQ(doc.textLeft(), 1440);
  EXPECT_EQ(doc.textRight(), 11906 - 1440);
  EXPECT_DOUBLE_EQ(doc.currentY(), 1440);
}

TEST(ReportDocument, ChineseFamilyResolves) {
  // Without a CJK font Chinese comes out as boxes and text tests would still pass.
  ReportDocument doc;
  QFont f(QStringLiteral("宋体"));
  const QString family = QFontInfo(f).family();
  EXPECT_TRUE(QFontDatabase::writingSystems(family).contains(QFontDatabase::SimplifiedChinese)) << family.toStdString();
}

TEST(ReportDocument, ParagraphsFlowOntoNewPages) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontSize(12);
  const double lh = ReportDocument::lineHeight(doc.font());
  const int perPage = int((16838 - 2 * 1440) / lh);
  for (int i = 0; i < perPage + 3; ++i) doc.paragraph(QStringLiteral("行 %1").arg(i));
  ASSERT_EQ(doc.pageCount(), 2);
  int page = -1;
  ASSERT_NE(doc.findText(QStringLiteral("行 %1").arg(perPage - 1), &page), nullptr);
  EXPECT_EQ(page, 0);
  const PageItem* first = doc.findText(QStringLiteral("行 %1").arg(perPage), &page);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(page, 1);
  EXPECT_DOUBLE_EQ(first->rect.top(), 1440);
  // Nothing crosses the bottom margin.
  for (const PageItem& it : doc.page(0).items) EXPECT_LE(it.rect.bottom(), 16838 - 1440 + 0.5);
}

TEST(ReportDocument, AParagraphTallerThanAPageGoesOnOverSeveralPages) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontSize(20);
  QString text;
  for (int i = 0; i < 900; ++i) text += QStringLiteral("试桩 ");
  doc.paragraph(text);
  doc.paragraph(QStringLiteral("after"));
  EXPECT_GE(doc.pageCount(), 2);
  int chars = 0;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PageItem& it : doc.page(p).items) {
      EXPECT_LE(it.rect.bottom(), 16838 - 1440 + 0.5);
      if (it.text != QStringLiteral("after")) chars += int(it.text.count(QChar(0x8BD5)));
    }
  EXPECT_EQ(chars, 900);
}

TEST(ReportDocument, EmptyParagraphIsABlankLineOfTheCurrentSize) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontSize(20);
  doc.paragraph(QString());
  EXPECT_NEAR(doc.currentY() - 1440, ReportDocument::lineHeight(doc.font()), 0.01);
  EXPECT_GT(ReportDocument::lineHeight(doc.font()), 20 * 20 * 0.9);  // about the font's size in twips
}

TEST(ReportDocument, TableCellsSpansAndCentring) {
  ReportDocument doc;
  doc.startDoc();
  doc.setTextAlign(ReportDocument::kAlignCentre);
  doc.setTableBorder(ReportDocument::kTableAllLines);
  doc.startTable();
  doc.setTableRows(3);
  doc.setTableCols(4);
  doc.setColWidths(1500);
  doc.setColWidth(1, 1000);
  doc.setRowHeights(400);
  doc.setCellsAlign(ReportDocument::kAlignCentre);
  doc.setCellColSpan(3, 1, 4);
  doc.setCellRowSpan(1, 1, 2);
  doc.setCellText(1, 1, QStringLiteral("荷载(kN)"));
  doc.setCellText(1, 2, QStringLiteral("B"));
  doc.setCellText(3, 1, QStringLiteral("全宽"));
  doc.setCellText(9, 9, QStringLiteral("outside"));  // ignored
  doc.endTable();
  ASSERT_EQ(doc.tables().size(), 1u);
  const PageItem* a = doc.findText(QStringLiteral("荷载(kN)"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, PageItem::Cell);
  EXPECT_EQ(a->row, 1);
  EXPECT_EQ(a->rowSpan, 2);
  EXPECT_DOUBLE_EQ(a->rect.height(), 800);
  const double tableW = 1000 + 3 * 1500;
  EXPECT_DOUBLE_EQ(a->rect.left(), 1440 + (11906 - 2880 - tableW) / 2);
  const PageItem* wide = doc.findText(QStringLiteral("全宽"));
  ASSERT_NE(wide, nullptr);
  EXPECT_DOUBLE_EQ(wide->rect.width(), tableW);
  EXPECT_DOUBLE_EQ(wide->rect.top(), 1440 + 800);
  EXPECT_EQ(doc.findText(QStringLiteral("outside")), nullptr);
  // Covered cells are not drawn: 4 + 3 + 1 cells.
  int cells = 0;
  for (const PageItem& it : doc.page(0).items) cells += it.kind == PageItem::Cell;
  EXPECT_EQ(cells, 8);
  EXPECT_DOUBLE_EQ(doc.currentY(), 1440 + 1200);
}

TEST(ReportDocument, TableRowsAreNeverSplitAndHugeRowsGetTheirOwnPage) {
  ReportDocument doc;
  doc.startDoc();
  doc.startTable();
  doc.setTableRows(60);
  doc.setTableCols(2);
  doc.setRowHeights(400);
  doc.setRowHeight(50, 20000);  // taller than a page
  for (int r = 1; r <= 60; ++r) doc.setCellText(r, 1, QString::number(r));
  doc.endTable();
  const ReportTable& t = doc.tables().front();
  for (int r = 0; r < 60; ++r)
    EXPECT_LE(t.rowTop[size_t(r)] + (r == 49 ? 0 : t.rowHeight[size_t(r)]), 16838 - 1440 + 0.5);
  // 34 rows of 400 fit on the first page (13958 / 400).
  EXPECT_EQ(t.rowPage[33], 0);
  EXPECT_EQ(t.rowPage[34], 1);
  EXPECT_EQ(t.rowPage[49], t.rowPage[48] + 1);
  EXPECT_DOUBLE_EQ(t.rowTop[49], 1440);
  EXPECT_EQ(t.rowPage[50], t.rowPage[49] + 1);
  EXPECT_EQ(doc.pageCount(), t.rowPage[59] + 1);
}

TEST(ReportDocument, RowSpanGroupsStayTogether) {
  ReportDocument doc;
  startWithRoomLeft(doc, 600);
  doc.startTable();
  doc.setTableRows(3);
  doc.setTableCols(2);
  doc.setRowHeights(400);
  doc.setCellRowSpan(1, 1, 3);
  doc.setCellText(1, 1, QStringLiteral("merged"));
  doc.endTable();
  int page = -1;
  ASSERT_NE(doc.findText(QStringLiteral("merged"), &page), nullptr);
  EXPECT_EQ(page, 1);
  EXPECT_EQ(doc.tables().front().rowPage[0], 1);
}

TEST(ReportDocument, TextBoxesAndPicturesStayOnTheCurrentPage) {
  ReportDocument doc;
  doc.startDoc();
  doc.paragraph(QStringLiteral("a"));
  doc.newPage();
  const double y = doc.currentY();
  doc.textBox(QStringLiteral("试   验:"), 1100, 15000, 2000, 1000);
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::red);
  img.setDotsPerMeterX(int(96 / 0.0254));
  img.setDotsPerMeterY(int(96 / 0.0254));
  doc.drawPicture(ReportPicture::fromImage(img), 1500, 3200, QStringLiteral("60%"), QStringLiteral("60%"));
  EXPECT_DOUBLE_EQ(doc.currentY(), y);
  ASSERT_EQ(doc.pageCount(), 2);
  const auto& items = doc.page(1).items;
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, PageItem::TextBox);
  EXPECT_EQ(items[0].rect, QRectF(1100, 15000, 2000, 1000));
  EXPECT_EQ(items[1].kind, PageItem::Picture);
  EXPECT_NEAR(items[1].rect.width(), 200 * 15 * 0.6, 1);
  EXPECT_NEAR(items[1].rect.height(), 100 * 15 * 0.6, 1);
}

TEST(ReportDocument, NewPageIfUsedSkipsAnEmptyPage) {
  ReportDocument doc;
  doc.startDoc();
  doc.newPageIfUsed();
  EXPECT_EQ(doc.pageCount(), 1);
  doc.paragraph(QStringLiteral("x"));
  doc.newPageIfUsed();
  EXPECT_EQ(doc.pageCount(), 2);
  doc.newPageIfUsed();
  EXPECT_EQ(doc.pageCount(), 2);
}

TEST(ReportDocument, HeaderFooterPartsAndPageNumber) {
  using L = QStringList;
  EXPECT_EQ(ReportDocument::splitHeaderFooter(QStringLiteral("|标题|"), 3), (L{"", "标题", ""}));
  EXPECT_EQ(ReportDocument::splitHeaderFooter(QStringLiteral("A||"), 3), (L{"A", "", ""}));
  EXPECT_EQ(ReportDocument::splitHeaderFooter(QStringLiteral("第%d页"), 12), (L{"第12页", "", ""}));
  EXPECT_EQ(ReportDocument::splitHeaderFooter(QStringLiteral("a|b|c|d"), 1), (L{"a", "b", "c"}));
}

TEST(ReportDocument, PdfCarriesChineseTextAndHeaders) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext missing";
  QTemporaryDir dir;
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  doc.setHeader(QStringLiteral("|页眉文字|"));
  doc.setFooter(QStringLiteral("第%d页||"));
  doc.setPageBorder(ReportDocument::kBorderBoth);
  doc.setFontSize(18);
  doc.paragraph(QStringLiteral("自平衡试验汇总表"));
  doc.startTable();
  doc.setTableRows(2);
  doc.setTableCols(2);
  doc.setCellText(1, 1, QStringLiteral("荷载"));
  doc.setCellText(2, 2, QStringLiteral("12.50"));
  doc.endTable();
  doc.newPage();
  doc.paragraph(QStringLiteral("second"));
  ASSERT_TRUE(doc.endDoc());
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  ASSERT_TRUE(doc.writePdf(pdf));
  const QString text = pdfText(pdf);
  for (const char* s : {"自平衡试验汇总表", "荷载", "12.50", "页眉文字", "第1页", "第2页", "second"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s << "\n" << text.toStdString();
}

// A page-sized black picture printed at several resolutions through QPrinter (as a real
// printer is driven) fills the whole sheet: the page's twips map onto the device's page.
TEST(ReportDocument, PrintedPageFillsTheSheetAtAnyResolution) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty()) GTEST_SKIP() << "pdftoppm missing";
  QTemporaryDir dir;
  ReportDocument doc;
  doc.startDoc();
  QImage black(10, 10, QImage::Format_RGB32);
  black.fill(Qt::black);
  doc.drawPicture(ReportPicture::fromImage(black), 0, 0, QStringLiteral("11906"), QStringLiteral("16838"));
  for (int dpi : {72, 96, 150, 300}) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath(QStringLiteral("p%1.pdf").arg(dpi));
    printer.setOutputFileName(pdf);
    printer.setResolution(dpi);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setFullPage(true);
    ASSERT_TRUE(doc.print(printer)) << dpi;
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("10"), QStringLiteral("-png"), pdf,
                                         dir.filePath(QStringLiteral("p%1").arg(dpi))});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QImage img(dir.filePath(QStringLiteral("p%1-1.png").arg(dpi)));
    ASSERT_FALSE(img.isNull()) << dpi;
    for (QPoint at :
         {QPoint(1, 1), QPoint(img.width() - 2, img.height() - 2), QPoint(img.width() / 2, img.height() / 2)})
      EXPECT_LT(qGray(img.pixel(at)), 60) << dpi << " at " << at.x() << "," << at.y();
  }
}

TEST(ReportDocument, RtfHasHeaderTablesFramesAndUnicode) {
  ReportDocument doc;
  doc.startDoc();
  doc.setHeader(QStringLiteral("|报告|"));
  doc.paragraph(QStringLiteral("汇总{表}"));
  doc.startTable();
  doc.setTableRows(2);
  doc.setTableCols(3);
  doc.setCellColSpan(1, 1, 2);
  doc.setCellRowSpan(1, 3, 2);
  doc.setCellText(1, 1, QStringLiteral("ab"));
  doc.endTable();
  doc.textBox(QStringLiteral("校   核:"), 7500, 14500, 2000, 1000);
  doc.textBox(QStringLiteral("第 1 页"), 4800, 15600, 3000, 1000);
  const QByteArray rtf = doc.toRtf();
  EXPECT_TRUE(rtf.startsWith("{\\rtf1"));
  EXPECT_TRUE(rtf.contains("\\fcharset134"));
  EXPECT_TRUE(rtf.contains("{\\header"));
  EXPECT_TRUE(rtf.contains("\\u27719?\\u24635?\\{\\u-30616?\\}"));  // 汇总{表}
  // the last row goes with the line under the table into one row, and so do the rows a
  // merged cell spans into it: merged there as they are elsewhere
  const QByteArray nested = rtf.mid(rtf.indexOf("{\\*\\nesttableprops"));
  EXPECT_TRUE(nested.contains("\\clvmgf")) << nested.constData();
  EXPECT_TRUE(nested.contains("\\clvmrg\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10"
                              "\\clbrdrr\\brdrs\\brdrw10\\clvertalc\\cellx9026\\nestrow"));
  EXPECT_EQ(rtf.count("\\nestrow"), 2);
  // a box below the text area is a frame at its place; one under the table follows it
  EXPECT_TRUE(rtf.contains("\\posx4800\\posy15600"));
  EXPECT_TRUE(rtf.contains("\\tx6060\\f0\\fs20 \\tab \\u26657?   \\u26680?:\\cell"));
  doc.startDoc();  // without the line, the rows stay as they are, merged
  doc.startTable();
  doc.setTableRows(2);
  doc.setTableCols(3);
  doc.setCellRowSpan(1, 3, 2);
  doc.endTable();
  EXPECT_TRUE(doc.toRtf().contains("\\clvmrg"));
  // A handed-over header group replaces the document's own.
  doc.setExportRtfHeaderFooter(QStringLiteral("{\\header{ X \\tab Y\\par }}"));
  EXPECT_TRUE(doc.toRtf().contains("{\\header{ X \\tab Y\\par }}"));
  EXPECT_EQ(doc.toRtf().count("{\\header"), 1);
}

TEST(ReportDocument, EndDocWritesTheExportFile) {
  QTemporaryDir dir;
  ReportDocument doc;
  doc.startDoc();
  doc.paragraph(QStringLiteral("x"));
  doc.setExportFile(dir.filePath(QStringLiteral("a.doc")));
  doc.setExportFormat(ReportDocument::kExportRtf);
  ASSERT_TRUE(doc.endDoc());
  EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("a.doc"))));
  doc.setExportFile(dir.filePath(QStringLiteral("missing/b.doc")));
  EXPECT_FALSE(doc.endDoc());
  EXPECT_FALSE(doc.lastError().isEmpty());
}

// A document of several pages whose PDF is far larger than a few kilobytes.
void fillPages(ReportDocument& doc) {
  doc.startDoc();
  QImage noise(300, 300, QImage::Format_RGB32);
  for (int y = 0; y < noise.height(); ++y)
    for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, qRgb((x * 37 + y * 11) & 255, (x * y) & 255, y & 255));
  for (int i = 0; i < 3; ++i) {
    doc.paragraph(QStringLiteral("试桩报告 %1").arg(i));
    doc.drawPicture(ReportPicture::fromImage(noise), 1500, 3000, QStringLiteral("100%"), QStringLiteral("100%"));
    doc.newPage();
  }
}

// Every way a PDF write can fail leaves the old file as it was, no temporary file beside
// it, and names the cause.
TEST(ReportDocument, FailedPdfWriteKeepsTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  ReportDocument doc;
  fillPages(doc);
  const QByteArray old("old report");
  struct Case {
    const char* name;
    QString path;
    qint64 limit;  // file size limit in bytes; 0: none
  } cases[] = {
      {"disk fills", dir.filePath(QStringLiteral("full.pdf")), 4000},
      {"disk fills at the trailer", dir.filePath(QStringLiteral("late.pdf")), 0},
      {"missing folder", dir.filePath(QStringLiteral("missing/r.pdf")), 0},
  };
  {
    // How long the whole PDF is: the second case stops a few bytes short of its end.
    ASSERT_TRUE(doc.writePdf(dir.filePath(QStringLiteral("whole.pdf"))));
    cases[1].limit = QFileInfo(dir.filePath(QStringLiteral("whole.pdf"))).size() - 20;
    QFile::remove(dir.filePath(QStringLiteral("whole.pdf")));
  }
  for (const Case& c : cases) {
    if (QFileInfo(c.path).dir().exists()) {
      QFile f(c.path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(old);
    }
    QString error;
    bool written = true;
    {
      std::unique_ptr<FileSizeLimit> limit;
      if (c.limit > 0) limit = std::make_unique<FileSizeLimit>(rlim_t(c.limit));
      written = doc.writePdf(c.path, &error);
    }
    EXPECT_FALSE(written) << c.name;
    EXPECT_FALSE(error.isEmpty()) << c.name;
    if (QFileInfo(c.path).dir().exists()) {
      QFile f(c.path);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << c.name;
      EXPECT_EQ(f.readAll(), old) << c.name;
    }
  }
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);  // the two old files, nothing else
}

TEST(ReportDocument, PdfReplacesTheOldFileWhenComplete) {
  QTemporaryDir dir;
  ReportDocument doc;
  fillPages(doc);
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  {
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old report");
  }
  QString error;
  ASSERT_TRUE(doc.writePdf(pdf, &error)) << error.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
}

// A full disk during the RTF export names its cause (not the cancelled file's own text).
TEST(ReportDocument, FailedRtfWriteNamesTheCause) {
  QTemporaryDir dir;
  ReportDocument doc;
  fillPages(doc);
  bool written = true;
  {
    FileSizeLimit limit(4000);
    written = doc.writeRtf(dir.filePath(QStringLiteral("r.rtf")));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(doc.lastError(), QString::fromLocal8Bit(strerror(EFBIG)));
}

// The font measurements are owned by their cache: released, none stays alive, and the
// next measurement builds them again.
TEST(ReportDocument, FontMeasurementsAreReleased) {
  ReportFont a, b;
  b.size = 14;
  b.bold = true;
  const double w = ReportDocument::textWidth(a, QStringLiteral("荷载"));
  ReportDocument::textWidth(b, QStringLiteral("荷载"));
  EXPECT_GE(ReportDocument::liveFontMeasures(), 2);
  ReportDocument::releaseFontMeasures();
  EXPECT_EQ(ReportDocument::liveFontMeasures(), 0);
  EXPECT_DOUBLE_EQ(ReportDocument::textWidth(a, QStringLiteral("荷载")), w);
  EXPECT_EQ(ReportDocument::liveFontMeasures(), 1);
}

// Numbers are measured from their characters' advances when the font moves no pair of
// them: the widths are exactly the laid-out widths, in the report's fonts and sizes.
TEST(ReportDocument, NumberWidthsAreTheLaidOutWidths) {
  const QStringList numbers{QStringLiteral("12.34"), QStringLiteral("-0.05"), QStringLiteral("08:30"),
                            QStringLiteral("1"),     QStringLiteral("--"),    QStringLiteral("11111.7"),
                            QStringLiteral("3300"),  QStringLiteral("-1.-:"), QStringLiteral("0.00")};
  for (const char* name : {"Tahoma", "宋体", "黑体"})
    for (double size : {9.0, 10.5, 12.0})
      for (bool bold : {false, true}) {
        ReportFont f;
        f.name = QString::fromUtf8(name);
        f.size = size;
        f.bold = bold;
        QFont font(f.name);
        font.setPixelSize(int(std::lround(size * 20)));
        font.setBold(bold);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF fm(font);
        ReportDocument::releaseFontMeasures();
        for (const QString& n : numbers)
          EXPECT_EQ(ReportDocument::textWidth(f, n), fm.horizontalAdvance(n))
              << name << " " << size << " " << n.toStdString();
      }
}


// ---- texts that cannot wrap, headings on continuation pages, the end kept with what follows ----

// A word wider than its cell even at 6 points is drawn at 6 points and breaks between
// characters, as Chinese does at its own size: the row grows by the lines the painting gives
// it, and every character reaches the PDF.
TEST(ReportDocument, AWordWiderThanItsCellBreaksBetweenCharacters) {
  // 40 characters without a blank.
  const QString code =
      (QStringLiteral("A&B<C>\"D'E&amp;0123456789") + QStringLiteral("KLMNOPQRSTUVWXYZabcdef")).left(40);
  ASSERT_EQ(code.size(), 40);
  const struct {
    const char* name;
    QString text;
    double points;  // drawn at
  } cases[] = {{"code", code, 6},
               {"code after a word", QStringLiteral("编号 ") + code, 6},
               {"Chinese", QString(40, QChar(0x6850)), 10.5}};
  for (const auto& c : cases) {
    ReportDocument doc;
    doc.startDoc();
    doc.setFontSize(10.5);
    doc.startTable();
    doc.setTableRows(2);
    doc.setTableCols(2);
    doc.setColWidths(1500);
    doc.setRowHeights(450);
    doc.setCellText(1, 1, c.text);
    doc.setCellText(2, 1, QStringLiteral("next"));
    doc.endTable();
    const ReportTable& t = doc.tables().front();
    const ReportFont drawn = doc.itemFont(*doc.findText(c.text));
    EXPECT_EQ(drawn.size, c.points) << c.name;
    const double lh = ReportDocument::lineHeight(drawn);
    const double wide = ReportDocument::textWidth(drawn, c.text);
    // As many lines at least as the text is wide over the cell's inner width.
    const double lines = std::ceil(wide / (1500 - 120));
    EXPECT_GE(lines, 2) << c.name;
    EXPECT_GT(t.rowHeight[0], (lines - 1) * lh + 60) << c.name;
    EXPECT_DOUBLE_EQ(doc.findText(QStringLiteral("next"))->rect.top(), 1440 + t.rowHeight[0]) << c.name;
    // Painted in the lines measured: were there more, the last would be cut off the cell
    // and its characters would not reach the PDF.
    if (!havePdfToText()) continue;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("w.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    QString text = pdfText(pdf);
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    QString want = c.text;
    want.remove(QLatin1Char(' '));
    EXPECT_TRUE(text.contains(want)) << c.name << ": " << text.toStdString();
  }
}

// The words pdftotext finds on a PDF's first page, with their boxes in points.
struct PdfWord {
  QRectF box;
  QString text;
};
std::vector<PdfWord> pdfWords(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                        QStringLiteral("-l"), QStringLiteral("1"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(20000)) return {};
  std::vector<PdfWord> out;
  static const QRegularExpression re(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  for (auto it = re.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
    const auto m = it.next();
    out.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                          QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                   m.captured(5)});
  }
  return out;
}

// A word wider than its cell's text area (the cell less 60 twips of padding each side)
// reaches at most halfway into the padding, on the side its alignment grows it to (both
// sides when centred), and is painted there whole; a wider one is drawn smaller, so that it
// fits the text area, on one line. No glyph lies nearer the cell's lines than 30 twips. (A
// number keeps to one line too: the next test.)
TEST(ReportDocument, AWordWiderThanItsCellsTextAreaReachesHalfwayIntoThePaddingOrIsDrawnSmaller) {
  const QString word = QStringLiteral("K12.345");
  const struct {
    int align;
    double over;  // twips the word is wider than the text area
    bool smaller;
  } cases[] = {{ReportDocument::kAlignLeft, 20, false},
               {ReportDocument::kAlignLeft, 45, true},
               {ReportDocument::kAlignRight, 45, true},
               {ReportDocument::kAlignCentre, 45, false},
               {ReportDocument::kAlignCentre, 90, true}};
  for (const auto& c : cases) {
    ReportDocument doc;
    doc.startDoc();
    doc.setFontSize(10.5);
    const double wide = ReportDocument::textWidth(doc.font(), word);
    doc.startTable();
    doc.setTableRows(1);
    doc.setTableCols(2);
    doc.setColWidths(wide + 120 - c.over);
    doc.setRowHeights(350);
    doc.setCellsAlign(c.align);
    doc.setCellText(1, 1, word);
    doc.endTable();
    const PageItem* cell = doc.findText(word);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->rect.height(), 350) << c.align << " " << c.over;
    if (c.smaller) EXPECT_LT(doc.itemFont(*cell).size, 10.5) << c.align << " " << c.over;
    else EXPECT_EQ(doc.itemFont(*cell).size, 10.5) << c.align << " " << c.over;
    if (!havePdfToText()) continue;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("clip.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    const QRectF room = cell->rect.adjusted(30, 0, -30, 0);
    QString seen;
    for (const PdfWord& w : pdfWords(pdf)) {
      if (!QRectF(cell->rect.topLeft() / 20, cell->rect.bottomRight() / 20).intersects(w.box)) continue;
      seen += w.text;
      // within a twip: the PDF's coordinates are rounded
      EXPECT_GE(w.box.left(), room.left() / 20 - 0.05) << c.align << " " << c.over << " " << w.text.toStdString();
      EXPECT_LE(w.box.right(), room.right() / 20 + 0.05) << c.align << " " << c.over << " " << w.text.toStdString();
    }
    EXPECT_EQ(seen, word) << c.align << " " << c.over;
  }
}

// The words in a cell's rectangle (twips) among a PDF page's words (points), joined line by
// line: a line is the words whose tops lie within a point of each other.
QStringList cellLines(const std::vector<PdfWord>& words, const QRectF& cell) {
  std::vector<const PdfWord*> in;
  for (const PdfWord& w : words)
    if (QRectF(cell.topLeft() / 20, cell.bottomRight() / 20).intersects(w.box)) in.push_back(&w);
  std::stable_sort(in.begin(), in.end(),
                   [](const PdfWord* a, const PdfWord* b) { return a->box.top() < b->box.top() - 1; });
  QStringList lines;
  double top = -100;
  for (const PdfWord* w : in) {
    if (std::abs(w->box.top() - top) > 1) lines.append(QString());
    top = w->box.top();
    lines.back() += w->text;
  }
  return lines;
}

// A text too wide for its cell is painted as it was laid out for its own room, which its
// alignment decides (a centred text reaches into the padding on both sides, a left-aligned one
// on one): beside the same text in a cell of the same width aligned otherwise, the first
// row's text is painted in the lines it takes with its row alone, whichever row comes first.
TEST(ReportDocument, ATextIsPaintedForItsOwnRoomBesideTheSameTextAlignedOtherwise) {
  if (!havePdfToText()) GTEST_SKIP() << "pdftotext missing";
  const QString text = QStringLiteral("PHC-500(125)AB-C800");
  ReportFont font;
  font.name = QStringLiteral("宋体");
  font.size = 6;  // the least size, so that no smaller one settles it
  // The widest piece reaches past the text area by more than a left-aligned text may reach
  // into the padding (30 twips) and less than a centred one may (60); the padding is 60
  // twips a side.
  const double piece = ReportDocument::textWidth(font, QStringLiteral("500(125)AB-"));
  auto rows = [&](const std::vector<int>& aligns, double width) {
    ReportDocument doc;
    doc.startDoc();
    doc.setFontName(font.name);
    doc.setFontSize(font.size);
    doc.setTableBorder(ReportDocument::kTableAllLines);
    doc.startTable();
    doc.setTableRows(int(aligns.size()));
    doc.setTableCols(1);
    doc.setColWidth(1, width);
    for (int r = 0; r < int(aligns.size()); ++r) {
      doc.setCellText(r + 1, 1, text);
      doc.setCellAlign(r + 1, 1, aligns[size_t(r)]);
    }
    doc.endTable();
    doc.endDoc();
    return doc;
  };
  QTemporaryDir dir;
  auto firstCellLines = [&](const ReportDocument& doc) {
    const QString pdf = dir.filePath(QStringLiteral("cells.pdf"));
    if (!doc.writePdf(pdf)) return QStringList{QStringLiteral("not written")};
    return cellLines(pdfWords(pdf), doc.findText(text)->rect);
  };
  const int centre = ReportDocument::kAlignCentre, left = ReportDocument::kAlignLeft;
  for (double over = 35; over < 60; over += 8) {
    const double width = piece + 120 - over;
    for (const std::vector<int>& aligns : {std::vector<int>{centre, left}, std::vector<int>{left, centre}}) {
      const QStringList alone = firstCellLines(rows({aligns[0]}, width));
      EXPECT_EQ(firstCellLines(rows(aligns, width)), alone)
          << "first row " << (aligns[0] == centre ? "centred" : "left-aligned") << ", " << over << " twips over";
    }
  }
}

// A number in a cell never breaks: wider than the cell's text area, it reaches into the
// padding, to 30 twips from the cell's lines, where its alignment grows it; wider still it
// is drawn at the largest size (in steps of a twip of pixel size) at which it fits there.
// Its row keeps its height, and the PDF shows it whole on one line inside the cell.
TEST(ReportDocument, ANumberStaysWholeOnOneLineInItsCell) {
  const struct {
    const char* text;
    int align;
    double over;  // twips the number is wider than the text area at 10.5 points
    bool smaller;
  } cases[] = {{"-12.345", ReportDocument::kAlignLeft, 45, false},  {"-12.345", ReportDocument::kAlignRight, 45, false},
               {"-12.345", ReportDocument::kAlignCentre, 50, false},
               {"102.00", ReportDocument::kAlignCentre, 200, true},
               {"-10.15", ReportDocument::kAlignLeft, 120, true},
               {"200kPa", ReportDocument::kAlignCentre, 150, true},
               {"45.0 m", ReportDocument::kAlignLeft, 100, true},
               {"2023-05-18", ReportDocument::kAlignCentre, 300, true}};
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    const std::string name = std::string(c.text) + " " + std::to_string(c.align);
    ReportDocument doc;
    doc.startDoc();
    doc.setFontSize(10.5);
    const double wide = ReportDocument::textWidth(doc.font(), text);
    const double width = wide + 120 - c.over;
    doc.startTable();
    doc.setTableRows(2);
    doc.setTableCols(2);
    doc.setColWidths(width);
    doc.setRowHeights(350);
    doc.setCellsAlign(c.align);
    doc.setCellText(1, 1, text);
    doc.setCellText(2, 1, QStringLiteral("next"));
    doc.endTable();
    const PageItem* cell = doc.findText(text);
    ASSERT_NE(cell, nullptr) << name;
    EXPECT_EQ(cell->rect.height(), 350) << name;
    EXPECT_EQ(doc.tables().front().rowHeight[0], 350) << name;
    const ReportFont& drawn = doc.itemFont(*cell);
    const double room = width - 60;
    if (c.smaller) {
      EXPECT_LT(drawn.size, 10.5) << name;
      EXPECT_LE(ReportDocument::textWidth(drawn, text), room) << name;
      ReportFont larger = drawn;
      larger.size += 0.05;
      EXPECT_GT(ReportDocument::textWidth(larger, text), room) << name;  // the largest that fits
    } else {
      EXPECT_EQ(drawn.size, 10.5) << name;
    }
    if (!havePdfToText()) continue;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("number.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    const std::vector<PdfWord> words = pdfWords(pdf);
    QString spaced = text;
    EXPECT_EQ(cellLines(words, cell->rect), QStringList{spaced.remove(QLatin1Char(' '))}) << name;
    const QRectF inside = cell->rect.adjusted(30, 0, -30, 0);
    for (const PdfWord& w : words)
      if (QRectF(cell->rect.topLeft() / 20, cell->rect.bottomRight() / 20).intersects(w.box)) {
        EXPECT_GE(w.box.left(), inside.left() / 20 - 0.05) << name;
        EXPECT_LE(w.box.right(), inside.right() / 20 + 0.05) << name;
      }
  }
}

// Nothing is drawn smaller than 6 points: a "number" with no room on one line at that size
// (a pile number of 20 digits in the record table's title block, a project name of 60
// digits, a number in a cell narrower than one character) is drawn at 6 points and wraps
// (after its hyphens first); its row grows by its lines, and every character reaches the
// PDF inside its cell, in the order of the text.
TEST(ReportDocument, NothingIsDrawnSmallerThanSixPoints) {
  const QString sixty = QStringLiteral("1234567890").repeated(6);
  const struct {
    const char* name;
    QString text;
    double width;
  } cases[] = {{"20-digit pile number", QStringLiteral("12345678901234567890"), 1062},
               {"60-digit project name", sixty, 2400},
               {"number in a cell narrower than a character", QStringLiteral("12345"), 100},
               {"date in a cell narrower than a character", QStringLiteral("2023-05-18"), 100},
               {"date in a narrow cell", QStringLiteral("2023-05-18"), 300}};
  for (const auto& c : cases) {
    ReportDocument doc;
    doc.startDoc();
    doc.setFontSize(10.5);
    doc.startTable();
    doc.setTableRows(2);
    doc.setTableCols(2);
    doc.setColWidths(c.width);
    doc.setRowHeights(350);
    doc.setCellsAlign(ReportDocument::kAlignCentre);
    doc.setCellText(1, 1, c.text);
    doc.setCellText(2, 1, QStringLiteral("next"));
    doc.endTable();
    const PageItem* cell = doc.findText(c.text);
    ASSERT_NE(cell, nullptr) << c.name;
    const ReportFont& drawn = doc.itemFont(*cell);
    EXPECT_EQ(drawn.size, 6) << c.name;
    const double rowHeight = doc.tables().front().rowHeight[0];
    EXPECT_GT(rowHeight, 2 * ReportDocument::lineHeight(drawn)) << c.name;  // wrapped
    EXPECT_DOUBLE_EQ(doc.findText(QStringLiteral("next"))->rect.top(), 1440 + rowHeight) << c.name;
    if (!havePdfToText()) continue;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("least.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    const QStringList lines = cellLines(pdfWords(pdf), cell->rect);
    EXPECT_GE(lines.size(), 2) << c.name;
    EXPECT_EQ(lines.join(QString()), c.text) << c.name;
  }
}

// A word that is not a number and is wider than its cell breaks after a hyphen, slash, plus
// sign, tilde or comma inside it before it breaks between characters: a chainage breaks as
// "K123+" / "456.789~", never inside "456.789".
TEST(ReportDocument, AWordBreaksAfterItsMarksBeforeBetweenCharacters) {
  const struct {
    const char* text;
    const char* fits;  // the cell's text area is as wide as this text and 5 twips
    QStringList lines;
  } cases[] = {{"ZH-2023-0518-A123456", "ZH-2023-05",
                {QStringLiteral("ZH-2023-"), QStringLiteral("0518-"), QStringLiteral("A123456")}},
               {"DK12/2023/0518", "DK12/2023/0", {QStringLiteral("DK12/2023/"), QStringLiteral("0518")}},
               {"K123+456.789~K124+567.890", "456.789~K",
                {QStringLiteral("K123+"), QStringLiteral("456.789~"), QStringLiteral("K124+"),
                 QStringLiteral("567.890")}},
               {"K123+456.789~K124+567.890", "K123+456.789~",
                {QStringLiteral("K123+456.789~"), QStringLiteral("K124+567.890")}},
               {"DK1,DK2,DK3", "DK1,DK2,D", {QStringLiteral("DK1,DK2,"), QStringLiteral("DK3")}}};
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    ReportDocument doc;
    doc.startDoc();
    doc.setFontSize(10.5);
    doc.startTable();
    doc.setTableRows(1);
    doc.setTableCols(2);
    doc.setColWidths(ReportDocument::textWidth(doc.font(), QString::fromUtf8(c.fits)) + 5 + 120);
    doc.setRowHeights(350);
    doc.setCellText(1, 1, text);
    doc.endTable();
    const PageItem* cell = doc.findText(text);
    ASSERT_NE(cell, nullptr) << c.text;
    const double lh = ReportDocument::lineHeight(doc.font());
    EXPECT_NEAR(cell->rect.height(), c.lines.size() * lh + 60, lh / 4) << c.text;
    if (!havePdfToText()) continue;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("hyphen.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    EXPECT_EQ(cellLines(pdfWords(pdf), cell->rect), c.lines) << c.text;
  }
}

namespace {
// After a blank line, a table of `rows` rows of 450 twips whose first two rows are a
// heading (row 1 column 1 spans both); `keep` twips follow it when not 0.
void longTable(ReportDocument& doc, int rows, double keep = 0) {
  doc.startDoc();
  doc.setFontSize(10.5);
  doc.paragraph(QString());
  doc.startTable();
  doc.setTableRows(rows);
  doc.setTableCols(3);
  doc.setRowHeights(450);
  doc.setCellRowSpan(1, 1, 2);
  doc.setCellText(1, 1, QStringLiteral("编号"));
  doc.setCellColSpan(1, 2, 2);
  doc.setCellText(1, 2, QStringLiteral("位移(mm)"));
  doc.setCellText(2, 2, QStringLiteral("本级"));
  doc.setCellText(2, 3, QStringLiteral("累计"));
  for (int r = 3; r <= rows; ++r) doc.setCellText(r, 1, QString::number(r - 2));
  doc.setTableHeaderRows(1);  // takes in row 2, which row 1's span covers
  if (keep > 0) doc.setTableKeepWithNext(keep);
  doc.endTable();
}
}  // namespace

TEST(ReportDocument, HeadingRowsRepeatOnEveryContinuationPage) {
  ReportDocument doc;
  longTable(doc, 100);
  const ReportTable& t = doc.tables().front();
  EXPECT_EQ(t.headerRows, 2);
  const double top = 1440 + ReportDocument::lineHeight(doc.font());
  ASSERT_GE(doc.pageCount(), 4);
  for (int p = 0; p < doc.pageCount(); ++p) {
    double headingTop = -1, firstBodyTop = 1e9;
    for (const PageItem& it : doc.page(p).items) {
      if (it.kind != PageItem::Cell) continue;
      if (it.row == 1 && it.col == 1) {
        EXPECT_EQ(headingTop, -1) << "page " << p;
        headingTop = it.rect.top();
        EXPECT_DOUBLE_EQ(it.rect.height(), 900);
      }
      if (it.row == 2 && it.col == 3) {
        EXPECT_EQ(it.text, QStringLiteral("累计"));
      }
      if (it.row > 2 && it.col == 1) firstBodyTop = std::min(firstBodyTop, it.rect.top());
    }
    EXPECT_DOUBLE_EQ(headingTop, p == 0 ? top : 1440) << "page " << p;
    EXPECT_DOUBLE_EQ(firstBodyTop, headingTop + 900) << "page " << p;
  }
  // Every body row once, none lost or doubled.
  int bodyCells = 0;
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PageItem& it : doc.page(p).items) bodyCells += it.kind == PageItem::Cell && it.row > 2 && it.col == 1;
  EXPECT_EQ(bodyCells, 98);
  // The Word copy marks the heading rows as header rows: two row definitions carry it.
  EXPECT_EQ(doc.toRtf().count("\\trhdr"), 2);
}

TEST(ReportDocument, HeadingGoesToTheNextPageWithTheFirstRowUnderIt) {
  ReportDocument doc;
  startWithRoomLeft(doc, 1000);  // 900 fit, 1350 not
  doc.startTable();
  doc.setTableRows(5);
  doc.setTableCols(2);
  doc.setRowHeights(450);
  doc.setTableHeaderRows(2);
  doc.endTable();
  const ReportTable& t = doc.tables().front();
  EXPECT_EQ(t.rowPage[0], 1);
  EXPECT_DOUBLE_EQ(t.rowTop[0], 1440);
  EXPECT_TRUE(t.headerRepeatPage.empty());
}

// What must follow a table (a sign-off) takes the table's last two rows to the new page
// when it does not fit below the table; nothing moves when it fits.
TEST(ReportDocument, KeptContentTakesTheLastRowsAlong) {
  const double room = 520;
  const double printable = 16838 - 2 * 1440;
  int carried = 0, unmoved = 0;
  for (int rows = 20; rows <= 80; ++rows) {
    ReportDocument doc;
    longTable(doc, rows, room);
    ReportDocument free;
    longTable(free, rows);
    const ReportTable& t = doc.tables().front();
    const ReportTable& f = free.tables().front();
    const double end = free.currentY();
    if (end + room <= 1440 + printable - 0.5) {
      EXPECT_EQ(t.rowPage, f.rowPage) << rows;  // fits: laid out as without
      EXPECT_DOUBLE_EQ(doc.currentY(), end) << rows;
      ++unmoved;
      continue;
    }
    ++carried;
    EXPECT_LE(doc.currentY() + room, 1440 + printable) << rows;
    EXPECT_EQ(t.rowPage[size_t(rows - 2)], doc.currentPage()) << rows;
    EXPECT_EQ(t.rowPage[size_t(rows - 1)], doc.currentPage()) << rows;
    EXPECT_EQ(t.rowPage[size_t(rows - 3)], doc.currentPage() - 1) << rows;
    // Under the heading repeated at the top of the new page.
    EXPECT_EQ(t.headerRepeatPage.back(), doc.currentPage()) << rows;
    EXPECT_DOUBLE_EQ(t.rowTop[size_t(rows - 2)], 1440 + 900) << rows;
    EXPECT_EQ(doc.pageCount(), free.pageCount() + 1) << rows;
  }
  EXPECT_GT(carried, 0);
  EXPECT_GT(unmoved, 0);
}

TEST(ReportDocument, AShortTableGoesWholeWithWhatFollowsIt) {
  ReportDocument doc;
  startWithRoomLeft(doc, 1500);
  doc.startTable();
  doc.setTableRows(3);  // a heading and two rows fit, 520 more do not
  doc.setTableCols(2);
  doc.setRowHeights(450);
  doc.setTableHeaderRows(1);
  doc.setTableKeepWithNext(520);
  doc.endTable();
  const ReportTable& t = doc.tables().front();
  EXPECT_EQ(t.rowPage, (std::vector<int>{1, 1, 1}));
  EXPECT_DOUBLE_EQ(t.rowTop[0], 1440);
  EXPECT_EQ(doc.blocks().back().page, 1);
  int cellsOnFirst = 0;
  for (const PageItem& it : doc.page(0).items) cellsOnFirst += it.kind == PageItem::Cell;
  EXPECT_EQ(cellsOnFirst, 0);
}

TEST(ReportDocument, HeaderAndFooterTextRects) {
  ReportDocument doc;
  doc.startDoc();
  doc.setHeaderFooterFontSize(11);
  doc.setHeader(QStringLiteral("左||第%d页"));
  doc.setFooter(QStringLiteral("|中间|"));
  const double lh = ReportDocument::lineHeight(doc.headerFooterFont());
  const QRectF left = doc.headerFooterTextRect(false, 0, 0);
  EXPECT_DOUBLE_EQ(left.left(), 1440);
  EXPECT_DOUBLE_EQ(left.bottom(), 1440 - 60 - 20);
  EXPECT_DOUBLE_EQ(left.width(), ReportDocument::textWidth(doc.headerFooterFont(), QStringLiteral("左")));
  EXPECT_TRUE(doc.headerFooterTextRect(false, 1, 0).isEmpty());
  const QRectF right = doc.headerFooterTextRect(false, 2, 11);
  EXPECT_DOUBLE_EQ(right.right(), 11906 - 1440);
  EXPECT_DOUBLE_EQ(right.width(), ReportDocument::textWidth(doc.headerFooterFont(), QStringLiteral("第12页")));
  const QRectF centre = doc.headerFooterTextRect(true, 1, 0);
  EXPECT_DOUBLE_EQ(centre.center().x(), 11906 / 2.0);
  EXPECT_DOUBLE_EQ(centre.top(), 16838 - 1440 + 80);
  EXPECT_DOUBLE_EQ(centre.height(), lh);
  EXPECT_TRUE(doc.headerFooterTextRect(true, 0, 0).isEmpty());
}

}  // namespace
}  // namespace vkt
