#pragma once
// Protection alarms of a live test, checked once a second by the test timer: settlement
// beyond its limit, uneven settlement in a gauge group, pressure not building up, an
// oil-circuit fault, a gauge near the end of its range.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

inline const QString kUnevenText = QStringLiteral("不均匀沉降超过允许值!");
inline const QString kNoPressureText = QStringLiteral("  加不上压,请检查现场！");
inline const QString kOilCircuitText = QStringLiteral("  油路出现问题,请检查现场！");
inline const QString kGaugeRangeText = QStringLiteral("位移接近最大量程！请调整");

// True when a gauge group (gauges 1#-4#, 5#-6#, 7#-8#) settles unevenly.
bool unevenSettlement(const Workspace& ws);

namespace form2 {
void checkProtectionAlarms(Form2& f);
}  // namespace form2

}  // namespace vkt
