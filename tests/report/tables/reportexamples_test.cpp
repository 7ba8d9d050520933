// The whole report of each example file: the PDF carries every part's title, headings and
// page numbers as text, and the Word copy's RTF opens in LibreOffice where it is installed.
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLockFile>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>

#include "commands/filecommands.h"
#include "documents/numberroom.h"
#include "export/wordreport.h"
#include "reportcompose.h"
#include "records/opendatafile.h"
#include "support/longtexts.h"
#include "support/formfixture.h"
#include "support/writerlayouts.h"
#include "workspace/infotable.h"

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
    const QString text =
        squeezed(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}));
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
      if (end >= 0) {
        EXPECT_TRUE(rtf.mid(end, row - end).contains("\\par\n")) << c.file << " heading at " << at;
      }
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
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-gray"),
                                   QStringLiteral("-singlefile"), QStringLiteral("-f"), QString::number(page),
                                   QStringLiteral("-l"), QString::number(page),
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

// ---- the Word documents as LibreOffice Writer lays them out ----

// Texts a user types into the title fields, with the pieces a line may break between,
// written out here: after a blank; after a hyphen, slash, plus sign, tilde or comma between
// letters and digits, the mark staying with what it follows; around Chinese characters,
// never before a closing mark; never inside a number with its sign, nor between two letters,
// digits or points. Where a cell has no room for a piece even at 6 points, it may also
// break before an opening bracket and after a closing one, never inside a number in brackets
// (the elevation in brackets in the curve pages' narrow 桩顶高程 cell stays whole).
struct TypedText {
  int record;  // 8 试桩编号, 53 桩型, 55 桩顶高程
  QString text;
  QStringList pieces;
};
using TypedSet = std::vector<TypedText>;
const TypedSet kTypedSets[] = {
    {{8, QStringLiteral("ZH-2023-0518-A123456"), {"ZH-", "2023-", "0518-", "A123456"}},
     {53, QStringLiteral("K12+345.6~K12+400.5"), {"K12+", "345.6~", "K12+", "400.5"}},
     {55, QStringLiteral("-2.000~-35.000"), {"-2.000~", "-35.000"}}},
    {{55, QStringLiteral("（-12.345）"), {"（-12.345）"}},
     {53, QStringLiteral("(+5.5)"), {"(+5.5)"}},
     {8, QStringLiteral("ZH-2023-0518-A123456"), {"ZH-", "2023-", "0518-", "A123456"}}},
    {{55, QStringLiteral("标高:-12.345"), {"标", "高:", "-12.345"}},
     {53, QStringLiteral("Φ800，C30"), {"Φ800，", "C30"}},
     {8, QStringLiteral("K12+345.6~K12+400.5"), {"K12+", "345.6~", "K12+", "400.5"}}},
    {{55, QStringLiteral("-12.345（黄海）"), {"-12.345", "（黄", "海）"}},
     {53, QStringLiteral("12.345/-0.500"), {"12.345/", "-0.500"}},
     {8, QStringLiteral("DK1,DK2,DK3,DK4"), {"DK1,", "DK2,", "DK3,", "DK4"}}},
    {{55, QStringLiteral("+3.500(1985国家)"), {"+3.500", "(1985", "国", "家)"}},
     {53, QStringLiteral("PHC-500(125)AB"), {"PHC-", "500", "(125)", "AB"}},
     {8, QStringLiteral("SZ-1#（补）"), {"SZ-", "1#", "（补）"}}},
    // A sign after a closing bracket or Chinese text begins its number; the full-width forms
    // a Chinese input method types are the same marks; a line may break before a sign after
    // Chinese text (Writer keeps a hyphen-minus there with the text before it).
    {{55, QStringLiteral("（黄海）-12.345"), {"（黄", "海）", "-12.345"}},
     {53, QStringLiteral("K12＋345.6～K12＋400.5"), {"K12＋", "345.6～", "K12＋", "400.5"}},
     {8, QStringLiteral("ZH－2023－A12"), {"ZH－", "2023－", "A12"}}},
    {{55, QStringLiteral("桩顶标高－12.345"), {"桩", "顶", "标", "高", "－12.345"}},
     {53, QStringLiteral("+4.250至-26.750"), {"+4.250", "至", "-26.750"}},
     {8, QStringLiteral("5#墩-左-2"), {"5#", "墩-", "左", "-2"}}},
    {{55, QStringLiteral("设计-3.600/实测-3.58"), {"设", "计", "-3.600/", "实", "测", "-3.58"}},
     {53, QStringLiteral("-2.000～-35.000"), {"-2.000～", "-35.000"}},
     {8, QStringLiteral("（1985国家）+3.5"), {"（1985", "国", "家）", "+3.5"}}},
};
constexpr int kTypedSetCount = int(std::size(kTypedSets));

