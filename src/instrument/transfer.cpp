#include "instrument/transfer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "curves/curvecommands.h"
#include "instrument/liveframe.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "parameters/form11model.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"

namespace vkt {

// What a transfer request empties, kept until the transfer ends.
struct TransferUndo {
  RecordTable<DataRecord> testRecords;
  RecordTable<DataRecord> bufferRecords;
  std::vector<PileInfo> pileInfo;
  int readingCount = 0;
  int rawReadingCount = 0;
  int loadSettlementRowCount = 0;
  QString dataFilePath;
};

namespace {
void copyTable(const RecordTable<DataRecord>& from, RecordTable<DataRecord>& to) {
  std::copy(from.data(), from.data() + from.size(), to.data());
}
}  // namespace

void emptyBufferLists(Workspace& ws) {
  resetRecordTable(ws.bufferRecords);
  ws.resetPileInfo();
}

void endTransfer(Workspace& ws) {
  ws.transferBusy = false;
  ws.transferWatchActive = false;
  ws.transferWatchTicks = 0;
  ws.transferUndo.reset();
}

void MSComm1_OnHangUp(Form2& f) {
  Workspace& ws = f.ws;
  const bool wasBusy = ws.transferBusy;
  const std::shared_ptr<TransferUndo> undo = ws.transferUndo;
  endTransfer(ws);
  // The test comes back only while the table is still the empty one the request left.
  if (wasBusy && undo && ws.readingCount == 0 && ws.rawReadingCount == 0 && ws.dataFilePath.isEmpty()) {
    copyTable(undo->testRecords, ws.testRecords);
    copyTable(undo->bufferRecords, ws.bufferRecords);
    ws.pileInfo = undo->pileInfo;
    ws.readingCount = undo->readingCount;
    ws.rawReadingCount = undo->rawReadingCount;
    ws.loadSettlementRowCount = undo->loadSettlementRowCount;
    ws.dataFilePath = undo->dataFilePath;
    buildPointArrays(ws);
    form2::MenuQScurve_Click(f);
    form2::souDat_Click(f);
  }
  f.updateCommandStates();
  f.prompter.message(kLinkLostText, kTitleWarning, MsgIcon::Exclamation);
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
  // A second request while one is under way keeps the test of the first.
  if (!ws.transferUndo) {
    auto undo = std::make_shared<TransferUndo>();
    copyTable(ws.testRecords, undo->testRecords);
    copyTable(ws.bufferRecords, undo->bufferRecords);
    undo->pileInfo = ws.pileInfo;
    undo->readingCount = ws.readingCount;
    undo->rawReadingCount = ws.rawReadingCount;
    undo->loadSettlementRowCount = ws.loadSettlementRowCount;
    undo->dataFilePath = ws.dataFilePath;
    ws.transferUndo = std::move(undo);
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
