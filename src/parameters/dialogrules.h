#pragma once
// What loading the parameter dialog and the project dialog does to the shared state,
// applied without showing them (the open relies on these effects).
#include "workspace/workspace.h"

namespace vkt {

// The parameter dialog's load: numeric repairs, standardCode and pileTest from the
// current data file, and the selection of the standard in its list (0 becomes 15).
void applyParameterDialogLoadRules(Workspace& ws);

// The project dialog's load: report title, clearing of "0" texts, sensor type repair.
void applyProjectDialogLoadRules(Workspace& ws);

// The codes of the eleven standards in the parameter dialog's list, in list order.
inline constexpr int16_t kStandardCodes[11] = {15, 45, 50, 51, 52, 31, 61, 82, 83, 80, 84};

}  // namespace vkt
