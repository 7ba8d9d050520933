// The Word documents where 宋体 is missing: the Word copy's font table names the face the
// PDF uses beside it, and every number of a table, in the Word copy (RTF) and in the Word
// report (.docx) alike, keeps one line in the widest face a word processor substitutes
// (DejaVu Sans), the table keeping its width. The Word copy's lines under a table follow it
// in the flow, keep with its last row and give up their space above to rows the word
// processor sets taller, and its heading rows begin their own table.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <numeric>

#include "documents/reportdocument.h"
#include "support/onerowtable.h"
#include "documents/worddocument.h"

namespace vkt {
namespace {

// The column widths of each table row of an RTF text, from its \cellx positions.
std::vector<std::vector<int>> rowWidths(const QByteArray& rtf) {
  std::vector<std::vector<int>> rows;
  static const QRegularExpression cellx(QStringLiteral("\\\\cellx(-?\\d+)"));
  for (const QByteArray& line : rtf.split('\n')) {
    if (!line.startsWith("\\trowd")) continue;
    const QString text = QString::fromLatin1(line);
    const int left = QRegularExpression(QStringLiteral("\\\\trleft(-?\\d+)")).match(text).captured(1).toInt();
    std::vector<int> widths;
    int at = left;
    for (auto it = cellx.globalMatch(text); it.hasNext();) {
      const int x = it.next().captured(1).toInt();
      widths.push_back(x - at);
      at = x;
    }
    rows.push_back(widths);
  }
  return rows;
}

TEST(ReportRtf, FontTableNamesTheLinuxFaceBesideTheMissingOnes) {
  const QByteArray rtf = oneRowTable({QStringLiteral("桩型")}, {1000}).toRtf();
  // 宋体 as \u escapes, then the alternative face.
  EXPECT_TRUE(rtf.contains("\\u23435?\\u20307?{\\*\\falt WenQuanYi Micro Hei};")) << rtf.left(300).constData();
}

TEST(ReportRtf, NumbersGetTheRoomOfTheWidestSubstitute) {
  // Widths a number needs on one line in DejaVu Sans at 10 points (advance widths in
  // 1/2048 em: digits 1303, "." 651, "-" 739, "m" 1995), plus the cell's two 60-twip gaps.
  auto need = [](int digits, int dots, int dashes, int ems) {
    return (digits * 1303 + dots * 651 + dashes * 739 + ems * 1995) / 2048.0 * 200 + 120;
  };
  const struct {
    const char* name;
    QStringList texts;
    std::vector<double> widths;
    std::vector<double> least;  // each column at least; 0: no number there
    bool unchanged;
  } cases[] = {
      {"curve page title row",
       {"桩型", "钻孔灌注桩", "桩径(mm)", "1.5m", "桩长(m)", "45.0m", "桩顶高程(m)", "72.350", "测试日期", "2023-05-18"},
       {980, 650, 1100, 700, 980, 700, 1250, 700, 980, 1200},
       {0, 0, 0, need(2, 1, 0, 1), 0, need(3, 1, 0, 1), 0, need(5, 1, 0, 0), 920, need(8, 0, 2, 0)},
       false},
      {"units with a power", {"压板面积(m²)", "0.5m²", "0.5m2"}, {1600, 650, 650}, {0, 700, 700}, false},
      {"numbers that fit", {"1", "0.00", "-2.90", "8000.0"}, {1000, 1000, 1000, 1000}, {0, 0, 0, 0}, true},
      {"nothing to give", {"2023-05-18", "2023-05-18"}, {900, 900}, {0, 0}, true},
  };
  for (const auto& c : cases) {
    const auto rows = rowWidths(oneRowTable(c.texts, c.widths).toRtf());
    ASSERT_EQ(rows.size(), 1u) << c.name;
    const std::vector<int>& w = rows[0];
    ASSERT_EQ(w.size(), c.widths.size()) << c.name;
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0), std::accumulate(c.widths.begin(), c.widths.end(), 0.0),
                c.widths.size())
        << c.name;
    for (size_t k = 0; k < w.size(); ++k) {
      if (c.unchanged) {
        EXPECT_NEAR(w[k], c.widths[k], 1) << c.name << " column " << k + 1;
      }
      EXPECT_GE(w[k] + 1, c.least[k]) << c.name << " column " << k + 1;
    }
  }
}

