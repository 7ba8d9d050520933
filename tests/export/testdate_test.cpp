// The test date that every document of one data file shows: the stored date, or today's
// date in one fixed format whatever the locale, alike in the project window, the Word
// report, the report pages (PDF and printer) and the Word copy.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLocale>

#include "commands/filecommands.h"
#include "export/wordreport.h"
#include "reportcompose.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

// Every text the composed report places, on all its pages.
QStringList reportTexts(Workspace& ws) {
  ReportDocument doc;
  reporttool::composePreview(ws, doc);
  QStringList texts;
  for (int p = 0; p < doc.pageCount(); ++p) texts += doc.pageTexts(p);
  return texts;
}

TEST(TestDate, EveryDocumentShowsOneDateWhateverTheLocale) {
  // The default locale comes back however the test ends.
  const struct RestoreLocale {
    QLocale before;
    ~RestoreLocale() { QLocale::setDefault(before); }
  } restore;
  FormFixture x;
  const QString file = x.path(QStringLiteral("SZ1.zph"));
  ASSERT_TRUE(QFile::copy(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QStringLiteral("self-balanced-SZ1.zph")), file));
  x.prompter.fileNames.push_back(file);
  reporttool::fullReportSettings(x.ws);
  form2::openFile_Click(x.f);
  ASSERT_EQ(x.ws.dataFilePath, file);
  x.ws.today = [] { return QDate(2026, 12, 13); };

  const struct {
    const char* stored;
    QString shown;
  } dates[] = {{"", QStringLiteral("2026-12-13")},
               {" 0 ", QStringLiteral("2026-12-13")},
               {" 2023-05-18", QStringLiteral("2023-05-18")}};
  for (const char* locale : {"C", "zh_CN", "en_US", "de_DE"}) {
    QLocale::setDefault(QLocale(QString::fromLatin1(locale)));
    for (const auto& d : dates) {
      const QString where = QStringLiteral("%1, stored \"%2\"").arg(QString::fromLatin1(locale), QString::fromLatin1(d.stored));
      x.f.dialogs.close(DialogId::Form11);
      x.ws.testRecords[9].hdrText = d.stored;
      // The project window and the Word report.
      const ProjectTexts project = projectTextsOfForm(x.f);
      EXPECT_EQ(project[2], d.shown) << where.toStdString();
      EXPECT_EQ(wordHeaderTexts(project, true)[2].trimmed(), QStringLiteral("测试日期:") + d.shown) << where.toStdString();
      x.f.dialogs.close(DialogId::Form11);
      x.ws.testRecords[9].hdrText = d.stored;

      // The report pages: the project lines and the date cells of the title tables.
      const QStringList texts = reportTexts(x.ws);
      EXPECT_GE(texts.count(d.shown), 3) << where.toStdString();
      int lines = 0;
      for (const QString& t : texts) {
        const qsizetype k = t.indexOf(QStringLiteral("检测日期: "));
        if (k < 0) continue;
        ++lines;
        EXPECT_EQ(t.mid(k + 6).trimmed(), d.shown) << where.toStdString();
      }
      EXPECT_GT(lines, 0) << where.toStdString();

      // The Word copy of the same composition.
      ReportDocument copy;
      const QString rtf = x.path(QStringLiteral("copy.rtf"));
      ASSERT_TRUE(reporttool::composeWordCopy(x.ws, copy, rtf));
      EXPECT_TRUE(x.readAll(rtf).contains(d.shown.toLatin1())) << where.toStdString();
    }
  }
}

}  // namespace
}  // namespace vkt
