#pragma once
// Printing a report document: the Qt desktop whose print command shows the print dialog,
// and the printing onto the printer that dialog set up.
#include "platform/ui/qtdesktop.h"

class QPrinter;

namespace vkt {

// Pages first..last of the document onto the printer the print dialog set up. A printer
// that prints into a PDF file gets the file written safely (complete beside the target,
// then put in place; the old file stays on failure). False, with the cause in `error`,
// when nothing or not all was printed.
bool printOnto(const ReportDocument& doc, QPrinter& printer, int first, int last, QString* error);

class QtPrintingDesktop : public QtDesktop {
 public:
  bool printDocument(const ReportDocument& doc) override;
};

}  // namespace vkt
