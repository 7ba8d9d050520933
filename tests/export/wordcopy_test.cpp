// The Word copy of the print preview: the save dialog and its questions, the in-use check,
// and the RTF file read back (tables, pictures in the curve pages' own tables, margins).
#include <gtest/gtest.h>

#include <QFile>

#include <QRegularExpression>
#include <QTemporaryDir>

#include "export/wordcopy.h"
#include "print/printfixture.h"
#include "reportcompose.h"

namespace vkt {
namespace {

QByteArray readFile(const QString& p) {
  QFile f(p);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

TEST(WordCopy, CancelNoAndInUseWriteNothing) {
  PrintFixture x;
  EXPECT_FALSE(exportPreviewToWord(x.f));  // cancelled
  EXPECT_TRUE(x.prompter.texts().isEmpty());
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, "另存为");
  EXPECT_EQ(x.prompter.log[0].filterIndex, 2);

  const QString existing = x.path(QStringLiteral("old.rtf"));
  x.writeAll(existing, "old");
  x.prompter.fileNames = {existing};
  x.prompter.answers = {MsgAnswer::No};
  EXPECT_FALSE(exportPreviewToWord(x.f));
  EXPECT_EQ(readFile(existing), "old");

  x.writeAll(x.path(QStringLiteral(".~lock.old.rtf#")), "lock");
  x.prompter.fileNames = {existing};
  x.prompter.answers = {MsgAnswer::Yes};
  x.prompter.log.clear();
  EXPECT_FALSE(exportPreviewToWord(x.f));
  EXPECT_EQ(x.prompter.texts(),
            (QStringList{QStringLiteral("文件已存在！是否替换？"), QStringLiteral("文件已经打开！请关闭后继续操作！")}));
  EXPECT_EQ(readFile(existing), "old");  // the check changed nothing
  EXPECT_TRUE(isFileFree(x.path(QStringLiteral("missing.rtf"))) == false);
}

TEST(WordCopy, WritesTheReportWithPicturesInTheCurveTables) {
  PrintFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  x.allPartsOff();
  x.set(info::printSummaryTable, "1");
  x.set(info::printQsCurve, "1");
  x.set(info::printSlgtSlgQCurves, "1");
  x.set(info::topMarginAdd, "5");
  for (int run = 0; run < 2; ++run) {
    x.prompter.fileNames = {x.path(QStringLiteral("SZ1copy"))};
    x.prompter.answers = {MsgAnswer::Yes};
    x.prompter.log.clear();
    ASSERT_TRUE(exportPreviewToWord(x.f));
    EXPECT_EQ(x.prompter.texts().last(),
              QStringLiteral("Word文件导出结束！\n") + QDir::toNativeSeparators(x.path(QStringLiteral("SZ1copy.rtf"))));
    const QByteArray rtf = readFile(x.path(QStringLiteral("SZ1copy.rtf")));
    ASSERT_TRUE(rtf.startsWith("{\\rtf1"));
    EXPECT_TRUE(rtf.contains("\\margt1540")) << "base margin + 20 x 5, on every export";
    EXPECT_TRUE(rtf.contains("\\trowd"));
    // Each curve picture sits in a table cell.
    EXPECT_EQ(rtf.count("\\pngblip"), 2);
    int inCell = 0;
    for (qsizetype at = rtf.indexOf("{\\pict"); at >= 0; at = rtf.indexOf("{\\pict", at + 1)) {
      const qsizetype cellStart = rtf.lastIndexOf("\\intbl", at);
      const qsizetype rowEnd = rtf.lastIndexOf("\\row", at);
      if (cellStart > rowEnd) ++inCell;
    }
    EXPECT_EQ(inCell, 2);
  }
  EXPECT_FALSE(x.ws.dataModified);
}

// Numbers following an RTF control word, in the order written.
std::vector<int> controlValues(const QByteArray& rtf, const char* word) {
  std::vector<int> out;
  const QRegularExpression re(QStringLiteral("\\\\%1(-?\\d+)").arg(QLatin1String(word)));
  for (auto it = re.globalMatch(QString::fromLatin1(rtf)); it.hasNext();) out.push_back(it.next().captured(1).toInt());
  return out;
}

// In a word processor the title table's text rows come out taller than in the report's
// own layout; a table that the layout fills down to the sign-off line then no longer fits
// its page, and the word processor pushes the picture over the rows above. Where the table
// comes near the sign-off line, the Word copy gives its frame rows less height and the
// pictures shrink to fit them, so that the word processor has room to spare; with the
// example's texts the frame rows and pictures are written as laid out.
TEST(WordCopy, CurveTablesLeaveRoomAboveTheSignOffLine) {
  struct Case {
    const char* what;
    bool longTexts, reduced;
  } cases[] = {{"example texts", false, false}, {"long texts", true, false}, {"long texts, reduced page", true, true}};
  for (const Case& c : cases) {
    PrintFixture x;
    ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
    x.allPartsOff();
    for (InfoKey k : {info::printQsCurve, info::printSlgtSlgQCurves, info::printConvertedCurve, info::printSlgtCurve})
      x.set(k, "1");
    x.set(info::reducedCurves, c.reduced ? "1" : "0");
    x.set(info::signOffFlags, "1111111");
    if (c.longTexts) {
      x.ws.testRecords[53].hdrText = "预应力高强混凝土管桩";
      x.ws.testRecords[8].hdrText = "A&B<C>\"D'E&amp;";
      x.ws.testRecords[7].hdrLongText = "ABCDEFGHIJ0123456789abcdefghij0123456789";
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("copy.rtf"));
    ReportDocument doc;
    ASSERT_TRUE(reporttool::composeWordCopy(x.ws, doc, path)) << c.what;
    const QByteArray rtf = readFile(path);
    const std::vector<int> heights = controlValues(rtf, "trrh");  // every table row, in order
    const std::vector<int> goals = controlValues(rtf, "pichgoal");  // every picture, in order

    std::vector<const FlowBlock*> pictures;
    for (const FlowBlock& b : doc.blocks())
      if (b.kind == FlowBlock::Picture && b.cellTable >= 0) pictures.push_back(&b);
    ASSERT_EQ(pictures.size(), c.reduced ? 3u : 4u) << c.what;
    ASSERT_EQ(goals.size(), pictures.size()) << c.what;
    std::vector<size_t> firstRow;  // index into `heights` of each table's first row
    size_t rows = 0;
    for (const ReportTable& t : doc.tables()) firstRow.push_back(std::exchange(rows, rows + size_t(t.rows)));
    ASSERT_EQ(heights.size(), rows) << c.what;

    const double signOff = c.reduced ? 14200 : 14500;
    for (size_t i = 0; i < pictures.size(); ++i) {
      const FlowBlock& b = *pictures[i];
      const ReportTable& t = doc.tables()[size_t(b.cellTable)];
      const int written = heights[firstRow[size_t(b.cellTable)] + size_t(b.cellRow - 1)];
      if (!c.longTexts) {
        // (a row that stands first under the sign-off row's line gives up that line's width)
        const int height = qRound(t.rowHeight[size_t(b.cellRow - 1)]);
        EXPECT_TRUE(written == height || written == height - 10) << c.what << i << ": " << written << " " << height;
        EXPECT_EQ(goals[i], qRound(b.rect.height())) << c.what << i;
        continue;
      }
      // the frame rows end at least 400 twips above the sign-off line (the layout's own
      // text rows), and each picture fits its row
      double bottom = t.rowTop[2];
      for (int r = 3; r <= t.rows; ++r) bottom += heights[firstRow[size_t(b.cellTable)] + size_t(r - 1)];
      EXPECT_LE(bottom, signOff - 400 + 1) << c.what << i;
      EXPECT_LE(goals[i], written - 100) << c.what << i;
    }
  }
}

}  // namespace
}  // namespace vkt
