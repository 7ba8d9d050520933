// The whole report of each example file: the PDF carries every part's title, headings and
// page numbers as text, and the Word copy's RTF opens in LibreOffice where it is installed.
#include <QDir>
#include <QImage>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "commands/filecommands.h"
#include "reportcompose.h"
#include "records/opendatafile.h"
#include "support/longtexts.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

QString run(const QString& program, const QStringList& args, int timeoutMs = 60000) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(timeoutMs)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString squeezed(QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); }

struct ExampleReport : FormFixture {
  bool open(const char* name) {
    const QString path = this->path(QString::fromLatin1(name));
    if (!QFile::copy(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(name)), path)) return false;
    prompter.fileNames.push_back(path);
    reporttool::fullReportSettings(ws);
    form2::openFile_Click(f);
    reporttool::titleHeader(ws);
    return !ws.dataFilePath.isEmpty();
  }
};

TEST(ReportExamples, PdfCarriesEveryPartWithPageNumbers) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  for (const char* name : {"self-balanced-SZ1.zph", "top-loaded-SY2.zph", "plate-PB1.zph", "legacy-SZ3.wrm"}) {
    ExampleReport x;
    ASSERT_TRUE(x.open(name)) << name;
    const bool pileTest = x.ws.pileTest;
    ReportDocument doc;
    reporttool::composePreview(x.ws, doc);
    EXPECT_EQ(x.ws.pileTest, pileTest) << name;
    const QString pdf = x.path(QStringLiteral("report.pdf"));
    ASSERT_TRUE(doc.writePdf(pdf));
    const QString text = squeezed(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
    const QString title = x.ws.testRecords[13].hdrText.trimmed();
    for (const QString& s : {title + QStringLiteral("记录表"), title + QStringLiteral("汇总表"),
                             QStringLiteral("锚桩上拔数据记录表"), title + QStringLiteral("荷载沉降表"),
                             title + QStringLiteral("原始数据表"), title + QStringLiteral("转换数据"),
                             title + QStringLiteral("曲线图"), QStringLiteral("荷载编号"), QStringLiteral("本次位移(mm)"),
                             QStringLiteral("上拔量(mm)"), title + QStringLiteral("报告")})
      EXPECT_TRUE(text.contains(squeezed(s))) << name << ": " << s.toStdString();
    // Every page number the composition placed is in the PDF, numbered without gaps.
    int numbers = 0;
    for (int p = 0; p < doc.pageCount(); ++p)
      for (const PageItem& it : doc.page(p).items)
        if (it.kind == PageItem::TextBox && it.text == QStringLiteral("第 %1 页").arg(numbers + 1)) ++numbers;
    EXPECT_GE(numbers, 10) << name;
    for (int n = 1; n <= numbers; ++n)
      EXPECT_TRUE(text.contains(QStringLiteral("第%1页").arg(n))) << name << " page " << n;
  }
}

TEST(ReportExamples, WordCopyOpensInLibreOffice) {
  ExampleReport x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  ReportDocument doc;
  const QString rtf = x.path(QStringLiteral("copy.rtf"));
  ASSERT_TRUE(reporttool::composeWordCopy(x.ws, doc, rtf));
  QFile file(rtf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
  EXPECT_TRUE(bytes.contains("{\\header{"));
  EXPECT_TRUE(bytes.contains("\\pngblip"));  // the curve pictures
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "LibreOffice or pdftotext missing";
  run(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + x.path(QStringLiteral("lo")),
                QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), x.dir.path(), rtf},
      180000);
  const QString pdf = x.path(QStringLiteral("copy.pdf"));
  ASSERT_TRUE(QFile::exists(pdf));
  const QString text = squeezed(run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}));
  for (const char* s : {"自平衡试验汇总表", "自平衡试验设备信息表", "荷载沉降表", "自平衡试验报告", "千斤顶并联台数"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
  // The numbers of the title tables stay on one line in Writer's substitute for 宋体:
  // each comes whole as often as the copy holds it.
  const QString lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  for (const char* s : {"72.350", "45.0m", "2023-05-18", "1.5m"}) {
    EXPECT_GT(bytes.count(s), 0) << s;
    EXPECT_EQ(lines.count(QString::fromLatin1(s)), bytes.count(s)) << s;
  }
}

// Numbers in the narrow cells of the title tables print whole on one line: the plate's
// design load "200kPa" (under "桩径(mm)") and a pile-top elevation "-12.345" on every
// curve page and on the summary.
TEST(ReportExamples, NumbersInNarrowTitleCellsPrintWhole) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext missing";
  ExampleReport x;
  ASSERT_TRUE(x.open("plate-PB1.zph"));
  x.ws.testRecords[55].hdrText = QStringLiteral("-12.345");
  ReportDocument doc;
  reporttool::composePreview(x.ws, doc);
  const QString pdf = x.path(QStringLiteral("report.pdf"));
  ASSERT_TRUE(doc.writePdf(pdf));
  const QString words = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
  int loads = 0, elevations = 0;
  for (auto it = word.globalMatch(words); it.hasNext();) {
    const QString w = it.next().captured(1);
    if (w.startsWith(QStringLiteral("200kP"))) {
      EXPECT_EQ(w, QStringLiteral("200kPa"));
      ++loads;
    }
    if (w.startsWith(QStringLiteral("-12.34"))) {
      EXPECT_EQ(w, QStringLiteral("-12.345"));
      ++elevations;
    }
  }
  EXPECT_GE(loads, 4);       // the curve pages
  EXPECT_GE(elevations, 5);  // the curve pages and the summary
}

