// The record-table and raw-table pages of every example data file, as the preview and the
// Word copy print them.
#include <QDir>

#include <gtest/gtest.h>

#include "commands/filecommands.h"
#include "mainwindow/startup.h"
#include "records/opendatafile.h"
#include "report/recordtables/recordtablereport.h"
#include "support/formfixture.h"

namespace vkt {
namespace {

struct ExampleCase {
  const char* fileName;
  const char* pileTop;   // print setting of the pile-top group
  int columns;           // of the record table
  const char* firstLoad;  // load cell of the first row
};

const ExampleCase kCases[] = {
    {"self-balanced-SZ1.zph", "0", 10, "0"},
    {"self-balanced-SZ1.zph", "1", 10, "0"},  // no pile-top gauge in use
    {"top-loaded-SY2.zph", "0", 11, "0"},  // format two (oil-pressure file)
    {"top-loaded-SY2.zph", "1", 11, "0"},  // no pile-top gauge in use
    {"pile-top-SY4.zph", "0", 10, "0"},
    {"pile-top-SY4.zph", "1", 14, "0"},    // with gauges 5# to 8#
    {"plate-PB1.zph", "0", 10, "0"},
    {"legacy-SZ3.wrm", "0", 10, "0"},  // largest step load 4000: whole numbers
};

int pagesFor(int count) { return (count + 24) / 25; }

TEST(RecordTableExamples, PreviewAndWordCopyOfEveryExample) {
  for (const ExampleCase& c : kCases) {
    const QString id = QString::fromLatin1(c.fileName) + QLatin1Char('/') + QLatin1String(c.pileTop);
    FormFixture x;
    Workspace& ws = x.ws;
    repairInfoTable(ws);
    x.prompter.fileNames.push_back(QDir(QStringLiteral(VKT_EXAMPLES_DIR)).filePath(QString::fromLatin1(c.fileName)));
    form2::openFile_Click(x.f);
    ASSERT_GT(ws.readingCount, 25) << id.toStdString();
    ws.infoTable[0].value = QStringLiteral("1");
    ws.infoTable[8].value = QStringLiteral("1");
    ws.infoTable[49].text = QStringLiteral("0");
    ws.infoTable[53].text = QString::fromLatin1(c.pileTop);
    const bool plate = !ws.pileTest;

    ReportDocument doc;
    doc.startDoc();
    int numbers = 0;
    previewRecordTable(ws, doc, [&](int) { ++numbers; });
    const int recordPages = pagesFor(ws.readingCount);
    ASSERT_EQ(int(doc.tables().size()), 2 * recordPages) << id.toStdString();
    const ReportTable& first = doc.tables()[1];
    EXPECT_EQ(first.cols, c.columns) << id.toStdString();
    EXPECT_EQ(first.rows, 27) << id.toStdString();
    EXPECT_EQ(first.cell(3, 1).text, QStringLiteral("1"));
    EXPECT_EQ(first.cell(3, 2).text, QString::fromLatin1(c.firstLoad)) << id.toStdString();
    EXPECT_EQ(doc.tables()[size_t(2 * recordPages - 1)].rows, ws.readingCount - 25 * (recordPages - 1) + 2);
    previewRawTable(ws, doc, [&](int) { ++numbers; });
    const int rawPages = pagesFor(ws.rawReadingCount);
    EXPECT_EQ(int(doc.tables().size()), 2 * (recordPages + rawPages)) << id.toStdString();
    EXPECT_EQ(numbers, recordPages + rawPages);
    EXPECT_EQ(doc.pageCount(), recordPages + rawPages) << id.toStdString();
    EXPECT_EQ(ws.pileTest, !plate);

    ReportDocument word;
    word.startDoc();
    wordCopyRecordTable(ws, word);
    wordCopyRawTable(ws, word);
    ASSERT_EQ(word.tables().size(), 4u);
    EXPECT_EQ(word.tables()[1].rows, ws.readingCount + 2);
    EXPECT_EQ(word.tables()[3].rows, ws.rawReadingCount + 2);
    EXPECT_EQ(word.tables()[1].cell(2 + ws.readingCount, 1).text, QString::number(ws.readingCount));
  }
}

}  // namespace
}  // namespace vkt
