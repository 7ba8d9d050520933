// Printing: the empty report, the printer check and its question, the title reload, and
// the composed report printed whole to a PDF file through a QPrinter.
#include <gtest/gtest.h>

#include <QPrinter>
#include <QTemporaryDir>

#include "print/printfixture.h"
#include "print/printforms.h"
#include "print/printing.h"
#include "support/pdftext.h"

namespace vkt {
namespace {

// A desktop that prints into a PDF file through QPrinter when the "dialog" is confirmed.
struct PdfDesktop : Desktop {
  // What hasUsablePrinter reports; false makes PrintDaYin ask whether to install a printer before
  // going on.
  bool printer = true;
  bool confirm = true;
  // What startPrinterSettings returns; false makes PrintDaYin show kNoPrinterSettingsText and then
  // still open the print dialog.
  bool settingsProgram = true;
  // Counters the tests read back to see which branch PrintDaYin took and how many pages reached
  // the printer.
  int settingsStarts = 0;
  int dialogs = 0;
  int printedPages = 0;
  QString pdf;
  bool hasUsablePrinter() override { return printer; }
  bool startPrinterSettings() override {
    ++settingsStarts;
    return settingsProgram;
  }
  // Each call counts as one dialog; with confirm false it returns false before the QPrinter
  // exists, so no PDF file is written.
  bool printDocument(const ReportDocument& doc) override {
    ++dialogs;
    if (!confirm) return false;
    QPrinter p(QPrinter::HighResolution);
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(pdf);
    p.setPageSize(QPageSize(QPageSize::A4));
    // Full-page mode puts the coordinate origin at the paper corner, so the document's own margins
    // place the content.
    p.setFullPage(true);
    // Recorded before printing, so it holds the composed page count even if doc.print fails.
    printedPages = doc.pageCount();
    return doc.print(p);
  }
};

struct PrintingFixture : PrintFixture {
  PdfDesktop desktop;
  PrintingFixture() {
    // Routes PrintDaYin's printer calls to this desktop; the PDF goes to report.pdf under the
    // fixture's path.
    f.desktop = &desktop;
    desktop.pdf = path(QStringLiteral("report.pdf"));
  }
};

TEST(Printing, EmptyReportGivesTheMessageAndPrintsNothing) {
  PrintingFixture x;
  x.allPartsOff();
  PrintDaYin(x.f);
  ASSERT_EQ(x.prompter.log.size(), 1u);
  EXPECT_EQ(x.prompter.log[0].text, QStringLiteral("没有需要打印的文件！"));
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("提示"));
  EXPECT_EQ(x.prompter.log[0].icon, MsgIcon::Critical);
  EXPECT_EQ(x.desktop.dialogs, 0);
  EXPECT_NE(printForms(x.f).preview(), nullptr);  // stays loaded
}

TEST(Printing, NoPrinterAsksYesOpensSettingsNoGoesOnToThePdfDialog) {
  PrintingFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  x.desktop.printer = false;
  // One queued answer: Yes starts the settings program and ends the run without a dialog.
  x.prompter.answers = {MsgAnswer::Yes};
  PrintDaYin(x.f);
  EXPECT_EQ(x.prompter.texts(), QStringList{QStringLiteral("没有可用打印机！现在安装打印机吗？")});
  EXPECT_EQ(x.prompter.log[0].title, QStringLiteral("提示！"));
  EXPECT_EQ(x.desktop.settingsStarts, 1);
  EXPECT_EQ(x.desktop.dialogs, 0);
  // Answering No skips the settings program and goes straight on to the dialog.
  x.prompter.answers = {MsgAnswer::No};
  PrintDaYin(x.f);
  EXPECT_EQ(x.desktop.dialogs, 1);
  EXPECT_EQ(x.desktop.settingsStarts, 1);
}

TEST(Printing, NoPrinterNorSettingsProgramSaysSoAndOffersThePdfDialog) {
  PrintingFixture x;
  ASSERT_TRUE(x.open("self-balanced-SZ1.zph"));
  x.desktop.printer = false;
  x.desktop.settingsProgram = false;
  x.prompter.answers = {MsgAnswer::Yes};
  PrintDaYin(x.f);
  EXPECT_EQ(x.prompter.texts(),
            (QStringList{QStringLiteral("没有可用打印机！现在安装打印机吗？"), kNoPrinterSettingsText}));
  EXPECT_EQ(x.desktop.settingsStarts, 1);
  EXPECT_EQ(x.desktop.dialogs, 1);
  EXPECT_GT(x.desktop.printedPages, 0);
}

TEST(Printing, PrintsTheWholeReportIntoAPdfAndUnloadsBothForms) {
  PrintingFixture x;
  ASSERT_TRUE(x.open("plate-PB1.zph"));
  x.allPartsOff();
  // Two parts with scope 0 and format 3, starting at 4, should give the pages "第 4 页" and "第 5 页".
  x.set(info::printSummaryTable, "1");
  x.set(info::printQsCurve, "1");
  x.set(info::pageNumberScope, "0");
  x.set(info::pageNumberFormat, "3");
  x.set(info::firstPageNumber, "4");
  // Reloads the print info so that PrintDaYin composes with the values set above.
  printForms(x.f).reloadPrintInfoSilently();
  PrintDaYin(x.f);
  EXPECT_EQ(x.desktop.dialogs, 1);
  EXPECT_EQ(x.desktop.printedPages, 2);
  // After a print, both the preview and the print info are unloaded.
  EXPECT_EQ(printForms(x.f).preview(), nullptr);
  EXPECT_EQ(printForms(x.f).printInfo(), nullptr);
  if (!testing::havePdfToText()) GTEST_SKIP() << "pdftotext missing";
  // pdftotext folds the blanks between Chinese characters: compare without blanks.
  const QString text = testing::pdfTextSimplified(x.desktop.pdf).remove(QLatin1Char(' '));
  EXPECT_TRUE(text.contains(QStringLiteral("汇总表"))) << text;
  EXPECT_TRUE(text.contains(QStringLiteral("第4页"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("第5页")));

  // Printing twice numbers both printouts from the first page number.
  PrintDaYin(x.f);
  // The second print overwrites the same PDF, and its numbering starts again at 4.
  EXPECT_TRUE(testing::pdfTextSimplified(x.desktop.pdf).remove(QLatin1Char(' ')).contains(QStringLiteral("第4页")));
}

TEST(Printing, CancelledDialogPrintsNothingAndStillUnloads) {
  PrintingFixture x;
  x.desktop.confirm = false;
  // Loading the preview first lets the test show that a cancelled dialog still unloads it.
  printForms(x.f).loadPreview();
  PrintDaYin(x.f);
  EXPECT_EQ(x.desktop.dialogs, 1);
  EXPECT_FALSE(QFile::exists(x.desktop.pdf));
  EXPECT_EQ(printForms(x.f).preview(), nullptr);
}

}  // namespace
}  // namespace vkt
