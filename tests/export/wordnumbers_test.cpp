// Numbers in the tables of the Word documents, read back from the written RTF and .docx
// text: where a column has no more room to give, a number is written at a size at which the
// widest face a word processor substitutes for 宋体 (Writer: DejaVu Sans) keeps it on one
// line between the cell's margins, in the Word copy (\fs) and in the Word report (w:sz).
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <memory>

#include "documents/numberroom.h"
#include "documents/reportdocument.h"
#include "documents/worddocument.h"
#include "exampledata.h"
#include "export/wordreport.h"
#include "print/printfixture.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "reportcompose.h"
#include "support/longtexts.h"
#include "support/onerowtable.h"

namespace vkt {
namespace {

// Advance widths (1/2048 em) of DejaVu Sans, the face Writer draws a missing 宋体's digits
// and Latin letters in; Chinese characters a full em (a Chinese face's); other characters as
// wide as its "m".
double dejaVuEm(const QString& text) {
  static const QString capitals = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  static const int capitalUnits[26] = {1401, 1405, 1430, 1577, 1294, 1178, 1587, 1540, 604,  604,  1343, 1141, 1767,
                                       1532, 1612, 1235, 1612, 1423, 1300, 1251, 1499, 1401, 2025, 1403, 1251, 1403};
  double units = 0;
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9') units += 1303;
    else if (u == u'.' || u == u',' || u == u' ') units += 651;
    else if (u == u':' || u == u'/') units += 690;
    else if (u == u'-') units += 739;
    else if (u == u'(' || u == u')') units += 799;
    else if (u == u'+' || u == u'~' || u == u'#') units += 1716;
    else if (capitals.contains(ch)) units += capitalUnits[capitals.indexOf(ch)];
    else if (u >= 0x2E80) units += 2048;
    else units += 1995;
  }
  return units / 2048;
}

// Each table cell of a written document: its width as the word processor reads it (twips),
// the size of its run (points) and its text.
struct WrittenCell {
  int width = 0;
  double points = 0;
  QString text;
};

// A written text as its reader sees it: without the zero-width breaks and word joiners that
// tell the word processor where it may break.
QString visible(QString text) { return text.remove(QChar(0x200B)).remove(QChar(0x2060)); }

std::vector<WrittenCell> rtfCells(const QByteArray& rtf) {
  std::vector<WrittenCell> out;
  static const QRegularExpression cellx(QStringLiteral("\\\\cellx(-?\\d+)"));
  static const QRegularExpression run(QStringLiteral("\\\\fs(\\d+)(?:\\\\[a-z]+)* ((?:[^\\\\{}]|\\\\u-?\\d+\\?)*)"));
  static const QRegularExpression escape(QStringLiteral("\\\\u(-?\\d+)\\?"));
  const QString text = QString::fromLatin1(rtf);
  for (qsizetype at = text.indexOf(QStringLiteral("\\trowd")); at >= 0;) {
    const qsizetype next = text.indexOf(QStringLiteral("\\trowd"), at + 1);
    const QString row = text.mid(at, next < 0 ? -1 : next - at);
    const qsizetype defEnd = row.indexOf(u'\n');
    const QString def = row.left(defEnd);
    int x = QRegularExpression(QStringLiteral("\\\\trleft(-?\\d+)")).match(def).captured(1).toInt();
    std::vector<int> widths;
    for (auto it = cellx.globalMatch(def); it.hasNext();) {
      const int e = it.next().captured(1).toInt();
      widths.push_back(e - x);
      x = e;
    }
    const QStringList cells = row.mid(defEnd).split(QStringLiteral("\\cell"));
    for (size_t k = 0; k < widths.size() && qsizetype(k) < cells.size(); ++k) {
      const auto m = run.match(cells[qsizetype(k)]);
      QString text = m.captured(2);
      for (auto e = escape.match(text); e.hasMatch(); e = escape.match(text))
        text.replace(e.capturedStart(), e.capturedLength(), QChar(char16_t(e.captured(1).toInt())));
      out.push_back({widths[k], m.captured(1).toInt() / 2.0, visible(text)});
    }
    at = next;
  }
  return out;
}

std::vector<WrittenCell> docxCells(const QByteArray& xml) {
  std::vector<WrittenCell> out;
  static const QRegularExpression cell(QStringLiteral("<w:tc><w:tcPr><w:tcW w:w=\"(\\d+)\".*?</w:tc>"));
  static const QRegularExpression size(QStringLiteral("<w:sz w:val=\"(\\d+)\"/>"));
  static const QRegularExpression text(QStringLiteral("<w:t[^>]*>([^<]*)</w:t>"));
  for (auto it = cell.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
    const auto m = it.next();
    const QString body = m.captured(0);
    const auto sz = size.match(body);
    QString t;
    for (auto k = text.globalMatch(body); k.hasNext();) t += k.next().captured(1);
    out.push_back({m.captured(1).toInt(), sz.hasMatch() ? sz.captured(1).toInt() / 2.0 : 10.0, visible(t)});
  }
  return out;
}

// The cells of a one-row table of `texts` in columns of `widths` twips at `points`, as each
// Word document writes them (`margins`: a cell's two inner margins together).
struct WrittenTable {
  const char* writer;
  std::vector<WrittenCell> cells;
  double margins;
};
std::vector<WrittenTable> writtenOneRow(const QStringList& texts, const std::vector<double>& widths, double points) {
  const ReportDocument report = oneRowTable(texts, widths, points);
  WordDocument word;
  word.setFont(QStringLiteral("宋体"), points, false);
  const int t = word.addTable(1, int(texts.size()));
  for (int k = 0; k < int(texts.size()); ++k) {
    word.setColumnWidth(t, k + 1, int(widths[size_t(k)]));
    word.setCellText(t, 1, k + 1, texts[k]);
  }
  return {{"RTF", rtfCells(report.toRtf()), 120}, {"docx", docxCells(word.documentXml()), 216}};
}

// Where a column has no more room to give, a number is written at a size at which Writer's
// substitute face keeps it on one line between the cell's margins, no smaller than it must be
// (within the margin of the measure) nor than 6 points (a date in a title cell of 700 twips
// is written at 6 points and wraps); what fits keeps its size, and texts that are not
// numbers keep theirs. The Word copy (RTF, margins 60 twips) and the Word report (.docx, 108)
// alike.
TEST(WordNumbers, NumbersWithoutRoomAreWrittenSmallerOnOneLine) {
  const struct {
    const char* name;
    double points;
    std::vector<double> widths;
    QStringList texts;
  } cases[] = {
      {"pile-top record table past 100 mm", 10.5, std::vector<double>(15, 620),
       {"71", "5384", "49.70", "18:37", "0", "101.54", "-9.47", "99.55", "-11.22", "46.04", "45.04", "117.95", "112.20",
        "115.65", "--"}},
      {"times and readings below 100 mm", 10.5, std::vector<double>(15, 620),
       {"12", "1198", "11.06", "09:46", "0", "11.22", "-1.05", "11.00", "-1.05", "5.08", "4.98", "11.00", "10.45",
        "10.75", "10.45"}},
      {"anchor-pile table", 9, std::vector<double>(12, 752),
       {"72", "5400", "18:42", "101.30", "96.40", "99.35", "96.40", "100.10", "117.95", "112.20", "115.65", "备注"}},
      {"title cells with nothing to give", 10, {700, 700, 700}, {"-12.345", "72.350", "2023-05-18"}},
  };
  for (const auto& c : cases) {
    for (const WrittenTable& w : writtenOneRow(c.texts, c.widths, c.points)) {
      ASSERT_EQ(w.cells.size(), size_t(c.texts.size())) << c.name << " " << w.writer;
      int smaller = 0;
      for (size_t k = 0; k < w.cells.size(); ++k) {
        const WrittenCell& cell = w.cells[k];
        const QString& text = c.texts[qsizetype(k)];
        const std::string where = std::string(c.name) + " " + w.writer + " " + text.toStdString();
        EXPECT_EQ(cell.text, text) << where;
        EXPECT_LE(cell.points, c.points) << where;
        if (!isNumberText(text)) {
          EXPECT_EQ(cell.points, c.points) << where;
          continue;
        }
        const double em = dejaVuEm(text);
        if (em * 6 * 20 + w.margins > cell.width) {
          // no room on one line even at 6 points, the least size: written at it, it wraps
          EXPECT_EQ(cell.points, 6) << where;
          ++smaller;
          continue;
        }
        EXPECT_LE(em * cell.points * 20 + w.margins, cell.width) << where << " at " << cell.points;
        if (em * c.points * 20 + w.margins + 40 <= cell.width) {
          EXPECT_EQ(cell.points, c.points) << where;
        }
        // no smaller than a measure 10 % wider than the face would need
        const double least = std::floor((cell.width - w.margins - 20) / (1.1 * em * 20) * 2) / 2;
        EXPECT_GE(cell.points, std::min(c.points, least)) << where;
        smaller += cell.points < c.points;
      }
      EXPECT_GT(smaller, 0) << c.name << " " << w.writer;  // each case holds numbers without room
    }
  }
}

// The number cells of a written document that Writer's face does not keep on one line
// between the cell's margins (`margins`: both together), as "text at size in width".
QStringList numbersOverTwoLines(const std::vector<WrittenCell>& cells, double margins) {
  QStringList out;
  for (const WrittenCell& c : cells)
    if (isNumberText(c.text) && dejaVuEm(c.text) * c.points * 20 + margins > c.width)
      out << QStringLiteral("%1 at %2 in %3").arg(c.text).arg(c.points).arg(c.width);
  return out;
}

// A 10-step test loaded to failure: the pile-top example's settlements five times over
// (gauges 5# to 8# past 100 mm), with its downward gauges 1# to 4#, gauges 9# to 12# and an
// oil-pressure sensor in use as well, so the record table printed with the pile-top group
// has 15 columns and none of them has room to spare. Written as a data file into `dir`.
QString writeTestPastHundredMillimetres(const QString& dir) {
  const auto& list = examples::exampleList();
  int index = 0;
  while (index < int(list.size()) && list[size_t(index)].fileName != QLatin1String(kPileTopExample)) ++index;
  auto ws = std::make_unique<Workspace>();
  examples::buildExample(*ws, index);
  ws->testRecords[12].hdrLongText = QStringLiteral("1");  // an oil-pressure sensor
  for (int g = 0; g < 4; ++g) ws->testRecords[31 + g].hdrText = QStringLiteral("1");
  for (int r = 0; r < ws->readingCount; ++r) {
    DataRecord& rec = ws->testRecords[r];
    for (int g = 4; g < 8; ++g) rec.gauge[size_t(g)] = rec.rawGauge[size_t(g)] = 5 * rec.gauge[size_t(g)];
    for (int g = 0; g < 4; ++g)
      rec.gauge[size_t(g)] = rec.rawGauge[size_t(g)] = rec.gauge[size_t(g + 4)] * (g % 2 ? -0.1f : 1.02f);
    for (int g = 8; g < 12; ++g) rec.rawGauge[size_t(g)] = 0.97f * rec.rawGauge[size_t(g - 4)];
    if (rec.readTime.trimmed() != kStepHeaderText)
      rec.oilPressure = rec.rawOilPressure = std::round(rec.load * 60 / 6500 * 100) / 100;
  }
  const QString path = QDir(dir).filePath(QStringLiteral("SY4-failure.zph"));
  return writeRecords(*ws, path, DataRecord::kFileSize, recordCountToWrite(*ws)) ? path : QString();
}

// That test's Word copy, printed with the pile-top group and every table part, and its Word
// report with every table section: every number of every table keeps one line in Writer's
// face at the size written; readings past 100 mm and reading times are among those written
// smaller.
TEST(WordNumbers, ATestLoadedPastHundredMillimetresKeepsEveryNumberOnOneLine) {
  PrintFixture x;
  const QString data = writeTestPastHundredMillimetres(x.dir.path());
  ASSERT_FALSE(data.isEmpty());
  reporttool::fullReportSettings(x.ws);
  x.set(info::printPileTopGroup, "1");
  x.prompter.fileNames.push_back(data);
  form2::openFile_Click(x.f);
  ASSERT_FALSE(x.ws.dataFilePath.isEmpty());
  reporttool::titleHeader(x.ws);
  for (int k = 29; k <= 40; ++k) x.ws.settings[size_t(k)] = QStringLiteral("1");

  ReportDocument copy;
  const QString rtfPath = x.path(QStringLiteral("copy.rtf"));
  ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, rtfPath));
  QFile rtfFile(rtfPath);
  ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
  const std::vector<WrittenCell> rtf = rtfCells(rtfFile.readAll());
  const PictureFlags tables{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
  const WordDocument report = buildWordReport(x.ws, tables, projectTextsOfForm(x.f), x.dir.path());
  const std::vector<WrittenCell> docx = docxCells(report.documentXml());

  const struct {
    const char* document;
    const std::vector<WrittenCell>& cells;
    double margins;
    int smallerTimes;  // at least so many reading times written smaller
  } documents[] = {{"Word copy", rtf, 120, 50}, {"Word report", docx, 216, 0}};
  for (const auto& d : documents) {
    const QStringList broken = numbersOverTwoLines(d.cells, d.margins);
    EXPECT_TRUE(broken.isEmpty()) << d.document << ": " << broken.size() << " numbers, "
                                  << broken.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    int pastHundred = 0, times = 0, numbers = 0;
    for (const WrittenCell& c : d.cells) {
      numbers += isNumberText(c.text);
      if (c.points >= 9) continue;  // written smaller than any table's own size
      pastHundred += c.text.size() == 6 && c.text.startsWith(u'1') && c.text[3] == u'.';
      times += c.text.size() == 5 && c.text[2] == u':';
    }
    EXPECT_GT(numbers, 1000) << d.document;
    EXPECT_GT(pastHundred, 20) << d.document;
    EXPECT_GE(times, d.smallerTimes) << d.document;
  }
}

