// The Word documents where 宋体 is missing: the Word copy's font table names the face the
// PDF uses beside it, and every number of a table, in the Word copy (RTF) and in the Word
// report (.docx) alike, keeps one line in the widest face a word processor substitutes
// (DejaVu Sans), the table keeping its width. The Word copy's lines under a table follow it
// in the flow, keep with its last row and give up their space above to rows the word
// processor sets taller, and its heading rows begin their own table.
#include <gtest/gtest.h>

#include <functional>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cmath>
#include <set>
#include <numeric>

#include <zip.h>

#include "documents/numberroom.h"
#include "documents/reportdocument.h"
#include "support/onerowtable.h"
#include "support/writerlayouts.h"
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

// The part `name` (such as "word/styles.xml") of the .docx file `docx`; empty where it is missing.
QByteArray docxPart(const QByteArray& docx, const char* name) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(docx.constData(), zip_uint64_t(docx.size()), 0, &error);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_RDONLY, &error) : nullptr;
  zip_error_fini(&error);
  if (!archive) {
    if (source) zip_source_free(source);
    return {};
  }
  QByteArray out;
  zip_stat_t st;
  if (zip_stat(archive, name, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
    if (zip_file_t* file = zip_fopen(archive, name, 0)) {
      out.resize(qsizetype(st.size));
      if (zip_fread(file, out.data(), st.size) != zip_int64_t(st.size)) out.clear();
      zip_fclose(file);
    }
  zip_discard(archive);  // frees the source too
  return out;
}

// The East Asian language of each <w:lang> element of a WordprocessingML part, in order ("" for
// one that names none, and so keeps the one it inherits).
QStringList eastAsianLanguages(const QByteArray& xml) {
  static const QRegularExpression lang(QStringLiteral("<w:lang\\b([^>]*)>"));
  static const QRegularExpression eastAsia(QStringLiteral("\\bw:eastAsia=\"([^\"]*)\""));
  QStringList out;
  for (auto it = lang.globalMatch(QString::fromUtf8(xml)); it.hasNext();)
    out << eastAsia.match(it.next().captured(1)).captured(1);
  return out;
}

// Chinese text keeps Chinese as its language: the Word copy names Chinese as its East Asian
// language; the Word report names it in its default run properties (styles.xml) and no style
// or run of it names another, even where a cell text would break before a minus sign after
// Chinese text. Writer's Chinese rules refuse that break, so the text is sized with
// "至-26.750" whole (smaller than with the break).
TEST(WordReportTables, ChineseTextKeepsChineseAsItsLanguage) {
  const QString text = QStringLiteral("+4.250至-26.750");
  static const QRegularExpression langfe(QStringLiteral("\\\\langfe(\\d+)"));
  static const QRegularExpression defaults(QStringLiteral("<w:docDefaults>.*</w:docDefaults>"),
                                           QRegularExpression::DotMatchesEverythingOption);
  for (const int width : {900, 3000}) {
    const QString rtf = QString::fromLatin1(oneRowTable({text, QStringLiteral("桩型")}, {double(width), 3000}).toRtf());
    EXPECT_TRUE(rtf.contains(QStringLiteral("\\deflangfe2052"))) << width;
    for (auto it = langfe.globalMatch(rtf); it.hasNext();) EXPECT_EQ(it.next().captured(1), "2052") << width;
    WordDocument doc;
    const int t = doc.addTable(1, 2);
    doc.setColumnWidth(t, 1, width);
    doc.setColumnWidth(t, 2, 3000);
    doc.setCellText(t, 1, 1, text);
    doc.setCellText(t, 1, 2, QStringLiteral("桩型"));
    const QByteArray docx = doc.toDocx();
    const QByteArray styles = docxPart(docx, "word/styles.xml");
    const QByteArray body = docxPart(docx, "word/document.xml");
    ASSERT_FALSE(styles.isEmpty()) << width << ": no word/styles.xml";
    ASSERT_TRUE(body.contains("<w:r>") && body.contains("26.750") && body.contains("桩型"))
        << width << ": the cells' runs are not in word/document.xml\n" << body.constData();
    // The default of every run: Chinese.
    const QStringList byDefault = eastAsianLanguages(defaults.match(QString::fromUtf8(styles)).captured(0).toUtf8());
    EXPECT_EQ(byDefault, QStringList{QStringLiteral("zh-CN")}) << width << "\n" << styles.constData();
    // No style names another; a run that names a language keeps Chinese as its East Asian one.
    const QStringList named = eastAsianLanguages(styles);
    ASSERT_FALSE(named.isEmpty()) << width << ": styles.xml names no language";
    for (const QString& language : named)
      EXPECT_TRUE(language.isEmpty() || language == QStringLiteral("zh-CN"))
          << width << ": a style of word/styles.xml names " << language.toStdString();
    for (const QString& language : eastAsianLanguages(body))
      EXPECT_TRUE(language.isEmpty() || language == QStringLiteral("zh-CN"))
          << width << ": a run of word/document.xml names " << language.toStdString();
  }
  const double withBreak = widestSubstituteWidth(QStringLiteral("至-26.750"), 1);
  EXPECT_LT(wordCellPoints(text, 10, 900, 120) * withBreak, 900 - 120);
  EXPECT_LT(wordCellPoints(text, 10, 900, 120), wordCellPoints(QStringLiteral("+4.250至 -26.750"), 10, 900, 120));
}

// ---- text lines after a table, heading rows ----

// The padding of the cell that holds the nested rows and the sign-off: none.
constexpr char kBareCell[] = "\\clpadl0\\clpadfl3\\clpadr0\\clpadfr3\\clpadt0\\clpadft3\\clpadb0\\clpadfb3";

// A table of `rows` rows of 400 twips (two columns of `column` twips, centred) after a blank
// line, then the sign-off line's three boxes at 14500 (below the table, or pushed below it)
// and a page number below the text area; the document's RTF.
QByteArray signOffPage(ReportDocument& doc, int rows, double column = 4500) {
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  doc.setFontSize(10.5);
  doc.paragraph(QString());
  doc.setTextAlign(ReportDocument::kAlignCentre);
  doc.startTable();
  doc.setTableRows(rows);
  doc.setTableCols(2);
  doc.setColWidths(column);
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
// line below a table's last row is written with that row into one unsplittable row of the
// table, without lines and as wide as the table: the last row as a table of its own, then
// the line, its space before its distance from the table here (a small gap after a table
// over several pages), its texts at tab stops where their boxes stand (centred boxes: their
// centres), measured from the table's left and within its width where the table is
// narrower than the line. Boxes outside the text area (a page number) stay frames.
TEST(ReportRtf, ALineBelowATableGoesWithItsLastRowIntoOneRow) {
  struct Case {
    int rows;
    double column;
    const char* stops;  // the sign-off line's tab stops, from the table's left
  };
  // Text area 9026 wide; a table of 9000 starts 13 in: the centres 660 and 7060 of the boxes
  // stand at 647 and 7047. A table of 4000 starts 2513 in: "试   验:" (940 twips wide in the
  // widest substitute face) keeps half its width from either end.
  for (const Case& c : {Case{10, 4500, "\\tqc\\tx647\\tqc\\tx7047"}, Case{60, 4500, "\\tqc\\tx647\\tqc\\tx7047"},
                        Case{10, 2000, "\\tqc\\tx470\\tqc\\tx3530"}}) {
    ReportDocument doc;
    const QByteArray rtf = signOffPage(doc, c.rows, c.column);
    const ReportTable& t = doc.tables().front();
    const double bottom = t.rowTop.back() + t.rowHeight.back();
    const bool long_ = t.rowPage.back() > 0;
    EXPECT_EQ(long_, c.rows == 60);
    const int left = qRound((9026 - 2 * c.column) / 2);
    const QByteArray outer = "\\trowd\\trgaph60\\trleft" + QByteArray::number(left) +
                             "\\trkeep\\trftsWidth3\\trwWidth" + QByteArray::number(qRound(2 * c.column)) + "\\trqc" +
                             kBareCell + "\\clbrdrt\\brdrs\\brdrw10\\cellx" +
                             QByteArray::number(left + qRound(2 * c.column));
    const qsizetype start = rtf.indexOf(outer + "\n");
    ASSERT_GE(start, 0) << c.rows << " " << c.column;
    const QByteArray row = rtf.mid(start, rtf.indexOf(outer + "\\row\n", start + 1) - start);
    // the last row, nested: its number in a cell of the inner table
    EXPECT_TRUE(row.contains("\\pard\\plain\\intbl\\itap2\\ql\\f0\\fs21 " + QByteArray::number(c.rows) + "\\nestcell"))
        << row.constData();
    EXPECT_EQ(row.count("\\nestrow"), 1);
    EXPECT_EQ(rtf.count("\\nestrow"), 1);
    const double sb = long_ ? 150 : 14500 - bottom;
    EXPECT_TRUE(row.endsWith("{\\nonesttables\\par}\n\\pard\\plain\\intbl\\itap1\\sb" + QByteArray::number(qRound(sb)) +
                             c.stops +
                             "\\f0\\fs28 \\tab \\u-29739?   \\u-25972?:\\tab \\u26657?   \\u26680?:\\cell\n"))
        << c.rows << " " << c.column << "\n"
        << row.right(300).constData();
    EXPECT_FALSE(rtf.contains("\\posy14500")) << c.rows;
    EXPECT_EQ(rtf.count("\\pvpg"), 1) << c.rows;  // the page number
    EXPECT_TRUE(rtf.contains("\\posx4800\\posy15600")) << c.rows;
  }
}

// The row definitions of an RTF text, in order.
QByteArrayList rowDefinitions(const QByteArray& rtf) {
  QByteArrayList out;
  for (const QByteArray& line : rtf.split('\n'))
    if (line.startsWith("\\trowd")) out << line;
  return out;
}

// The words of each page of Writer's layouts of RTF files, or why there are none.
struct WriterPages {
  std::vector<std::vector<QStringList>> documents;  // by file: the words of each page
  QString missing;  // a tool that is not installed: the test cannot run here
  QString failed;   // why a layout or its text could not be had
};

// The text of `pdf` by pdftotext, its layout kept; empty, with the reason in `why`, when
// pdftotext did not end well.
QString pdfText(const QString& pdf, QString* why) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(180000)) {
    *why = QStringLiteral("pdftotext did not read %1: %2").arg(pdf, p.errorString());
    return {};
  }
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    *why = QStringLiteral("pdftotext could not read %1 (exit status %2): %3")
               .arg(pdf)
               .arg(p.exitCode())
               .arg(QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
    return {};
  }
  return QString::fromUtf8(p.readAllStandardOutput());
}

