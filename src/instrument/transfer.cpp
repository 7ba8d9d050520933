#include "instrument/transfer.h"

#include <cmath>

#include "curves/curvecommands.h"
#include "instrument/liveframe.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "parameters/form11model.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"

namespace vkt {

void emptyBufferLists(Workspace& ws) {
  resetRecordTable(ws.bufferRecords);
  ws.resetPileInfo();
}

namespace {

void requestTransfer(Form2& f, const QString& lineSettings) {
  Workspace& ws = f.ws;
  if (ws.dataModified) {
    ws.lastMsgBoxAnswer = f.prompter.askYesNoCancel(kTransferSaveQuestion, kTitleInfo, MsgIcon::None);
    if (ws.lastMsgBoxAnswer == MsgAnswer::Cancel) return;
    // A save that did not happen keeps the test: nothing unsaved is emptied.
    if (ws.lastMsgBoxAnswer == MsgAnswer::Yes && !form2::MenuFileSave_Click(f)) return;
  }
  // The port is opened before anything is emptied, so a missing device loses nothing.
  SerialLink& link = *f.MSComm1;
  link.setSettings(lineSettings);
  if (!link.isOpen() && !link.open()) {
    f.prompter.message(kPortNotOpenText + QStringLiteral("\n") + link.errorText(), kTitleInfo, MsgIcon::Exclamation);
    return;
  }
  ws.transferBusy = true;
  loadForm11(f).Command2Enabled = true;  // 上次信息
  ws.transferWatchActive = true;
  ws.transferWatchTicks = 0;
  emptyBufferLists(ws);
  ws.dataFilePath.clear();
  ws.readingCount = 0;
  buildDownwardPoints(ws);
  buildUpwardPoints(ws);
  buildPileTopPoints(ws);
  form2::MenuQScurve_Click(f);
  form2::souDat_Click(f);
  form2::transing(f);
  f.updateCommandStates();
}

}  // namespace

namespace form2 {

void RDHXZ_Click(Form2& f) { requestTransfer(f, kMode1Settings); }
void RDHXZ2_Click(Form2& f) { requestTransfer(f, kLiveSettings); }

void transing(Form2& f) {
  Workspace& ws = f.ws;
  ws.readingCount = 0;
  ws.rawReadingCount = 0;
  ws.loadSettlementRowCount = 0;
  resetRecordTable(ws.testRecords);
  ws.commandBytes[0] = 1;
  if (ws.plateArea == 0 || std::isnan(ws.plateArea)) ws.plateArea = 1.0f;
  SerialLink& link = *f.MSComm1;
  link.setReceiveThreshold(kTransferThreshold);
  link.setRts(true);
  if (!link.isOpen() && !link.open()) return;
  sendCommandFrame(f);
}

}  // namespace form2
}  // namespace vkt
