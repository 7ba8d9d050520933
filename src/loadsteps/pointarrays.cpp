/*
 * Builds the step and reading point arrays of the downward, upward and pile-top displacement
 * groups from the load-settlement list rows in testRecords. buildGroup walks the list once per
 * group and reads the group's displacement through a member pointer. It resets and updates
 * counters in Workspace that all three groups share, so after buildPointArrays those counters hold
 * the pile-top group's values. buildDownwardPoints reads them before the next group runs.
 */
#include <algorithm>
#include <type_traits>

#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

struct GroupArrays {
  float DataRecord::*field;
  std::vector<StepPoint>& steps;
  std::vector<ReadingPoint>& readings;
};

// Fills step k from list row r, the step's last row. The settlement and duration text are that
// row's, the step settlement is the gain over step k-1, and the cumulative duration is a running
// total of the rows' minutes.
void closeStep(const Workspace& ws, GroupArrays& g, int k, int r) {
  const DataRecord& row = ws.testRecords[r];
  StepPoint& p = g.steps[size_t(k)];
  p.load = row.lsLoad;
  p.cumulativeSettlement = row.*g.field;
  p.stepDuration = row.lsMinutes.str();
  const int32_t minutes = listRowMinutes(row).value_or(0);
  if (k >= 1) {
    const StepPoint& before = g.steps[size_t(k - 1)];
    p.stepSettlement = p.cumulativeSettlement - before.cumulativeSettlement;
    p.cumulativeDuration = before.cumulativeDuration + float(minutes);
  } else {
    p.stepSettlement = p.cumulativeSettlement;
    p.cumulativeDuration = float(minutes);
  }
}

// The walk shared by the three builders: steps, reading points and the shared counters.
// Returns the last list row, or -1 when the list is empty.
int buildGroup(Workspace& ws, GroupArrays g) {
  ws.lastReadingIndex = -1;
  ws.maxStepLoad = 0;
  ws.maxLoadStepIndex = 0;
  ws.lastStepIndex = 0;
  ws.maxStepMinutes = 0;
  g.steps.assign(1, StepPoint{});
  g.readings.assign(1, ReadingPoint{});

  const int count = std::clamp(ws.loadSettlementRowCount, 0, kTableRows);
  int32_t m = 0;
  for (int i = 1; i <= std::min(count, kLastRow); ++i) {
    const DataRecord& row = ws.testRecords[i];
    if (row.lsMinutes.is(kLsListEnd)) break;
    if (auto v = listRowMinutes(row)) m = *v;  // an unreadable text keeps the previous minutes
    // A row with minutes 0 opens a step and closes the step before it from row i-1. For example,
    // loads 100, 100, 100, 200, 200 with minutes 0, 5, 10, 0, 5 give readings at rows 1, 2 and 4
    // with step indexes 0, 0 and 1; step 0 is closed from row 2 when i is 3, and step 1 from row 4
    // after the loop.
    if (m != 0) {
      // Past index INT16_MAX further readings are dropped, while steps still close.
      if (ws.lastReadingIndex == INT16_MAX) continue;
      ++ws.lastReadingIndex;
      g.readings.resize(size_t(ws.lastReadingIndex) + 1);
      ReadingPoint& p = g.readings[size_t(ws.lastReadingIndex)];
      p.load = row.lsLoad;
      p.settlement = row.*g.field;
      p.minutes = float(m);
      if (m > ws.maxStepMinutes) ws.maxStepMinutes = m;
      p.stepIndex = float(ws.lastStepIndex);
    } else {
      ++ws.lastStepIndex;
      g.steps.resize(size_t(ws.lastStepIndex) + 1);
      const int k = ws.lastStepIndex - 1;
      closeStep(ws, g, k, i - 1);
      if (g.steps[size_t(k)].load > ws.maxStepLoad) {
        ws.maxStepLoad = g.steps[size_t(k)].load;
        ws.maxLoadStepIndex = k;
      }
    }
  }
  // An empty list gives one empty step and no step row read from the end marker.
  if (count < 1 || ws.testRecords[0].lsMinutes.is(kLsListEnd)) return -1;
  const int r = count - 1;
  if (ws.testRecords[r].lsLoad > ws.maxStepLoad) {
    ws.maxStepLoad = ws.testRecords[r].lsLoad;
    ws.maxLoadStepIndex = ws.lastStepIndex;
  }
  closeStep(ws, g, ws.lastStepIndex, r);
  return r;
}

}  // namespace

std::optional<int32_t> listRowMinutes(const DataRecord& r) {
  // Whole minutes between blanks ("0", "  120", "-5") are read directly; any other text
  // as a number text.
  const auto& m = r.lsMinutes;
  constexpr int n = std::decay_t<decltype(m)>::width;
  int i = 0;
  while (i < n && m.at(i) == u' ') ++i;
  const bool negative = i < n && m.at(i) == u'-';
  if (negative) ++i;
  const int first = i;
  int32_t v = 0;
  for (; i < n && m.at(i) >= u'0' && m.at(i) <= u'9'; ++i) v = v * 10 + (m.at(i).unicode() - u'0');
  // A field of only blanks, a lone sign, or digits followed by other text fails this direct
  // reading and goes to toInt32.
  bool plain = i > first;
  for (; plain && i < n; ++i) plain = m.at(i) == u' ';
  if (plain) return negative ? -v : v;
  return toInt32(m.trimmed());
}

void buildDownwardPoints(Workspace& ws) {
  if (ws.dataFilePath.isEmpty()) return;
  const int r = buildGroup(ws, {&DataRecord::downDisp, ws.downwardStepPoints, ws.downwardReadingPoints});
  ws.lastDownwardSettlement = r >= 0 ? ws.testRecords[r].downDisp : 0.0f;
  // The result is at least 0.1, even when every step's cumulative settlement is 0 or below.
  ws.maxDownwardSettlement = 0.1;
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    const float s = ws.downwardStepPoints[size_t(k)].cumulativeSettlement;
    if (double(s) > ws.maxDownwardSettlement) ws.maxDownwardSettlement = double(s);
  }
}

void buildUpwardPoints(Workspace& ws) {
  if (ws.dataFilePath.isEmpty()) return;
  buildGroup(ws, {&DataRecord::upDisp, ws.upwardStepPoints, ws.upwardReadingPoints});
}

void buildPileTopPoints(Workspace& ws) {
  if (ws.dataFilePath.isEmpty()) return;
  buildGroup(ws, {&DataRecord::topDisp, ws.pileTopStepPoints, ws.pileTopReadingPoints});
}

void buildPointArrays(Workspace& ws) {
  buildDownwardPoints(ws);
  buildUpwardPoints(ws);
  buildPileTopPoints(ws);
}

}  // namespace vkt
