// The summary table page.
#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "records/timehelpers.h"
#include "report/reportparts.h"
#include "report/tables/reportpoints.h"
#include "report/tables/reporttables.h"

namespace vkt {

namespace {

// The two pile-top columns appear when any of gauge entries 4 to 7 is selected with value 1.
bool pileTopShown(const Workspace& ws) {
  for (int g = 4; g <= 7; ++g)
    if (ws.gaugeSelected[size_t(g)] == 1) return true;
  return false;
}

QString rounded(const Workspace& ws, float v) { return format00(roundHalfEven(v, ws.standardCode)); }

void printProjectTable(const Workspace& ws, ReportDocument& vp, int cols, std::optional<double> w) {
  const auto& t = ws.testRecords;
  vp.startTable();
  vp.setTableCols(cols);
  vp.setTableRows(5);
  if (w) {
    // The per-column offsets are +250, +100, +100, -100 and -350, which sum to 0, so the table's
    // total width stays cols × w.
    vp.setColWidths(*w);
    vp.setColWidth(7, *w + 250);
    vp.setColWidth(2, *w + 100);
    vp.setColWidth(4, *w + 100);
    vp.setColWidth(6, *w - 100);
    vp.setColWidth(8, *w - 350);
  }
  vp.setRowHeights(350);
  vp.setCellsAlign(ReportDocument::kAlignCentre);
  // Merged value cells; those of rows 1 to 3 stand at the left.
  for (int r = 1; r <= 2; ++r) {
    vp.setCellColSpan(r, 2, 3);
    // Rows 1 and 2 merge columns 2 to 4 and columns 6 to cols, which is three cells wide for 8
    // columns and five for 10.
    vp.setCellColSpan(r, 6, cols - 5);
    vp.setCellAlign(r, 2, ReportDocument::kAlignLeft);
    vp.setCellAlign(r, 6, ReportDocument::kAlignLeft);
  }
  // Rows 3 and 4 merge column 8 through the last column.
  vp.setCellColSpan(3, 8, cols - 7);
  vp.setCellAlign(3, 8, ReportDocument::kAlignLeft);
  vp.setCellColSpan(4, 8, cols - 7);
  // Row 5 spans the whole width and gets no text.
  vp.setCellColSpan(5, 1, cols);
  // The pile name fills both the 试桩名称 and the 工程名称 cells.
  const QString pileName = t[7].hdrLongText.trimmed();
  struct Text {
    int row, col;
    QString text;
  };
  const Text texts[] = {
      {1, 1, QStringLiteral("试桩名称")}, {1, 2, pileName},
      {1, 5, QStringLiteral("工程地点")}, {1, 6, t[51].hdrText.trimmed()},
      {2, 1, QStringLiteral("建设单位")}, {2, 2, t[58].hdrText.trimmed()},
      {2, 5, QStringLiteral("施工单位")}, {2, 6, t[59].hdrText.trimmed()},
      {3, 1, QStringLiteral("桩型")},     {3, 2, t[53].hdrText.trimmed()},
      {3, 3, QStringLiteral("桩径(mm)")}, {3, 4, t[10].hdrText.trimmed()},
      {3, 5, QStringLiteral("桩长(m)")},  {3, 6, t[11].hdrText.trimmed()},
      {3, 7, QStringLiteral("桩顶高程(m)")}, {3, 8, t[55].hdrText.trimmed()},
      {4, 1, QStringLiteral("工程名称")}, {4, 2, pileName},
      {4, 3, QStringLiteral("测试日期")}, {4, 4, testDateText(ws)},
      {4, 5, QStringLiteral("加载方法")}, {4, 6, t[57].hdrText.trimmed()},
  };
  for (const Text& x : texts) vp.setCellText(x.row, x.col, x.text);
  vp.endTable();
}

}  // namespace

std::optional<double> summaryColumnWidth(const Workspace& ws) {
  const auto lr = sideMarginAdditions(ws);
  if (!lr) return std::nullopt;
  // This equals 1125 - 4.5 (L + R): with L = R = 10 it gives (9 × 720 + 1800) / 8 = 1035, which
  // matches 1125 - 90.
  return (9 * (800 - 4 * lr->first - 4 * lr->second) + 1800) / 8;
}

void printSummaryTable(Workspace& ws, ReportDocument& vp) {
  printTableTitle(vp, reportTitle(ws) + QStringLiteral("汇总表"));
  vp.setTableBorder(ReportDocument::kTableAllLines);
  vp.setFontSize(10.5);
  vp.setBold(false);
  vp.setTextAlign(ReportDocument::kAlignCentre);

  const bool pileTop = pileTopShown(ws);
  // The pile-top pair adds columns 9 and 10 to the eight.
  const int cols = pileTop ? 10 : 8;
  const auto w = summaryColumnWidth(ws);
  printProjectTable(ws, vp, cols, w);

  // The point arrays are rebuilt first, so the step table has a row for every step.
  modPrint::buildDownwardPoints(ws);
  modPrint::buildUpwardPoints(ws);
  modPrint::buildPileTopPoints(ws);
  // Each builder resets and recounts lastStepIndex, so the step count comes from the pile-top
  // walk, the last of the three, including one that stopped early.
  const int steps = ws.lastStepIndex + 1;

  vp.startTable();
  vp.setTableCols(cols);
  vp.setTableRows(steps + 2);
  if (w) vp.setColWidths(*w);
  vp.setRowHeights(450);
  vp.setCellsAlign(ReportDocument::kAlignCentre);
  vp.setCellRowSpan(1, 1, 2);
  vp.setCellRowSpan(1, 2, 2);
  // Columns 3, 5, 7 and, when shown, 9 each span two cells, holding the 本级 and 累计 sub-heads of row
  // 2.
  for (int c = 3; c <= cols; c += 2) vp.setCellColSpan(1, c, 2);
  vp.setFontSize(10.5);
  vp.setCellText(1, 1, QStringLiteral("荷载编号"));
  vp.setCellText(1, 2, QStringLiteral("荷载值(kN)"));
  vp.setCellText(1, 3, QStringLiteral("加载历时(min)"));
  vp.setCellText(1, 5, QStringLiteral("向下位移(mm)"));
  vp.setCellText(1, 7, QStringLiteral("向上位移(mm)"));
  if (pileTop) vp.setCellText(1, 9, QStringLiteral("桩顶位移(mm)"));
  for (int c = 3; c <= cols; c += 2) {
    vp.setCellText(2, c, QStringLiteral("本级"));
    vp.setCellText(2, c + 1, QStringLiteral("累计"));
  }

  vp.setBold(false);
  // An array shorter than the step count returns nullptr, and those cells stay blank.
  auto at = [](const std::vector<StepPoint>& v, int j) -> const StepPoint* {
    return j >= 0 && j < int(v.size()) ? &v[size_t(j)] : nullptr;
  };
  for (int k = 1; k <= steps; ++k) {
    // Step k goes in table row k + 2 and is read from array index k - 1.
    const int row = k + 2, j = k - 1;
    vp.setCellText(row, 1, QString::number(k));
    if (const StepPoint* d = at(ws.downwardStepPoints, j)) {
      vp.setCellText(row, 2, formatFixed(d->load, 1));
      vp.setCellText(row, 3, d->stepDuration.trimmed());
      vp.setCellText(row, 4, numberText(d->cumulativeDuration));
      vp.setCellText(row, 5, rounded(ws, d->stepSettlement));
      vp.setCellText(row, 6, rounded(ws, d->cumulativeSettlement));
    }
    if (const StepPoint* u = at(ws.upwardStepPoints, j)) {
      vp.setCellText(row, 7, rounded(ws, u->stepSettlement));
      vp.setCellText(row, 8, rounded(ws, u->cumulativeSettlement));
    }
    if (pileTop)
      if (const StepPoint* p = at(ws.pileTopStepPoints, j)) {
        vp.setCellText(row, 9, rounded(ws, p->stepSettlement));
        vp.setCellText(row, 10, rounded(ws, p->cumulativeSettlement));
      }
  }
  // The two heading rows head every page the step table runs on.
  vp.setTableHeaderRows(2);
  const bool signOff = signOffSet(ws, kSignOffSummaryTable, false);
  // The sign-off keep is set before endTable.
  if (signOff) keepSignOffWithTable(vp, 14);
  vp.endTable();

  vp.setFontSize(14);
  vp.setTextAlign(ReportDocument::kAlignCentre);
  if (signOff)
    printSignOffBoxes(vp, {{kSignTester, 1100}, {kSignEditor, 4500}, {kSignChecker, 7500}}, kSignOffTop);
}

}  // namespace vkt
