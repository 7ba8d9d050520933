// The dialogs that exist, by their identity. One line per dialog.
#include "curves/ui/form15dialog.h"
#include "editing/ui/form8dialog.h"
#include "editing/ui/frmwyxzdialog.h"
#include "instrument/ui/frmat24c64dialog.h"
#include "instrument/ui/testcontroldialogs.h"
#include "loadsteps/ui/form1dialog.h"
#include "mainwindow/ui/qtdialoghost.h"
#include "print/ui/previewwindow.h"
#include "print/ui/printinfodialog.h"
#include "parameters/ui/form11dialog.h"
#include "parameters/ui/form9dialog.h"
#include "parameters/ui/orm16dialog.h"
#include "parameters/ui/rightsdialogs.h"
#include "rawdata/ui/form12window.h"
#include "rawdata/ui/form13window.h"
#include "rawdata/ui/frmyssjdialog.h"
#include "records/ui/form10dialog.h"

namespace vkt {

// Each call pairs a DialogId with a lambda that constructs that dialog over the shared Form2
// model. Each call of a lambda allocates a new object with new and returns it. A dialog built from
// these factories works on the same model as the main window, so its changes land in the workspace
// that the window shows.
void registerDialogs(QtDialogHost& host) {
  host.registerDialog(DialogId::Form1, [](Form2& f, QWidget* p) { return new Form1Dialog(f, p); });
  host.registerDialog(DialogId::Form10, [](Form2& f, QWidget* p) { return new Form10Dialog(f, p); });
  host.registerDialog(DialogId::frmWYxz, [](Form2& f, QWidget* p) { return new FrmWYxzDialog(f, p); });
  host.registerDialog(DialogId::Form8, [](Form2& f, QWidget* p) { return new Form8Dialog(f, p); });
  host.registerDialog(DialogId::FrmAT24C64, [](Form2& f, QWidget* p) { return new FrmAT24C64Dialog(f, p); });
  host.registerDialog(DialogId::orm16, [](Form2& f, QWidget* p) { return new Orm16Dialog(f, p); });
  host.registerDialog(DialogId::Form11, [](Form2& f, QWidget* p) { return new Form11Dialog(f, p); });
  host.registerDialog(DialogId::Form9, [](Form2& f, QWidget* p) { return new Form9Dialog(f, p); });
  host.registerDialog(DialogId::Form4, [](Form2& f, QWidget* p) { return new Form4Dialog(f, p); });
  host.registerDialog(DialogId::Form5, [](Form2& f, QWidget* p) { return new Form5Dialog(f, p); });
  host.registerDialog(DialogId::frmAbout, [](Form2& f, QWidget* p) { return new FrmAboutDialog(f, p); });
  host.registerDialog(DialogId::Form14, [](Form2& f, QWidget* p) { return new Form14Dialog(f, p); });
  host.registerDialog(DialogId::Form6, [](Form2& f, QWidget* p) { return new Form6Dialog(f, p); });
  host.registerDialog(DialogId::Form15, [](Form2& f, QWidget* p) { return new Form15Dialog(f, p); });
  // The identity names and the class names differ here: frmPrint builds a PreviewWindow and
  // frmPrintInfo builds a PrintInfoDialog.
  host.registerDialog(DialogId::frmPrint, [](Form2& f, QWidget* p) { return new PreviewWindow(f, p); });
  host.registerDialog(DialogId::frmPrintInfo, [](Form2& f, QWidget* p) { return new PrintInfoDialog(f, p); });
  host.registerDialog(DialogId::frmYssj, [](Form2& f, QWidget* p) { return new FrmYssjDialog(f, p); });
  // Form13 and Form12 ignore the parent pointer and construct their windows from the model alone.
  // The entries above this line all pass p on to the dialog.
  host.registerDialog(DialogId::Form13, [](Form2& f, QWidget*) { return new Form13Window(f); });
  host.registerDialog(DialogId::Form12, [](Form2& f, QWidget*) { return new Form12Window(f); });
}

}  // namespace vkt