// Writer's layouts of the RTF files (LibreOffice's PDFs, made in one run or kept from an earlier
// one, through pdftotext): the words of each page, or the missing tool or the reason a layout
// is missing.
WriterPages writerPageWords(const QStringList& rtfs) {
  WriterPages out;
  for (const char* tool : {"soffice", "pdftotext"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
      out.missing = QStringLiteral("%1 is not in PATH").arg(QString::fromLatin1(tool));
      return out;
    }
  if (rtfs.isEmpty()) return out;
  const WriterLayoutRun run = layOutWithWriter(rtfs, QFileInfo(rtfs.front()).path());
  for (const QString& rtf : rtfs) {
    const QFileInfo info(rtf);
    const QString pdf = info.dir().filePath(info.completeBaseName() + QStringLiteral(".pdf"));
    if (const QString why = run.reason(pdf); !why.isEmpty()) {
      out.failed = why;
      out.documents.clear();
      return out;
    }
    const QString text = pdfText(pdf, &out.failed);
    if (!out.failed.isEmpty()) {
      out.documents.clear();
      return out;
    }
    std::vector<QStringList> pages;
    for (const QString& page : text.split(QChar(u'\f')))
      pages.push_back(page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts));
    while (!pages.empty() && pages.back().isEmpty()) pages.pop_back();
    out.documents.push_back(pages);
  }
  return out;
}

