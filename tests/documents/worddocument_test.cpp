/*
 * Checks WordDocument, which keeps paragraphs and tables as blocks and writes them as
 * WordprocessingML. The tests cover table building and cell merging, the exact XML of text runs,
 * the natural size of PNG and EMF pictures, and how pictures shrink to fit a cell. Each test sets
 * font and alignment before typing, as a report would. It then reads back either the model through
 * table() and blocks() or the XML from documentXml(). The last test saves a .docx and reads it
 * with python-docx when that module is present.
 */
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QSizeF>
#include <QTemporaryDir>

#include <vector>

#include "documents/worddocument.h"
#include "support/pyreader.h"

namespace vkt {
namespace {

// Builds a white PNG at 3780 dots per metre, so its natural size follows from its pixels: 192
// pixels at 96 dpi are 2 inches, or 144 points. The zero width and height leave the size to the
// picture itself.
WordPicture pngPicture(int w, int h) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  QBuffer buf;
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, "PNG");
  return WordPicture{buf.data(), QStringLiteral("png"), 0, 0};
}

TEST(WordDocument, TableTakesTheEmptyParagraphsPlaceAndMergesKeepTexts) {
  WordDocument doc;
  doc.setFont("宋体", 16, true);
  doc.setAlignment(WordAlign::Center);
  doc.typeText("试桩汇总表");
  doc.typeParagraph();
  doc.setAlignment(WordAlign::Left);
  doc.typeParagraph();
  // Tables are numbered from 1, so the first one is table 1.
  const int t = doc.addTable(3, 6);
  EXPECT_EQ(t, 1);
  doc.setCellText(t, 1, 1, "试桩名称:SZ1");
  doc.setCellText(t, 1, 5, "桩号:1");
  // Merging cell 5 with one cell to its right, then cell 1 with three, gives spans of 2 and 4 side
  // by side without overlap.
  doc.mergeRight(t, 1, 5, 1);
  doc.mergeRight(t, 1, 1, 3);
  // b is typed before a, yet the merged text reads a, then b: the merge joins the texts in column
  // order with a line end.
  doc.setCellText(t, 2, 2, "b");
  doc.setCellText(t, 2, 1, "a");
  doc.mergeRight(t, 2, 1, 1);
  // Merging down by one row marks the top cell Restart and the cell below it Continue.
  doc.mergeDown(t, 2, 6, 1);

  const WordTable& tab = doc.table(1);
  EXPECT_EQ(tab.at(1, 1).span, 4);
  EXPECT_TRUE(tab.at(1, 4).coveredLeft);
  EXPECT_EQ(tab.at(1, 5).span, 2);
  EXPECT_EQ(tab.at(2, 1).text(), "a\nb");
  EXPECT_EQ(tab.at(2, 6).vmerge, WordCell::VMerge::Restart);
  EXPECT_EQ(tab.at(3, 6).vmerge, WordCell::VMerge::Continue);
  // Title, blank line, table, the paragraph after the table.
  ASSERT_EQ(doc.blocks().size(), 4u);
  EXPECT_TRUE(std::holds_alternative<WordTable>(doc.blocks()[2]));
}

// The control 0x01, 0xFFFF and a lone high surrogate are forbidden in XML, so they are dropped.
// Markup characters become entities, and the two blanks survive because the run carries
// xml:space="preserve".
TEST(WordDocument, TextIsEscapedForbiddenCharactersDroppedBlanksKept) {
  WordDocument doc;
  doc.typeText(QStringLiteral("a<b>&\"c\"  ") + QChar(0x01) + QChar(0xFFFF) + QChar(0xD800) + "d");
  const QString xml = QString::fromUtf8(doc.documentXml());
  EXPECT_TRUE(xml.contains("<w:t xml:space=\"preserve\">a&lt;b&gt;&amp;&quot;c&quot;  d</w:t>"));
  EXPECT_FALSE(xml.contains(QChar(0x01)));
}

