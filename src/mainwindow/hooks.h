#pragma once
// Connects the main window's logic to the hooks of Form2 through which the subsystems
// reach it: the command states after a recompute, the information labels after a
// curve is drawn, the curves after the list grid changed, the planned table.
#include "workspace/form2.h"

namespace vkt {

void installMainWindowHooks(Form2& f);

}  // namespace vkt
