#include "report/recordtables/rowbuilders.h"

#include <array>
#include <cmath>
#include <vector>

#include "platform/vbconv.h"
#include "report/rowrules.h"

namespace vkt {

namespace {

// What one column of a reading-list layout holds.
enum class Content {
  Empty,          // never written
  Load,           // the load rule
  OilPressure,    // the stored oil pressure, "##0.00" without rounding
  Time,           // the stored time text
  Interval,       // the interval rule
  FlaggedGauge,   // a gauge shown by its header-row selection text
  SelectedGauge,  // a gauge shown when gaugeSelected holds 1 for it
  Mean,           // the weighted mean of a group
};

struct Column {
  Content content = Content::Empty;
  int gauge = 0;  // 0-based: the gauge, or the first gauge of a mean
  int count = 1;  // gauges of a mean
};

using Layout = std::vector<Column>;

Column gauge(Content c, int g) { return Column{c, g}; }
Column mean(int first, int count) { return Column{Content::Mean, first, count}; }

// The first format's columns: load, time, interval, gauges 1#-4#, the two means.
Layout formatOne() {
  return {{Content::Load}, {Content::Time}, {Content::Interval},
          gauge(Content::FlaggedGauge, 0), gauge(Content::FlaggedGauge, 1),
          gauge(Content::FlaggedGauge, 2), gauge(Content::FlaggedGauge, 3),
          mean(0, 2), mean(2, 2)};
}

// The second format's columns: the first format's with the oil pressure after the load.
Layout formatTwo() {
  Layout l = formatOne();
  l.insert(l.begin() + 1, Column{Content::OilPressure});
  return l;
}

Layout standard61() {
  return {{Content::Load}, {Content::OilPressure}, {Content::Time}, {Content::Interval},
          gauge(Content::FlaggedGauge, 0), gauge(Content::FlaggedGauge, 1),
          gauge(Content::FlaggedGauge, 2), gauge(Content::FlaggedGauge, 3),
          gauge(Content::SelectedGauge, 4), gauge(Content::SelectedGauge, 5),
          mean(0, 3), mean(3, 3),
          gauge(Content::SelectedGauge, 6), gauge(Content::SelectedGauge, 7), {Content::Empty}};
}

// A layout followed by gauges 5# to 8#, cut to `columns` columns (a trailing empty column
// when the four gauges fit).
Layout withPileTop(Layout l, int columns) {
  for (int g = 4; g < 8; ++g) l.push_back(gauge(Content::FlaggedGauge, g));
  l.push_back(Column{Content::Empty});
  l.resize(size_t(columns));
  return l;
}

Layout padded(Layout l) {
  l.push_back(Column{Content::Empty});
  return l;
}

bool anyPileTopGaugeSelected(const Workspace& ws) {
  const auto& s = ws.gaugeSelected;
  return s[4] + s[5] + s[6] + s[7] >= 1;
}

// Which gauges the header-row selection texts show; read once per build.
using ShownGauges = std::array<bool, 8>;
ShownGauges shownGauges(const Workspace& ws) {
  ShownGauges shown{};
  for (int g = 0; g < 8; ++g) shown[size_t(g)] = gaugeFlagShows(gaugeFlagText(ws, g));
  return shown;
}

QString readingCell(Workspace& ws, const DataRecord& rec, int row, const Column& col, int decimals,
                    const ShownGauges& shown) {
  switch (col.content) {
    case Content::Empty: return QString();
    case Content::Load: return loadCell(ws, rec.load);
    case Content::OilPressure: return std::isfinite(rec.oilPressure) ? format00(rec.oilPressure) : QString();
    case Content::Time: return rec.readTime.str();
    case Content::Interval: return intervalCell(ws, row);
    case Content::FlaggedGauge: {
      const int g = col.gauge;
      if (!shown[size_t(g)]) return kNotShown;
      return cellText(rec.gauge[size_t(g)], ws.standardCode, decimals);
    }
    case Content::SelectedGauge: {
      const int g = col.gauge;
      if (ws.gaugeSelected[size_t(g)] != 1) return kNotShown;
      return cellText(rec.gauge[size_t(g)], ws.standardCode, decimals);
    }
    case Content::Mean: return meanCell(ws, rec.gauge.data(), col.gauge, col.count, decimals);
  }
  return QString();
}

QString stepHeaderCell(Workspace& ws, const DataRecord& rec, const Column& col) {
  switch (col.content) {
    case Content::Empty: return QString();
    case Content::Load: return loadCell(ws, rec.load);
    case Content::Time: return kStepHeaderText;
    default: return kNotShown;
  }
}

// The build shared by the reading-list builders, after the gate: the count, the refresh
// (more than 34 readings), the downward fallback, then one array row per list row.
RecordRows buildReadingRows(Workspace& ws, const Layout& layout, int decimals) {
  const int n = readingListRows(ws);
  RecordRows rows(int(layout.size()));
  if (ws.readingCount > 34) refreshGaugeSelection(ws, true);
  downwardFallback(ws);
  const ShownGauges shown = shownGauges(ws);
  for (int k = 0; k < n; ++k) {
    rows.holdRow(k);
    const DataRecord& rec = ws.testRecords[k];
    const bool header = rec.readTime.is(kStepHeader);
    for (int c = 0; c < int(layout.size()); ++c) {
      const Column& col = layout[size_t(c)];
      rows.set(c, k, header ? stepHeaderCell(ws, rec, col) : readingCell(ws, rec, k, col, decimals, shown));
    }
  }
  return rows;
}

bool noDataFile(const Workspace& ws) { return ws.dataFilePath.isEmpty(); }

}  // namespace

RecordRows buildRecordRows(Workspace& ws) {
  if (noDataFile(ws)) return RecordRows();
  return buildReadingRows(ws, padded(formatOne()), cellDecimals(ws.standardCode));
}

RecordRows buildRecordRowsOil(Workspace& ws) {
  if (noDataFile(ws)) return RecordRows();
  return buildReadingRows(ws, padded(formatTwo()), 2);
}

RecordRows buildRecordRowsCode61(Workspace& ws) {
  if (noDataFile(ws)) return RecordRows();
  return buildReadingRows(ws, standard61(), cellDecimals(ws.standardCode));
}

RecordRows buildRecordRowsWithPileTop(Workspace& ws) {
  if (noDataFile(ws)) return RecordRows();
  const int columns = anyPileTopGaugeSelected(ws) ? 14 : 10;
  return buildReadingRows(ws, withPileTop(formatOne(), columns), cellDecimals(ws.standardCode));
}

RecordRows buildRecordRowsWithPileTopOil(Workspace& ws) {
  if (noDataFile(ws)) return RecordRows();
  const int columns = anyPileTopGaugeSelected(ws) ? 15 : 11;
  return buildReadingRows(ws, withPileTop(formatTwo(), columns), 2);
}

RecordRows buildRawRows(Workspace& ws) {
  if (noDataFile(ws)) return RecordRows();
  const int n = rawListRows(ws);
  RecordRows rows(10);
  if (ws.rawReadingCount > 34) refreshGaugeSelection(ws, false);
  downwardFallback(ws);
  const int16_t code = ws.standardCode;
  const int decimals = cellDecimals(code);
  auto value = [&](int c, int r) { return toSingle(rows.cell(c, r)); };
  auto settlement = [&](std::optional<float> v) { return v ? cellText(*v, code, decimals) : QString(); };
  auto isHeader = [&](int r) { return ws.testRecords[r].rawTime.is(kStepHeader); };
  const ShownGauges shown = shownGauges(ws);

  for (int k = 0; k < n; ++k) {
    rows.holdRow(k);
    const DataRecord& rec = ws.testRecords[k];
    rows.set(0, k, loadCell(ws, rec.rawLoad));
    if (isHeader(k)) {
      rows.set(1, k, kStepHeaderText);
      for (int c = 2; c <= 8; ++c) rows.set(c, k, kNotShown);
      continue;
    }
    rows.set(1, k, rec.rawTime.str());
    for (int g = 0; g < 4; ++g) {
      rows.set(2 + g, k, shown[size_t(g)] ? cellText(rec.rawGauge[size_t(g)], code, decimals) : kNotShown);
    }
    rows.set(7, k, meanCell(ws, rec.rawGauge.data(), 0, 4, decimals));

    // Column 6: the change of the mean since the previous reading; column 8: the sum of
    // those changes since the last reading of the previous step. Both work on the texts
    // of column 7, as the table shows them.
    auto difference = [&](int earlier) -> std::optional<float> {
      const auto now = value(7, k), before = value(7, earlier);
      if (!now || !before) return std::nullopt;
      return *now - *before;
    };
    if (k == 0 || (k == 1 && isHeader(0))) {
      rows.set(6, k, rows.cell(7, k));
      rows.set(8, k, rows.cell(7, k));
    } else if (k == 1) {
      // Row 0 is a reading: the change from it, the running sum is the mean itself.
      rows.set(6, k, settlement(difference(0)));
      rows.set(8, k, rows.cell(7, k));
    } else if (isHeader(k - 1)) {
      const QString text = value(7, k - 2) ? settlement(difference(k - 2)) : formatFixed(0.0f, decimals);
      rows.set(6, k, text);
      rows.set(8, k, text);
    } else {
      rows.set(6, k, settlement(difference(k - 1)));
      const auto change = value(6, k), sum = value(8, k - 1);
      rows.set(8, k, settlement(change && sum ? std::optional<float>(*change + *sum) : std::nullopt));
    }
  }
  return rows;
}

}  // namespace vkt