// Texts that made Writer set the Word copy's rows taller than the copy expected, and the
// pages Writer laid that copy out in before its last rows went into one row with the
// sign-off: the first typed set; a Latin project name with a pile type and two elevations;
// 50 mm more left margin; every project field "-1-1-…".
struct TallRows {
  const char* name;
  std::vector<std::pair<int, QString>> texts;  // record (negative: its long text), text
  const char* leftMargin;
  int pages;
};
const QString kDashes = QStringLiteral("-1-1-1-1-1-1-1-1-1-1");
const TallRows kTallRows[] = {
    {"tall-latin",
     {{-7, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789ABCDEFGHIJKL")},
      {53, QStringLiteral("PHC500AB125")},
      {55, QStringLiteral("12.345/-0.500")}},
     nullptr,
     26},
    {"tall-margin", {}, "50", 27},
    {"tall-dashes", {{-7, kDashes}, {51, kDashes}, {8, kDashes}, {53, kDashes}, {10, kDashes}, {11, kDashes},
                     {55, kDashes}}, nullptr, 28},
};

const char* const kExamples[] = {"self-balanced-SZ1.zph", "top-loaded-SY2.zph", "plate-PB1.zph", "legacy-SZ3.wrm",
                                 "pile-top-SY4.zph"};

// The name of an example's Word copy, as it is or with the long project texts.
QString copyName(const char* file, bool longTexts) {
  return QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0) + (longTexts ? "-long" : "-plain");
}

// The name of the documents of SZ1 with a set of typed texts.
QString typedName(int set) { return QStringLiteral("typed-%1").arg(set); }

// The documents the tests read, laid out once: the Word copy of each shipped example, as it
// is and with the long project texts (and 桩顶高程 "-12.345"); of SZ1 with each set of typed
// texts, with that copy's Word report and our PDF; of SZ1 with the texts that set rows
// taller. Writer lays out every one in one run.
class WriterLayouts : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    missing_.clear();
    failed_.clear();
    for (const char* tool : {"soffice", "pdftotext", "pdftoppm"})
      if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
        missing_ = QStringLiteral("%1 missing").arg(QString::fromLatin1(tool));
        return;
      }
    dir_ = std::make_unique<QTemporaryDir>();
    // VKT_KEEP_DOCUMENTS set: the documents and their layouts stay in the folder for a look.
    if (qEnvironmentVariableIsSet("VKT_KEEP_DOCUMENTS")) dir_->setAutoRemove(false);
    if (!dir_->isValid()) {
      failed_ = QStringLiteral("cannot create a temporary folder: %1").arg(dir_->errorString());
      return;
    }
    QStringList inputs;
    for (const char* file : kExamples)
      for (bool longTexts : {false, true}) {
        ExampleReport x;
        if (!x.open(file)) {
          failed_ = QStringLiteral("cannot open %1").arg(QString::fromLatin1(file));
          return;
        }
        if (longTexts) {
          longProjectTexts(x.ws);
          x.ws.testRecords[55].hdrText = QStringLiteral("-12.345");
        }
        ReportDocument doc;
        inputs << dir_->filePath(copyName(file, longTexts) + ".rtf");
        if (!reporttool::composeWordCopy(x.ws, doc, inputs.back())) {
          failed_ = QStringLiteral("cannot write %1").arg(inputs.back());
          return;
        }
      }
    for (int set = 0; set < kTypedSetCount; ++set) {
      ExampleReport x;
      if (!x.open("self-balanced-SZ1.zph")) {
        failed_ = QStringLiteral("cannot open self-balanced-SZ1.zph");
        return;
      }
      for (const TypedText& t : kTypedSets[set]) x.ws.testRecords[t.record].hdrText = t.text;
      ReportDocument copy, printed;
      const QString name = typedName(set);
      inputs << dir_->filePath(name + ".rtf") << dir_->filePath(name + "-report.docx");
      reporttool::composePreview(x.ws, printed);
      const PictureFlags tables{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
      if (!reporttool::composeWordCopy(x.ws, copy, inputs[inputs.size() - 2]) ||
          !buildWordReport(x.ws, tables, projectTextsOfForm(x.f), x.dir.path()).save(inputs.back(), nullptr) ||
          !printed.writePdf(dir_->filePath(name + "-ours.pdf"))) {
        failed_ = QStringLiteral("cannot write the documents with typed texts");
        return;
      }
    }
    for (const TallRows& t : kTallRows) {
      ExampleReport x;
      if (!x.open("self-balanced-SZ1.zph")) {
        failed_ = QStringLiteral("cannot open self-balanced-SZ1.zph");
        return;
      }
      for (const auto& [record, text] : t.texts) {
        if (record < 0) x.ws.testRecords[-record].hdrLongText = text;
        else x.ws.testRecords[record].hdrText = text;
      }
      if (t.leftMargin) setInfo(x.ws, info::leftMarginAdd, QString::fromLatin1(t.leftMargin));
      ReportDocument copy;
      inputs << dir_->filePath(QString::fromLatin1(t.name) + ".rtf");
      if (!reporttool::composeWordCopy(x.ws, copy, inputs.back())) {
        failed_ = QStringLiteral("cannot write %1").arg(inputs.back());
        return;
      }
    }
    layouts_ = layOutWithWriter(inputs, dir_->path());
  }
  static void TearDownTestSuite() {
    dir_.reset();
    layouts_ = {};
  }

  void SetUp() override {
    if (!failed_.isEmpty()) FAIL() << failed_.toStdString();
    if (!missing_.isEmpty()) VKT_WRITER_UNAVAILABLE(missing_);
  }
  // Writer's layout of a document (its name without the extension); fails, saying why, when it
  // is missing.
  static QString pdf(const QString& name) {
    const QString path = dir_->filePath(name + ".pdf");
    EXPECT_TRUE(QFile::exists(path)) << name.toStdString() << " was not laid out: "
                                     << layouts_.reason(path).toStdString();
    return path;
  }
  static QString folder() { return dir_->path(); }

 private:
  static inline std::unique_ptr<QTemporaryDir> dir_;
  static inline QString missing_;  // a tool the tests need is not installed
  static inline QString failed_;   // the documents could not be written
  static inline WriterLayoutRun layouts_;
};

