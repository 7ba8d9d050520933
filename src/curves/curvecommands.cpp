#include "curves/curvecommands.h"

#include "loadsteps/recompute.h"

namespace vkt {

void genXY(Workspace& ws) {
  if (ws.manualAxisScale || ws.dataFilePath.isEmpty()) return;
}

namespace form2 {

namespace {
void rebuildLists(Workspace& ws) {
  buildLoadSettlementList(ws);
  buildDownwardPoints(ws);
  buildUpwardPoints(ws);
  buildPileTopPoints(ws);
}
}  // namespace

void MenuQScurve_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (ws.curvePanelClosed) return;
  if (ws.loadScale == 0) ws.loadScale = 100;
  if (ws.settlementScale == 0) ws.settlementScale = 1;
  ws.qsCurveShown = true;
  ws.slgCurveShown = false;
  rebuildLists(ws);
  ws.curveKind = 1;
}

void MenulgQcurve_Click(Form2& f) {
  rebuildLists(f.ws);
  f.ws.slgCurveShown = true;
}

void reDrawxy(Form2&) {}

}  // namespace form2
}  // namespace vkt
