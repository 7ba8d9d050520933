#include "rawdata/rawgrids.h"

#include <QColor>

#include <algorithm>
#include <cmath>

#include "platform/numericrepair.h"
#include "platform/vbconv.h"
#include "platform/vbformat.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

constexpr int kLastRow = 3300;  // last row of the record table
const QString kDash = QStringLiteral("--");

bool isListEnd(const Workspace& ws, int row) { return ws.testRecords[row].rawTime.is(kListEnd); }

// The number of raw rows a view shows: up to the count, never past the end marker or the
// table's last row.
int shownRawRows(const Workspace& ws, int count) {
  count = std::clamp(count, 0, kLastRow + 1);
  int n = 0;
  while (n < count && !isListEnd(ws, n)) ++n;
  return n;
}

// The weight of gauge g# in the group means: its element of gaugeSelected; gauges
// without an element (9# to 12#) weigh 0.
int weight(const Workspace& ws, int gauge) {
  return gauge >= 1 && gauge <= int(ws.gaugeSelected.size()) ? ws.gaugeSelected[size_t(gauge - 1)] : 0;
}

// Reloads the weights of gauges 1# to 4# from the in-use flags of header rows 31 to 34:
// a flag that is not a number becomes "1", and one too large for a whole number counts
// as 1.
void reloadGaugeFlags(Workspace& ws) {
  for (int h = 31; h <= 34; ++h) {
    FixedText<20>& flag = ws.testRecords[h].hdrText;
    numericOr(flag, "1");
    const double v = parseNumber(flag.str()).value_or(1);
    int& element = ws.gaugeSelected[size_t(h - 31)];
    if (v != double(element)) element = toInt16(v).value_or(1);
  }
}

// The weighted mean of gauges 1# to 4#, taken as a single; nullopt when it overflows.
std::optional<float> gaugeMean(const Workspace& ws, const DataRecord& r) {
  float sum = 0;
  int total = 0;
  for (int g = 1; g <= 4; ++g) {
    sum += float(weight(ws, g)) * r.rawGauge[size_t(g - 1)];
    total += weight(ws, g);
  }
  const float m = sum / float(total);
  if (!std::isfinite(m)) return std::nullopt;
  return m;
}

// --- The raw data window's grid ------------------------------------------------------

// Column layout of the raw data window's grid: the plain fill and the fill with the
// oil pressure in column 2 differ by one column from the time column on.
struct YssjColumns {
  bool oil = false;
  bool wide = false;
  int time() const { return oil ? 3 : 2; }
  int gauge(int g) const { return g <= 4 ? time() + g : time() + g + 1; }  // 1# .. 12#
  int mean() const { return time() + 5; }
  int remark() const { return wide ? time() + 14 : time() + 6; }
  int count() const { return remark() + 1; }
};

// Gauge g# is shown in the raw data window under the weights and the standard's format.
bool yssjGaugeShown(const Workspace& ws, int g) {
  if (g == 4) return weight(ws, 4) != 0;
  if (g == 9) return threeDecimalCode(ws.standardCode) && weight(ws, 9) == 1;
  return g <= 8 && weight(ws, g) == 1;
}

