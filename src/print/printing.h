#pragma once
// Printing the report and the printer check.
#include "workspace/form2.h"

namespace vkt {

// True when an installed printer can take the report.
bool CheckPrint(Form2& f);

// "没有可用打印机！现在安装打印机吗？": Yes starts the desktop's printer settings (a failure
// to start is ignored). True when the answer was Yes.
bool offerPrinterInstall(Form2& f);

// Composes the report afresh and prints all of it through the print dialog:
// no page -> "没有需要打印的文件！"; no printer -> the printer question, and on No the
// print dialog all the same (it offers a PDF file); an empty report title loads the
// print settings hidden once more; the preview is composed again (numbered from the
// first page number), the dialog shown, and both print forms unloaded afterwards (a
// preview window showing the report closes).
void PrintDaYin(Form2& f);

}  // namespace vkt
