#pragma once
// Stability and rebound judgements of a live test: from the load-settlement list they
// decide whether the current loading step has settled (control state 4) or the rebound
// after an unloading step has settled (control state 9). They change nothing else.
#include "workspace/workspace.h"

namespace vkt {

// The judgements on the load-settlement list as it stands (the procedures below rebuild
// it first): control state 4 when the step is stable, 9 when the rebound is.
void stabilityOnList(Workspace& ws, bool downward, bool upward);
void reboundOnList(Workspace& ws, bool downward, bool upward);

namespace form2 {
void judgeStabilityDownward(Workspace& ws);
void judgeStabilityUpward(Workspace& ws);
void judgeStabilityBothGroups(Workspace& ws);
void judgeReboundDownward(Workspace& ws);
void judgeReboundUpward(Workspace& ws);
void judgeReboundBothGroups(Workspace& ws);
}  // namespace form2

// The judgement a recorded reading asks for, by the stability direction d of header
// row 68 (0 downward, 1 upward, 2 both), the control state and the standard code.
void judgeAfterReading(Workspace& ws);

}  // namespace vkt