// The vertical lines of each page of a PDF, by their x (points from the left), and whether
// the page has ink within 5 points of the paper's edge: pages rendered at 288 dots per inch
// (4 per point) in grey; a column of dots holding 72 dark dots in a row (18 points) or more is
// part of a line, and neighbouring such columns are one line at their middle.
struct PageColumns {
  std::vector<double> x;
  bool inkAtEdge = false;
};
std::vector<PageColumns> pageColumns(const QString& pdf, const QString& folder) {
  const QString prefix = QDir(folder).filePath(QStringLiteral("columns"));
  for (const QFileInfo& old : QDir(folder).entryInfoList({QStringLiteral("columns-*.pgm")}))
    QFile::remove(old.filePath());
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("288"), QStringLiteral("-gray"), pdf, prefix});
  QFileInfoList files = QDir(folder).entryInfoList({QStringLiteral("columns-*.pgm")});
  auto number = [](const QFileInfo& f) { return f.completeBaseName().section(QLatin1Char('-'), -1).toInt(); };
  std::sort(files.begin(), files.end(), [&](const QFileInfo& a, const QFileInfo& b) { return number(a) < number(b); });
  std::vector<PageColumns> pages;
  constexpr int kDotsPerPoint = 4, kLeast = 18 * kDotsPerPoint, kEdge = 5 * kDotsPerPoint;
  for (const QFileInfo& f : files) {
    const QImage image = QImage(f.filePath()).convertToFormat(QImage::Format_Grayscale8);
    const int w = image.width(), h = image.height();
    std::vector<int> run(size_t(w), 0), longest(size_t(w), 0);
    PageColumns page;
    for (int y = 0; y < h; ++y) {
      const uchar* line = image.constScanLine(y);
      for (int x = 0; x < w; ++x) {
        const bool dark = line[x] < 128;
        run[size_t(x)] = dark ? run[size_t(x)] + 1 : 0;
        longest[size_t(x)] = std::max(longest[size_t(x)], run[size_t(x)]);
        if (dark && (x < kEdge || x >= w - kEdge || y < kEdge || y >= h - kEdge)) page.inkAtEdge = true;
      }
    }
    for (int x = 0; x < w; ++x) {
      if (longest[size_t(x)] < kLeast) continue;
      const int first = x;
      while (x + 1 < w && longest[size_t(x + 1)] >= kLeast) ++x;
      page.x.push_back((first + x) / 2.0 / kDotsPerPoint + 0.5 / kDotsPerPoint);
    }
    pages.push_back(page);
  }
  return pages;
}

