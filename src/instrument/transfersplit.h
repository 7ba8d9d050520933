#pragma once
// Splitting a multi-pile transfer into one data file per pile.
#include "workspace/workspace.h"

namespace vkt {

// Fills the header rows of bufferRecords for the pile splitStartRecord - 1 of the
// per-pile table and copies its gauge switches into settings.
void lssaveinfo(Workspace& ws);

}  // namespace vkt