// The pages (from 0) that hold the sign-off line's words and nothing else.
std::vector<size_t> signOffAlonePages(const std::vector<QStringList>& pages) {
  const QStringList signOff = {QStringLiteral("试"), QStringLiteral("验:"), QStringLiteral("校"),
                               QStringLiteral("核:"), QStringLiteral("资料整理:")};
  std::vector<size_t> out;
  for (size_t p = 0; p < pages.size(); ++p) {
    if (!pages[p].contains(QStringLiteral("核:"))) continue;
    QStringList others = pages[p];
    for (const QString& w : signOff) others.removeAll(w);
    if (others.isEmpty()) out.push_back(p);
  }
  return out;
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// `filler` lines of 6 points, then a load-settlement table of `groups` loads (each load's
// cell spanning its four rows) that runs over a page, and the sign-off line under it.
QByteArray groupedTableAfterFiller(int filler, int groups) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  doc.setFontSize(6);
  for (int k = 0; k < filler; ++k) doc.paragraph(QStringLiteral("filler%1").arg(k + 1));
  doc.setFontSize(10.5);
  doc.setTextAlign(ReportDocument::kAlignCentre);
  doc.startTable();
  doc.setTableRows(4 * groups);
  doc.setTableCols(6);
  doc.setColWidths(1500);
  doc.setRowHeights(300);
  for (int g = 0; g < groups; ++g) {
    doc.setCellText(4 * g + 1, 1, QStringLiteral("L%1").arg(100 * (g + 1)));
    doc.setCellRowSpan(4 * g + 1, 1, 4);
    for (int r = 4 * g + 1; r <= 4 * g + 4; ++r)
      for (int c = 2; c <= 6; ++c) doc.setCellText(r, c, QStringLiteral("%1.%2").arg(r).arg(c, 2, 10, QChar(u'0')));
  }
  doc.endTable();
  doc.setFontSize(14);
  const double top = doc.currentY() + 150;
  doc.textBox(QStringLiteral("试   验:"), 2000, top, 2000, 1000);
  doc.textBox(QStringLiteral("校   核:"), 7000, top, 2000, 1000);
  doc.endDoc();
  EXPECT_GT(doc.tables().front().rowPage.back(), doc.tables().front().rowPage.front()) << filler;
  return doc.toRtf();
}

