#pragma once
// The one-second test timer of a live test: deferred, step-header, holding and timed
// readings, the signal of a stable step or rebound with the next target, the end of the
// test, the alarms and the transfer watch; and the resumption after an interruption,
// which catches the reading schedule up with the clock. The timer is created and never
// started.
#include <QString>

#include "instrument/transfer.h"
#include "workspace/form2.h"

namespace vkt {

inline const QString kFillQuestion = QStringLiteral("是否自动填充因中断而漏记的数据？");
inline const QString kCannotResumeText = QStringLiteral("无法自动恢复试验！");
inline const QString kMaxLoadDoubleText = QStringLiteral("已加到最大荷载，若卸载请先油路换向！然后单击确认");
inline const QString kMaxLoadSingleText = QStringLiteral("已加到最大荷载，若卸载请单击确认，然后卸压！");

// Whether an unloading step has had its readings (k = the reading's number, m = the
// minutes of the last list row).
bool unloadStepDoneRule(int16_t standardCode, bool zeroTarget, int k, double m);

namespace form2 {
void Timer2_Timer(Form2& f);
void resumeInterruptedTest(Form2& f);
void storeFilledReading(Form2& f);
}  // namespace form2

}  // namespace vkt
