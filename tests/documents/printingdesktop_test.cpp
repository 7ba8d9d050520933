// Printing through the print dialog's printer: "print to file" writes the PDF safely.
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "documents/ui/printingdesktop.h"
#include "documents/reportdocument.h"
#include "support/filesizelimit.h"
#include "support/systemwords.h"

namespace vkt {
namespace {

TEST(QtDesktop, PrintToFileOnAFullDiskKeepsTheOldFileAndSaysWhy) {
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
  {
    QFile f(pdf);
    // The old contents are written first so the failed print can be shown to leave this file
    // untouched.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old report");
  }
  ReportDocument doc;
  doc.startDoc();
  for (int i = 0; i < 300; ++i) doc.paragraph(QStringLiteral("试桩报告 %1").arg(i));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  QString error;
  bool printed = true;
  {
    // The size limit lasts only for this block, so the later print runs without it.
    FileSizeLimit limit(3000);
    printed = printOnto(doc, printer, 0, doc.pageCount() - 1, &error);
  }
  EXPECT_FALSE(printed);
  // Going past the size limit fails the write with EFBIG, and the message carries the system's own
  // words for that error.
  EXPECT_TRUE(error.contains(systemWords(EFBIG))) << error.toStdString();
  QFile f(pdf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old report"));
  f.close();
  // With no limit the same printer prints the first two pages, which replace the old file with a
  // PDF.
  ASSERT_TRUE(printOnto(doc, printer, 0, 1, &error));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}

}  // namespace
}  // namespace vkt