// Writer honours a keep with what follows a table only while the whole table stands on one
// page; the sign-off as the table's own last row keeps with the last data row wherever the
// table ends. The table's end is laid at every position across a page's bottom, line by
// line of the filler before it (the table runs on from the page before): no page holds the
// sign-off alone, and every load stays readable (a load's cell split by the move keeps its
// label in the part above).
TEST(ReportRtf, TheSignOffNeverStandsAloneWhereverItsTableEnds) {
  constexpr int kGroups = 15, kFrom = 40, kTo = 80;
  QTemporaryDir dir;
  QStringList files;
  for (int filler = kFrom; filler <= kTo; filler += 1) {
    files << dir.filePath(QStringLiteral("t%1.rtf").arg(filler));
    ASSERT_TRUE(writeBytes(files.back(), groupedTableAfterFiller(filler, kGroups)));
  }
  const WriterPages layouts = writerPageWords(files);
  if (!layouts.missing.isEmpty()) VKT_WRITER_UNAVAILABLE(layouts.missing);
  ASSERT_TRUE(layouts.failed.isEmpty()) << layouts.failed.toStdString();
  ASSERT_EQ(layouts.documents.size(), size_t(files.size()));
  std::set<size_t> signOffPages;
  for (int k = 0; k < files.size(); ++k) {
    const std::vector<QStringList>& pages = layouts.documents[size_t(k)];
    ASSERT_FALSE(pages.empty()) << files[k].toStdString();
    EXPECT_TRUE(signOffAlonePages(pages).empty()) << "filler " << kFrom + k << ": a page holds only the sign-off";
    QStringList words;
    for (const QStringList& page : pages) words += page;
    for (int g = 1; g <= kGroups; ++g)
      EXPECT_TRUE(words.contains(QStringLiteral("L%1").arg(100 * g))) << "filler " << kFrom + k << " load " << g;
    for (size_t p = 0; p < pages.size(); ++p)
      if (pages[p].contains(QStringLiteral("核:"))) signOffPages.insert(p);
  }
  EXPECT_GE(signOffPages.size(), 2u) << "the table's end did not cross a page's bottom";
}

