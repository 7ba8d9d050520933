#pragma once
// The desktop services through Qt: printers from the print system, documents through
// QDesktopServices, the printer-settings program started by QProcess with a fixed
// argument list.
#include "platform/desktop.h"

class QPrinter;

namespace vkt {

// Pages first..last of the document onto the printer the print dialog set up. A printer
// that prints into a PDF file gets the file written safely (complete beside the target,
// then put in place; the old file stays on failure). False, with the cause in `error`,
// when nothing or not all was printed.
bool printOnto(const ReportDocument& doc, QPrinter& printer, int first, int last, QString* error);

class QtDesktop : public Desktop {
 public:
  bool hasUsablePrinter() override;
  void setWaitCursor(bool on) override;
  bool openDocument(const QString& path) override;
  bool startPrinterSettings() override;
  bool printDocument(const ReportDocument& doc) override;
  QString programFolder() const override;
};

}  // namespace vkt
