#pragma once
// What the program asks of the desktop: whether a usable printer is installed, opening
// a document (a written report, the help file) with the desktop's own program, starting the
// printer-settings program, printing a report through the print dialog, and the
// hourglass pointer. The base class is the answer of a desktop without any of
// them (and what tests start from); the window supplies the real one.
#include <QString>

#include <functional>

namespace vkt {

class ReportDocument;

class Desktop {
 public:
  virtual ~Desktop() = default;
  // True when an installed printer can be used.
  virtual bool hasUsablePrinter() { return false; }
  // Opens a local file with the desktop's program for it; false when it could not.
  virtual bool openDocument(const QString& path) {
    (void)path;
    return false;
  }
  // Opens a local file with the desktop's program for it and tells `done` whether it was
  // shown: at once, or when the desktop's opener has finished (the window goes on
  // meanwhile). An opener that starts but cannot show the file counts as not shown. This
  // default asks openDocument.
  virtual void showDocument(const QString& path, std::function<void(bool shown)> done) { done(openDocument(path)); }
  // Starts the desktop's printer-settings program by a fixed argument list (never
  // through a shell); false when none is installed or it did not start.
  virtual bool startPrinterSettings() { return false; }
  // Shows the print dialog for a report document and, when the user confirms, prints all
  // of it (a printer, or a PDF file where the dialog offers one); false when nothing was
  // printed.
  virtual bool printDocument(const ReportDocument& doc) {
    (void)doc;
    return false;
  }
  // The folder of the program's executable.
  virtual QString programFolder() const { return {}; }
  // The window's mouse pointer: the hourglass while a long command blocks the window
  // (true), the default again (false).
  virtual void setWaitCursor(bool on) { (void)on; }
};

// The hourglass from construction to release() or the end of the scope.
class WaitCursor {
 public:
  explicit WaitCursor(Desktop& desktop) : desktop_(&desktop) { desktop.setWaitCursor(true); }
  ~WaitCursor() { release(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  // The default pointer again (before a message or a window the user is to answer).
  void release() {
    if (desktop_) desktop_->setWaitCursor(false);
    desktop_ = nullptr;
  }

 private:
  Desktop* desktop_;
};

}  // namespace vkt