// The widest of a text's pieces in Writer's face (em): a number is one piece.
double widestPieceEm(const QString& text) {
  if (isNumberText(text)) return dejaVuEm(text);
  double widest = 0;
  for (QStringView piece : textPieces(text)) widest = std::max(widest, dejaVuEm(piece.trimmed().toString()));
  return widest;
}

// A text whose widest piece its column has no room for is written at a size at which that
// piece keeps one line in Writer's face (the pile number of the record table's title block
// keeps "A123456" whole), and never below 6 points: there a text wraps (a pile number of 20
// digits, a project name of 60, texts in cells narrower than one character). What fits
// keeps its size. The Word copy (RTF, margins 60 twips) and the Word report (.docx, 108).
TEST(WordNumbers, TextsAreWrittenAtASizeTheirWidestPieceFitsNeverBelowSixPoints) {
  const QString twenty = QStringLiteral("12345678901234567890");
  const QString sixty = QStringLiteral("1234567890").repeated(6);
  const struct {
    const char* name;
    double points;
    std::vector<double> widths;
    QStringList texts;
    QStringList smaller;  // the texts written smaller, above 6 points
    QStringList least;    // the texts written at 6 points
  } cases[] = {
      {"record title block",
       10.5,
       {1162, 1062, 1162, 1262, 1162, 1262, 1162, 1062},
       {"试桩编号", "ZH-2023-0518-A123456", "试桩类型", "预应力高强混凝土管桩", "桩径(mm)", "1000", "桩长(m)", "45.0m"},
       {"ZH-2023-0518-A123456"},
       {}},
      {"chainage in a narrow cell",
       10.5,
       {900, 3000},
       {"K123+456.789~K124+567.890", "里程"},
       {"K123+456.789~K124+567.890"},
       {}},
      {"20-digit pile number and 60-digit project name",
       10.5,
       {1162, 1062, 1162, 2400},
       {"试桩编号", twenty, "工程名称", sixty},
       {},
       {twenty, sixty}},
      {"cells narrower than one character", 10.5, {150, 150}, {"桩", "7"}, {}, {"桩", "7"}},
  };
  for (const auto& c : cases) {
    for (const WrittenTable& w : writtenOneRow(c.texts, c.widths, c.points)) {
      ASSERT_EQ(w.cells.size(), size_t(c.texts.size())) << c.name << " " << w.writer;
      for (size_t k = 0; k < w.cells.size(); ++k) {
        const WrittenCell& cell = w.cells[k];
        const QString& text = c.texts[qsizetype(k)];
        const std::string where = std::string(c.name) + " " + w.writer + " " + text.toStdString();
        EXPECT_EQ(cell.text, text) << where;
        if (c.least.contains(text)) {
          EXPECT_EQ(cell.points, 6) << where;
          continue;
        }
        EXPECT_EQ(cell.points < c.points, c.smaller.contains(text)) << where << " at " << cell.points;
        EXPECT_GE(cell.points, 6) << where;
        const double em = widestPieceEm(text);
        EXPECT_LE(em * cell.points * 20 + w.margins, cell.width) << where << " at " << cell.points;
        // no smaller than a measure 10 % wider than the face would need
        const double fits = std::floor((cell.width - w.margins - 20) / (1.1 * em * 20) * 2) / 2;
        EXPECT_GE(cell.points, std::min(c.points, fits)) << where;
      }
    }
  }
}

