#include "editing/gaugeswap.h"

#include <algorithm>
#include <utility>

#include "curves/curvecommands.h"
#include "editing/writeback.h"
#include "loadsteps/tableviews.h"

namespace vkt {

float* gaugeField(DataRecord& rec, int gauge) {
  if (gauge >= 1 && gauge <= 8) return &rec.gauge[size_t(gauge - 1)];
  switch (gauge) {
    case 9: return &rec.downDisp;
    case 10: return &rec.upDisp;
    case 11: return &rec.topDisp;
    case 12: return &rec.gauge12;
    default: return nullptr;
  }
}

void Form8::Form_Load(const Workspace& ws) {
  if (ws.controlState != 0) command1Enabled = false;
  Option1.fill(false);
  Option2.fill(false);
  sourceGauge = 0;
  targetGauge = 0;
}

bool Form8::Command1_Click(Form2& f) {
  if (!command1Enabled) return false;
  for (int i = 0; i <= 3; ++i)
    if (Option1[size_t(i)]) sourceGauge = i + 1;
  for (int i = 4; i <= 11; ++i)
    if (Option2[size_t(i)] && targetAllowed(i)) targetGauge = int16_t(i + 1);
  if (sourceGauge == 0 || targetGauge == 0) return false;

  Workspace& ws = f.ws;
  const int n = std::clamp(ws.readingCount, 0, kLastRow);
  for (int k = 0; k < n; ++k) {
    DataRecord& rec = ws.testRecords[k];
    float* a = gaugeField(rec, sourceGauge);
    float* b = gaugeField(rec, targetGauge);
    if (a && b) std::swap(*a, *b);
  }
  ws.gaugesSwapped = -1;
  ws.dataModified = true;  // the swapped readings are not saved yet
  form2::datTrans_Click(f);
  // The data record table shows the swapped readings at once, its rows standing for the
  // records as they are now: no later write-back can take the old texts back.
  if (recordTableShown(f)) {
    ws.gridRow = f.fg2.row();
    ws.gridTopRow = f.fg2.topRow();
    form2::souDat_Click(f);
    form2::restoreCursor(f);
  }
  return true;
}

namespace form2 {

void wyexch_Click(Form2& f) { f.dialogs.show(DialogId::Form8, false); }

}  // namespace form2
}  // namespace vkt
