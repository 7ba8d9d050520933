/*
 * Implements the rules the record-table builders share for counting list rows, filling gauge
 * selections, and writing load, interval, gauge and mean cells. listRows walks testRecords from
 * row 0 and stops at the first list-end time, so the reading and raw lists differ only in their
 * count and time field. The gauge selection read from the header rows is stored in
 * ws.gaugeSelected, and selectedMean later uses those values as weights. loadCell reloads
 * dataSourceMark for a plate test, which is why it takes a non-const workspace.
 */
#include "report/rowrules.h"

#include <algorithm>
#include <cmath>

#include "platform/vbconv.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

int listRows(const Workspace& ws, int count, FixedText<5> DataRecord::*time) {
  // Clamping the count keeps a negative or oversized count inside the table rows.
  const int last = std::clamp(count, 0, kTableRows);
  int n = 0;
  while (n < last && !(ws.testRecords[n].*time).is(kListEnd)) ++n;
  return n;
}

}  // namespace

int readingListRows(const Workspace& ws) { return listRows(ws, ws.readingCount, &DataRecord::readTime); }
int rawListRows(const Workspace& ws) { return listRows(ws, ws.rawReadingCount, &DataRecord::rawTime); }

void refreshGaugeSelection(Workspace& ws, bool pileTopToo) {
  const int gauges = pileTopToo ? 8 : 4;
  for (int g = 0; g < gauges; ++g) {
    if (auto v = toInt16(gaugeFlagText(ws, g))) ws.gaugeSelected[size_t(g)] = *v;
  }
}

void downwardFallback(Workspace& ws) {
  const auto& s = ws.gaugeSelected;
  // All four downward and upward gauges are summed, so with weights 0, 0, 1, 0 the fallback stays
  // off.
  if (s[0] + s[1] + s[2] + s[3] == 0) ws.gaugeSelected[1] = 1;
}

QString loadCell(Workspace& ws, float load) {
  float v = load;
  if (!ws.pileTest) {
    // This reload happens on every call for a plate test, even for rows whose cell ends up empty.
    ws.dataSourceMark = ws.testRecords[7].hdrText.trimmed();
    if (ws.dataSourceMark == QStringLiteral("7K2B") || ws.dataSourceMark == QStringLiteral("gg")) {
      if (ws.plateArea == 0) return QString();
      v = load / ws.plateArea;
    }
  }
  if (!std::isfinite(v)) return QString();
  // For a legacy file, a largest step load of 80 gives two decimals and 500 gives one; 1000 or
  // more falls through to a whole number.
  if (ws.fileKind == 1) {
    if (ws.maxStepLoad < 100) return formatFixed(v, 2);
    if (ws.maxStepLoad < 1000) return formatFixed(v, 1);
  }
  const auto whole = toInt32(double(v));
  return whole ? numberText(*whole) : QString();
}

QString intervalCell(const Workspace& ws, int row) {
  if (row <= 0 || ws.testRecords[row - 1].readTime.is(kStepHeader)) return QStringLiteral("0");
  int d = timeTextToMinutes(ws.testRecords[row].readTime.str()) - timeTextToMinutes(ws.testRecords[row - 1].readTime.str());
  // Across midnight, 23:50 to 00:10 gives 10 - 1430 = -1420, plus 1440 = 20 minutes.
  if (d < 0) d += 1440;
  return numberText(d);
}

bool gaugeFlagShows(const QString& flag) {
  const auto v = parseNumber(flag);
  // A flag that does not parse shows the gauge; "0" or "2" hides it.
  return !v || *v == 1;
}

QString gaugeFlagText(const Workspace& ws, int g) {
  return g < 4 ? ws.testRecords[31 + g].hdrText.trimmed() : ws.testRecords[17 + g].hdrValue.trimmed();
}

int cellDecimals(int16_t standardCode) { return standardCode == 3 ? 3 : 2; }

QString cellText(float value, int16_t standardCode, int decimals) {
  if (!std::isfinite(value)) return QString();
  return formatFixed(roundHalfEven(value, standardCode), decimals);
}

std::optional<float> selectedMean(const Workspace& ws, const float* values, int first, int count) {
  int weights = 0;
  float sum = 0;
  for (int g = first; g < first + count; ++g) {
    // Weights are whatever header value was read, not only 0 or 1: weights 1 and 2 on readings 1.0
    // and 4.0 give (1 + 8) / 3 = 3.0.
    const int w = ws.gaugeSelected[size_t(g)];
    weights += w;
    sum += float(w) * values[g];
  }
  if (weights == 0) return std::nullopt;
  const float mean = sum / float(weights);
  // A non-finite reading or an overflowing sum gives no mean.
  if (!std::isfinite(mean)) return std::nullopt;
  return mean;
}

QString meanCell(const Workspace& ws, const float* values, int first, int count, int decimals) {
  const auto mean = selectedMean(ws, values, first, count);
  return mean ? cellText(*mean, ws.standardCode, decimals) : QString();
}

}  // namespace vkt