void chartysb(Workspace& ws, Grid& fg, bool oil) {
  if (isListEnd(ws, 0)) return;
  YssjColumns col;
  col.oil = oil;
  for (int g = 5; g <= 12; ++g)
    if (weight(ws, g) == 1) col.wide = true;
  const bool three = threeDecimalCode(ws.standardCode);
  auto gaugeText = [&](float v) { return formatFixed(roundHalfEven(v, ws.standardCode), three ? 3 : 2); };

  const int n = shownRawRows(ws, ws.rawReadingCount);
  fg.setEditable(0);
  fg.setCols(col.count());
  fg.setRows(2 + n);
  fg.setFixedRows(2);
  fg.setFixedCols(0);
  for (int c = 0; c < col.count(); ++c) {
    fg.setColWidth(c, 1100);
    fg.setColAlignment(c, Grid::kAlignCenterCenter);
  }
  fg.setColWidth(col.remark(), 2500);

  // Headings: two rows; equal neighbours merge.
  auto both = [&](int c, const QString& text) {
    fg.setText(0, c, text);
    fg.setText(1, c, text);
  };
  both(0, QStringLiteral("序号"));
  both(1, ws.pileTest ? QStringLiteral("荷载(kN)") : QStringLiteral("荷载(kPa)"));
  if (oil) both(2, QStringLiteral("油压"));
  both(col.time(), QStringLiteral("时间"));
  for (int g = 1; g <= (col.wide ? 12 : 4); ++g) {
    fg.setText(0, col.gauge(g), QStringLiteral("表(mm)"));
    fg.setText(1, col.gauge(g), QStringLiteral("%1#").arg(g));
  }
  both(col.mean(), QStringLiteral("平均(mm)"));
  both(col.remark(), QStringLiteral("修改信息"));
  if (ws.icCardData) both(0, QStringLiteral("桩号"));
  fg.setMergeRow(0, true);
  for (int c = 0; c < col.count(); ++c) fg.setMergeCol(c, c < col.gauge(1) || c == col.mean() || c == col.remark());
  fg.setMergeCells(true);

  const int lastGauge = col.wide ? 12 : 4;
  for (int k = 0; k < n; ++k) {
    const DataRecord& r = ws.testRecords[k];
    const int row = k + 2;
    fg.setText(row, 0, QString::number(k + 1));
    fg.setText(row, 1, formatPattern(double(r.rawLoad), QStringLiteral("##0")));
    if (oil) fg.setText(row, 2, formatFixed(r.rawOilPressure, 2));
    fg.setText(row, col.time(), r.rawTime.str());
    if (r.rawTime.is(kStepHeader)) {
      if (oil) fg.setText(row, 2, kDash);
      for (int g = 1; g <= lastGauge; ++g) fg.setText(row, col.gauge(g), kDash);
      fg.setText(row, col.mean(), kDash);
      if (!col.wide) fg.setText(row, col.remark(), rawRemarkText(ws, r.rawRemark));
      continue;
    }
    for (int g = 1; g <= lastGauge; ++g)
      fg.setText(row, col.gauge(g), yssjGaugeShown(ws, g) ? gaugeText(r.rawGauge[size_t(g - 1)]) : kDash);
    fg.setText(row, col.remark(), rawRemarkText(ws, r.rawRemark));
    // The weights change after the gauge cells: the first reading row shows the
    // weights the fill found, the later rows those of the header rows.
    reloadGaugeFlags(ws);
    int total = 0;
    for (int g = 1; g <= 4; ++g) total += weight(ws, g);
    if (total == 0) {
      fg.setText(row, col.mean(), formatFixed(0.0f, three ? 3 : 2));
    } else if (const auto m = gaugeMean(ws, r)) {
      fg.setText(row, col.mean(), gaugeText(*m));
    }
  }
  fg.touch();
}

// --- The raw data table window's grid ---------------------------------------------------

// A displacement channel is in use when its settings entry reads as 1; an entry that is
// not a number counts as not in use.
bool channelInUse(const Workspace& ws, int gauge) {
  const auto v = parseNumber(ws.settings[size_t(28 + gauge)]);
  return v && *v == 1;
}

// Gauge 4#'s channel entry is read as a truth value: any number but 0, or "True".
bool channel4InUse(const Workspace& ws) {
  const QString t = ws.settings[32].trimmed();
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return true;
  const auto v = parseNumber(t);
  return v && *v != 0;
}

bool form13GaugeShown(const Workspace& ws, int g) { return g == 4 ? channel4InUse(ws) : channelInUse(ws, g); }

}  // namespace

void Chartysb1(Workspace& ws, Grid& fg) { chartysb(ws, fg, false); }
void Chartysb2(Workspace& ws, Grid& fg) { chartysb(ws, fg, true); }

QString rawRemarkText(const Workspace& ws, const FixedText<20>& remark) {
  const QString stored = remark.str();
  const QString text = boxText(stored);
  if (text.isEmpty()) return {};
  const QString tail = ws.dataFilePath.right(3);
  const bool flags = tail == QLatin1String("zph") || tail == QLatin1String("WRM") || tail == QLatin1String("vkt") ||
                     tail == QLatin1String("VKT");
  const char16_t b = stored.at(0).unicode();
  if (!flags || b >= 128) return text;
  QString s;
  if ((b & 15) > 0) s = QStringLiteral("表");
  if (b & 1) s += QStringLiteral("1 ");
  if (b & 2) s += QStringLiteral("2 ");
  if (b & 4) s += QStringLiteral("3 ");
  if (b & 8) s += QStringLiteral("4");
  if (b & 16) s += QStringLiteral("时间");
  if (b & 32) s = QStringLiteral("中断");
  if (b & 64) s += QStringLiteral(" 手动");
  return s.trimmed();
}