// ---- the Word copy's sign-off lines and heading rows ----

struct CopyCase {
  const char* file;
  bool longTexts;
};
const CopyCase kCopyCases[] = {{"plate-PB1.zph", false}, {"legacy-SZ3.wrm", false}, {"self-balanced-SZ1.zph", true}};

// The Word copy of a case's example, as an RTF file in the fixture's folder; empty when it
// was not written.
QString writeWordCopy(ExampleReport& x, const CopyCase& c) {
  if (!x.open(c.file)) return {};
  if (c.longTexts) longProjectTexts(x.ws);
  ReportDocument doc;
  const QString rtf = x.path(QStringLiteral("copy.rtf"));
  return reporttool::composeWordCopy(x.ws, doc, rtf) ? rtf : QString();
}

// Every sign-off line of the Word copy stands in the flow after its table (a word processor
// lays the rows out taller and breaks long tables elsewhere than this document, so a line at
// a fixed place covers rows), and every row marked \trhdr begins its own table (Word repeats
// only a table's first rows).
TEST(ReportExamples, WordCopySignOffsFollowTheirTablesAndHeadingsBeginTheirTables) {
  for (const CopyCase& c : kCopyCases) {
    ExampleReport x;
    const QString rtfPath = writeWordCopy(x, c);
    ASSERT_FALSE(rtfPath.isEmpty()) << c.file;
    QFile file(rtfPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // "校   核:", in every sign-off line: never in a positioned frame
    const QByteArray checker = "\\u26657?   \\u26680?:";
    int lines = 0;
    for (qsizetype at = rtf.indexOf(checker); at >= 0; at = rtf.indexOf(checker, at + 1), ++lines) {
      const QByteArray paragraph = rtf.mid(rtf.lastIndexOf("\\pard", at), 80);
      EXPECT_FALSE(paragraph.contains("\\pvpg")) << c.file << " " << paragraph.constData();
    }
    EXPECT_GE(lines, 8) << c.file;
    int headings = 0;
    for (qsizetype at = rtf.indexOf("\\trhdr"); at >= 0; at = rtf.indexOf("\\trhdr", at + 1)) {
      const qsizetype row = rtf.lastIndexOf("\\trowd", at);
      const qsizetype before = rtf.lastIndexOf("\\trowd", row - 1);
      const QByteArray previousRow = before < 0 ? QByteArray() : rtf.mid(before, rtf.indexOf('\n', before) - before);
      if (previousRow.contains("\\trhdr")) continue;  // a later heading row
      ++headings;
      const qsizetype end = rtf.lastIndexOf("\\row", row);
      if (end >= 0) EXPECT_TRUE(rtf.mid(end, row - end).contains("\\par\n")) << c.file << " heading at " << at;
    }
    EXPECT_GE(headings, 2) << c.file;  // the summary's step table and the conversion table
  }
}

// The words of each page of a PDF as pdftotext finds them, with their boxes in points.
struct PdfWord {
  QRectF box;
  QString text;
};
std::vector<std::vector<PdfWord>> pdfPageWords(const QString& pdf) {
  std::vector<std::vector<PdfWord>> pages;
  static const QRegularExpression word(QStringLiteral(
      "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
  const QStringList texts = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")})
                                .split(QStringLiteral("<page "), Qt::SkipEmptyParts)
                                .mid(1);
  for (const QString& page : texts) {
    pages.emplace_back();
    for (auto it = word.globalMatch(page); it.hasNext();) {
      const auto m = it.next();
      pages.back().push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                              m.captured(5)});
    }
  }
  return pages;
}

// The heights (points from the top) of the long horizontal lines of a PDF page (1-based): a
// table's borders, drawn across more than a third of the page.
std::vector<double> pageRules(const QString& pdf, int page, const QString& folder) {
  const QString prefix = QDir(folder).filePath(QStringLiteral("rules"));
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"), QStringLiteral("-singlefile"),
                                   QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                                   QStringLiteral("-png"), pdf, prefix});
  const QImage image = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
  std::vector<double> rules;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* line = image.constScanLine(y);
    int run = 0, longest = 0;
    for (int x = 0; x < image.width(); ++x) longest = std::max(longest, run = line[x] < 128 ? run + 1 : 0);
    if (longest > image.width() / 3) rules.push_back(y / 2.0);
  }
  return rules;
}

