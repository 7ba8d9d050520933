#include "report/tables/reportpoints.h"

#include "platform/vbconv.h"

namespace vkt::modPrint {

namespace {

enum class HeaderRow { Skip, Ends };

struct Group {
  float DataRecord::*field;
  std::vector<StepPoint>& steps;
  std::vector<ReadingPoint>& readings;
  HeaderRow headerRow;
};

// Sets step k from list row r with the minutes text `minutes`; false when the duration does
// not convert to a 16-bit number (the builder then ends).
bool closeStep(const Workspace& ws, Group& g, int k, int r, const QString& minutes) {
  const DataRecord& row = ws.testRecords[r];
  StepPoint& p = g.steps[size_t(k)];
  p.load = row.lsLoad;
  p.cumulativeSettlement = row.*g.field;
  p.stepDuration = minutes;
  p.stepSettlement = k >= 1 ? p.cumulativeSettlement - g.steps[size_t(k - 1)].cumulativeSettlement
                            : p.cumulativeSettlement;
  const auto m = toInt16(minutes.trimmed());
  if (!m) return false;
  p.cumulativeDuration = k >= 1 ? g.steps[size_t(k - 1)].cumulativeDuration + float(*m) : float(*m);
  return true;
}

// The walk of one builder. Returns the final list row, or -1 when the builder ended early.
int build(Workspace& ws, Group g) {
  ws.lastReadingIndex = -1;
  ws.maxStepLoad = 0;
  ws.maxLoadStepIndex = 0;
  ws.lastStepIndex = 0;
  ws.maxStepMinutes = 0;
  g.steps.assign(1, StepPoint{});
  g.readings.assign(1, ReadingPoint{});

  const int bound = ws.loadSettlementRowCount;
  int r = 1;
  for (; r <= bound; ++r) {
    if (r > kLastRow) return -1;  // beyond the record table
    const DataRecord& row = ws.testRecords[r];
    if (row.lsMinutes.is(kLsListEnd)) break;
    if (row.lsMinutes.is(kStepHeader)) {
      if (g.headerRow == HeaderRow::Skip) continue;
      return -1;
    }
    const auto m = toInt32(row.lsMinutes.trimmed());
    if (!m) return -1;
    if (*m != 0) {
      if (ws.lastReadingIndex == INT16_MAX) return -1;
      ++ws.lastReadingIndex;
      g.readings.resize(size_t(ws.lastReadingIndex) + 1);
      ReadingPoint& p = g.readings[size_t(ws.lastReadingIndex)];
      p.load = row.lsLoad;
      p.settlement = row.*g.field;
      p.minutes = float(*m);
      p.stepIndex = float(ws.lastStepIndex);
      if (*m > ws.maxStepMinutes) ws.maxStepMinutes = *m;
    } else {
      const int k = ws.lastStepIndex;
      ++ws.lastStepIndex;
      g.steps.resize(size_t(ws.lastStepIndex) + 1);
      // A predecessor whose minutes are not a number closes its step with this row's
      // index as its duration; the record itself is left as it is.
      const DataRecord& before = ws.testRecords[r - 1];
      const QString minutes = isNumeric(before.lsMinutes.str()) ? before.lsMinutes.str() : QString::number(r);
      if (!closeStep(ws, g, k, r - 1, minutes)) return -1;
      if (g.steps[size_t(k)].load > ws.maxStepLoad) {
        ws.maxStepLoad = g.steps[size_t(k)].load;
        ws.maxLoadStepIndex = k;
      }
    }
  }
  // The final step ends at the row before the one the walk stopped at (the bound itself
  // when no end marker came).
  const int last = r > bound ? bound : r - 1;
  if (last < 0 || last > kLastRow) return -1;
  const DataRecord& row = ws.testRecords[last];
  const int k = ws.lastStepIndex;
  if (row.lsLoad > ws.maxStepLoad) {
    ws.maxStepLoad = row.lsLoad;
    ws.maxLoadStepIndex = k;
  }
  if (!closeStep(ws, g, k, last, row.lsMinutes.str())) return -1;
  return last;
}

}  // namespace

void buildDownwardPoints(Workspace& ws) {
  if (ws.dataFilePath.isEmpty()) return;
  const int last = build(ws, {&DataRecord::downDisp, ws.downwardStepPoints, ws.downwardReadingPoints, HeaderRow::Skip});
  if (last < 0) return;
  ws.lastDownwardSettlement = ws.testRecords[last].downDisp;
  ws.maxDownwardSettlement = 0.1;
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    const double s = ws.downwardStepPoints[size_t(k)].cumulativeSettlement;
    if (s > ws.maxDownwardSettlement) ws.maxDownwardSettlement = s;
  }
}

void buildUpwardPoints(Workspace& ws) {
  if (ws.dataFilePath.isEmpty()) return;
  build(ws, {&DataRecord::upDisp, ws.upwardStepPoints, ws.upwardReadingPoints, HeaderRow::Ends});
}

void buildPileTopPoints(Workspace& ws) {
  if (ws.dataFilePath.isEmpty()) return;
  build(ws, {&DataRecord::topDisp, ws.pileTopStepPoints, ws.pileTopReadingPoints, HeaderRow::Ends});
}

}  // namespace vkt::modPrint