FrmYssjHeader frmYssjLoad(Workspace& ws, Grid& fg) {
  // Row 0 of the raw list reads as a load-step row; an empty list keeps its end marker.
  if (!isListEnd(ws, 0)) ws.testRecords[0].rawTime = kStepHeader;
  FrmYssjHeader header = frmYssjHeader(ws);
  if (ws.fileKind == 3) Chartysb2(ws, fg);
  else Chartysb1(ws, fg);
  return header;
}

void form13DesignGrid(Grid& fg2) {
  fg2.setCols(10);
  fg2.setRows(20);
  fg2.setFixedRows(1);
  fg2.setFixedCols(0);
  fg2.setEditable(0);
  Grid::Colors colors;
  colors.cellBack = QColor(128, 128, 128).rgba();
  colors.cellText = QColor(255, 255, 255).rgba();
  colors.emptyArea = QColor(224, 224, 224).rgba();
  colors.gridLines = QColor(192, 192, 192).rgba();
  fg2.setColors(colors);
}

std::array<QString, 10> form13Load(Workspace& ws, Grid& fg2) {
  const std::array<QString, 10> header = form13Header(ws);
  bool wide = false;
  for (int g = 5; g <= 12; ++g)
    if (channelInUse(ws, g)) wide = true;
  if (isListEnd(ws, 0)) return header;  // the grid keeps its design

  const int cols = wide ? 17 : 9;
  const int remarkCol = cols - 1;
  const int n = shownRawRows(ws, ws.rawReadingCount);
  constexpr int kDesignRowHeight = 300;
  fg2.setCols(cols);
  fg2.setRows(1 + n);
  const int width = toInt32(kForm13GridWidth / 10.0).value_or(0);
  for (int c = 0; c < cols; ++c) fg2.setColWidth(c, width);
  fg2.setRowHeight(0, toInt32(kDesignRowHeight * 1.3).value_or(kDesignRowHeight));
  fg2.setColWidth(remarkCol, toInt32(width * 1.8).value_or(width));

  ws.dataSourceMark = ws.testRecords[7].hdrText.trimmed();
  const bool kn = ws.dataSourceMark == QLatin1String("gg") || ws.dataSourceMark == QLatin1String("7K2B") || ws.pileTest;
  fg2.setText(0, 0, QStringLiteral("序号"));
  fg2.setText(0, 1, kn ? QStringLiteral("荷载(kN)") : QStringLiteral("荷载(kPa)"));
  fg2.setText(0, 2, QStringLiteral("时间"));
  auto gaugeCol = [](int g) { return g <= 4 ? 2 + g : 3 + g; };
  const int lastGauge = wide ? 12 : 4;
  for (int g = 1; g <= lastGauge; ++g)
    fg2.setText(0, gaugeCol(g), g < 10 ? QStringLiteral("%1# 表(mm)").arg(g) : QStringLiteral("%1#表(mm)").arg(g));
  fg2.setText(0, 7, QStringLiteral("平均(mm)"));
  fg2.setText(0, remarkCol, QStringLiteral("备注"));

  for (int r = 1; r <= n; ++r) {
    const DataRecord& rec = ws.testRecords[r - 1];
    fg2.setText(r, 0, QString::number(r));
    fg2.setText(r, 1, numberText(std::floor(double(rec.rawLoad))));
    fg2.setText(r, 2, rec.rawTime.str());
    if (rec.rawTime.is(kStepHeader)) {
      for (int g = 1; g <= lastGauge; ++g) fg2.setText(r, gaugeCol(g), kDash);
      fg2.setText(r, 7, kDash);
      continue;
    }
    for (int g = 1; g <= lastGauge; ++g)
      fg2.setText(r, gaugeCol(g), form13GaugeShown(ws, g) ? formatFixed(rec.rawGauge[size_t(g - 1)], 2) : kDash);
    fg2.setText(r, remarkCol, rec.rawRemark.str());
    reloadGaugeFlags(ws);
    int total = 0;
    for (int g = 1; g <= 4; ++g) total += weight(ws, g);
    if (total == 0) ws.gaugeSelected[1] = 1;
    if (const auto m = gaugeMean(ws, rec)) fg2.setText(r, 7, format00(roundHalfEven(*m, ws.standardCode)));
  }
  if (fg2.rows() > 14) fg2.setTopRow(fg2.rows() - 12);
  fg2.touch();
  return header;
}

}  // namespace vkt
