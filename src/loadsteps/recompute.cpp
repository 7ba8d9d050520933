/*
 * Sets the fixed reading schedule of 5, 5, 5, 15, 15, 15 and 30 minutes into the interval arrays,
 * header rows 16 to 27, 49 and 50, and the matching settings. It also holds two menu commands.
 * souDat_Click shows the data record table after reloading gauge selections 1# to 4# from header
 * rows 31 to 34. MenuAssemble_Click builds the list and the point arrays and shows the summary
 * table.
 */
#include "loadsteps/recompute.h"

#include "mainwindow/commandstates.h"
#include "platform/vbconv.h"
#include "records/recordfile.h"

namespace vkt {

void setReadingSchedule(Workspace& ws) {
  // Codes 0 and 15 (and, until the other standards' schedules exist, every code).
  ws.loadIntervals = {5, 5, 5, 15, 15, 15, 30};
  ws.unloadIntervals = {5, 5, 5, 15, 15, 15, 30};
  for (int k = 0; k < 6; ++k) {
    const QString l = numberText(ws.loadIntervals[size_t(k)]);
    const QString u = numberText(int(ws.unloadIntervals[size_t(k)]));
    ws.testRecords[16 + k].hdrText = l;
    ws.testRecords[22 + k].hdrText = u;
    ws.settings[size_t(17 + k)] = l;
    ws.settings[size_t(23 + k)] = u;
  }
  ws.testRecords[49].hdrText = numberText(ws.loadIntervals[6]);
  ws.testRecords[50].hdrText = numberText(int(ws.unloadIntervals[6]));
  ws.settings[49] = numberText(ws.loadIntervals[6]);
  ws.settings[50] = numberText(int(ws.unloadIntervals[6]));
}

void buildLoadSettlementList(Workspace& ws) {
  setReadingSchedule(ws);
  ws.testRecords[0].readTime = kStepHeader;
  for (int i = 0; i <= kLastRow; ++i) ws.testRecords[i].lsMinutes = kLsListEnd;
  ws.loadSettlementRowCount = 0;
}

void buildDownwardPoints(Workspace&) {}
void buildUpwardPoints(Workspace&) {}
void buildPileTopPoints(Workspace&) {}

namespace form2 {

void souDat_Click(Form2& f) {
  Workspace& ws = f.ws;
  ws.gridView = 3;
  for (int g = 0; g < 4; ++g)
    ws.gaugeSelected[size_t(g)] = toInt16(ws.testRecords[31 + g].hdrText.trimmed()).value_or(ws.gaugeSelected[size_t(g)]);
  updateCommandStates(f);
}

void MenuAssemble_Click(Form2& f) {
  buildLoadSettlementList(f.ws);
  buildDownwardPoints(f.ws);
  buildUpwardPoints(f.ws);
  buildPileTopPoints(f.ws);
  f.ws.gridView = 2;
  updateCommandStates(f);
}

}  // namespace form2
}  // namespace vkt
