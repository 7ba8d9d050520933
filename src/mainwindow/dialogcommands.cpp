#include "mainwindow/dialogcommands.h"

#include <QDir>
#include <QFileInfo>

#include "curves/curvecommands.h"
#include "instrument/recording.h"
#include "parameters/form11model.h"
#include "parameters/orm16model.h"
#include "export/wordcopy.h"
#include "print/printforms.h"
#include "print/printing.h"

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
void printSetup_Click(Form2& f) {
  // A form still loaded from a hidden load is shown as it was left, as long as it was
  // loaded for the test as it is now; otherwise it is loaded afresh from the stored
  // settings, so that it shows the current test.
  PrintForms& forms = printForms(f);
  if (const PrintInfoForm* loaded = forms.printInfo(); loaded && loaded->loadedTest != printedTestStamp(f.ws))
    forms.unloadPrintInfo();
  forms.loadPrintInfo();
  f.dialogs.show(DialogId::frmPrintInfo, true);
}

void printview_Click(Form2& f) {
  // A preview needs no printer: the question is asked and the preview shown all the same.
  if (!CheckPrint(f)) offerPrinterInstall(f);
  PrintForms& forms = printForms(f);
  WaitCursor busy(*f.desktop);  // while the report is composed
  forms.unloadPrintInfo();
  forms.unloadPreview();
  forms.reloadPrintInfoSilently().Form_Load();
  forms.wordCopy = [&f] { exportPreviewToWord(f); };
  forms.loadPreview();
  busy.release();
  f.dialogs.show(DialogId::frmPrint, true);
  forms.unloadPrintInfo();
}

void printup_Click(Form2& f) {
  printForms(f).reloadPrintInfoSilently();
  PrintDaYin(f);
}

void menutoword_Click(Form2& f) {
  PrintForms& forms = printForms(f);
  forms.loadPrintInfo().Form_Load();
  forms.reloadPrintInfoSilently();
  exportPreviewToWord(f);
}

void MenuHelpAbout_Click(Form2& f) { f.dialogs.show(DialogId::frmAbout, false); }

void MenuHelpTopic_Click(Form2& f) {
  const QString path = QDir(f.desktop->programFolder()).filePath(kHelpFileName);
  const QString shown = QDir::toNativeSeparators(path);
  if (!QFileInfo(path).isFile()) {
    f.prompter.message(QStringLiteral("帮助文件不存在！") + QStringLiteral("\n") + shown, kTitleInfo, MsgIcon::Exclamation);
    return;
  }
  // The file is there, but nothing on this desktop shows it (no opener, or the opener
  // found no program for it): say where it is, when the opener has given up.
  Prompter& prompter = f.prompter;
  f.desktop->showDocument(path, [&prompter, shown](bool done) {
    if (!done)
      prompter.message(QStringLiteral("没有可以显示帮助文件的程序！\n帮助文件在：") + shown, kTitleInfo,
                       MsgIcon::Exclamation);
  });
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
