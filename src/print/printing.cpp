#include "print/printing.h"

#include "print/printforms.h"
#include "report/reportparts.h"

namespace vkt {

bool CheckPrint(Form2& f) { return f.desktop->hasUsablePrinter(); }

bool offerPrinterInstall(Form2& f) {
  if (f.ask(QStringLiteral("没有可用打印机！现在安装打印机吗？"), QStringLiteral("提示！"), MsgIcon::Information, false) !=
      MsgAnswer::Yes)
    return false;
  if (f.desktop->startPrinterSettings()) return true;
  // Without a printer-settings program the user is told so, and printing goes on to the
  // print dialog, which can still print into a PDF file.
  f.prompter.message(kNoPrinterSettingsText, QStringLiteral("提示！"), MsgIcon::Information);
  return false;
}

void PrintDaYin(Form2& f) {
  PrintForms& forms = printForms(f);
  if (forms.loadPreview().pageCount() == 0) {
    f.prompter.message(QStringLiteral("没有需要打印的文件！"), QStringLiteral("提示"), MsgIcon::Critical);
    return;
  }
  if (!CheckPrint(f) && offerPrinterInstall(f)) return;
  if (reportTitle(f.ws).isEmpty()) forms.reloadPrintInfoSilently();
  // Composed once more, so the pages are numbered from the first page number and follow
  // the settings as they are now.
  PreviewForm& preview = forms.recomposePreview();
  f.desktop->printDocument(preview.vp);
  forms.unloadPrintInfo();
  forms.unloadPreview();
}

}  // namespace vkt
