#pragma once
#include "workspace/form2.h"

namespace vkt {

// Appends the reading rows and raw rows of bufferRecords rows 0 .. m (up to their
// markers) behind the current lists. Stops at the table's last row, keeping a row for
// the marker; returns false when rows had to be left out.
bool appendBufferLists(Workspace& ws, int m);

}  // namespace vkt
