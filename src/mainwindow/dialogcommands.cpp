#include "mainwindow/dialogcommands.h"

#include <QDir>

#include "curves/curvecommands.h"
#include "instrument/recording.h"
#include "parameters/form11model.h"
#include "parameters/orm16model.h"

namespace vkt::form2 {

void EngiSys_Click(Form2& f) { showForm11(f); }
void Label1_DblClick(Form2& f, int) { showForm11(f); }
void Menureal_Click(Form2& f) { showOrm16(f); }
void qjd_Click(Form2& f) { f.dialogs.show(DialogId::Form9, false); }
void proCtr_Click(Form2& f) { f.dialogs.show(DialogId::Form14, false); }
void Canle_Click(Form2& f) { f.dialogs.show(DialogId::Form6, false); }

void redYs_Click(Form2& f) {
  if (!f.ws.dataFilePath.isEmpty()) f.dialogs.show(DialogId::Form13, false);
}

void curys_Click(Form2& f) { f.dialogs.show(DialogId::frmYssj, true); }
void printSetup_Click(Form2& f) { f.dialogs.show(DialogId::frmPrintInfo, true); }

namespace {
// Loads the print-settings dialog hidden with the silent flag set.
void loadPrintInfoSilently(Form2& f) {
  f.ws.printSilently = true;
  f.dialogs.load(DialogId::frmPrintInfo);
  f.ws.printSilently = false;
}
}  // namespace

void printview_Click(Form2& f) {
  if (!f.desktop->hasUsablePrinter()) {
    if (f.ask(QStringLiteral("没有可用打印机！现在安装打印机吗？"), QStringLiteral("提示！"), MsgIcon::Information,
              false) == MsgAnswer::Yes)
      f.desktop->startPrinterSettings();  // a failure to start is ignored
    return;
  }
  f.dialogs.close(DialogId::frmPrintInfo);
  f.dialogs.close(DialogId::frmPrint);
  loadPrintInfoSilently(f);
  f.dialogs.show(DialogId::frmPrint, true);
  f.dialogs.close(DialogId::frmPrintInfo);
}

void printup_Click(Form2& f) {
  f.dialogs.close(DialogId::frmPrintInfo);
  loadPrintInfoSilently(f);
  // Printing without preview is the preview window's own procedure; it stays with the
  // print settings loaded and hidden.
}

void menutoword_Click(Form2& f) {
  f.dialogs.load(DialogId::frmPrintInfo);
  f.dialogs.close(DialogId::frmPrintInfo);
  loadPrintInfoSilently(f);
  // The Word copy itself is composed by the export of the preview.
}

void MenuHelpAbout_Click(Form2& f) { f.dialogs.show(DialogId::frmAbout, false); }

void MenuHelpTopic_Click(Form2& f) {
  const QString path = QDir(f.desktop->programFolder()).filePath(kHelpFileName);
  if (!f.desktop->openDocument(path))
    f.prompter.message(QStringLiteral("帮助文件不存在！") + QStringLiteral("\n") + QDir::toNativeSeparators(path),
                       kTitleInfo, MsgIcon::Exclamation);
}

void Label40_DblClick(Form2&) {}
void cleamark_Click(Form2& f) { f.dialogs.show(DialogId::Form15, false); }
void Menupass_Click(Form2& f) { f.dialogs.show(DialogId::Form4, false); }
void MenuC_Click(Form2& f) { f.dialogs.show(DialogId::Form5, false); }

void Menuhand_Click(Form2& f) {
  f.ws.manualRecord = true;
  writeFG2(f);
}

}  // namespace vkt::form2
