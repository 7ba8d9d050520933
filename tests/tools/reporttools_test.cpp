// The report tools' exit status and messages: a missing input is named as such, and any
// output that was not written gives a non-zero status with its cause.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "reportcompose.h"
#include "platform/scratchfolder.h"
#include "support/filesizelimit.h"
#include "support/scratchplaces.h"
#include "support/pdftext.h"

namespace vkt {
namespace {

const QString kExample = QStringLiteral(VKT_EXAMPLES_DIR "/top-loaded-SY2.zph");

QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAllTo(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

using Runner = int (*)(const QStringList&, QStringList&, QStringList&);

TEST(ReportTools, MissingOrUnreadableInputIsNamed) {
  QTemporaryDir dir;
  const QString missing = dir.filePath(QStringLiteral("none.zph"));
  const QString folder = dir.filePath(QStringLiteral("folder.zph"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const struct {
    Runner run;
    QString input, cause;
  } cases[] = {
      {reporttool::runReportPdf, missing, QStringLiteral("no such file")},
      {reporttool::runReportPdf, folder, QStringLiteral("not a regular file")},
      {reporttool::runExportDocs, missing, QStringLiteral("no such file")},
      {reporttool::runExportDocs, folder, QStringLiteral("not a regular file")},
  };
  for (const auto& c : cases) {
    QStringList out, err;
    EXPECT_EQ(c.run({c.input, dir.filePath(QStringLiteral("o.pdf"))}, out, err), 1) << c.input.toStdString();
    ASSERT_FALSE(err.isEmpty());
    EXPECT_TRUE(err.join(u'\n').contains(c.input + QStringLiteral(": ") + c.cause)) << err.join(u'\n').toStdString();
  }
}

TEST(ReportTools, ExportIntoAMissingFolderOrAFullDiskFails) {
  QTemporaryDir dir;
  {
    QStringList out, err;
    EXPECT_EQ(reporttool::runExportDocs({kExample, dir.filePath(QStringLiteral("missing"))}, out, err), 1);
    EXPECT_FALSE(err.isEmpty());
  }
  {
    QStringList out, err;
    int status = 0;
    {
      FileSizeLimit limit(2000);
      status = reporttool::runExportDocs({kExample, dir.path()}, out, err);
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err.size(), 2) << err.join(u'\n').toStdString();  // the Word report and the workbook
  }
  QStringList out, err;
  EXPECT_EQ(reporttool::runExportDocs({kExample, dir.path()}, out, err), 0) << err.join(u'\n').toStdString();
  EXPECT_EQ(out.size(), 2);
}

// A full disk keeps the old PDF (or Word copy) and names the cause.
TEST(ReportTools, ReportOnAFullDiskKeepsTheOldFilesAndSaysWhy) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  const QString rtf = dir.filePath(QStringLiteral("r.rtf"));
  const QByteArray old("old report");
  writeAllTo(pdf, old);
  writeAllTo(rtf, old);
  QStringList out, err;
  int status = 0;
  {
    FileSizeLimit limit(4000);
    status = reporttool::runReportPdf({kExample, pdf}, out, err);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readAll(pdf), old);
  EXPECT_TRUE(err.join(u'\n').contains(systemWords(EFBIG))) << err.join(u'\n').toStdString();

  // The PDF fits, the Word copy does not.
  ASSERT_EQ(reporttool::runReportPdf({kExample, pdf}, out, err), 0);
  const qint64 pdfSize = QFileInfo(pdf).size();
  out.clear();
  err.clear();
  {
    FileSizeLimit limit(rlim_t(pdfSize + 1000));
    status = reporttool::runReportPdf({kExample, pdf, QStringLiteral("--rtf"), rtf}, out, err);
  }
  EXPECT_EQ(status, 1);
  EXPECT_EQ(readAll(rtf), old);
  EXPECT_TRUE(err.join(u'\n').contains(systemWords(EFBIG))) << err.join(u'\n').toStdString();
}

// The tool's Word copy is the program's: every curve picture stands in a cell of its page's
// title table (a word processor lays the table out taller than the report does, and a
// picture at a fixed page position would cover its rows).
TEST(ReportTools, WordCopyPutsTheCurvePicturesIntoTheirTables) {
  QTemporaryDir dir;
  QStringList out, err;
  const QString rtf = dir.filePath(QStringLiteral("r.rtf"));
  ASSERT_EQ(reporttool::runReportPdf({kExample, dir.filePath(QStringLiteral("r.pdf")), QStringLiteral("--rtf"), rtf},
                                     out, err),
            0)
      << err.join(u'\n').toStdString();
  const QByteArray bytes = readAll(rtf);
  const qsizetype pictures = bytes.count("{\\pict");
  EXPECT_EQ(pictures, 4);  // the four full-size curve pages
  int inCell = 0;
  for (qsizetype at = bytes.indexOf("{\\pict"); at >= 0; at = bytes.indexOf("{\\pict", at + 1))
    if (bytes.lastIndexOf("\\intbl", at) > bytes.lastIndexOf("\\row", at)) ++inCell;
  EXPECT_EQ(inCell, pictures);
}

// The report's page header names the test's own kind: its report title and "报告", so a
// self-balanced or plate test is not headed as a top-loaded one.
TEST(ReportTools, PageHeaderFollowsTheTestsTitle) {
  if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext missing";
  struct Case {
    const char* file;
    const char* header;
  };
  for (const Case& c : {Case{"self-balanced-SZ1.zph", "自平衡试验报告"}, Case{"top-loaded-SY2.zph", "单桩竖向抗压静载试验报告"},
                        Case{"plate-PB1.zph", "浅层平板载荷试验报告"}}) {
    QTemporaryDir dir;
    QStringList out, err;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    ASSERT_EQ(reporttool::runReportPdf({QStringLiteral(VKT_EXAMPLES_DIR "/") + QString::fromLatin1(c.file), pdf}, out, err), 0)
        << err.join(u'\n').toStdString();
    const QString text = testing::pdfTextSimplified(pdf).remove(u' ');
    const QString header = QString::fromUtf8(c.header);
    EXPECT_GE(text.count(header), 10) << c.file;
    for (const char* other : {"自平衡试验报告", "单桩竖向抗压静载试验报告", "浅层平板载荷试验报告"})
      if (QString::fromUtf8(other) != header) EXPECT_FALSE(text.contains(QString::fromUtf8(other))) << c.file << " " << other;
  }
}

// The Word report of vkt_exportdocs needs its curve pictures: where they cannot be written
// (no folder can be made for them, or a full disk under it) the tool exits non-zero, says
// why (the report, then the scratch folder and the cause), and leaves an existing report
// as it was.
TEST(ReportTools, ExportWithoutRoomForThePicturesWritesNoReport) {
  QTemporaryDir dir;
  const QString outDir = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(outDir));
  const QString docx = outDir + QStringLiteral("/top-loaded-SY2.docx");
  writeAllTo(docx, "an earlier report");
  const UnwritablePlaces unwritable;
  for (const UnwritablePlace& place : unwritable.places()) {
    SCOPED_TRACE(place.what);
    ScopedEnv env(unwritable.environment(place));
    QStringList out, err;
    EXPECT_EQ(reporttool::runExportDocs({kExample, outDir}, out, err), 1);
    const QString told = err.join(u'\n');
    // The report first, then the scratch folder of its pictures and the cause.
    const QRegularExpression expected(
        QRegularExpression::escape(QStringLiteral("cannot write %1: 写文件失败 %1: 临时文件夹 ").arg(docx)) +
        unwritable.scratchPattern(place, QStringLiteral("vkt-pictures")) +
        QRegularExpression::escape(QStringLiteral(": ") + place.cause()) + QStringLiteral("(\n|$)"));
    EXPECT_TRUE(expected.match(told).hasMatch()) << told.toStdString();
    EXPECT_EQ(readAll(docx), QByteArray("an earlier report"));
  }
}

// A killed vkt_exportdocs leaves nothing in the shared temporary folder, and nothing in the
// scratch folders' place that the next start does not remove.
TEST(ReportTools, KilledExportLeavesNothingTheNextStartCannotRemove) {
  QTemporaryDir dir;
  const QString shared = dir.filePath(QStringLiteral("shared"));
  const QString outDir = dir.filePath(QStringLiteral("out"));
  ASSERT_TRUE(QDir().mkpath(shared) && QDir().mkpath(outDir));
  ScopedEnv env{{"TMPDIR", shared}};
  QStringList out, err;
  ASSERT_EQ(reporttool::runExportDocs({kExample, outDir}, out, err), 0) << err.join(u'\n').toStdString();
  std::mt19937 random(20241213);
  std::uniform_int_distribution<int> pause(2000, 60000);  // microseconds
  for (int k = 0; k < 12; ++k) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      for (;;) {
        QStringList o, e;
        reporttool::runExportDocs({kExample, outDir}, o, e);
      }
    }
    ::usleep(useconds_t(pause(random)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
  }
  EXPECT_EQ(QDir(shared).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
  removeStaleScratchFolders();
  EXPECT_EQ(QDir(scratchParent()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
}

}  // namespace
}  // namespace vkt
