#include "platform/ui/qtdesktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include "platform/reportdocument.h"

namespace vkt {

bool QtDesktop::hasUsablePrinter() {
  for (const QPrinterInfo& p : QPrinterInfo::availablePrinters())
    if (!p.isNull() && p.state() != QPrinter::Error) return true;
  return false;
}

bool QtDesktop::openDocument(const QString& path) {
  if (!QFileInfo::exists(path)) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool QtDesktop::startPrinterSettings() {
  // Known printer-settings programs, each with its fixed argument list.
  const struct {
    const char* name;
    QStringList args;
  } programs[] = {{"system-config-printer", {}}, {"gnome-control-center", {QStringLiteral("printers")}}};
  for (const auto& p : programs) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(p.name));
    if (!program.isEmpty() && QProcess::startDetached(program, p.args)) return true;
  }
  return false;
}

bool QtDesktop::printDocument(const ReportDocument& doc) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QSizeF(doc.pageWidth() / 20.0, doc.pageHeight() / 20.0), QPageSize::Point));
  printer.setFullPage(true);
  printer.setDocName(QStringLiteral("vkt"));
  // Without an installed printer the dialog still offers printing into a PDF file.
  if (QPrinterInfo::availablePrinters().isEmpty()) printer.setOutputFormat(QPrinter::PdfFormat);
  QPrintDialog dialog(&printer);
  dialog.setWindowTitle(QStringLiteral("打印"));
  dialog.setMinMax(1, std::max(1, doc.pageCount()));
  if (dialog.exec() != QDialog::Accepted) return false;
  int first = 0, last = doc.pageCount() - 1;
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

void QtDesktop::setWaitCursor(bool on) {
  if (on) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

QString QtDesktop::programFolder() const { return QCoreApplication::applicationDirPath(); }

}  // namespace vkt