// The Word copy as LibreOffice Writer lays it out: on every page with a sign-off line, no
// other text lies under or below it (the last rows of the plate and legacy examples'
// load-settlement tables, the long-text summary's last row), every table line, a curve
// page's frame among them (with the Chinese pile type), ends at least 1 pt above its words,
// and no page holds the sign-off line alone (every example with the long project texts,
// whose load-settlement tables run on from an earlier page).
TEST(ReportExamples, WordCopyInWriterKeepsRowsAndFramesClearOfTheSignOff) {
  const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
  if (soffice.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
    GTEST_SKIP() << "LibreOffice or poppler-utils missing";
  std::vector<CopyCase> cases(std::begin(kCopyCases), std::end(kCopyCases));
  for (const char* file : {"self-balanced-SZ1.zph", "top-loaded-SY2.zph", "plate-PB1.zph", "legacy-SZ3.wrm",
                           "pile-top-SY4.zph"})
    if (std::none_of(cases.begin(), cases.end(), [&](const CopyCase& c) { return c.longTexts && !strcmp(c.file, file); }))
      cases.push_back({file, true});
  for (const CopyCase& c : cases) {
    ExampleReport x;
    const QString rtf = writeWordCopy(x, c);
    ASSERT_FALSE(rtf.isEmpty()) << c.file;
    run(soffice, {QStringLiteral("--headless"), QStringLiteral("-env:UserInstallation=file://") + x.path(QStringLiteral("lo")),
                  QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), x.dir.path(), rtf},
        180000);
    const QString pdf = x.path(QStringLiteral("copy.pdf"));
    ASSERT_TRUE(QFile::exists(pdf)) << c.file;
    const auto pages = pdfPageWords(pdf);
    int signOffs = 0, curvePages = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
      double top = 1e9;
      for (const PdfWord& w : pages[p])
        if (w.text == QStringLiteral("验:") || w.text == QStringLiteral("核:")) top = std::min(top, w.box.top());
      if (top == 1e9) continue;
      ++signOffs;
      bool others = false;
      for (const PdfWord& w : pages[p])
        others |= !QStringList{QStringLiteral("试"), QStringLiteral("验:"), QStringLiteral("资料整理:"), QStringLiteral("校"),
                               QStringLiteral("核:")}
                       .contains(w.text);
      EXPECT_TRUE(others) << c.file << (c.longTexts ? " (long texts)" : "") << " page " << p + 1
                          << " holds only the sign-off";
      for (const PdfWord& w : pages[p])
        if (std::abs(w.box.top() - top) > 2) EXPECT_LT(w.box.bottom(), top) << c.file << " page " << p + 1 << " " << w.text.toStdString();
      const std::vector<double> rules = pageRules(pdf, int(p) + 1, x.dir.path());
      bool curvePage = false;
      for (const PdfWord& w : pages[p]) curvePage |= w.text.endsWith(QStringLiteral("曲线图"));
      curvePages += curvePage;
      for (double y : rules) EXPECT_LT(y, top - 1) << c.file << " page " << p + 1 << ": a line under the sign-off";
    }
    EXPECT_GE(signOffs, 8) << c.file;
    EXPECT_GE(curvePages, 4) << c.file;
  }
}

}  // namespace
}  // namespace vkt
