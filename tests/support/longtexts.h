#pragma once
// Long project texts as users type them: the Chinese pile type wraps to five lines in the
// curve pages' title table, the project name to three, and a pile number of 20 characters
// has no blank.
#include "workspace/workspace.h"

namespace vkt {

inline void longProjectTexts(Workspace& ws) {
  ws.testRecords[53].hdrText = "预应力高强混凝土管桩";
  ws.testRecords[8].hdrText = "ZH-2023-0518-A123456";
  ws.testRecords[7].hdrLongText = QStringLiteral("某某市滨江新区跨江大桥主桥桩基础自平衡静载试验检测工程第一标段");
}

}  // namespace vkt
