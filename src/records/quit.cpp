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
  if (ws.dataModified) {
    const MsgAnswer a = f.ask(QStringLiteral("文件没有保存！保存否？"), kTitleInfo, MsgIcon::Critical, false);
    if (a == MsgAnswer::Yes) {
      if (!MenuFileSave_Click(f)) return false;  // cancelled or failed: stay, keep the data
    } else {
      ws.dataModified = false;
    }
  }
  for (DialogId id : kQuitCloseOrder) f.dialogs.close(id);
  f.endProcess();
  return true;
}

}  // namespace vkt::form2