// Runs with tabs, line ends, carriage returns, forbidden characters and characters beyond
// the basic plane, in a non-default font: the exact XML of the run.
TEST(WordDocument, RunsAreWrittenExactly) {
  const QString pair = QString::fromUcs4(U"\U00020000");
  struct Case {
    QString text;
    const char* xml;
  } cases[] = {
      {"a\tb", "<w:t xml:space=\"preserve\">a</w:t><w:tab/><w:t xml:space=\"preserve\">b</w:t>"},
      {"\ta\n", "<w:tab/><w:t xml:space=\"preserve\">a</w:t><w:br/>"},
      {"a\r\nb\r", "<w:t xml:space=\"preserve\">a</w:t><w:br/><w:t xml:space=\"preserve\">b</w:t>"},
      {"\r", ""},
      {QString(QChar(0x01)), "<w:t xml:space=\"preserve\"></w:t>"},
      {QStringLiteral("桩") + pair + QChar(0xDC00) + "&", "<w:t xml:space=\"preserve\">桩\xF0\xA0\x80\x80&amp;</w:t>"},
  };
  // Tabs and line ends split the text into w:t pieces with w:tab or w:br between them. A \r\n
  // gives one break and a lone \r none, so a text of only \r leaves the run with no w:t. A text of
  // only a dropped character still gets an empty w:t.
  for (const Case& c : cases) {
    WordDocument doc;
    doc.setFont(QStringLiteral("黑体"), 10.5, true);
    doc.typeText(c.text);
    const QByteArray xml = doc.documentXml();
    // A size of 10.5 points is written as 21 because w:sz counts half-points; bold adds both w:b
    // and w:bCs.
    const QByteArray run = QByteArray("<w:r><w:rPr><w:rFonts w:ascii=\"黑体\" w:hAnsi=\"黑体\" w:eastAsia=\"黑体\" "
                                      "w:cs=\"黑体\"/><w:b/><w:bCs/><w:sz w:val=\"21\"/><w:szCs w:val=\"21\"/>"
                                      "</w:rPr>") +
                           c.xml + "</w:r>";
    EXPECT_TRUE(xml.contains(run)) << c.text.toStdString() << "\n" << xml.toStdString();
  }
}

// Rows and columns count from 1. Row 3 of two rows, column 0 and merges past the table's edge are
// ignored, and the checked cells keep span 1 and no vertical merge.
TEST(WordDocument, OutOfRangeCellsAndTablesAreIgnored) {
  WordDocument doc;
  doc.setCellText(1, 1, 1, "x");  // no table yet
  const int t = doc.addTable(2, 2);
  doc.setCellText(t, 3, 1, "x");
  doc.setCellText(t, 1, 0, "x");
  doc.mergeRight(t, 1, 2, 5);  // nothing to the right
  doc.mergeDown(t, 2, 1, 3);   // nothing below
  EXPECT_EQ(doc.table(t).at(1, 2).span, 1);
  EXPECT_EQ(doc.table(t).at(2, 1).vmerge, WordCell::VMerge::None);
}

TEST(WordDocument, PictureNaturalSizeFromPngDensityAndEmfFrame) {
  double w = 0, h = 0;
  pictureNaturalSize(pngPicture(192, 96), &w, &h);
  EXPECT_NEAR(w, 144, 0.05);
  EXPECT_NEAR(h, 72, 0.05);
  QByteArray emf(108, 0);
  auto put = [&](int off, qint32 v) { memcpy(emf.data() + off, &v, 4); };
  put(0, 1);
  // An EMF header with record type 1 and a frame in hundredths of a millimetre: 2540 is 25.4 mm,
  // one inch, 72 points.
  put(24, 0), put(28, 0), put(32, 2540), put(36, 1270);  // 25.4 x 12.7 mm
  pictureNaturalSize(WordPicture{emf, "emf", 0, 0}, &w, &h);
  EXPECT_NEAR(w, 72, 1e-9);
  EXPECT_NEAR(h, 36, 1e-9);
  // Bytes that do not decode as the stated format give a width of 0.
  pictureNaturalSize(WordPicture{QByteArray("junk"), "png", 0, 0}, &w, &h);
  EXPECT_EQ(w, 0);
}

// Sizes of the pictures in the body (points), in document order.
std::vector<QSizeF> pictureSizes(const WordDocument& doc) {
  std::vector<QSizeF> out;
  // wp:extent is given in EMU, 12700 to the point.
  static const QRegularExpression ext(QStringLiteral("<wp:extent cx=\"(\\d+)\" cy=\"(\\d+)\""));
  auto m = ext.globalMatch(QString::fromUtf8(doc.documentXml()));
  while (m.hasNext()) {
    const auto x = m.next();
    out.emplace_back(x.captured(1).toDouble() / 12700, x.captured(2).toDouble() / 12700);
  }
  return out;
}

