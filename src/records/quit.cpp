/*
 * Quits the program in three steps: askToSaveFirst settles unsaved data, each window in
 * kQuitCloseOrder is closed in array order, then endProcess runs. A Yes whose save fails stops the
 * quit before any window is closed.
 */
#include "records/quit.h"

#include "records/savedatafile.h"

namespace vkt::form2 {

const DialogId kQuitCloseOrder[20] = {
    DialogId::Form1,   DialogId::Form3,      DialogId::Form4,  DialogId::Form5,   DialogId::Form6,
    DialogId::frmWYxz, DialogId::FrmAT24C64, DialogId::Form8,  DialogId::Form9,   DialogId::Form10,
    DialogId::Form11,  DialogId::Form12,     DialogId::Form13, DialogId::Form14,  DialogId::Form15,
    DialogId::Form16,  DialogId::orm16,      DialogId::frmAbout, DialogId::frmPrintInfo, DialogId::frmPrint,
};

bool MenuFileQuit_Click(Form2& f) {
  Workspace& ws = f.ws;
  switch (askToSaveFirst(f, true)) {
    case SaveQuestionResult::SaveFailed: return false;  // cancelled or failed: stay, keep the data
    // On No the unsaved data is given up: dataModified is cleared before the windows close.
    case SaveQuestionResult::Declined: ws.dataModified = false; break;
    default: break;
  }
  for (DialogId id : kQuitCloseOrder) f.dialogs.close(id);
  f.endProcess();
  return true;
}

}  // namespace vkt::form2
