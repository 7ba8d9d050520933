#pragma once
// Printing the report and the printer check.
#include "workspace/form2.h"

namespace vkt {

// True when an installed printer can take the report.
bool CheckPrint(Form2& f);

// What Yes to the printer question says where no printer-settings program is installed.
inline const QString kNoPrinterSettingsText =
    QStringLiteral("没有安装打印机设置程序！请在系统中添加打印机。\n现在仍可打印到PDF文件。");

// "没有可用打印机！现在安装打印机吗？": Yes starts the desktop's printer settings, or says that
// none is installed. True when they were started.
bool offerPrinterInstall(Form2& f);

// Composes the report afresh and prints all of it through the print dialog:
// no page -> "没有需要打印的文件！"; no printer -> the printer question, and unless the
// printer settings were started the print dialog all the same (it offers a PDF file); an empty report title loads the
// print settings hidden once more; the preview is composed again (numbered from the
// first page number), the dialog shown, and both print forms unloaded afterwards (a
// preview window showing the report closes).
void PrintDaYin(Form2& f);

}  // namespace vkt
