// The load-settlement table (gridView 1) and the three procedures that move the list
// between testRecords and that table. All four use one layout:
//   rows 0, 1   captions
//   row j + 2   list row j
//   column 0    row number            column 1  load (lsLoad)
//   column 2    minutes (lsMinutes)   column 3  downward displacement gained in the step
//   column 4    downward displacement (settlement, read back)
//   column 5    upward displacement gained in the step
//   column 6    upward displacement (upDisp)
#include <QStringList>

#include <algorithm>

#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

constexpr int kFirstDataRow = 2;
constexpr int kLoadCol = 1;
constexpr int kMinutesCol = 2;
constexpr int kDownGainCol = 3;
constexpr int kDownCol = 4;
constexpr int kUpGainCol = 5;
constexpr int kUpCol = 6;

const QString kZero00 = QStringLiteral("0.00");

float cellNumber(const Grid& g, int r, int c) { return float(parseNumber(g.text(r, c)).value_or(0)); }

// Recomputes a "gained in the step" column from a displacement column. The first row
// gains its own displacement; a row whose minutes are 0 opens a step and gains its
// increment over the row before; any other row adds its two-decimal increment to the
// gain of the row before. Cells that are not numbers become "0.00", minutes "1".
// False when a minutes text is out of the 16-bit range (the rest is left as it is).
bool refreshGainColumn(Grid& g, int valueCol, int gainCol) {
  if (g.rows() <= kFirstDataRow) return true;
  const QString first = g.text(kFirstDataRow, valueCol);
  g.setText(kFirstDataRow, gainCol, first);
  for (int r = kFirstDataRow + 1; r < g.rows(); ++r) {
    if (!isNumeric(g.text(r, valueCol))) g.setText(r, valueCol, kZero00);
    if (!isNumeric(g.text(r - 1, valueCol))) g.setText(r - 1, valueCol, kZero00);
    if (!isNumeric(g.text(r - 1, gainCol))) g.setText(r - 1, gainCol, kZero00);
    const QString increment = format00(cellNumber(g, r, valueCol) - cellNumber(g, r - 1, valueCol));
    if (!isNumeric(g.text(r, kMinutesCol))) g.setText(r, kMinutesCol, QStringLiteral("1"));
    const auto minutes = toInt16(g.text(r, kMinutesCol));
    if (!minutes) return false;
    if (*minutes == 0) g.setText(r, gainCol, increment);
    else g.setText(r, gainCol, format00(cellNumber(g, r - 1, gainCol) + float(parseNumber(increment).value_or(0))));
  }
  return true;
}

}  // namespace

namespace form2 {

void hzcjB_Click(Form2& f) { hzcjB_Click(f, currentScreenWidthPixels(f.ws)); }

void hzcjB_Click(Form2& f, int screenWidthPixels) {
  Workspace& ws = f.ws;
  const auto& t = ws.testRecords;
  const int n = std::min(ws.loadSettlementRowCount, kTableRows);
  if (t[0].lsMinutes.is(kLsListEnd) || n < 1) return;
  ws.gridView = 1;
  f.updateCommandStates();
  ws.screenWidthPixels = screenWidthPixels;

  Grid& g = f.fg2;
  g.clear();
  g.setFixedRows(2);
  g.setFixedCols(1);
  g.setCols(7);
  g.setRows(n + 2);
  const QString bh = QStringLiteral("编号"), hz = QStringLiteral("荷载值(kN)"), sj = QStringLiteral("时间(min)"),
                xx = QStringLiteral("向下位移(mm)"), xs = QStringLiteral("向上位移(mm)"),
                bj = QStringLiteral("本级"), lj = QStringLiteral("累计");
  layoutTableHeader(g, {bh, hz, sj, xx, xx, xs, xs}, {bh, hz, sj, bj, lj, bj, lj},
                    columnWidthForScreen(screenWidthPixels, -1), {0, 1, 2, 3, 4, 5, 6});
  for (int r = 2; r <= n + 1; ++r) g.setText(r, 0, numberText(r - 1));
  for (int j = 0; j < n; ++j) {
    const DataRecord& row = t[j];
    if (row.lsMinutes.is(kLsListEnd)) break;
    g.setText(j + 2, kLoadCol, singleText(row.lsLoad));
    if (auto m = listRowMinutes(row)) g.setText(j + 2, kMinutesCol, numberText(*m));
    g.setText(j + 2, kDownCol, format00(row.settlement));
    g.setText(j + 2, kUpCol, format00(row.upDisp));
  }
  refreshGainColumn(g, kDownCol, kDownGainCol);
  refreshGainColumn(g, kUpCol, kUpGainCol);
  if (g.rows() > 14) g.setTopRow(g.rows() - 12);
}

void showLoadSettlementList(Form2& f) {
  Workspace& ws = f.ws;
  const int n = std::min(ws.loadSettlementRowCount, kTableRows);
  if (n < 1) return;
  Grid& g = f.fg2;
  g.setRows(n + 2);
  int r = kFirstDataRow;
  for (; r <= n + 2; ++r) {
    const int j = r - kFirstDataRow;
    if (j > kLastRow) break;
    const DataRecord& row = ws.testRecords[j];
    if (row.lsMinutes.is(kLsListEnd)) break;
    // A list that runs on past loadSettlementRowCount would write below the last grid
    // row: that write fails and ends the procedure (no row count change, no refresh).
    if (r >= g.rows()) return;
    const auto minutes = toInt16(row.lsMinutes.trimmed());
    if (!minutes) return;  // a minutes text beyond the 16-bit range ends the procedure
    g.setText(r, 0, numberText(j + 1));
    g.setText(r, kLoadCol, singleText(row.lsLoad));
    g.setText(r, kMinutesCol, numberText(int(*minutes)));
    g.setText(r, kDownCol, format00(row.settlement));
    g.setText(r, kUpCol, format00(row.upDisp));
  }
  if (r > kFirstDataRow) {
    g.setRows(r);
    refreshAv(f);
  }
}

void refreshAv(Form2& f) {
  Grid& g = f.fg2;
  if (f.ws.gridView != 1 || g.rows() <= kFirstDataRow) return;
  if (!refreshGainColumn(g, kDownCol, kDownGainCol)) return;
  if (!refreshGainColumn(g, kUpCol, kUpGainCol)) return;
  f.redrawCurves();
}

void readLoadSettlementGrid(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  if (ws.gridView != 1) return;
  // Rows past the end of the record table are not written back.
  const int lastGridRow = std::min(g.rows() - 1, kLastRow + kFirstDataRow);
  for (int r = kFirstDataRow; r <= lastGridRow; ++r) {
    for (int c : {kDownCol, kMinutesCol, kLoadCol})
      if (!isNumeric(g.text(r, c))) g.setText(r, c, QStringLiteral("0"));
    DataRecord& row = ws.testRecords[r - kFirstDataRow];
    if (auto v = toSingle(g.text(r, kDownCol))) row.settlement = *v;  // too large: unchanged
    if (auto v = toSingle(g.text(r, kLoadCol))) row.lsLoad = *v;
    row.lsMinutes = g.text(r, kMinutesCol);
  }
  const int end = g.rows() - kFirstDataRow;
  if (end >= 0 && end <= kLastRow) ws.testRecords[end].lsMinutes = kLsListEnd;
}

}  // namespace form2
}  // namespace vkt