// The reference columns by example, variant and page (writercolumns.txt): each page's x, and
// whether it held only the sign-off line.
struct ReferencePage {
  std::vector<double> x;
  bool lone = false;
};
std::map<QString, std::vector<ReferencePage>> referenceColumns() {
  std::map<QString, std::vector<ReferencePage>> out;
  QFile file(QStringLiteral(VKT_TESTS_DIR "/report/tables/writercolumns.txt"));
  if (!file.open(QIODevice::ReadOnly)) return out;
  for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (line.startsWith(QLatin1Char('#'))) continue;
    const QStringList head = line.section(QLatin1Char(':'), 0, 0).split(QLatin1Char(' '));
    ReferencePage page;
    page.lone = head.size() > 3 && head[3] == QStringLiteral("lone");
    for (const QString& x : line.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
      page.x.push_back(x.toDouble());
    auto& pages = out[copyName(head[0].toLatin1().constData(), head[1] == QStringLiteral("long"))];
    pages.resize(size_t(std::max<qsizetype>(qsizetype(pages.size()), head[2].toInt())));
    pages[size_t(head[2].toInt() - 1)] = page;
  }
  return out;
}

// The x of `a` with no x of `b` within half a point.
std::vector<double> unmatched(const std::vector<double>& a, const std::vector<double>& b) {
  std::vector<double> out;
  for (double x : a)
    if (std::none_of(b.begin(), b.end(), [x](double y) { return std::abs(x - y) <= 0.5; })) out.push_back(x);
  return out;
}

// The Word copy of every shipped example, as it is and with long project texts, keeps in
// Writer the pages and the column borders and frame lines of its layout before the sign-off
// went into one row with the last rows (within half a point: no table stretched to the
// paper's edges, no table or last row drifting from the rows above, every picture frame in
// place), except on the pages that then held the sign-off alone; no more pages, where fewer
// only for the last rows and sign-off that now stay on the page before; and nothing stands
// within 5 points of the paper's edge. Measured with Writer 7.4 and fonts-noto-cjk, as the
// reference was: the fonts are part of what the Writer tests need, but another version of
// Writer places the lines its own way, so there the test skips (in CI too).
TEST_F(WriterLayouts, WordCopyKeepsTheColumnsOfItsEarlierLayout) {
  QString why;
  const QString version = writerVersion(QStandardPaths::findExecutable(QStringLiteral("soffice")), &why);
  if (version.isEmpty()) VKT_WRITER_UNAVAILABLE(why);
  if (QStandardPaths::findExecutable(QStringLiteral("fc-list")).isEmpty())
    VKT_WRITER_UNAVAILABLE("fc-list (fontconfig) missing: cannot tell whether fonts-noto-cjk is installed");
  const QString fonts = run(QStringLiteral("fc-list"), {QStringLiteral(":lang=zh"), QStringLiteral("family")});
  if (!fonts.contains(QStringLiteral("Noto Sans CJK")))
    VKT_WRITER_UNAVAILABLE("no Noto Sans CJK (fonts-noto-cjk), with which the reference was measured");
  if (!version.contains(QStringLiteral("LibreOffice 7.4")))
    GTEST_SKIP() << "the reference column positions are LibreOffice 7.4's; here " << version.toStdString()
                 << ", which places the lines its own way: not compared";
  const auto reference = referenceColumns();
  ASSERT_EQ(reference.size(), 10u);
  for (const char* file : kExamples)
    for (bool longTexts : {false, true}) {
      const QString name = copyName(file, longTexts);
      SCOPED_TRACE(name.toStdString());
      const std::vector<ReferencePage>& expected = reference.at(name);
      const std::vector<PageColumns> pages = pageColumns(pdf(name), folder());
      ASSERT_LE(pages.size(), expected.size());
      // Page by page; a page that then held only the sign-off, or only a table's last rows
      // with it (its lines all on the page before), may be gone where fewer pages are laid
      // out: those rows and the sign-off now fit the page before.
      size_t dropped = 0;
      for (size_t p = 0, q = 0; q < expected.size(); ++q) {
        const bool same = p < pages.size() && !expected[q].lone && unmatched(pages[p].x, expected[q].x).empty() &&
                          unmatched(expected[q].x, pages[p].x).empty();
        const bool tail = expected[q].lone || (q > 0 && unmatched(expected[q].x, expected[q - 1].x).empty());
        if (!same && tail && dropped < expected.size() - pages.size()) {
          ++dropped;
          continue;
        }
        ASSERT_LT(p, pages.size()) << "reference page " << q + 1 << ": no page left";
        EXPECT_FALSE(pages[p].inkAtEdge) << "page " << p + 1 << " has ink within 5 pt of the paper's edge";
        if (!expected[q].lone) {
          EXPECT_EQ(unmatched(pages[p].x, expected[q].x), std::vector<double>{})
              << "page " << p + 1 << " (reference " << q + 1 << "): new lines";
          EXPECT_EQ(unmatched(expected[q].x, pages[p].x), std::vector<double>{})
              << "page " << p + 1 << " (reference " << q + 1 << "): lines gone";
        }
        ++p;
      }
      EXPECT_EQ(dropped, expected.size() - pages.size());
    }
}

