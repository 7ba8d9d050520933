#pragma once
// Transfer requests (读取测试数据, 模式1 at 2400 and 模式2 at 9600 baud): the save question,
// an empty test with no current file, and the request frame (command code 1) on the
// serial link. The instrument's answer arrives as receive events (live frames); an answer
// watch ends the transfer three ticks after the request.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

inline const QString kTransferSaveQuestion = QStringLiteral("是否保存当前文件？");
inline const QString kPortNotOpenText = QStringLiteral("串口无法打开！");
inline const QString kMode1Settings = QStringLiteral("2400,n,8,1");
inline const QString kLiveSettings = QStringLiteral("9600,n,8,1");
inline const QString kNoLinkText = QStringLiteral("无法建立通讯！请检查系统连接情况");
inline const QString kLinkLostText = QStringLiteral("通讯中断！请检查系统连接情况");

// Empties the lists of bufferRecords and resets the pile information.
void emptyBufferLists(Workspace& ws);

// The serial port failed while open (the device went away) and is closed: a running
// transfer ends, the test it emptied comes back when nothing else has been loaded since,
// and the user is told.
void MSComm1_OnHangUp(Form2& f);
// Forgets the test kept for a transfer that has ended, and stops its answer watch.
void endTransfer(Workspace& ws);
// One tick of the answer watch of a transfer request (its own timer and the test timer
// run it): the third tick after the request ends the transfer, a received frame or not,
// with the message "无法建立通讯！请检查系统连接情况", the port back on the live link and the
// test the request emptied back as after a hang-up. A transfer without a watch goes
// back to the live link at the next tick.
void transferWatchTick(Form2& f);

namespace form2 {
void RDHXZ_Click(Form2& f);   // 读取测试数据(模式1)
void RDHXZ2_Click(Form2& f);  // 读取测试数据(模式2)
// Empties the record table and sends the request frame on the open port.
void transing(Form2& f);
}  // namespace form2

}  // namespace vkt
