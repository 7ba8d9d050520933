#pragma once
// The desktop services through Qt: printers from the print system, documents through
// QDesktopServices or the desktop's opener (xdg-open) run by QProcess, the
// printer-settings program started by QProcess with a fixed argument list. Printing a report document is added by documents/ui/printingdesktop.h.
#include <QObject>

#include <memory>

#include "platform/desktop.h"

namespace vkt {

class QtDesktop : public Desktop {
 public:
  bool hasUsablePrinter() override;
  void setWaitCursor(bool on) override;
  bool openDocument(const QString& path) override;
  // Runs the desktop's opener (xdg-open) on the file and answers by its exit status when it
  // has finished; without an opener, QDesktopServices' answer at once.
  void showDocument(const QString& path, std::function<void(bool shown)> done) override;
  // The opener program showDocument runs with the file as its one argument; empty (the
  // default) finds xdg-open on the PATH.
  void setOpener(const QString& program) { opener_ = program; }
  bool startPrinterSettings() override;
  QString programFolder() const override;

 private:
  QString opener_;
  // Receives the openers' ends; answers stop when the desktop is gone.
  std::unique_ptr<QObject> receiver_ = std::make_unique<QObject>();
};

}  // namespace vkt
