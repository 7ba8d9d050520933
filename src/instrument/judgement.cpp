/*
 * Judges from the load-settlement list whether a step has settled. The judge procedures rebuild
 * the list, then stabilityOnList or reboundOnList takes its last row, checks the row count and
 * minutes, and applies the rule the standard code picks to the downward and/or upward
 * displacement. judgeAfterReading picks the judgement by the direction in header row 68. In states
 * 2 and 3 it judges stability; in other states it judges the rebound, and only for standard code
 * 0. A pass only sets controlState.
 */
#include "instrument/judgement.h"

#include <cmath>
#include <limits>
#include <optional>

#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

enum class Group { Downward, Upward };

struct Rule {
  bool convergence = false;  // standard code 1
  int decimals = 3;
  bool strict = false;       // d < threshold over count + 1 rows (code 3)
  bool goOnAfterFail = false;  // both groups, codes other than 0
};

float groupValue(const DataRecord& r, Group g) { return g == Group::Downward ? r.downDisp : r.upDisp; }

// The whole minutes of a list row; none beyond 16-bit arithmetic.
std::optional<int> minutesOf(const DataRecord& r) {
  const double m = std::trunc(leadingNumber(r.lsMinutes.trimmed()));
  if (m > 32767 || m < -32768) return std::nullopt;
  return int(m);
}

// A difference through its fixed-decimal text.
float rounded(float d, int decimals) { return toSingle(formatFixed(d, decimals)).value_or(d); }

// The index of the last list row (0 when no end marker is found).
int lastListRow(const Workspace& ws) {
  // Scans up to kLastRow for the end marker. A marker at row 0 gives -1, which prepared rejects.
  const int end = std::min(int(ws.loadSettlementRowCount), kLastRow);
  for (int r = 0; r <= end; ++r)
    if (ws.testRecords[r].lsMinutes.is(kLsListEnd)) return r - 1;
  return 0;
}

// Interval rule for one group: every reference row finds, walking back within its
// load, a row at least one interval earlier whose difference passes.
bool intervalStable(const Workspace& ws, int L, Group g, const Rule& rule) {
  const auto& t = ws.testRecords;
  const int count = ws.stabilityCount;
  const int rows = rule.strict ? count + 1 : count;
  if (rows <= 0) return false;
  const int interval = ws.stabilityInterval;
  int passes = 0;
  for (int r = L; r > L - rows; --r) {
    if (r < 0) return false;
    const auto tr = minutesOf(t[r]);
    if (!tr) return false;
    const auto q = toInt32(double(t[r].lsLoad));
    if (!q) return false;
    bool passed = false;
    for (int v = r - 1; v >= 0; --v) {
      // The earlier row's lsLoad must equal the reference load rounded to a whole number.
      if (t[v].lsLoad != float(*q)) return false;  // another load: the judgement ends
      const auto tv = minutesOf(t[v]);
      if (!tv) return false;
      if (*tr - *tv < interval) continue;
      // The difference is rounded through text before the comparison. Code 3 thus compares at two
      // decimals with a strict less-than.
      const float d = rounded(std::fabs(groupValue(t[r], g) - groupValue(t[v], g)), rule.decimals);
      const bool ok = rule.strict ? d < ws.stableSettlement : d <= ws.stableSettlement;
      if (ok) {
        passed = true;
        break;
      }
      if (!rule.goOnAfterFail) return false;
    }
    if (!passed) return false;
    ++passes;
  }
  return passes == rows;
}

// Needs three rows. It passes when the latest change is no larger than the one before it, so
// changes of 0.04 after 0.05 pass.
bool convergenceStable(const Workspace& ws, int L, Group g) {
  if (L < 2) return false;
  const auto& t = ws.testRecords;
  const float d1 = rounded(groupValue(t[L], g) - groupValue(t[L - 1], g), 2);
  const float d2 = rounded(groupValue(t[L - 1], g) - groupValue(t[L - 2], g), 2);
  return std::fabs(d1) <= std::fabs(d2);
}

bool groupStable(const Workspace& ws, int L, Group g, const Rule& rule) {
  return rule.convergence ? convergenceStable(ws, L, g) : intervalStable(ws, L, g, rule);
}

// The last row to judge; none when the preparation stops.
std::optional<int> prepared(Workspace& ws, int leastMinutes) {
  const int L = lastListRow(ws);
  // The last row index must be at least stabilityCount, and its minutes must be at least
  // leastMinutes.
  if (L < ws.stabilityCount || L < 0) return std::nullopt;
  const auto tL = minutesOf(ws.testRecords[L]);
  if (!tL || *tL < leastMinutes) return std::nullopt;
  return L;
}

Rule stabilityRule(int16_t code, bool bothGroups) {
  Rule r;
  if (code == 1) {
    r.convergence = true;
  } else if (code == 3) {
    r.strict = true;
    r.decimals = 2;
  }
  // With both groups and any code but 0, a failing older row does not end the search.
  r.goOnAfterFail = bothGroups && code != 0;
  return r;
}

}  // namespace

void stabilityOnList(Workspace& ws, bool down, bool up) {
  const auto L = prepared(ws, ws.holdingTime);
  if (!L) return;
  const Rule rule = stabilityRule(ws.standardCode, down && up);
  if (down && !groupStable(ws, *L, Group::Downward, rule)) return;
  if (up && !groupStable(ws, *L, Group::Upward, rule)) return;
  ws.controlState = 4;
}

void reboundOnList(Workspace& ws, bool down, bool up) {
  const auto L = prepared(ws, 60);
  // A rebound needs 60 minutes and a positive control load. It always uses the default interval
  // rule at three decimals.
  if (!L || !(ws.controlLoad > 0)) return;
  Rule rule;
  rule.goOnAfterFail = down && up && ws.standardCode != 0;
  if (down && !groupStable(ws, *L, Group::Downward, rule)) return;
  if (up && !groupStable(ws, *L, Group::Upward, rule)) return;
  ws.controlState = 9;
}

namespace {
void judgeStability(Workspace& ws, bool down, bool up) {
  buildLoadSettlementList(ws);
  stabilityOnList(ws, down, up);
}
void judgeRebound(Workspace& ws, bool down, bool up) {
  buildLoadSettlementList(ws);
  reboundOnList(ws, down, up);
}
}  // namespace

namespace form2 {
void judgeStabilityDownward(Workspace& ws) { judgeStability(ws, true, false); }
void judgeStabilityUpward(Workspace& ws) { judgeStability(ws, false, true); }
void judgeStabilityBothGroups(Workspace& ws) { judgeStability(ws, true, true); }
void judgeReboundDownward(Workspace& ws) { judgeRebound(ws, true, false); }
void judgeReboundUpward(Workspace& ws) { judgeRebound(ws, false, true); }
void judgeReboundBothGroups(Workspace& ws) { judgeRebound(ws, true, true); }
}  // namespace form2

void judgeAfterReading(Workspace& ws) {
  // Any other value of d judges nothing.
  const double d = leadingNumber(ws.testRecords[68].hdrLongText.trimmed());
  const int state = ws.controlState;
  if (state == 2 || state == 3) {
    if (d == 0) form2::judgeStabilityDownward(ws);
    else if (d == 1) form2::judgeStabilityUpward(ws);
    else if (d == 2) form2::judgeStabilityBothGroups(ws);
  } else if (ws.standardCode == 0) {
    if (d == 0) form2::judgeReboundDownward(ws);
    else if (d == 1) form2::judgeReboundUpward(ws);
    else if (d == 2) form2::judgeReboundBothGroups(ws);
  }
}

}  // namespace vkt
