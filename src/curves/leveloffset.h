#pragma once
// Correction of the settlement values of one load step by a given amount. The step, the
// minutes and the amount come from offsetStepIndex / offsetStepIndexQs, offsetMinutes
// and offsetValue, which a caller sets first. While the Q-s or s-lgQ curve is shown every
// row of the step is corrected, otherwise only the row with the given minutes.
#include "workspace/form2.h"

namespace vkt::form2 {

// Corrects the load-settlement list only, then recomputes the point arrays and the axis
// units and redraws. In single-reading mode the amount replaces the settlement.
void offsetLevelValues(Form2& f);
// Corrects the list and gauges 1# to 4# of the matching readings (negative results
// become 0), then rebuilds the list from the readings and recomputes and redraws.
void offsetLevelValuesRebuild(Form2& f);

}  // namespace vkt::form2