// On every page with a sign-off line, no other text lies under or below it (the last rows of
// the load-settlement tables, the long-text summary's last row), every table line ends at
// least 1 pt above its words, and no page holds the sign-off line alone (with the long
// project texts, load-settlement tables run on from an earlier page).
TEST_F(WriterLayouts, WordCopyKeepsRowsAndFramesClearOfTheSignOff) {
  for (const char* file : kExamples)
    for (bool longTexts : {false, true}) {
      const QString name = copyName(file, longTexts);
      SCOPED_TRACE(name.toStdString());
      const auto pages = pdfPageWords(pdf(name));
      int signOffs = 0, curvePages = 0;
      for (size_t p = 0; p < pages.size(); ++p) {
        double top = 1e9;
        for (const PdfWord& w : pages[p])
          if (w.text == QStringLiteral("验:") || w.text == QStringLiteral("核:")) top = std::min(top, w.box.top());
        if (top == 1e9) continue;
        ++signOffs;
        bool others = false;
        for (const PdfWord& w : pages[p])
          others |= !QStringList{QStringLiteral("试"), QStringLiteral("验:"), QStringLiteral("资料整理:"),
                                 QStringLiteral("校"), QStringLiteral("核:")}
                         .contains(w.text) &&
                    w.box.top() > 60;  // the page header's title stands above
        EXPECT_TRUE(others) << "page " << p + 1 << " holds only the sign-off";
        for (const PdfWord& w : pages[p]) {
          if (std::abs(w.box.top() - top) > 2) {
            EXPECT_LT(w.box.bottom(), top) << "page " << p + 1 << " " << w.text.toStdString();
          }
        }
        bool curvePage = false;
        for (const PdfWord& w : pages[p]) curvePage |= w.text.endsWith(QStringLiteral("曲线图"));
        curvePages += curvePage;
        for (double y : pageRules(pdf(name), int(p) + 1, folder()))
          EXPECT_LT(y, top - 1) << "page " << p + 1 << ": a line under the sign-off";
      }
      EXPECT_GE(signOffs, 8);
      EXPECT_GE(curvePages, 4);
    }
}

// Whether `word` is whole pieces of a text, one after another.
bool wholePieces(const QString& word, const QStringList& pieces) {
  for (int from = 0; from < pieces.size(); ++from) {
    QString joined;
    for (int to = from; to < pieces.size() && joined.size() < word.size(); ++to) joined += pieces[to];
    if (joined == word) return true;
  }
  return false;
}

// The words of a page as a line shows them: pdftotext parts a full-width character from the
// letters it touches ("ZH", "－"), which are joined again here.
std::vector<PdfWord> lineWords(const std::vector<PdfWord>& page) {
  std::vector<PdfWord> words;
  for (const PdfWord& w : page) {
    if (!words.empty()) {
      PdfWord& last = words.back();
      const double gap = w.box.left() - last.box.right();
      if (std::abs(w.box.top() - last.box.top()) < 0.5 && gap > -0.5 && gap < 0.5) {
        last.text += w.text;
        last.box.setRight(w.box.right());
        continue;
      }
    }
    words.push_back(w);
  }
  return words;
}

