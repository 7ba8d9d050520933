#pragma once
// The s-lgt chart by load step: one labelled polyline per load step, the downward group
// below the time axis (solid), the upward group above it (dashed).
#include "workspace/form2.h"

namespace vkt {

namespace form2 {
// Draws the chart from the reading-point arrays as the last recompute left them.
// Nothing while the curve panel is closed.
void plotSlgtLevels(Form2& f);
}  // namespace form2

// The key of the two displacement groups at the bottom right of the s-lg charts:
// dashed "向上位移", solid "向下位移"; leaves the solid style set.
void drawDisplacementKey(Canvas& c);

}  // namespace vkt
