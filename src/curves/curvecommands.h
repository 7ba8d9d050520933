#pragma once
// The curves of the curve panel Picture1: the automatic axis units, the redraw after a
// change of the readings, the two zoom bars, and the Q-s, s-lgQ, s-lgt and s-t curves.
// Every curve command returns at once while the curve panel is closed.
#include "workspace/form2.h"

namespace vkt {

// True when the Q-s curve draws the pile-top group: the print settings ask for it and one
// of its gauges is in use.
bool pileTopGroupDrawn(const Workspace& ws);
// Sets loadScale, settlementScale and timeScale from the point arrays, unless the units
// are fixed by hand (manualAxisScale) or no data file is current. The settlement unit
// covers the downward and upward groups, and the pile-top group when it is drawn. Draws
// nothing.
void genXY(Workspace& ws);
// Sets convertedLoadScale, convertedScale and maxConvertedLoad from convertedPoints.
void genXY4(Workspace& ws);

namespace form2 {

// Redraws the curve family the shown flags name: the Q-s curve, then the combined
// s-lgt/s-lgQ drawing. The s-lgQ, s-lgt and converted curves are not redrawn.
void reDrawxy(Form2& f);

// Q-s curve: rebuilds the load-settlement list and the point arrays, then draws the
// downward group below the load axis, the upward and pile-top groups above it. Also the
// empty frame that start-up draws.
void MenuQScurve_Click(Form2& f);
// 恢复初始荷载沉降表: with readings, rebuilds the list and redraws the Q-s curve.
void datTrans_Click(Form2& f);
// Combined s-lgt and s-lgQ curves (curves/combinedcurves.h).
void MenulgQcurve_Click(Form2& f);
// s-lgQ (s-lgp) curve of the downward group's loading steps, as the last recompute left them.
void MenuSLgQcurve_Click(Form2& f);
// s-lgt curves of the loading steps, or the s-t curves while slgtOption is set.
void MenuSLgtcurve_Click(Form2& f);
// s-t curves of the loading steps from the load-settlement list.
void plotStCurve(Form2& f);

// Change events of the zoom bars: HScroll1 sets the settlement unit, HScroll2 the load
// unit (the converted curve's while it is shown), then the curve is redrawn. The first
// change after start-up puts the bar where the unit is.
void HScroll1_Change(Form2& f);
void HScroll2_Change(Form2& f);
// Keeps a synchronised bar at the unit in force after something else (genXY, an opened
// file, the print settings) changed it, so that the next move starts from there.
void followZoomBars(Form2& f);

// Pointer events of the curve panel; x and y are the pointer in panel pixels.
void Picture1_DblClick(Form2& f);
void Picture1_MouseDown(Form2& f, int button, int shift, double x, double y);
void Picture1_MouseMove(Form2& f, int button, int shift, double x, double y);
// Refreshes the grid view and the panel's header lines while pictureRefreshPending is set.
void Picture1_MouseUp(Form2& f, int button, int shift, double x, double y);

}  // namespace form2
}  // namespace vkt
