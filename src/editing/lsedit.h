#pragma once
// The Edit menu's commands on the load-settlement table (gridView 1): inserting and
// deleting one displacement value, and appending a load step. They change the table and
// copy it into the load-settlement list; the readings are not touched.
#include <QString>

#include "workspace/form2.h"

namespace vkt {

// The column of the load-settlement table that the one-value commands move: the
// cumulative downward displacement, the one that is read back into the list.
inline constexpr int kLsValueCol = 4;

// Whether fg2 really shows the load-settlement table (not the converted data or another
// table shown while gridView still reads 1).
bool loadSettlementTableShown(const Form2& f);

namespace form2 {

// 删除一个数据: removes the value of the current row, the values below move up by one.
void MenuEditDeletedat_Click(Form2& f);
// 插入一个数据: repeats the value of the current row in the row below, the values below
// move down by one.
void MenuEditInsertdat_Click(Form2& f);
// 追加一级: appends a load step at the end of the load-settlement table.
void appGri_Click(Form2& f);
// Recomputes the minutes column of the load-settlement table from the reading schedule.
void refreshtime(Form2& f);

}  // namespace form2
}  // namespace vkt
