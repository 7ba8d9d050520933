// The project line of the load-settlement and anchor-pile pages ("工程名称:" name, "试桩编号: "
// number, "检测日期: " date) with long names, full-width numbers and dates and an unreadable
// pile number: in our PDF and in Writer's layout of the Word copy it breaks only between its
// pieces, never inside a label, the number or the date, and a line that fits stays one line.
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/gbk.h"
#include "report/reportparts.h"
#include "report/tables/reportfixture.h"
#include "support/writerlayouts.h"

namespace vkt {
namespace {

struct ProjectCase {
  const char* id;
  QString name, number, date;
  bool pileTest = true;
  bool oneLine = false;  // fits the text area: one line, as it always was
};

// A pile number of 20 bytes that are no GBK text, as a data file may hold one.
QString unreadableNumber() {
  QByteArray bytes;
  for (int i = 0; i < 10; ++i) bytes += "\xFF\x80";
  return fromGbk(bytes);
}

std::vector<ProjectCase> projectCases() {
  const QString building = QStringLiteral("某某大厦「Ａ栋」①号楼桩基检测——静载试验（ＳＺ－１～３）");
  const QString highway = QStringLiteral("G15沈海高速K123+456.789～K124+000.000段桩基础静载试验");
  const QString fullNumber = QStringLiteral("ＳＺ－１２（补）"), fullDate = QStringLiteral("２０２３－０５－１８");
  return {
      {"short", QStringLiteral("abcdefghijkl"), QStringLiteral("S12"), QStringLiteral("2024-01-02"), true, true},
      {"building", building, fullNumber, fullDate},
      {"highway", highway, fullNumber, fullDate},
      // The date last on a line that nearly fits.
      {"fourteen", QStringLiteral("某某大厦桩基检测静载试验工程"), fullNumber, fullDate},
      {"eighteen", QStringLiteral("某某大厦桩基检测静载试验工程某某大厦"), fullNumber, fullDate},
      // The date's label at the line's end.
      {"twentytwo", QStringLiteral("某某大厦桩基检测静载试验工程某某大厦桩基检测"), fullNumber, fullDate},
      {"plate", QStringLiteral("某某大厦桩基检测静载试验工程某某大厦桩基检测静"), fullNumber, fullDate, false},
      {"unreadable", building, unreadableNumber(), QStringLiteral("2023-05-18")},
  };
}

void setCase(Workspace& ws, const ProjectCase& c) {
  ws.testRecords[7].hdrLongText = c.name;
  ws.testRecords[8].hdrText = c.number;
  ws.testRecords[9].hdrText = c.date;
  ws.pileTest = c.pileTest;
}

// One page per case: the anchor-pile page's head (its title, then the project line), in the
// face the report (`face`) is set in.
ReportDocument projectPages(const std::vector<ProjectCase>& cases, const QString& face) {
  ReportDocument doc;
  doc.startDoc();
  doc.setFontName(face);
  for (const ProjectCase& c : cases) {
    ReportFixture x;
    setCase(x.ws, c);
    doc.newPageIfUsed();
    printTitleAndProjectLine(x.ws, doc, QStringLiteral("锚 桩 上 拔 数 据 记 录 表"));
  }
  doc.endDoc();
  return doc;
}

QString withoutBlanks(QString s) {
  static const QString hidden = QStringLiteral("\u200B\u2060\uFEFF");
  s.removeIf([](QChar c) { return c.isSpace() || hidden.contains(c); });
  return s;
}

// The lines of each page of a PDF (pdftotext -raw), without blanks, empty lines left out.
std::vector<QStringList> pageLines(const QString& pdf) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
  if (!p.waitForFinished(120000)) return {};
  std::vector<QStringList> pages;
  for (const QString& page : QString::fromUtf8(p.readAllStandardOutput()).split(u'\f')) {
    QStringList lines;
    for (const QString& line : page.split(u'\n'))
      if (const QString l = withoutBlanks(line); !l.isEmpty()) lines << l;
    pages.push_back(lines);
  }
  while (!pages.empty() && pages.back().isEmpty()) pages.pop_back();
  return pages;
}

// What is wrong with the lines a case's project line is laid out in (after the title line), or
// nothing: they do not make the line; a line ends elsewhere than between two of its pieces;
// a label, the number or the date is not whole on one line with its label; a line that fits
// takes more than one.
QString judged(const ProjectCase& c, const QStringList& pageLines) {
  ReportFixture x;
  setCase(x.ws, c);
  const QStringList pieces = projectLinePieces(x.ws);
  const QString text = withoutBlanks(pieces.join(QString()));
  const QStringList lines = pageLines.mid(1);
  const QString shown = lines.join(u'|');
  if (lines.join(QString()) != text) return QStringLiteral("lines \"%1\"").arg(shown);
  if (c.oneLine && lines.size() != 1) return QStringLiteral("a line that fits wraps: %1").arg(shown);
  std::set<qsizetype> between;  // where one piece ends and the next begins, blanks left out
  qsizetype at = 0;
  for (const QString& piece : pieces) between.insert(at += withoutBlanks(piece).size());
  at = 0;
  for (int k = 0; k + 1 < lines.size(); ++k)
    if (!between.count(at += lines[k].size())) return QStringLiteral("breaks inside a piece: %1").arg(shown);
  const QString numberLabel = c.pileTest ? QStringLiteral("试桩编号:") : QStringLiteral("试点编号:");
  for (const QString& whole : {QStringLiteral("工程名称:"), numberLabel + withoutBlanks(c.number),
                               QStringLiteral("检测日期:") + withoutBlanks(c.date)})
    if (std::none_of(lines.begin(), lines.end(), [&](const QString& l) { return l.contains(whole); }))
      return QStringLiteral("\"%1\" not whole on a line: %2").arg(whole, shown);
  return {};
}

void expectWellBroken(const std::vector<ProjectCase>& cases, const std::vector<QStringList>& pages,
                      const char* document) {
  ASSERT_EQ(pages.size(), cases.size()) << document;
  for (size_t i = 0; i < cases.size(); ++i) {
    ASSERT_FALSE(pages[i].isEmpty()) << document << " " << cases[i].id;
    const QString why = judged(cases[i], pages[i]);
    EXPECT_TRUE(why.isEmpty()) << document << " " << cases[i].id << ": " << why.toStdString();
  }
}

// The pieces make the line as it always read.
TEST(ProjectLine, PiecesMakeTheLine) {
  for (const ProjectCase& c : projectCases()) {
    ReportFixture x;
    setCase(x.ws, c);
    const QString label = c.pileTest ? QStringLiteral("  试桩编号: ") : QStringLiteral("  试点编号: ");
    const QString name = c.name + QString(std::max<qsizetype>(0, 25 - 2 * c.name.size()), u' ');
    const QString number = c.number + QString(std::max<qsizetype>(0, 14 - 2 * c.number.size()), u' ');
    EXPECT_EQ(projectLine(x.ws), QStringLiteral("工程名称:") + name + label + number + QStringLiteral("检测日期: ") + c.date)
        << c.id;
    const QStringList pieces = projectLinePieces(x.ws);
    EXPECT_EQ(pieces.join(QString()), projectLine(x.ws)) << c.id;
    EXPECT_TRUE(pieces.front().startsWith(QStringLiteral("工程名称:"))) << c.id;
    EXPECT_EQ(pieces.back(), QStringLiteral("检测日期: ") + c.date) << c.id;
  }
}

// The page item holds the line as painted: the fitting line as it is, a longer one with a
// line end between pieces.
TEST(ProjectLine, OurPageHoldsTheLinesAsPainted) {
  const std::vector<ProjectCase> cases = projectCases();
  const ReportDocument doc = projectPages(cases, QStringLiteral("Tahoma"));
  ASSERT_EQ(doc.pageCount(), int(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    ReportFixture x;
    setCase(x.ws, cases[i]);
    const QStringList texts = doc.pageTexts(int(i));
    ASSERT_GE(texts.size(), 2) << cases[i].id;
    const QString painted = texts[1];
    EXPECT_EQ(QString(painted).remove(u'\n').remove(u' '), projectLine(x.ws).remove(u' ')) << cases[i].id;
    EXPECT_EQ(painted.contains(u'\n'), !cases[i].oneLine) << cases[i].id;
  }
}

TEST(ProjectLine, OurPdfBreaksItOnlyBetweenPieces) {
  if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    VKT_WRITER_UNAVAILABLE("pdftotext missing");
  const std::vector<ProjectCase> cases = projectCases();
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("ours.pdf"));
  ASSERT_TRUE(projectPages(cases, QStringLiteral("Tahoma")).writePdf(pdf));
  expectWellBroken(cases, pageLines(pdf), "PDF");
}

// The Word copy ends its lines where Writer must break: between pieces, each line surely
// fitting; Writer's layout shows the same.
TEST(ProjectLine, WritersLayoutOfTheWordCopyBreaksItOnlyBetweenPieces) {
  const std::vector<ProjectCase> cases = projectCases();
  const QByteArray rtf = projectPages(cases, QStringLiteral("宋体")).toRtf();
  // Without Writer: the short line is written as it is, every other one with line ends.
  EXPECT_EQ(rtf.count("\\line "), qsizetype(cases.size() - 1));
  for (const char* tool : {"soffice", "pdftotext"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      VKT_WRITER_UNAVAILABLE(std::string(tool) + " missing");
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("copy.rtf"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(rtf) == rtf.size());
  file.close();
  const WriterLayoutRun run = layOutWithWriter({path}, dir.path());
  const QString pdf = dir.filePath(QStringLiteral("copy.pdf"));
  if (const QString why = run.reason(pdf); !why.isEmpty()) VKT_WRITER_UNAVAILABLE(why);
  expectWellBroken(cases, pageLines(pdf), "Word copy");
}

}  // namespace
}  // namespace vkt
