#pragma once
// The report's own point builders: before the summary table they rebuild the step and
// reading arrays of the three displacement groups and the shared counters from the
// load-settlement list. They differ from the main window's builders in how a list ends,
// a "--:--" row and a minutes text that is not a number; they never write into the records.
#include "workspace/workspace.h"

namespace vkt::modPrint {

// Nothing without a data file. The downward builder skips "--:--" rows and also sets
// maxDownwardSettlement and lastDownwardSettlement; the upward and pile-top builders end at
// such a row (the steps and readings so far stay, the final step is not written).
void buildDownwardPoints(Workspace& ws);
void buildUpwardPoints(Workspace& ws);
void buildPileTopPoints(Workspace& ws);

}  // namespace vkt::modPrint