// The Word report's record tables: loads such as "1597.6" in 820-twip columns (Word's cell
// margins 108 twips each side) get their room from the narrow numbers of the first column.
TEST(WordReportTables, NumbersGetTheRoomOfTheWidestSubstitute) {
  WordDocument doc;
  const int t = doc.addTable(2, 3);
  for (int c = 1; c <= 3; ++c) doc.setColumnWidth(t, c, 820);
  const QStringList texts = {QStringLiteral("12"), QStringLiteral("1597.6"), QStringLiteral("09:36")};
  for (int c = 1; c <= 3; ++c) doc.setCellText(t, 2, c, texts[c - 1]);
  const QString xml = QString::fromUtf8(doc.documentXml());
  static const QRegularExpression gridCol(QStringLiteral("<w:gridCol w:w=\"(\\d+)\"/>"));
  std::vector<int> w;
  for (auto it = gridCol.globalMatch(xml); it.hasNext();) w.push_back(it.next().captured(1).toInt());
  ASSERT_EQ(w.size(), 3u);
  EXPECT_NEAR(w[0] + w[1] + w[2], 3 * 820, 3);
  // "1597.6": four digits, a point and a digit in DejaVu Sans at 10 points, and the margins.
  EXPECT_GE(w[1] + 1, (5 * 1303 + 651) / 2048.0 * 200 + 2 * 108);
  EXPECT_TRUE(xml.contains(QStringLiteral("<w:tcW w:w=\"%1\" w:type=\"dxa\"/>").arg(w[1])));
}

// ---- text lines after a table, heading rows ----

// A table of `rows` rows of 400 twips after a blank line, then the sign-off line's three
// boxes at 14500 (below the table, or pushed below it) and a page number below the text
// area; the document's RTF.
QByteArray signOffPage(ReportDocument& doc, int rows) {
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  doc.setFontSize(10.5);
  doc.paragraph(QString());
  doc.setTextAlign(ReportDocument::kAlignCentre);
  doc.startTable();
  doc.setTableRows(rows);
  doc.setTableCols(2);
  doc.setColWidths(2000);
  doc.setRowHeights(400);
  for (int r = 1; r <= rows; ++r) doc.setCellText(r, 1, QString::number(r));
  doc.endTable();
  doc.setFontSize(14);
  const double top = std::max(14500.0, doc.currentY() + 150);
  doc.textBox(QStringLiteral("试   验:"), 1100, top, 2000, 1000);
  doc.textBox(QStringLiteral("校   核:"), 7500, top, 2000, 1000);
  doc.textBox(QString(), 7000, top + 500, 2000, 1000);  // an empty box shows nothing
  doc.setFontSize(12);
  doc.textBox(QStringLiteral("第 1 页"), 4800, 15600, 3000, 1000);
  return doc.toRtf();
}

// A word processor sets table rows taller than this document does, and breaks a long table
// where it finds room: a sign-off line at its fixed place would cover the last rows. The
// line below a table's last row is written after the table in the flow: its space before
// is its distance from the table here (a small gap after a table over several pages), its
// texts stand at tab stops where their boxes stand (centred boxes: their centres). Boxes
// outside the text area (a page number) stay frames at their places.
TEST(ReportRtf, ALineBelowATableFollowsItInTheFlow) {
  for (int rows : {10, 60}) {
    ReportDocument doc;
    const QByteArray rtf = signOffPage(doc, rows);
    const ReportTable& t = doc.tables().front();
    const double bottom = t.rowTop.back() + t.rowHeight.back();
    const bool long_ = t.rowPage.back() > 0;
    EXPECT_EQ(long_, rows == 60);
    const qsizetype lastRow = rtf.lastIndexOf("\\row");
    const qsizetype line = rtf.indexOf("\\par\n", lastRow + 4);
    const QByteArray after = rtf.mid(lastRow, line - lastRow);
    const double sb = long_ ? 150 : 14500 - bottom;
    EXPECT_TRUE(after.contains("\\pard\\plain\\sb" + QByteArray::number(qRound(sb)) + "\\tqc\\tx660\\tqc\\tx7060\\f0\\fs28 "
                               "\\tab \\u-29739?   \\u-25972?:\\tab \\u26657?   \\u26680?:"))
        << rows << after.constData();
    EXPECT_FALSE(rtf.contains("\\posy14500")) << rows;
    EXPECT_EQ(rtf.count("\\pvpg"), 1) << rows;  // the page number
    EXPECT_TRUE(rtf.contains("\\posx4800\\posy15600")) << rows;
  }
}