// Each word of a PDF that is part of a typed text of `set` is whole pieces of it (a number of
// its own, such as a reading "2.000", is another text's), one character long included, and
// none begins with a comma, colon, semicolon or full stop. The texts' words must be found `least` times in all.
void expectWholePieces(const QString& pdfPath, int set, const char* document, int least) {
  int found = 0;
  for (const auto& page : pdfPageWords(pdfPath))
    for (const PdfWord& w : lineWords(page)) {
      QString word = QString(w.text).remove(QChar(0x200B)).remove(QChar(0x2060));
      // The Word report writes the pile number after its label ("桩号:ZH-2023-").
      if (word.startsWith(QStringLiteral("桩号:"))) word = word.mid(3);
      for (const TypedText& t : kTypedSets[set]) {
        // A word of one character counts where it is a CJK character or a mark ("高", ":"), so
        // that a line holding it alone shows; a lone Latin letter or digit may be another text.
        const bool lone = word.size() == 1 && word[0].isLetterOrNumber() && word[0].unicode() < 0x2E80;
        if (word.isEmpty() || lone || !t.text.contains(word) || (isNumberText(word) && !isNumberText(t.text)))
          continue;
        if (wholePieces(word, t.pieces) && !QStringView(u",;:.，。：；、！？").contains(word[0])) ++found;
        else
          ADD_FAILURE() << document << " " << set << ": \"" << word.toStdString() << "\" of \""
                        << t.text.toStdString() << "\"";
      }
    }
  EXPECT_GE(found, least) << document << " " << set;
}

// Codes, chainages, elevations and pile types typed into the title fields stand whole or
// broken between their pieces in Writer's layout of the Word copy and of the Word report,
// and in our PDF: every number whole with its sign ("-2.000~" / "-35.000", "标高:-12.345",
// "（-12.345）", "12.345/" / "-0.500"), no code broken between two letters or digits
// ("ZH-2023-" / "0518-" / "A123456", "K12+345.6~" / "K12+400.5", "DK1," / "DK2,"), no line
// beginning with a punctuation mark ("Φ800，" / "C30").
TEST_F(WriterLayouts, TypedTextsBreakOnlyBetweenTheirPieces) {
  for (int set = 0; set < kTypedSetCount; ++set) {
    expectWholePieces(pdf(typedName(set)), set, "Word copy", 12);
    expectWholePieces(pdf(typedName(set) + "-report"), set, "Word report", 1);
    expectWholePieces(QDir(folder()).filePath(typedName(set) + "-ours.pdf"), set, "PDF", 12);
  }
  // Our PDF breaks before a number's sign after Chinese text, so the elevation is not printed
  // smaller to keep "计-3.600/" on one line; Writer's Chinese rules take no break there, so
  // the Word copy is sized to keep "计-3.600/" whole.
  const int set = kTypedSetCount - 1;
  const struct {
    QString pdf;
    const char* line;  // the line, or the end of a line with "…"
  } lines[] = {{QDir(folder()).filePath(typedName(set) + "-ours.pdf"), "-3.600/"}, {pdf(typedName(set)), "…计-3.600/"}};
  for (const auto& l : lines) {
    const QString line = QString::fromUtf8(l.line);
    int found = 0;
    for (const auto& page : pdfPageWords(l.pdf))
      for (const PdfWord& w : lineWords(page))
        found += line.startsWith(u'…') ? w.text.endsWith(line.mid(1)) : w.text == line;
    EXPECT_GE(found, 4) << l.pdf.toStdString() << " " << l.line;
  }
}

// Rows that Writer sets taller than the Word copy expects push no last rows and sign-off to
// a new page while the page before has room for them: the copies of SZ1 with texts that wrap
// more lines in Writer are laid out in no more pages than before the last rows and the
// sign-off shared one row, and every page with a sign-off holds more than that line.
TEST_F(WriterLayouts, LastRowsAndSignOffStayOnThePageThatHasRoomForThem) {
  struct Copy {
    QString name;
    int pages;
  };
  std::vector<Copy> copies = {{typedName(0), 26}};
  for (const TallRows& t : kTallRows) copies.push_back({QString::fromLatin1(t.name), t.pages});
  for (const Copy& c : copies) {
    SCOPED_TRACE(c.name.toStdString());
    const auto pages = pdfPageWords(pdf(c.name));
    EXPECT_LE(int(pages.size()), c.pages);
    for (size_t p = 0; p < pages.size(); ++p) {
      int words = 0;
      bool signOff = false;
      for (const PdfWord& w : pages[p]) {
        signOff |= w.text == QStringLiteral("核:");
        words += w.box.top() > 60;  // below the page header
      }
      if (signOff) EXPECT_GT(words, 12) << "page " << p + 1 << " holds little more than the sign-off";
    }
  }
}

