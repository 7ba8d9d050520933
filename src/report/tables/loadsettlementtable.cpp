// The load-settlement table pages.
#include <algorithm>

#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/reportparts.h"
#include "report/tables/reporttables.h"

namespace vkt {

namespace {

// Displacements get three decimal places when standardCode is 3 and two otherwise, so a value of
// 1.2345 is written with three or with two decimals.
QString displacementText(const Workspace& ws, float v) { return formatFixed(v, ws.standardCode == 3 ? 3 : 2); }

// Text that does not convert reads as 0, so a blank or non-numeric cell counts as no displacement.
float readBack(const QString& text) { return toSingle(text).value_or(0.0f); }

}  // namespace

QString listLoadText(const Workspace& ws, float load) {
  if (ws.fileKind == 1) {
    if (ws.maxStepLoad < 100) return formatFixed(load, 2);
    if (ws.maxStepLoad < 1000) return formatFixed(load, 1);
  }
  return singleText(load);
}

RecordRows buildLoadSettlementRows(const Workspace& ws) {
  // The row count is clamped to 0..kTableRows, so testRecords is indexed only inside the table,
  // and a negative count gives no rows.
  const int n = std::clamp(ws.loadSettlementRowCount, 0, kTableRows);
  if (n == 0) return RecordRows();
  RecordRows rows(5);
  rows.holdRow(n - 1);
  for (int r = 0; r < n; ++r) {
    const DataRecord& rec = ws.testRecords[r];
    // An end-of-list marker stops the walk, and the rows after it stay empty.
    if (rec.lsMinutes.is(kLsListEnd)) break;
    rows.set(0, r, listLoadText(ws, rec.lsLoad));
    const auto minutes = toInt32(rec.lsMinutes.trimmed());
    rows.set(1, r, minutes ? numberText(*minutes) : QString());
    rows.set(2, r, displacementText(ws, rec.settlement));
    // The first row has no predecessor, so its change and its within-step value both copy its own
    // displacement text.
    if (r == 0) {
      rows.set(3, r, rows.cell(2, r));
      rows.set(4, r, rows.cell(2, r));
      continue;
    }
    // The change is taken from the already formatted texts, so it carries their rounding: 1.234
    // and 1.567 at two decimals read back as 1.23 and 1.57, giving 0.34.
    const float change = readBack(rows.cell(2, r)) - readBack(rows.cell(2, r - 1));
    rows.set(3, r, displacementText(ws, change));
    if (!isNumeric(rows.cell(0, r))) rows.set(0, r, QStringLiteral("1"));
    // A row whose minutes read 0 starts a step and restarts the within-step sum at its own change;
    // unconvertible minutes read as -1 and never start one. After a step start with change 0.10,
    // further changes of 0.20 and 0.20 give 0.10, 0.30 and 0.50.
    const bool stepStart = toSingle(rows.cell(1, r)).value_or(-1) == 0;
    const float within = stepStart ? change : readBack(rows.cell(3, r)) + readBack(rows.cell(4, r - 1));
    rows.set(4, r, displacementText(ws, within));
  }
  return rows;
}

void printLoadSettlementTable(const Workspace& ws, ReportDocument& vp, int first, int count, const RecordRows& rows) {
  printTitleAndProjectLine(ws, vp, reportTitle(ws) + QStringLiteral("荷载沉降表"));

  count = std::max(0, count);
  // There are two rows more than count, for the heading, which fills rows 1 and 2.
  startListTable(ws, vp, 5, count + 2, 1800, 4);
  const QString heads[5] = {QStringLiteral("荷 载 (") + loadUnit(ws) + QStringLiteral(")"), QStringLiteral("时 间 (min)"),
                            QStringLiteral("位 移 (mm)"), QStringLiteral("本次位移 (mm)"), QStringLiteral("本级位移 (mm)")};
  for (int c = 1; c <= 5; ++c) {
    vp.setCellRowSpan(1, c, 2);
    vp.setCellText(1, c, heads[c - 1]);
  }
  // Consecutive rows with the same load text share one merged load cell; a run that goes
  // on past this page is closed with the rows it has here.
  int runStart = 3, runMore = 0;
  for (int k = 1; k <= count; ++k) {
    const int row = first + k - 1;
    // The last row on the page closes whatever run is open, so a run never spans a page break.
    if (k == count) {
      vp.setCellRowSpan(runStart, 1, runMore + 1);
    } else if (first + k < ws.loadSettlementRowCount) {
      if (rows.cell(0, first + k) != rows.cell(0, row)) {
        vp.setCellRowSpan(runStart, 1, runMore + 1);
        // The next table row is k + 3, since page row k sits at table row k + 2.
        runStart = k + 3;
        runMore = 0;
      } else {
        ++runMore;
      }
    }
    for (int c = 0; c < 5; ++c) vp.setCellText(k + 2, c + 1, rows.cell(c, row));
  }
  vp.endTable();

  vp.setFontSize(14);
  if (signOffSet(ws, kSignOffLoadSettlement, true))
    printSignOffBoxes(vp, {{kSignTester, 2000}, {kSignChecker, 7000}}, 14200);
}

}  // namespace vkt
