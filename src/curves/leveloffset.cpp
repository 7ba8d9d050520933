#include "curves/leveloffset.h"

#include <algorithm>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt::form2 {

namespace {

// The amount added to a value, kept to two decimals as "##0.00" writes it.
float corrected(float amount, float value) {
  return float(roundFixed(amount + value, 2));
}

struct StepRows {
  bool ok = true;     // false: a load did not convert; the procedure ends
  double S = 0;       // the step to correct
  bool wholeStep = false;
  int i = 0;          // index of the step the search reached
  int start = 0;      // its first list row
  int32_t b = 0;      // its load, rounded
  int count = 0;      // rows of the list
};

// Finds the first list row of step S: a row begins a new step when its load differs
// from the rounded load of the row that began the current one.
StepRows findStep(const Workspace& ws) {
  StepRows s;
  s.wholeStep = ws.qsCurveShown || ws.slgqCurveShown;
  s.S = (s.wholeStep ? ws.offsetStepIndexQs : ws.offsetStepIndex).value_or(0);
  s.count = std::clamp(ws.loadSettlementRowCount, 0, kLastRow);
  const auto& t = ws.testRecords;
  const auto b0 = toInt32(double(t[0].lsLoad));
  if (!b0) return {false};
  s.b = *b0;
  if (s.S > 0) {
    bool found = false;
    for (int r = 0; r < s.count; ++r) {
      if (t[r].lsLoad == float(s.b)) continue;
      ++s.i;
      const auto b = toInt32(double(t[r].lsLoad));
      if (!b) return {false};
      s.b = *b;
      if (s.i == s.S) {
        s.start = r;
        found = true;
        break;
      }
    }
    if (!found) s.start = s.count;
  }
  return s;
}

// The list rows of step S as the correction walks them: a whole step has the offset
// added to every settlement; otherwise the walk stops at the row read at the offset
// minute, which the caller corrects.
struct StepMatch {
  bool ok = true;  // false: a minute did not convert; the procedure ends
  int row = -1;    // the row read at the offset minute; -1 when none
  int before = 0;  // rows of the step passed before it
};

StepMatch correctStepRows(Workspace& ws, const StepRows& s) {
  StepMatch m;
  auto& t = ws.testRecords;
  for (int r = s.start; r < s.count; ++r) {
    if (t[r].lsLoad != float(s.b)) break;
    if (s.i != s.S) continue;
    if (s.wholeStep) {
      t[r].settlement = corrected(ws.offsetValue, t[r].settlement);
      continue;
    }
    const auto minutes = parseNumber(t[r].lsMinutes.str());
    if (!minutes) return {false};
    if (*minutes == ws.offsetMinutes) {
      m.row = r;
      break;
    }
    ++m.before;
  }
  return m;
}

// Sets each of gauges 1# to 4# of a reading to its corrected value, 0 when below 0.
void correctGauges(Workspace& ws, int row) {
  DataRecord& r = ws.testRecords[row];
  for (int g = 0; g < 4; ++g) r.gauge[size_t(g)] = corrected(ws.offsetValue, r.gauge[size_t(g)]);
  for (int g = 0; g < 4; ++g)
    if (r.gauge[size_t(g)] < 0) r.gauge[size_t(g)] = 0;
}

void recomputeAndRedraw(Form2& f) {
  buildPointArrays(f.ws);
  genXY(f.ws);
  reDrawxy(f);
}

}  // namespace

void offsetLevelValues(Form2& f) {
  Workspace& ws = f.ws;
  ws.dataModified = true;
  const StepRows s = findStep(ws);
  if (!s.ok) return;
  const StepMatch m = correctStepRows(ws, s);
  if (!m.ok) return;
  if (m.row >= 0) ws.testRecords[m.row].settlement = corrected(ws.offsetValue, 0);
  recomputeAndRedraw(f);
}

void offsetLevelValuesRebuild(Form2& f) {
  Workspace& ws = f.ws;
  ws.dataModified = true;
  const StepRows s = findStep(ws);
  if (!s.ok) return;
  auto& t = ws.testRecords;
  const StepMatch m = correctStepRows(ws, s);
  if (!m.ok) return;
  const bool found = m.row >= 0;
  if (found) t[m.row].settlement = corrected(ws.offsetValue, t[m.row].settlement);

  // The step's header row in the reading list.
  const int readings = std::clamp(ws.readingCount, 0, kLastRow);
  int h = 0;
  int k = 1;
  if (s.S > 0) {
    k = 0;
    h = readings;
    for (int r = 0; r < readings; ++r) {
      if (!t[r].readTime.is(kStepHeader)) continue;
      ++k;
      if (k - 1 == s.S) {
        h = r;
        break;
      }
    }
  }
  if (!s.wholeStep && found) {
    const int row = h + 1 + m.before;
    if (row > kLastRow) return;
    correctGauges(ws, row);
  }
  if (s.wholeStep) {
    for (int r = h + 1; r < readings; ++r) {
      if (t[r].readTime.is(kStepHeader)) break;
      if (k - 1 == s.S) correctGauges(ws, r);
    }
  }
  buildLoadSettlementList(ws);
  recomputeAndRedraw(f);
}

}  // namespace vkt::form2