// The Word copy opens in Writer with its tables, title pages and numbers: each number of the
// title tables comes whole as often as the copy holds it.
TEST_F(WriterLayouts, WordCopyOpensInWriter) {
  const QString name = copyName("self-balanced-SZ1.zph", false);
  QFile file(QDir(folder()).filePath(name + ".rtf"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
  EXPECT_TRUE(bytes.contains("{\\header{"));
  EXPECT_TRUE(bytes.contains("\\pngblip"));  // the curve pictures
  const QString text = squeezed(run(QStringLiteral("pdftotext"), {pdf(name), QStringLiteral("-")}));
  for (const char* s : {"自平衡试验汇总表", "自平衡试验设备信息表", "荷载沉降表", "自平衡试验报告", "千斤顶并联台数"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
  const QString lines = run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf(name), QStringLiteral("-")});
  for (const char* s : {"72.350", "45.0m", "2023-05-18", "1.5m"}) {
    EXPECT_GT(bytes.count(s), 0) << s;
    EXPECT_EQ(lines.count(QString::fromLatin1(s)), bytes.count(s)) << s;
  }
}

// Writer's Find finds every text the Word documents show, wherever they show it: the Word
// report and the Word copy of three shipped examples are searched through LibreOffice's
// Python bridge (Debian's python3-uno) for each distinct text of a table cell or paragraph of
// 2 to 40 characters that holds a Latin letter, a digit or a mark ("荷载(kN)", "测试日期:2023-
// 05-18", "LC-2231", the project name): a user correcting one with Find and Replace finds all.
TEST(WriterFind, FindsEveryTextOfTheWordDocumentsWhereverItIsShown) {
  const QString python = QStringLiteral("/usr/bin/python3");
  if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty()) VKT_WRITER_UNAVAILABLE("soffice missing");
  {
    QProcess probe;
    probe.start(python, {QStringLiteral("-c"), QStringLiteral("import uno")});
    if (!probe.waitForFinished(60000) || probe.exitStatus() != QProcess::NormalExit || probe.exitCode() != 0)
      VKT_WRITER_UNAVAILABLE("LibreOffice's Python bridge (python3-uno) missing");
  }
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QStringList docs;
  const PictureFlags tables{1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1};
  for (const char* file : {"self-balanced-SZ1.zph", "plate-PB1.zph", "pile-top-SY4.zph"}) {
    ExampleReport x;
    ASSERT_TRUE(x.open(file)) << file;
    const QString base = dir.filePath(copyName(file, false));
    docs << base + ".rtf" << base + "-report.docx";
    ReportDocument copy;
    ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, docs[docs.size() - 2])) << file;
    ASSERT_TRUE(buildWordReport(x.ws, tables, projectTextsOfForm(x.f), x.dir.path()).save(docs.back(), nullptr))
        << file;
  }
  const QString script = QStringLiteral(VKT_TESTS_DIR "/support/writerfind.py");
  QString why;
  const QString out = QString::fromUtf8(
      runWithWriter(python, QStringList{script, dir.filePath(QStringLiteral("lo"))} + docs, 15 * 60 * 1000, &why));
  ASSERT_TRUE(why.isEmpty()) << why.toStdString();
  int searched = 0;
  for (const QString& line : out.split(u'\n', Qt::SkipEmptyParts)) {
    const QStringList f = line.split(u'\t');
    if (f.size() == 4)
      ADD_FAILURE() << f[0].toStdString() << ": \"" << f[1].toStdString() << "\" shown " << f[2].toStdString()
                    << " times, found " << f[3].toStdString();
    else if (line.startsWith(QStringLiteral("checked ")) && line.section(u' ', 1, 1).toInt() > 20)
      ++searched;
  }
  EXPECT_EQ(searched, docs.size()) << out.toStdString();
}

}  // namespace
}  // namespace vkt
