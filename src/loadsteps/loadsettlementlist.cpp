#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "loadsteps/listfingerprint.h"
#include "loadsteps/recompute.h"
#include "platform/vbconv.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

// The gauges (0-based) of the downward, upward and pile-top groups.
struct Grouping {
  std::vector<int> down, up, top;
};

Grouping groupingFor(const Workspace& ws) {
  const auto& g = ws.gaugeSelected;
  if (ws.standardCode == 61 && g[4] + g[5] + g[6] + g[7] > 0) return {{0, 1, 2}, {3, 4, 5}, {6, 7}};
  return {{0, 1}, {2, 3}, {4, 5, 6, 7}};
}

// The minutes of a list row as text; whole minutes, the usual case, are written directly.
void setListMinutes(DataRecord& row, float minutes) {
  if (minutes == std::trunc(minutes) && std::fabs(minutes) < 1e6f) {
    char buf[16];
    const auto r = std::to_chars(buf, buf + sizeof buf - 1, int(minutes));
    *r.ptr = '\0';
    row.lsMinutes.setAscii(buf);
    return;
  }
  row.lsMinutes = numberText(minutes);
}

void writeGroupValues(Workspace& ws, const Grouping& gr, int from, int to) {
  DataRecord& out = ws.testRecords[to];
  out.downDisp = groupValue(ws, from, gr.down);
  out.settlement = out.downDisp;
  out.upDisp = groupValue(ws, from, gr.up);
  out.topDisp = groupValue(ws, from, gr.top);
}

// The load of the step that header row i opens. In a plate test whose data came from the
// instrument ("gg", "7K2B") it is the pressure, load / plateArea as a whole number; a plate
// area of 0 or below, or a quotient out of range, keeps the load as written.
float stepLoadOf(Workspace& ws, int i) {
  const float load = ws.testRecords[i].load;
  if (ws.pileTest) return load;
  ws.dataSourceMark = ws.testRecords[7].hdrText.trimmed();
  if (ws.dataSourceMark != QStringLiteral("gg") && ws.dataSourceMark != QStringLiteral("7K2B")) return load;
  if (!(ws.plateArea > 0)) return load;
  const auto pressure = toInt32(double(load / ws.plateArea));
  return pressure ? float(*pressure) : load;
}

}  // namespace

std::optional<float> gaugeMean(const std::array<int, 8>& weights, const std::array<float, 8>& gauge,
                               std::span<const int> gauges) {
  // Summed and divided in double, rounded once to single.
  int total = 0;
  double sum = 0;
  for (int g : gauges) {
    const int w = weights[size_t(g)];
    total += w;
    sum += double(w) * double(gauge[size_t(g)]);
  }
  if (total == 0) return std::nullopt;
  return float(sum / double(total));
}

std::optional<float> gaugeMean(const Workspace& ws, const DataRecord& r, const std::vector<int>& gauges) {
  return gaugeMean(ws.gaugeSelected, r.gauge, gauges);
}

float groupValue(const Workspace& ws, int row, const std::vector<int>& gauges) {
  const auto mean = gaugeMean(ws, ws.testRecords[row], gauges);
  if (!mean || !std::isfinite(*mean)) return 0;
  return roundHalfEvenTo2(*mean, ws.standardCode);
}

void buildLoadSettlementList(Workspace& ws) {
  auto& t = ws.testRecords;
  const Grouping gr = groupingFor(ws);

  float previousLoad = -10;
  float stepLoad = 0;
  int j = 0;
  ws.unloadingStep = false;
  // Row 0 opens the first step; an empty reading list keeps its end marker there, so a
  // test emptied by edits stays empty when it is saved and opened again.
  if (ws.readingCount > 0) t[0].readTime = kStepHeader;
  static const FixedText<5> lsListEnd(kLsListEnd);
  for (int i = 0; i <= kLastRow; ++i) t[i].lsMinutes = lsListEnd;

  setReadingSchedule(ws);

  int k = 0;
  bool stepStart = false;
  const int rows = std::clamp(ws.readingCount, 0, kTableRows);
  for (int i = 0; i < rows; ++i) {
    const DataRecord& r = t[i];
    if (r.readTime.is(kListEnd)) break;
    if (j > kLastRow) break;  // never happens: the list is never longer than the readings
    if (r.readTime.is(kStepHeader)) {
      stepLoad = stepLoadOf(ws, i);
      ws.unloadingStep = previousLoad > stepLoad;
      previousLoad = stepLoad;
      t[j].lsLoad = stepLoad;
      t[j].lsMinutes = QStringLiteral("0");
      // The first step's row takes the values of its own row; later ones those of the
      // last reading before the header.
      writeGroupValues(ws, gr, i == 0 ? 0 : i - 1, j);
      stepStart = true;
      k = 0;
      ++j;
    } else if (stepStart) {
      --j;
      stepStart = false;
      writeGroupValues(ws, gr, i, j);
      ++k;
      ++j;
    } else {
      t[j].lsLoad = stepLoad;
      const bool unloading = ws.unloadingStep;
      auto interval = [&](int n) {
        return unloading ? float(ws.unloadIntervals[size_t(n)]) : ws.loadIntervals[size_t(n)];
      };
      float minutes;
      if (k == 1) minutes = interval(0);
      else minutes = float(listRowMinutes(t[j - 1]).value_or(0)) + interval(std::min(k - 1, 6));
      // Minutes stay below the end marker and within the 5-character field.
      minutes = std::clamp(minutes, -9999.0f, 99998.0f);
      setListMinutes(t[j], minutes);
      writeGroupValues(ws, gr, i, j);
      ++k;
      ++j;
    }
  }
  if (j <= kLastRow) t[j].lsMinutes = kLsListEnd;
  ws.loadSettlementRowCount = j;
}

void rebuildListAndPoints(Workspace& ws) {
  // Over the state the last rebuild left, a rebuild gives the same again: skip it.
  if (ws.listFingerprintValid && listFingerprint(ws) == ws.listFingerprint) return;
  buildLoadSettlementList(ws);
  buildPointArrays(ws);
  ++ws.listBuilds;
  ws.listFingerprint = listFingerprint(ws);
  ws.listFingerprintValid = true;
}

}  // namespace vkt
