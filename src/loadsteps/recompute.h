#pragma once
// The recompute chain that follows every change of the readings, and the grid views.
#include "mainwindow/form2.h"

namespace vkt {

// Fills loadIntervals and unloadIntervals for standardCode and mirrors them into the
// header rows and settings entries 17 to 28, 49 and 50.
void setReadingSchedule(Workspace& ws);

// Rebuilds the load-settlement list inside testRecords from the reading list.
void buildLoadSettlementList(Workspace& ws);

// Rebuild the point arrays of the three displacement groups; nothing without a data file.
void buildDownwardPoints(Workspace& ws);
void buildUpwardPoints(Workspace& ws);
void buildPileTopPoints(Workspace& ws);

namespace form2 {
// The data record table in fg2 (gridView 3).
void souDat_Click(Form2& f);
// The summary table in fg2 (gridView 2).
void MenuAssemble_Click(Form2& f);
}  // namespace form2

}  // namespace vkt
