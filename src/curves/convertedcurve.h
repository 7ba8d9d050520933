#pragma once
// The converted (equivalent top-loaded) Q-s curve of a self-balanced test in the curve
// panel, drawn from convertedPoints with the units convertedLoadScale and convertedScale.
#include "workspace/form2.h"

namespace vkt {

// Re-creates convertedPoints for steps 0 to lastStepIndex from the downward step points
// (loadsteps/conversion.h), then the converted curve's units. Without the five
// parameters in the header rows every entry stays empty.
void convertToTopLoad(Workspace& ws);

namespace form2 {

// Draws the frame of five major divisions per axis and, with a data file current, the
// curve from the origin through every load step. Sets curveKind to 4; leaves the shown
// flags alone. Nothing while the curve panel is closed.
void MenuQScurve_Click4(Form2& f);

}  // namespace form2
}  // namespace vkt
