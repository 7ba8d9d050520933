#pragma once
// New test pile, empty table and the planned table: the computations. The commands
// are in commands/filecommands.h.
#include "workspace/form2.h"

namespace vkt {

// Timed readings per loading, unloading and final step of a planned table by standard code.
struct PlannedReadings {
  int loading = 0;
  int unloading = 0;
  int final = 0;
};
PlannedReadings plannedReadingsFor(int16_t standardCode);

// The first loading step of a planned table: 2 for a pile test, 1 for a plate test.
inline int firstLoadingStep(const Workspace& ws) { return ws.pileTest ? 2 : 1; }

// Steps of the planned table in order: {step number k (0 = final), readings, unloading}.
template <typename Visit>
void forEachPlannedStep(const Workspace& ws, Visit visit) {
  const PlannedReadings pr = plannedReadingsFor(ws.standardCode);
  for (int k = firstLoadingStep(ws); k <= ws.emptyTableStepCount; ++k) visit(k, pr.loading, false, true);
  for (int k = ws.emptyTableStepCount - 2; k >= 2; k -= 2) visit(k, pr.unloading, true, true);
  visit(0, pr.final, true, false);
}

// The number of rows the planned table would write.
int plannedRowCount(const Workspace& ws);

// Resets the zero, added value and sign of the 13 channels and their header rows.
void resetChannelCorrections(Workspace& ws);

}  // namespace vkt