// A word processor never splits a row marked \trkeep: the sign-off line and the table's last
// row share one, so a sign-off that no longer fits its page takes the row along. The other
// rows carry no such mark, and a table with no line after it is written as it stands.
TEST(ReportRtf, ASignOffLineKeepsWithTheTablesLastRow) {
  for (int rows : {10, 60}) {
    ReportDocument doc;
    const QByteArray rtf = signOffPage(doc, rows);
    const QByteArrayList defs = rowDefinitions(rtf);
    ASSERT_EQ(defs.size(), rows + 1);  // the rows before the last, and the enclosing row twice
    for (int r = 0; r < rows - 1; ++r) EXPECT_FALSE(defs[r].contains("\\trkeep")) << rows << " row " << r + 1;
    EXPECT_TRUE(defs[rows - 1].startsWith("\\trowd\\trgaph60")) << defs[rows - 1].constData();
    EXPECT_TRUE(defs[rows - 1].contains("\\trkeep"));
    EXPECT_TRUE(defs[rows - 1].contains(kBareCell)) << "the enclosing cell has no padding";
    EXPECT_EQ(defs[rows - 1].count("\\clbrdr"), 1) << "the enclosing row has a line above only";
    EXPECT_TRUE(defs[rows - 1].contains("\\clbrdrt"));
    EXPECT_EQ(defs[rows], defs[rows - 1] + "\\row");
    EXPECT_EQ(rtf.count("\\keepn"), 0) << rows;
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
  EXPECT_FALSE(rtf.contains("\\nestrow"));
  EXPECT_EQ(rowDefinitions(rtf).size(), 3);
}

// A document that begins with a blank line and a centred table of `rows` rows of 400 twips
// in `font`, every line drawn: `text(row)` in a column `first` twips wide, the row's number in
// one `second` wide.
void startTwoColumnTable(ReportDocument& doc, const ReportFont& font, double first, double second, int rows,
                         const std::function<QString(int)>& text) {
  doc.startDoc();
  doc.setFontName(font.name);
  doc.setFontSize(font.size);
  doc.paragraph(QString());
  doc.setTextAlign(ReportDocument::kAlignCentre);
  doc.setTableBorder(ReportDocument::kTableAllLines);
  doc.startTable();
  doc.setTableRows(rows);
  doc.setTableCols(2);
  doc.setColWidth(1, first);
  doc.setColWidth(2, second);
  doc.setRowHeights(400);
  for (int r = 1; r <= rows; ++r) {
    doc.setCellText(r, 1, text(r));
    doc.setCellText(r, 2, QString::number(r));
  }
  doc.endTable();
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
  startTwoColumnTable(doc, font, column, 2000, kRows,
                      [&](int r) { return r <= kWrapped ? pileNumber : QStringLiteral("试桩"); });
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
  const qsizetype line = rtf.indexOf("\\pard\\plain\\intbl\\itap1\\sb", rtf.lastIndexOf("\\nestrow"));
  ASSERT_GT(line, 0);
  const int sb = QRegularExpression(QStringLiteral("^\\\\pard\\\\plain\\\\intbl\\\\itap1\\\\sb(\\d+)"))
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
  const WriterPages layout = writerPageWords({path});
  if (!layout.missing.isEmpty()) VKT_WRITER_UNAVAILABLE(layout.missing);
  ASSERT_TRUE(layout.failed.isEmpty()) << layout.failed.toStdString();
  ASSERT_EQ(layout.documents.size(), 1u);
  const std::vector<QStringList>& pages = layout.documents.front();
  ASSERT_FALSE(pages.empty()) << "Writer's layout of signoff.rtf holds no text";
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

// A cell text with a full-width code goes in lines of its own, ended where Writer's wider
// measure (a twentieth more than the substitute face, CJK set apart from Latin) wants them:
// the sign-off line's space above gives up the height of the lines written, not of the fewer
// the substitute face alone would fill.
TEST(ReportRtf, ASignOffLineGivesUpTheLinesWrittenInACell) {
  ReportDocument doc;
  // Codes beside Chinese text, which Writer sets apart, and a full-width code it would part.
  const QString text = QStringLiteral("某某大厦SZ12号桩某某大厦SZ34号桩某某大厦SZ56号桩ＳＺ１");
  constexpr double kColumn = 1420, kGap = 120, kPoints = 10.5;
  constexpr int kRows = 3;
  ReportFont cellFont;
  cellFont.name = QStringLiteral("宋体");
  cellFont.size = kPoints;
  startTwoColumnTable(doc, cellFont, kColumn, 3000, kRows, [&](int) { return text; });
  const ReportTable& t = doc.tables().front();
  const double bottom = t.rowTop.back() + t.rowHeight.back(), top = 14500;
  doc.setFontSize(14);
  doc.textBox(QStringLiteral("试   验:"), 1100, top, 2000, 1000);
  doc.textBox(QStringLiteral("校   核:"), 7500, top, 2000, 1000);
  doc.endDoc();
  const QByteArray rtf = doc.toRtf();

  ReportFont font;
  font.name = QStringLiteral("宋体");
  font.size = wordCellPoints(text, kPoints, kColumn, kGap);
  const QString written = wordCellText(text, font.size, kColumn, kGap);
  const int lines = int(written.count(u'\n')) + 1;
  ASSERT_GT(lines, substituteLineCount(text, font.size, kColumn - kGap - 10)) << "the narrower measure fills fewer";
  QByteArray escaped;
  for (QChar c : written)
    escaped += c == u'\n'              ? QByteArray("\\line ")
               : c.unicode() < 0x80 ? QByteArray(1, char(c.unicode()))
                                    : "\\u" + QByteArray::number(int16_t(c.unicode())) + '?';
  ASSERT_EQ(rtf.count(escaped), kRows) << "the cells are written in those lines";
  const double line = std::max(ReportDocument::lineHeight(font), substituteLineHeight(text, font.size));
  double taller = 0;
  for (double h : t.rowHeight) taller += std::max(0.0, lines * line - h);
  ASSERT_GT(taller, 0);
  ASSERT_GT(top - bottom - taller, 100);  // room for the line after the rows set taller
  const qsizetype at = rtf.indexOf("\\pard\\plain\\intbl\\itap1\\sb", rtf.lastIndexOf("\\nestrow"));
  ASSERT_GT(at, 0);
  const int sb = QRegularExpression(QStringLiteral("^\\\\pard\\\\plain\\\\intbl\\\\itap1\\\\sb(\\d+)"))
                     .match(QString::fromLatin1(rtf.mid(at, 40)))
                     .captured(1)
                     .toInt();
  EXPECT_LE(sb, top - bottom - taller + 1);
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
    if (heading > 0) {
      EXPECT_TRUE(rtf.mid(secondTable, 200).contains("\\trhdr")) << heading;
    }
  }
}

}  // namespace
}  // namespace vkt
