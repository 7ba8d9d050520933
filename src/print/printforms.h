#pragma once
// The print subsystem's loaded forms: the print-settings form frmPrintInfo and the preview
// form frmPrint exist (and load) without a window; a window shown for either is a view
// of the loaded form. One holder per main window, created on first use.
#include <functional>
#include <memory>

#include "print/previewform.h"
#include "print/printinfoform.h"
#include "workspace/form2.h"

namespace vkt {

class PrintForms {
 public:
  explicit PrintForms(Form2& f) : f_(f) {}

  // frmPrintInfo: the loaded form, or nullptr.
  PrintInfoForm* printInfo() const { return printInfo_.get(); }
  std::shared_ptr<PrintInfoForm> printInfoShared() const { return printInfo_; }
  // Loads the form when it is not loaded (its Form_Load runs); the loaded form.
  PrintInfoForm& loadPrintInfo();
  // Unloads it (a window showing it closes).
  void unloadPrintInfo();
  // The hidden load the preview, printing and the Word copy start with: unload, load with
  // printSilently set, clear printSilently.
  PrintInfoForm& reloadPrintInfoSilently();

  // frmPrint: the loaded form, or nullptr.
  PreviewForm* preview() const { return preview_.get(); }
  std::shared_ptr<PreviewForm> previewShared() const { return preview_; }
  // Loads the form when it is not loaded: its Form_Load composes the report.
  PreviewForm& loadPreview();
  // Unloads the form and loads it again (composing afresh); a window showing the old
  // form stays open.
  PreviewForm& recomposePreview();
  // Unloads it: the page counter goes back to 0 and a window showing it closes.
  void unloadPreview();
  // A window showing `form` was closed by the user: the form is unloaded when it is the
  // loaded one.
  void previewWindowClosed(const PreviewForm* form);
  void printInfoWindowClosed(const PrintInfoForm* form);

  // The surface the report's curves are drawn on: the print-settings form's, or the
  // holder's own while that form is not loaded.
  DrawSurface& drawingSurface() { return printInfo_ ? printInfo_->VSDraw1 : surface_; }

  // The Word copy of the preview (set by the main window; the preview's 导出Word calls it).
  std::function<void()> wordCopy;

 private:
  Form2& f_;
  std::shared_ptr<PrintInfoForm> printInfo_;
  std::shared_ptr<PrintInfoForm> retired_;  // unloaded from its own handler: kept until the next load
  std::shared_ptr<PreviewForm> preview_;
  DrawSurface surface_;
};

// The holder of a main window (created on first use).
PrintForms& printForms(Form2& f);

}  // namespace vkt
