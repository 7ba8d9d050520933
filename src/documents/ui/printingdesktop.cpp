/*
 * Shows the print dialog for a report document and prints the pages the user picked. printDocument
 * sizes the page, limits the dialog to the document's pages, turns the chosen 1-based range into
 * 0-based indices, and passes them to printOnto, showing a warning when that fails.
 */
#include "documents/ui/printingdesktop.h"

#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

#include "documents/reportdocument.h"

namespace vkt {

bool QtPrintingDesktop::printDocument(const ReportDocument& doc) {
  QPrinter printer(QPrinter::HighResolution);
  // Document sizes are divided by 20 and read as points, e.g. a width of 11906 gives 595.3 pt.
  printer.setPageSize(QPageSize(QSizeF(doc.pageWidth() / 20.0, doc.pageHeight() / 20.0), QPageSize::Point));
  printer.setFullPage(true);
  printer.setDocName(QStringLiteral("vkt"));
  // Without an installed printer the dialog still offers printing into a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog dialog(&printer);
  dialog.setWindowTitle(QStringLiteral("打印"));
  // std::max keeps the dialog range valid for a document with no pages.
  dialog.setMinMax(1, std::max(1, doc.pageCount()));
  if (dialog.exec() != QDialog::Accepted) return false;
  int first = 0, last = doc.pageCount() - 1;
  // A fromPage of 0 means no range was chosen; pages 2..4 become 1..3, and last never falls below
  // first.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = printer.fromPage() - 1;
    last = std::max(first, printer.toPage() - 1);
  }
  QString error;
  if (printOnto(doc, printer, first, last, &error)) return true;
  QMessageBox::warning(dialog.parentWidget(), QStringLiteral("系统警告！"),
                       QStringLiteral("打印失败！\n") + error);
  return false;
}

bool printOnto(const ReportDocument& doc, QPrinter& printer, int first, int last, QString* error) {
  // Only PDF output with a file name is written through writePdf; every other case goes to
  // doc.print.
  if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
    QString cause;
    if (doc.writePdf(printer.outputFileName(), &cause, first, last)) return true;
    if (error) *error = QStringLiteral("%1: %2").arg(printer.outputFileName(), cause);
    return false;
  }
  if (doc.print(printer, first, last)) return true;
  if (error) *error = QStringLiteral("the printer could not be used");
  return false;
}

}  // namespace vkt
