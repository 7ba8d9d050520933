// Print settings beyond what a page can hold (margin additions, page-number codes), read
// from the settings table or a vktinfo.dat: the report keeps every table, picture and
// number on the paper and writes files that PDF readers and word processors take.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>
#include <string>

#include "print/printfixture.h"
#include "reportcompose.h"
#include "report/reportparts.h"
#include "support/pdfcheck.h"
#include "workspace/infofile.h"

namespace vkt {
namespace {

// Room every table keeps from the paper's edges (5 points).
constexpr double kEdgeRoom = 100;

struct Additions {
  const char *top, *bottom, *left, *right;
};

void setAdditions(Workspace& ws, const Additions& a) {
  setInfo(ws, info::topMarginAdd, QString::fromUtf8(a.top));
  setInfo(ws, info::bottomMarginAdd, QString::fromUtf8(a.bottom));
  setInfo(ws, info::leftMarginAdd, QString::fromUtf8(a.left));
  setInfo(ws, info::rightMarginAdd, QString::fromUtf8(a.right));
}

std::string describe(const Additions& a, bool reduced) {
  return QStringLiteral("T=%1 B=%2 L=%3 R=%4%5")
      .arg(a.top, a.bottom, a.left, a.right, reduced ? QStringLiteral(" reduced") : QString())
      .toStdString();
}

// A main-window model with an example open and every table and curve page of the report
// selected (the pile-top group too), as the report tool selects them.
struct FullReport : PrintFixture {
  bool openFull(const char* name) {
    reporttool::fullReportSettings(ws);
    setInfo(ws, info::printPileTopGroup, QStringLiteral("1"));
    if (!open(name)) return false;
    reporttool::titleHeader(ws);
    return true;
  }
};

// What lies off the paper in a composed document: cells narrower than nothing or nearer
// than kEdgeRoom to a side, pictures beyond the page.
QStringList offThePaper(const ReportDocument& doc) {
  QStringList out;
  for (size_t t = 0; t < doc.tables().size(); ++t)
    for (size_t c = 0; c < doc.tables()[t].colWidths.size(); ++c)
      if (!(doc.tables()[t].colWidths[c] > 0))
        out << QStringLiteral("table %1 column %2: width %3").arg(t).arg(c + 1).arg(doc.tables()[t].colWidths[c]);
  const QRectF paper(0, 0, doc.pageWidth(), doc.pageHeight());
  for (int p = 0; p < doc.pageCount(); ++p)
    for (const PageItem& it : doc.page(p).items) {
      const bool cellOff = it.kind == PageItem::Cell && (it.rect.left() < kEdgeRoom ||
                                                         it.rect.right() > doc.pageWidth() - kEdgeRoom);
      const bool pictureOff = it.kind == PageItem::Picture && !paper.contains(it.rect);
      if ((cellOff || pictureOff) && out.size() < 8)
        out << QStringLiteral("page %1 %2 at %3..%4, %5..%6")
                   .arg(p + 1)
                   .arg(cellOff ? QStringLiteral("cell") : QStringLiteral("picture"))
                   .arg(it.rect.left())
                   .arg(it.rect.right())
                   .arg(it.rect.top())
                   .arg(it.rect.bottom());
    }
  return out;
}

int rtfNumber(const QString& rtf, const char* word) {
  const QRegularExpression re(QStringLiteral("\\\\%1(-?\\d+)").arg(QLatin1String(word)));
  return re.match(rtf).captured(1).toInt();
}

// The cell edges and row indents of an RTF that do not lie on the paper (0 .. \paperw). A
// row's are measured from the left margin; a nested row's (the last row of a table kept
// with its sign-off, inside the one cell of an enclosing row) from that row's indent.
QStringList rtfOffThePaper(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {QStringLiteral("cannot read ") + path};
  const QString rtf = QString::fromLatin1(file.readAll());
  const int paper = rtfNumber(rtf, "paperw"), margin = rtfNumber(rtf, "margl");
  QStringList out;
  if (paper <= 0) out << QStringLiteral("no \\paperw");
  static const QRegularExpression word(
      QStringLiteral("(\\\\\\*\\\\nesttableprops)|(\\\\nestrow)|\\\\(cellx|trleft)(-?\\d+)"));
  bool nested = false;
  qint64 rowLeft = 0;
  for (auto it = word.globalMatch(rtf); it.hasNext() && out.size() < 8;) {
    const auto m = it.next();
    if (!m.captured(1).isEmpty()) {
      nested = true;
    } else if (!m.captured(2).isEmpty()) {
      nested = false;
    } else {
      const qint64 x = m.captured(4).toLongLong();
      const qint64 onPaper = margin + (nested ? rowLeft : 0) + x;
      if (!nested && m.captured(3) == QLatin1String("trleft")) rowLeft = x;
      if (onPaper < 0 || onPaper > paper) out << m.captured(0) + (nested ? QStringLiteral(" (nested)") : QString());
    }
  }
  return out;
}

TEST(MarginAdditionRange, EachAdditionIsReadWithinTheRangeThePageTakes) {
  using Read = std::optional<double>;
  // The same text in all four entries.
  const struct {
    const char* text;
    Read top, bottom, side;
  } cases[] = {
      {"0", 0, 0, 0},           {"20", 20, 20, 20},          {"-5", -5, -5, -5},       {"-3", -3, -3, -3},
      {"0.5", 0.5, 0.5, 0.5},   {"50", 50, 50, 20},          {"51", 51, 51, 20},       {"90", 90, 90, 20},
      {"400", 400, 400, 20},    {"401", 400, 401, 20},       {"800", 400, 800, 20},    {"801", 400, 800, 20},
      {"-5.5", -5, -5, -5},     {"-6", -5, -5, -5},          {"1e9", 400, 800, 20},    {"-1e9", -5, -5, -5},
      {"1e18", 400, 800, 20},   {"-1e18", -5, -5, -5},       {"1e999", 400, 800, 20},  {"-1e999", -5, -5, -5},
      {"abc", {}, {}, {}},      {"", {}, {}, {}},
  };
  for (const auto& c : cases) {
    FullReport x;
    setAdditions(x.ws, {c.text, c.text, c.text, c.text});
    const MarginAdditions a = marginAdditions(x.ws);
    EXPECT_EQ(a.top, c.top) << c.text;
    EXPECT_EQ(a.bottom, c.bottom) << c.text;
    EXPECT_EQ(a.left, c.side) << c.text;
    EXPECT_EQ(a.right, c.side) << c.text;
    const auto lr = sideMarginAdditions(x.ws);
    EXPECT_EQ(lr.has_value(), c.side.has_value()) << c.text;
    if (lr && c.side) {
      EXPECT_EQ(*lr, std::make_pair(*c.side, *c.side)) << c.text;
    }
  }
  // Left and right as a pair: one that leaves the widest table 5 points from both edges of
  // the paper is read as it is, the negative sides of one that does not are brought towards
  // 0 in proportion, to whole units, until it does.
  const struct {
    const char *left, *right;
    Read readLeft, readRight;
  } pairs[] = {
      {"-10", "0", -10, 0},        {"0", "-10", 0, -10},       {"-3", "-7", -3, -7},       {"-20", "20", -20, 20},
      {"20", "-20", 20, -20},      {"18", "-20", 18, -20},     {"-10.1", "0", -10.1, 0},   {"-11", "0", -10, 0},
      {"-1e9", "0", -10, 0},       {"-1e9", "-1e9", -5, -5},   {"5", "-15", 5, -12},       {"1", "-11", 1, -10},
      {"0.5", "-10.5", 0.5, -10},  {"20", "-21", 20, -20},     {"-1e999", "1e999", -20, 20}, {"49", "0", 20, 0},
      {"50", "-30", 20, -20},      {"abc", "-30", {}, -10},    {"-30", "", -10, {}},
  };
  for (const auto& c : pairs) {
    FullReport x;
    setAdditions(x.ws, {"0", "0", c.left, c.right});
    const MarginAdditions a = marginAdditions(x.ws);
    EXPECT_EQ(a.left, c.readLeft) << c.left << " " << c.right;
    EXPECT_EQ(a.right, c.readRight) << c.left << " " << c.right;
    if (a.left && a.right) {
      EXPECT_GE(tableEdgeRoom(*a.left, *a.right), kLeastTableEdgeRoom) << c.left << " " << c.right;
    }
  }
}

// Every table, the curve pages (full-size and reduced) and the Word copy, under
// additions far beyond the range, at its ends and at pairs of side additions that leave the
// widest tables (the summary with the pile-top group, the standard-61 record pages' project
// table) too little room or just enough.
TEST(MarginAdditionRange, TablesAndPicturesStayOnThePaper) {
  const struct {
    Additions additions;
    bool reduced;
    bool standard61 = false;
  } cases[] = {
      {{"0", "0", "-1e9", "0"}, false},
      {{"0", "0", "0", "-1e18"}, true},
      {{"1e9", "1e9", "1e9", "1e9"}, false},
      {{"-1e9", "-1e9", "-1e9", "-1e9"}, true},
      {{"1e999", "-1e999", "-1e999", "1e999"}, false},
      {{"-5", "-5", "-5", "-5"}, false},
      {{"50", "50", "50", "50"}, true},
      {{"400", "800", "50", "50"}, false},
      {{"400", "800", "50", "50"}, true},
      {{"0", "0", "0", "0"}, false},
      {{"0", "0", "-10", "0"}, false, true},
      {{"0", "0", "0", "-10"}, true, true},
      {{"0", "0", "-20", "20"}, false, true},
      {{"0", "0", "20", "-20"}, true, true},
      {{"0", "0", "5", "-15"}, false, true},
      {{"0", "0", "20", "-21"}, false, true},
      {{"0", "0", "-1e9", "1e9"}, false, true},
      {{"0", "0", "-1e9", "-1e9"}, false, true},
  };
  for (const auto& c : cases) {
    FullReport x;
    ASSERT_TRUE(x.openFull(kPileTopExample));
    if (c.standard61) x.ws.standardCode = 61;
    setAdditions(x.ws, c.additions);
    setInfo(x.ws, info::reducedCurves, c.reduced ? QStringLiteral("1") : QStringLiteral("0"));
    const std::string label = describe(c.additions, c.reduced) + (c.standard61 ? " standard 61" : "");
    ReportDocument preview;
    reporttool::composePreview(x.ws, preview);
    EXPECT_GT(preview.pageCount(), 10) << label;
    EXPECT_EQ(offThePaper(preview).join(u'\n').toStdString(), "") << label;
    ReportDocument copy;
    const QString rtf = x.path(QStringLiteral("copy.rtf"));
    ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, rtf)) << label;
    EXPECT_EQ(offThePaper(copy).join(u'\n').toStdString(), "") << label;
    EXPECT_EQ(rtfOffThePaper(rtf).join(u' ').toStdString(), "") << label;
  }
}