// The runs of an RTF text that hold a digit at a size under `halfPoints`, as "\fsN text".
QStringList rtfSmallDigitRuns(const QByteArray& rtf, int halfPoints) {
  QString text = QString::fromLatin1(rtf);
  text.remove(QRegularExpression(QStringLiteral("\\{\\\\pict[^}]*\\}")));  // the pictures' data
  static const QRegularExpression size(QStringLiteral("\\\\fs(\\d+)"));
  static const QRegularExpression controls(QStringLiteral("\\\\u-?\\d+\\?|\\\\[A-Za-z]+-?\\d* ?|[{}]"));
  QStringList out;
  for (auto it = size.globalMatch(text); it.hasNext();) {
    const auto m = it.next();
    if (m.captured(1).toInt() >= halfPoints) continue;
    const qsizetype next = text.indexOf(QStringLiteral("\\fs"), m.capturedEnd());
    QString run = text.mid(m.capturedEnd(), next < 0 ? -1 : next - m.capturedEnd());
    run.remove(controls);
    if (run.contains(QRegularExpression(QStringLiteral("\\d")))) out << m.captured(0) + u' ' + run.simplified();
  }
  return out;
}

// The runs of a .docx body that hold a digit at a size under `halfPoints`, as "szN text".
QStringList docxSmallDigitRuns(const QByteArray& xml, int halfPoints) {
  static const QRegularExpression run(QStringLiteral("<w:r>(.*?)</w:r>"));
  static const QRegularExpression size(QStringLiteral("<w:sz w:val=\"(\\d+)\"/>"));
  static const QRegularExpression text(QStringLiteral("<w:t[^>]*>([^<]*)</w:t>"));
  QStringList out;
  for (auto it = run.globalMatch(QString::fromUtf8(xml)); it.hasNext();) {
    const QString body = it.next().captured(1);
    const auto sz = size.match(body);
    if (!sz.hasMatch() || sz.captured(1).toInt() >= halfPoints) continue;
    QString t;
    for (auto k = text.globalMatch(body); k.hasNext();) t += k.next().captured(1);
    if (t.contains(QRegularExpression(QStringLiteral("\\d")))) out << QStringLiteral("sz%1 %2").arg(sz.captured(1), t);
  }
  return out;
}

