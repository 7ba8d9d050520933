#pragma once
#include "platform/prompter.h"
#include "workspace/workspace.h"

namespace vkt {

// The run-state save after every recorded reading: the state of the running test into
// header rows 31, 41 to 47 and 4, settings entries 4 and 51, then the settings file.
// Returns false when the settings file could not be written (a warning has said so).
bool hhh(Workspace& ws, Prompter& prompter);

}  // namespace vkt
