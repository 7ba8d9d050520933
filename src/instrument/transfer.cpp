#include "instrument/transfer.h"

#include <QTimer>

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

namespace {
// A timer owned by the transfer: stopped at once and deleted from the event loop, since
// the transfer may end inside the timer's own tick.
struct LaterDelete {
  void operator()(QTimer* t) const {
    t->stop();
    t->deleteLater();
  }
};
}  // namespace

// What a transfer request empties, kept until the transfer ends, and the timer of the
// transfer's answer watch.
struct TransferUndo {
  RecordTable<DataRecord> testRecords;
  RecordTable<DataRecord> bufferRecords;
  std::vector<PileInfo> pileInfo;
  int readingCount = 0;
  int rawReadingCount = 0;
  int loadSettlementRowCount = 0;
  QString dataFilePath;
  std::unique_ptr<QTimer, LaterDelete> watch;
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

namespace {

// Ends the transfer; the test it emptied comes back while the table is still the empty
// one the request left (no reading and no file since).
void endTransferRestoring(Form2& f) {
  Workspace& ws = f.ws;
  const bool wasBusy = ws.transferBusy;
  const std::shared_ptr<TransferUndo> undo = ws.transferUndo;
  endTransfer(ws);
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
}

// The answer watch runs on its own timer from the request on, one tick a test-timer
// second (the workspace's interval); a second request starts it again.
void startTransferWatch(Form2& f) {
  TransferUndo& transfer = *f.ws.transferUndo;
  if (!transfer.watch) {
    transfer.watch.reset(new QTimer);
    QTimer* timer = transfer.watch.get();
    QObject::connect(timer, &QTimer::timeout, timer, [&f] {
      transferWatchTick(f);
      f.showModel();
    });
  }
  transfer.watch->start(f.ws.transferWatchIntervalMs);
}

}  // namespace

void MSComm1_OnHangUp(Form2& f) {
  endTransferRestoring(f);
  f.prompter.message(kLinkLostText, kTitleWarning, MsgIcon::Exclamation);
}

void transferWatchTick(Form2& f) {
  Workspace& ws = f.ws;
  bool report = false;
  if (ws.transferWatchActive) {
    ws.transferWatchTicks = int16_t(ws.transferWatchTicks + 1);
    if (ws.transferWatchTicks <= 2) return;
    report = true;
  } else if (!ws.transferBusy) {
    return;
  }
  // The third tick, whatever came in meanwhile (received frames are live values only):
  // the transfer ends, and the port goes back to the live link.
  endTransferRestoring(f);
  SerialLink& link = *f.MSComm1;
  link.setSettings(kLiveSettings);
  link.discardInput();
  link.discardOutput();
  link.setReceiveThreshold(kLiveThreshold);
  if (report) f.prompter.message(kNoLinkText, kTitleInfo, MsgIcon::None);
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
  startTransferWatch(f);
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