// The self-balanced example with the long texts users type, as printed (PDF page model),
// as its Word copy and as its Word report: the pile number's cells are as wide as its
// widest piece "A123456" needs at the size written, in Writer's face; and with a pile number
// of 20 digits and a project name of 60, no text with a digit is drawn or written under 6
// points.
TEST(WordNumbers, TheLongTextsOfAReportKeepTheirPiecesWholeAndSixPoints) {
  const QString pileNumber = QStringLiteral("ZH-2023-0518-A123456");
  const struct {
    const char* name;
    QString number, project;
  } cases[] = {{"long texts", pileNumber, {}},
               {"20-digit pile number and 60-digit project name", QStringLiteral("12345678901234567890"),
                QStringLiteral("1234567890").repeated(6)}};
  for (const auto& c : cases) {
    PrintFixture x;
    reporttool::fullReportSettings(x.ws);
    ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
    reporttool::titleHeader(x.ws);
    longProjectTexts(x.ws);
    x.ws.testRecords[55].hdrText = QStringLiteral("-12.345");
    x.ws.testRecords[8].hdrText = c.number;
    if (!c.project.isEmpty()) x.ws.testRecords[7].hdrLongText = c.project;

    ReportDocument printed;
    reporttool::composePreview(x.ws, printed);
    int small = 0, items = 0;
    for (int p = 0; p < printed.pageCount(); ++p)
      for (const PageItem& it : printed.page(p).items) {
        if (it.kind == PageItem::Picture || it.kind == PageItem::Line) continue;
        if (!it.text.contains(QRegularExpression(QStringLiteral("\\d")))) continue;
        ++items;
        if (printed.itemFont(it).size < 6) {
          if (++small <= 5) ADD_FAILURE() << c.name << " page " << p + 1 << ": " << it.text.toStdString() << " at "
                                          << printed.itemFont(it).size;
        }
      }
    EXPECT_GT(items, 100) << c.name;
    EXPECT_EQ(small, 0) << c.name;

    ReportDocument copy;
    const QString rtfPath = x.path(QStringLiteral("copy.rtf"));
    ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, rtfPath));
    QFile rtfFile(rtfPath);
    ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
    const QByteArray rtf = rtfFile.readAll();
    const QStringList rtfSmall = rtfSmallDigitRuns(rtf, 12);
    EXPECT_TRUE(rtfSmall.isEmpty()) << c.name << ": " << rtfSmall.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    const PictureFlags tables{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
    const QByteArray xml = buildWordReport(x.ws, tables, projectTextsOfForm(x.f), x.dir.path()).documentXml();
    const QStringList docxSmall = docxSmallDigitRuns(xml, 12);
    EXPECT_TRUE(docxSmall.isEmpty()) << c.name << ": " << docxSmall.mid(0, 5).join(QStringLiteral("; ")).toStdString();
    if (c.number != pileNumber) continue;

    const struct {
      const char* document;
      std::vector<WrittenCell> cells;
      double margins;
    } documents[] = {{"Word copy", rtfCells(rtf), 120}, {"Word report", docxCells(xml), 216}};
    for (const auto& d : documents) {
      int cells = 0;
      for (const WrittenCell& cell : d.cells) {
        if (!cell.text.contains(pileNumber)) continue;
        ++cells;
        const double em = widestPieceEm(cell.text);
        EXPECT_GE(em, dejaVuEm(QStringLiteral("A123456"))) << d.document << " " << cell.text.toStdString();
        EXPECT_LE(em * cell.points * 20 + d.margins, cell.width)
            << d.document << " " << cell.text.toStdString() << " at " << cell.points << " in " << cell.width;
      }
      EXPECT_GT(cells, 0) << d.document;
    }
  }
}

