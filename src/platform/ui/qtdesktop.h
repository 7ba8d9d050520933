#pragma once
// The desktop services through Qt: printers from the print system, documents through
// QDesktopServices, the printer-settings program started by QProcess with a fixed
// argument list. Printing a report document is added by documents/ui/printingdesktop.h.
#include "platform/desktop.h"

namespace vkt {

class QtDesktop : public Desktop {
 public:
  bool hasUsablePrinter() override;
  void setWaitCursor(bool on) override;
  bool openDocument(const QString& path) override;
  bool startPrinterSettings() override;
  QString programFolder() const override;
};

}  // namespace vkt
