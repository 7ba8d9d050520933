/*
 * Keeps each main window's loaded print-settings and preview forms in shared pointers and loads
 * them on demand. An unloaded print-settings form is parked in retired_ rather than destroyed,
 * because the unload can be triggered from that form's own handler; it is released at the next
 * load.
 */
#include "print/printforms.h"

namespace vkt {

PrintForms& printForms(Form2& f) {
  if (!f.printForms) f.printForms = std::make_shared<PrintForms>(f);
  return *f.printForms;
}

PrintInfoForm& PrintForms::loadPrintInfo() {
  if (!printInfo_) {
    retired_.reset();
    printInfo_ = std::make_shared<PrintInfoForm>(f_);
    printInfo_->unload = [this] { unloadPrintInfo(); };
    printInfo_->Form_Load();
  }
  return *printInfo_;
}

void PrintForms::unloadPrintInfo() {
  // Clearing the handler stops a retired form from unloading its successor.
  if (printInfo_) printInfo_->unload = nullptr;
  retired_ = std::move(printInfo_);
  f_.dialogs.close(DialogId::frmPrintInfo);
}

PrintInfoForm& PrintForms::reloadPrintInfoSilently() {
  unloadPrintInfo();
  f_.ws.printSilently = true;
  PrintInfoForm& form = loadPrintInfo();
  f_.ws.printSilently = false;
  return form;
}

PreviewForm& PrintForms::loadPreview() {
  if (!preview_) {
    preview_ = std::make_shared<PreviewForm>(f_.ws);
    preview_->Form_Load(drawingSurface());
  }
  return *preview_;
}

PreviewForm& PrintForms::recomposePreview() {
  if (preview_) preview_->Form_Unload();
  preview_.reset();
  return loadPreview();
}

void PrintForms::unloadPreview() {
  if (preview_) preview_->Form_Unload();
  preview_.reset();
  f_.dialogs.close(DialogId::frmPrint);
}

void PrintForms::previewWindowClosed(const PreviewForm* form) {
  // A window still showing an older form, as recomposePreview leaves one, does not unload the
  // current form.
  if (form && preview_.get() == form) {
    preview_->Form_Unload();
    preview_.reset();
  }
}

void PrintForms::printInfoWindowClosed(const PrintInfoForm* form) {
  if (form && printInfo_.get() == form) printInfo_.reset();
}

}  // namespace vkt