// With 78 mm stored for both side margins (read as 20, the most a side takes): every font
// size of both Word documents stays between 6 and 100 points (none comes out NaN, infinite
// or negative).
TEST(WordNumbers, WideSideMarginsLeaveEveryFontSizeBetweenSixAndHundredPoints) {
  PrintFixture x;
  reporttool::fullReportSettings(x.ws);
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  reporttool::titleHeader(x.ws);
  x.set(info::leftMarginAdd, "78");
  x.set(info::rightMarginAdd, "78");
  ReportDocument copy;
  const QString rtfPath = x.path(QStringLiteral("copy.rtf"));
  ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, rtfPath));
  QFile rtfFile(rtfPath);
  ASSERT_TRUE(rtfFile.open(QIODevice::ReadOnly));
  const QString rtf = QString::fromLatin1(rtfFile.readAll());
  const PictureFlags tables{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
  const QString xml =
      QString::fromUtf8(buildWordReport(x.ws, tables, projectTextsOfForm(x.f), x.dir.path()).documentXml());
  const struct {
    const char* document;
    QString text;
    QRegularExpression size;
  } documents[] = {{"Word copy", rtf, QRegularExpression(QStringLiteral("\\\\fs(-?\\d+)"))},
                   {"Word report", xml, QRegularExpression(QStringLiteral("<w:sz(?:Cs)? w:val=\"(-?\\d+)\""))}};
  for (const auto& d : documents) {
    int sizes = 0;
    for (auto it = d.size.globalMatch(d.text); it.hasNext(); ++sizes) {
      const QString halfPoints = it.next().captured(1);
      EXPECT_GE(halfPoints.toLongLong(), 12) << d.document;
      EXPECT_LE(halfPoints.toLongLong(), 200) << d.document;
    }
    EXPECT_GT(sizes, 100) << d.document;
  }
}

}  // namespace
}  // namespace vkt
