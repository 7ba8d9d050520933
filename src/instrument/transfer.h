#pragma once
// Transfer requests (读取测试数据, 模式1 at 2400 and 模式2 at 9600 baud): the save question,
// an empty test with no current file, and the request frame (command code 1) on the
// serial link. The instrument's answer arrives as receive events (live frames).
#include <QString>

#include "workspace/form2.h"

namespace vkt {

inline const QString kTransferSaveQuestion = QStringLiteral("是否保存当前文件？");
inline const QString kPortNotOpenText = QStringLiteral("串口无法打开！");
inline const QString kMode1Settings = QStringLiteral("2400,n,8,1");
inline const QString kLiveSettings = QStringLiteral("9600,n,8,1");

// Empties the lists of bufferRecords and resets the pile information.
void emptyBufferLists(Workspace& ws);

namespace form2 {
void RDHXZ_Click(Form2& f);   // 读取测试数据(模式1)
void RDHXZ2_Click(Form2& f);  // 读取测试数据(模式2)
// Empties the record table and sends the request frame on the open port.
void transing(Form2& f);
}  // namespace form2

}  // namespace vkt
