#pragma once
// New test pile, empty table and the planned table.
#include "workspace/form2.h"

namespace vkt {

// Timed readings per loading, unloading and final step of a planned table by standard code.
struct PlannedReadings {
  int loading = 0;
  int unloading = 0;
  int final = 0;
};
PlannedReadings plannedReadingsFor(int16_t standardCode);

// The number of rows the planned table would write.
int plannedRowCount(const Workspace& ws);

// Resets the zero, added value and sign of the 13 channels and their header rows.
void resetChannelCorrections(Workspace& ws);

namespace form2 {
void MenuNewproject_Click(Form2& f);  // File > 新试桩
void creT_Click(Form2& f);            // Edit > 建立空表
void Newfilectr(Form2& f);            // the planned table, run by the parameter dialog's OK
}  // namespace form2

}  // namespace vkt
