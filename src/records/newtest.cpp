/*
 * Derives the shape of the planned table: timed readings per step kind by standard code, the total
 * row count over forEachPlannedStep, and the reset of the 13 channel corrections with their header
 * rows.
 */
#include "records/newtest.h"

#include <QFile>

#include <algorithm>
#include <cmath>

#include "platform/vbconv.h"
#include "records/recordfile.h"
#include "records/savedatafile.h"
#include "records/timehelpers.h"

namespace vkt {

PlannedReadings plannedReadingsFor(int16_t code) {
  switch (code) {
    case 0: return {6, 3, 4};
    case 1: return {6, 3, 7};
    case 2: case 5: case 8: return {7, 3, 7};
    case 3: case 9: return {6, 3, 6};
    case 4: case 7: return {5, 2, 6};
    case 6: return {2, 1, 6};
    // An unknown code plans no timed readings, so each of its steps adds only its two rows.
    default: return {0, 0, 0};
  }
}


int plannedRowCount(const Workspace& ws) {
  int rows = 0;
  // For example, code 0, a pile test and 4 steps give loading steps 2 to 4 at 8 rows each,
  // unloading step 2 at 5 and the final step at 6, for 35 rows.
  forEachPlannedStep(ws, [&](int, int readings, bool, bool) { rows += 2 + readings; });
  return rows;
}

void resetChannelCorrections(Workspace& ws) {
  for (int c = 0; c <= 12; ++c) {
    ws.channelZero[size_t(c)] = 0;
    ws.channelAdd[size_t(c)] = 0;
    ws.channelSign[size_t(c)] = 1;
    // Header rows 33 to 45 mirror the zeros, 46 to 58 the added values and 59 to 71 the signs.
    ws.testRecords[33 + c].hdrValue = "0";
    ws.testRecords[46 + c].hdrValue = "0";
    ws.testRecords[59 + c].hdrValue = "1";
  }
}

}  // namespace vkt
