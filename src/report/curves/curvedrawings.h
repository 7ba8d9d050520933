#pragma once
// The curve drawings of the report's curve pages, the reduced curve page, the print
// settings' sample page and the picture files. Each clears the surface it is given,
// sets its own logical frame (y upward) and draws from the point arrays, counters and
// scales the last recompute left; none rebuilds them.
//
// Shared side effects: a loadScale of 0 becomes 200 and a settlementScale of 0 becomes 1
// (the converted drawing: convertedLoadScale and convertedScale), and they stay so; the
// s-t and δ-lgt drawings set timeScale. Without a data file only the frame, axes, ticks
// and labels are drawn. A value that gives no finite position (a logarithm of 0 or
// below, a settlement that is not a number, a missing point) leaves out only the
// elements that need it.
#include "documents/drawsurface.h"
#include "workspace/workspace.h"

namespace vkt {

// Q-s (p-s for a plate test): downward group below the load axis, upward (dashed) and
// pile-top groups above it.
void drawQsCurve(Workspace& ws, DrawSurface& d);
// The equivalent top-loaded Q-s curve of a self-balanced test.
void drawConvertedCurve(Workspace& ws, DrawSurface& d);
// U-δ: the downward group's step points in one quadrant. False when a step point is
// missing or not a number: the drawing stops there (what was drawn stays).
bool drawUpliftCurve(Workspace& ws, DrawSurface& d);
// s-lgt (left, time growing to the left) and s-lgQ (right) around one settlement axis.
void drawSlgtSlgQCurves(Workspace& ws, DrawSurface& d);
// s-t: settlement against linear time per step up to the step of the largest load.
void drawStCurve(Workspace& ws, DrawSurface& d);
// Full-size s-lgt: downward below, upward (dashed) above the time axis, legends, key.
void drawSlgtCurve(Workspace& ws, DrawSurface& d);
// s-lgt of the reduced page (downward group, time axis on top); sets nothing but scales.
void drawSlgtCurveReduced(Workspace& ws, DrawSurface& d);
// s-lgQ (s-lgp for a plate test): loading branch of the downward group, log load on top.
void drawSlgQCurve(Workspace& ws, DrawSurface& d);
// δ-lgt of the uplift set: displacement upward against log time along the bottom.
void drawDeltaLgtCurve(Workspace& ws, DrawSurface& d);
// δ-lgU of the uplift set: displacement upward against log load along the bottom.
void drawDeltaLgUCurve(Workspace& ws, DrawSurface& d);

}  // namespace vkt
