// The Word copy of the print preview: the save dialog and its questions, the in-use check,
// and the RTF file read back (tables, pictures in the curve pages' own tables, margins).
#include <gtest/gtest.h>

#include <QFile>

#include "export/wordcopy.h"
#include "print/printfixture.h"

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

}  // namespace
}  // namespace vkt