// Side pairs that leave the widest table its room lay every table where the report laid
// it before the sides were bounded one by one (the widths and edges measured then): the
// tables widen by the sum and move away from a positive side; the nearer edge keeps
// tableEdgeRoom.
TEST(MarginAdditionRange, SidePairsThatLeaveRoomLayTheTablesAsTheyStood) {
  const struct {
    const char *left, *right;
    bool standard61;
    double widest, leftEdge, rightEdge;  // the widest table, the outermost cells' edges
  } cases[] = {
      {"0", "0", true, 11300, 303, 11603},      {"-10", "0", true, 11700, 103, 11803},
      {"0", "-10", true, 11700, 103, 11803},    {"-3", "-7", true, 11700, 103, 11803},
      {"-20", "20", true, 11300, 103, 11403},   {"20", "-20", true, 11300, 503, 11803},
      {"-20", "20", false, 11250, 128, 11378},  {"20", "-20", false, 11250, 528, 11778},
  };
  for (const auto& c : cases) {
    FullReport x;
    ASSERT_TRUE(x.openFull(kPileTopExample));
    if (c.standard61) x.ws.standardCode = 61;
    setAdditions(x.ws, {"0", "0", c.left, c.right});
    const std::string label = std::string(c.left) + " " + c.right + (c.standard61 ? " standard 61" : "");
    ReportDocument preview, copy;
    reporttool::composePreview(x.ws, preview);
    ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, x.path(QStringLiteral("copy.rtf")))) << label;
    for (const ReportDocument* doc : {&preview, &copy}) {
      double widest = 0, leftEdge = doc->pageWidth(), rightEdge = 0;
      for (const ReportTable& t : doc->tables()) {
        double width = 0;
        for (double w : t.colWidths) width += w;
        widest = std::max(widest, width);
      }
      for (int p = 0; p < doc->pageCount(); ++p)
        for (const PageItem& it : doc->page(p).items)
          if (it.kind == PageItem::Cell) {
            leftEdge = std::min(leftEdge, it.rect.left());
            rightEdge = std::max(rightEdge, it.rect.right());
          }
      EXPECT_DOUBLE_EQ(widest, c.widest) << label;
      EXPECT_DOUBLE_EQ(leftEdge, c.leftEdge) << label;
      EXPECT_DOUBLE_EQ(rightEdge, c.rightEdge) << label;
      if (c.standard61) {
        EXPECT_NEAR(tableEdgeRoom(std::stod(c.left), std::stod(c.right)),
                    std::min(leftEdge, doc->pageWidth() - rightEdge), 1e-6)
            << label;
      }
    }
  }
}

