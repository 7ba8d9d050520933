#pragma once
// Recording a reading of a live test (the main window's writeFG2): the live load and
// channel values become one more row of the reading list and of the raw list, with a
// remark; everything derived is rebuilt and saved, and the stability or rebound
// judgement decides whether the step is done.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

inline const QString kRecordTableFullText = QStringLiteral("数据记录已满（3300行），不能再记录！");

// The remark of the next reading from the marks (clears the marks it consumes).
QString readingRemark(Workspace& ws);
// The live channel values into a reading row (gauges 1#-8#, then the fields that carry
// gauges 9#-12#), and a reading row copied into a raw row (time, load, twelve channels).
void storeChannelValues(const Workspace& ws, DataRecord& row);
void copyToRawRow(const DataRecord& row, DataRecord& raw);

// The equipment snapshot written with the first reading after the step header.
void writeEquipmentSnapshot(Workspace& ws);

namespace form2 {
void writeFG2(Form2& f);
}  // namespace form2

}  // namespace vkt
