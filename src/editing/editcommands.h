#pragma once
// The Edit menu's commands on the readings: deleting and inserting rows and load steps
// of the data record table, and reversing the signs of the gauges.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

// Refusal shown when an insertion would take the reading list past its last record.
inline const QString kReadingListFull = QStringLiteral("数据记录已达3300条，不能再插入！");

namespace form2 {

// 删除当前行 (F6, toolbar q5): removes the current row of the data record table and
// re-times its load step; a header row takes its whole load step with it after a question.
void MenuEditDeleteLine_Click(Form2& f);

// 在本行之后插入一行 (F5, toolbar q4): inserts a copy of the current row below it and
// re-times its load step.
void MenuEditInsertLine_Click(Form2& f);

// 删除本级 (F8): removes the load step of the current row after a question.
void delGr_Click(Form2& f);

// 在本级之后插入一级 (F7): inserts a copy of the current load step behind it with a load
// of its own, moving the later steps in time.
void inserGr_Click(Form2& f);

// 位移反向: multiplies gauges 1# to 8# of every reading by -1.
void invwy_Click(Form2& f);

// The data record table's row numbers (column 0) renewed from row 2 on.
void renumberRecordTable(Form2& f);

}  // namespace form2
}  // namespace vkt