// A run of a reader of PDF files: its exit status and what it wrote to standard error.
struct ReaderRun {
  int status = -1;
  QByteArray errors;
};
ReaderRun runReader(const QString& program, const QStringList& args) {
  ReaderRun r;
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) return r;
  r.status = p.exitCode();
  r.errors = p.readAllStandardError();
  return r;
}

// The report tool on a vktinfo.dat whose left addition no page can take.
TEST(MarginAdditionRange, ReportFromAnInfoFileReadsWithoutErrors) {
  for (const char* program : {"qpdf", "pdftotext", "pdfinfo"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty()) GTEST_SKIP() << program << " missing";
  for (const char* left : {"-1e9", "-1e18", "1e9", "1e999", "-1e999"}) {
    FullReport x;
    reporttool::fullReportSettings(x.ws);
    setInfo(x.ws, info::leftMarginAdd, QString::fromLatin1(left));
    const QString info = x.path(QStringLiteral("vktinfo.dat"));
    ASSERT_TRUE(writeInfoFile(x.ws, info));
    const QString pdf = x.path(QStringLiteral("out.pdf")), rtf = x.path(QStringLiteral("out.rtf"));
    QStringList out, err;
    ASSERT_EQ(reporttool::runReportPdf({examplePath("self-balanced-SZ1.zph"), pdf, QStringLiteral("--rtf"), rtf,
                                        QStringLiteral("--info"), info},
                                       out, err),
              0)
        << left << ": " << err.join(u'\n').toStdString();
    EXPECT_EQ(testing::pdfNumberProblems(pdf, 1e6).join(u'\n').toStdString(), "") << left;
    for (const char* program : {"pdftotext", "pdfinfo"}) {
      const QStringList args = QString::fromLatin1(program) == QLatin1String("pdftotext")
                                   ? QStringList{pdf, QStringLiteral("-")}
                                   : QStringList{pdf};
      const ReaderRun r = runReader(QString::fromLatin1(program), args);
      EXPECT_EQ(r.status, 0) << program << " on " << left;
      EXPECT_EQ(r.errors, QByteArray()) << program << " on " << left;
    }
    EXPECT_EQ(rtfOffThePaper(rtf).join(u' ').toStdString(), "") << left;
  }
}

// Page-number settings far beyond any code or page: the composition numbers its pages as
// far as the other settings say, and its PDF reads.
TEST(PageNumberCodes, CodesAndFirstNumbersBeyondRangeComposeAReadablePdf) {
  const struct {
    InfoKey key;
    bool numbered;     // the pages still carry numbers
  } fields[] = {
      {info::pageNumberFormat, false},
      {info::pageNumberPosition, true},
      {info::pageNumberScope, false},
      {info::firstPageNumber, true},
  };
  for (const auto& f : fields)
    for (const char* value : {"1e38", "-1e38", "1e999", "-1e999", "-5e9"}) {
      FullReport x;
      ASSERT_TRUE(x.openFull("self-balanced-SZ1.zph"));
      x.allPartsOff();  // a table of each kind of numbering, and a curve page
      for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printQsCurve})
        setInfo(x.ws, k, QStringLiteral("1"));
      setInfo(x.ws, f.key, QString::fromLatin1(value));
      const std::string label = std::to_string(f.key.entry) + " = " + value;
      ReportDocument doc;
      reporttool::composePreview(x.ws, doc);
      // The report numbers "第 n 页" from 1 when the first number cannot be a page's.
      QStringList numbers;
      for (int p = 0; p < doc.pageCount(); ++p)
        for (const PageItem& it : doc.page(p).items)
          if (it.kind == PageItem::TextBox && it.text.startsWith(QStringLiteral("第"))) numbers << it.text;
      if (f.numbered) {
        ASSERT_FALSE(numbers.isEmpty()) << label;
        EXPECT_EQ(numbers.first(), QStringLiteral("第 1 页")) << label;
      } else {
        EXPECT_EQ(numbers, QStringList()) << label;
      }
      const QString pdf = x.path(QStringLiteral("numbers.pdf"));
      ASSERT_TRUE(doc.writePdf(pdf)) << label;
      if (!testing::qpdfProgram().isEmpty()) {
        EXPECT_EQ(testing::pdfNumberProblems(pdf, 1e6).join(u'\n').toStdString(), "") << label;
      }
    }
}

}  // namespace
}  // namespace vkt