// A picture wider than its cell is made smaller to fit between the cell's margins,
// keeping its proportions; one that fits keeps its size.
TEST(WordDocument, PicturesFitTheirCellKeepingTheirProportions) {
  // A natural 597 x 747 picture at 96 dpi is about 448 x 560 points. An empty expected size means
  // the picture must shrink to the room with its 4:5 proportions; otherwise it must keep the
  // expected size.
  const struct {
    const char* what;
    int cols, span;
    WordPicture picture;
    QSizeF expected;  // points
  } cases[] = {
      {"natural 448 x 560 in a half-width cell", 2, 1, pngPicture(597, 747), {}},
      {"natural 448 x 560 over three of six columns", 6, 3, pngPicture(597, 747), {}},
      {"given 448 x 560 in a half-width cell", 2, 1, WordPicture{pngPicture(10, 10).data, "png", 448, 560}, {}},
      {"given 220 x 280 over the whole width", 1, 1, WordPicture{pngPicture(10, 10).data, "png", 220, 280},
       {220, 280}},
      {"small natural picture", 2, 1, pngPicture(96, 48), {72, 36}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WordDocument doc;
    const int t = doc.addTable(1, c.cols);
    if (c.span > 1) doc.mergeRight(t, 1, 1, c.span - 1);
    doc.addCellPicture(t, 1, 1, c.picture);
    const std::vector<QSizeF> sizes = pictureSizes(doc);
    ASSERT_EQ(sizes.size(), 1u);
    // The room is the span's share of 9026 less 216, in twentieths of a point. Two columns with a
    // span of 1 give (4513 - 216) / 20 = 214.85 points, and three of six columns give the same.
    const double room = (9026.0 / c.cols * c.span - 216) / 20;
    if (c.expected.isEmpty()) {
      EXPECT_NEAR(sizes[0].width(), room, 0.5);
      EXPECT_NEAR(sizes[0].height() / sizes[0].width(), 560.0 / 448.0, 0.01);
    } else {
      EXPECT_NEAR(sizes[0].width(), c.expected.width(), 0.5);
      EXPECT_NEAR(sizes[0].height(), c.expected.height(), 0.5);
    }
  }
}

TEST(WordDocument, SavedDocumentReadsBackWithPythonDocx) {
  if (!test::pythonHas("docx")) GTEST_SKIP() << "python3-docx is not installed";
  QTemporaryDir dir;
  WordDocument doc;
  doc.setFont("宋体", 16, true);
  doc.setAlignment(WordAlign::Center);
  doc.typeText("自平衡试验汇总表");
  doc.typeParagraph();
  doc.setFont("宋体", 10, false);
  doc.setAlignment(WordAlign::Left);
  doc.typeParagraph();
  doc.setLineSpacingOneAndHalf(2);
  const int t = doc.addTable(3, 3);
  doc.setCellText(t, 1, 1, "级数");
  doc.mergeRight(t, 1, 1, 2);
  doc.setCellText(t, 2, 1, "1");
  doc.setCellText(t, 2, 2, "0.30");
  doc.addCellPicture(t, 3, 3, pngPicture(40, 20));
  doc.insertPageBreak();
  doc.addPicture(pngPicture(80, 40));
  const QString path = dir.filePath("r.docx");
  QString error;
  ASSERT_TRUE(doc.save(path, &error)) << error.toStdString();

  // python-docx counts from 0, so cell(2,2) is this document's cell (3,3). A merged cell reports
  // its text at every column it covers, so cell(0,2) prints what cell(0,0) does.
  const QString out = test::runPython(
      "import sys, docx\n"
      "d = docx.Document(sys.argv[1])\n"
      "print(d.paragraphs[0].text, d.paragraphs[0].alignment, d.paragraphs[0].runs[0].bold,"
      " d.paragraphs[0].runs[0].font.size.pt)\n"
      "t = d.tables[0]\n"
      "print(len(t.rows), len(t.columns), t.cell(0,0).text, t.cell(0,2).text, t.cell(1,1).text)\n"
      "print(len(d.inline_shapes), len(d.part.package.image_parts))\n"
      "print(len(t.cell(2,2)._tc.xpath('.//pic:pic')))\n",
      {path});
  // Two inline shapes and two image parts: the picture in the cell and the one after the page
  // break.
  EXPECT_EQ(out, "自平衡试验汇总表 CENTER (1) True 16.0\n3 3 级数 级数 0.30\n2 2\n1\n");
}

}  // namespace
}  // namespace vkt