// The row definitions of an RTF text, in order.
QByteArrayList rowDefinitions(const QByteArray& rtf) {
  QByteArrayList out;
  for (const QByteArray& line : rtf.split('\n'))
    if (line.startsWith("\\trowd")) out << line;
  return out;
}

QString runProgram(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(180000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// The words of each page of Writer's layout of an RTF file (LibreOffice's PDF through
// pdftotext); empty when the tools are missing.
std::vector<QStringList> writerPageWords(const QString& rtf) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return {};
  const QFileInfo info(rtf);
  runProgram(soffice, {QStringLiteral("--headless"),
                       QStringLiteral("-env:UserInstallation=file://") + info.dir().filePath(QStringLiteral("lo")),
                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), info.path(),
                       rtf});
  const QString pdf = info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
  std::vector<QStringList> pages;
  const QString text = runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  for (const QString& page : text.split(QChar(u'\f')))
    pages.push_back(page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
  while (!pages.empty() && pages.back().isEmpty()) pages.pop_back();
  return pages;
}

// A word processor keeps a table's last row with the sign-off line after it (\trkeep, and
// \keepn in the row's cells): a line that no longer fits its page takes the row along. Other
// rows, and tables with no line after them, carry neither.
TEST(ReportRtf, ASignOffLineKeepsWithTheTablesLastRow) {
  for (int rows : {10, 60}) {
    ReportDocument doc;
    const QByteArray rtf = signOffPage(doc, rows);
    const QByteArrayList defs = rowDefinitions(rtf);
    ASSERT_EQ(defs.size(), rows);
    for (int r = 0; r < rows; ++r) EXPECT_EQ(defs[r].contains("\\trkeep"), r == rows - 1) << rows << " row " << r + 1;
    const qsizetype lastRow = rtf.lastIndexOf("\\trowd");
    EXPECT_EQ(rtf.count("\\keepn"), 2) << rows;
    EXPECT_EQ(rtf.mid(lastRow).count("\\intbl\\keepn"), 2) << rows;  // both cells of the last row
  }
  ReportDocument plain;
  plain.startDoc();
  plain.startTable();
  plain.setTableRows(3);
  plain.setTableCols(2);
  plain.setCellText(1, 1, QStringLiteral("1"));
  plain.endTable();
  plain.paragraph(QStringLiteral("试   验:"));  // a paragraph, not a line of boxes
  const QByteArray rtf = plain.toRtf();
  EXPECT_FALSE(rtf.contains("\\trkeep"));
  EXPECT_FALSE(rtf.contains("\\keepn"));
}

// Where the word processor sets a table's rows taller than this document does (texts that
// take two lines in its wider face), the sign-off line's space above gives that height up
// first, so the line stays on the table's page: the pile numbers of eight rows take one line
// here and two in DejaVu Sans (line height 1.164 em), and the line's space before shrinks by
// at least what they add. In Writer, where installed, no page holds the sign-off line alone.
TEST(ReportRtf, ASignOffLineGivesUpItsSpaceToRowsSetTaller) {
  ReportDocument doc;  // (its faces in place before anything is measured)
  const QString pileNumber = QStringLiteral("ZH-2023-0518-A123456");
  ReportFont font;
  font.name = QStringLiteral("宋体");
  font.size = 10.5;
  const double ours = ReportDocument::textWidth(font, pileNumber);
  const double dejaVu = (1405 + 1540 + 3 * 739 + 12 * 1303 + 1401) / 2048.0 * 210;  // "ZH-2023-0518-A123456"
  const double column = std::ceil(ours) + 120 + 10;
  ASSERT_LT(column, dejaVu + 120) << "one line here, two in DejaVu Sans";
  constexpr int kRows = 29, kWrapped = 8;
  doc.startDoc();
  doc.setFontName(font.name);
  doc.setFontSize(font.size);
  doc.paragraph(QString());
  doc.setTextAlign(ReportDocument::kAlignCentre);
  doc.setTableBorder(ReportDocument::kTableAllLines);
  doc.startTable();
  doc.setTableRows(kRows);
  doc.setTableCols(2);
  doc.setColWidth(1, column);
  doc.setColWidth(2, 2000);
  doc.setRowHeights(400);
  for (int r = 1; r <= kRows; ++r) {
    doc.setCellText(r, 1, r <= kWrapped ? pileNumber : QStringLiteral("试桩"));
    doc.setCellText(r, 2, QString::number(r));
  }
  doc.endTable();
  const ReportTable& t = doc.tables().front();
  const double bottom = t.rowTop.back() + t.rowHeight.back();
  ASSERT_EQ(t.rowPage.back(), 0);
  ASSERT_GT(bottom, 13000);
  ASSERT_LT(bottom, 14000);
  for (double h : t.rowHeight) ASSERT_EQ(h, 400);
  doc.setFontSize(14);
  doc.textBox(QStringLiteral("试   验:"), 1100, 14500, 2000, 1000);
  doc.textBox(QStringLiteral("校   核:"), 7500, 14500, 2000, 1000);
  doc.endDoc();
  const QByteArray rtf = doc.toRtf();
  const qsizetype line = rtf.indexOf("\\pard\\plain\\sb", rtf.lastIndexOf("\\row"));
  ASSERT_GT(line, 0);
  const int sb = QRegularExpression(QStringLiteral("^\\\\pard\\\\plain\\\\sb(\\d+)"))
                     .match(QString::fromLatin1(rtf.mid(line, 40)))
                     .captured(1)
                     .toInt();
  const double taller = kWrapped * (2 * 1.164 * font.size * 20 - 400);
  ASSERT_GT(14500 - bottom - taller, 100);  // room for the line after the rows set taller
  EXPECT_LE(sb, 14500 - bottom - taller + 1);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("signoff.rtf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(rtf);
  file.close();
  const std::vector<QStringList> pages = writerPageWords(path);
  if (pages.empty()) GTEST_SKIP() << "LibreOffice or pdftotext missing";
  const QStringList signOff = {QStringLiteral("试"), QStringLiteral("验:"), QStringLiteral("校"),
                               QStringLiteral("核:")};
  bool found = false;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (!pages[p].contains(QStringLiteral("核:"))) continue;
    found = true;
    QStringList others = pages[p];
    for (const QString& w : signOff) others.removeAll(w);
    EXPECT_FALSE(others.isEmpty()) << "page " << p + 1 << " holds only the sign-off line";
  }
  EXPECT_TRUE(found);
}

// Heading rows (\trhdr) repeat in Word only as the first rows of their table: a table with
// heading rows right after another table is kept apart from it by a paragraph; two tables
// without heading rows stay as they were written.
TEST(ReportRtf, HeadingRowsBeginTheirOwnTable) {
  for (int heading : {0, 2}) {
    ReportDocument doc;
    doc.startDoc();
    for (int k = 0; k < 2; ++k) {
      doc.startTable();
      doc.setTableRows(4);
      doc.setTableCols(2);
      doc.setRowHeights(400);
      doc.setCellText(1, 1, QStringLiteral("表%1").arg(k + 1));
      if (k == 1) doc.setTableHeaderRows(heading);
      doc.endTable();
    }
    const QByteArray rtf = doc.toRtf();
    EXPECT_EQ(rtf.count("\\trhdr"), heading);
    // from the end of the first table's last row to the second table's first row
    const qsizetype firstEnd = rtf.lastIndexOf("\\row", rtf.indexOf("\\u-30616?2"));  // before "表2"
    const qsizetype secondTable = rtf.indexOf("\\trowd", firstEnd);
    ASSERT_GT(firstEnd, 0);
    const QByteArray between = rtf.mid(firstEnd, secondTable - firstEnd);
    EXPECT_EQ(between.contains("\\par\n"), heading > 0) << between.constData();  // a paragraph's end
    if (heading > 0) EXPECT_TRUE(rtf.mid(secondTable, 200).contains("\\trhdr")) << heading;
  }
}

}  // namespace
}  // namespace vkt
