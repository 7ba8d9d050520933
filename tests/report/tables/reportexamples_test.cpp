// The whole report of each example file: the PDF carries every part's title, headings and
// page numbers as text, and the Word copy's RTF opens in LibreOffice where it is installed.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include "commands/filecommands.h"
#include "reportcompose.h"
#include "records/opendatafile.h"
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

}  // namespace
}  // namespace vkt
