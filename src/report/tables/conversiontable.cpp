// The conversion data table.
#include "curves/convertedcurve.h"
#include "loadsteps/conversion.h"
#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/reportparts.h"
#include "report/tables/reporttables.h"

namespace vkt {

void printConversionTable(Workspace& ws, ReportDocument& vp) {
  // The conversion runs before the table is built, and the rows below read ws.convertedPoints.
  convertToTopLoad(ws);
  printTableTitle(vp, reportTitle(ws) + QStringLiteral("转换数据"));
  vp.setTableBorder(ReportDocument::kTableAllLines);
  vp.setFontSize(10.5);
  vp.setBold(false);
  vp.setTextAlign(ReportDocument::kAlignCentre);

  // There is one row per load step below the heading; a lastStepIndex of -1 leaves only the
  // heading row.
  const int steps = ws.lastStepIndex + 1;
  vp.startTable();
  vp.setTableCols(3);
  vp.setTableRows(steps + 1);
  vp.setRowHeights(450);
  vp.setColWidth(1, 1200);
  vp.setColWidth(2, 3500);
  vp.setColWidth(3, 3500);
  vp.setFontSize(10.5);
  vp.setCellsAlign(ReportDocument::kAlignCentre);
  vp.setCellText(1, 1, QStringLiteral("荷载编号"));
  vp.setCellText(1, 2, QStringLiteral("荷载值(kN)"));
  vp.setCellText(1, 3, QStringLiteral("位移(mm)"));
  for (int k = 1; k <= steps; ++k) {
    vp.setCellText(k + 1, 1, QString::number(k));
    // Steps past the converted points, or points without an equivalent load or settlement, leave
    // those cells empty.
    if (k - 1 < int(ws.convertedPoints.size())) {
      const ConvertedPoint& p = ws.convertedPoints[size_t(k - 1)];
      if (p.equivalentLoad) vp.setCellText(k + 1, 2, formatFixed(*p.equivalentLoad, 1));
      if (p.equivalentSettlement) vp.setCellText(k + 1, 3, formatFixed(*p.equivalentSettlement, 2));
    }
  }
  vp.setTableHeaderRows(1);  // the heading row heads every page the table runs on
  // This is set before endTable, and its 14 points match the font of the sign-off line that
  // follows.
  keepSignOffWithTable(vp, 14);
  vp.endTable();

  vp.setFontSize(14);
  vp.setTextAlign(ReportDocument::kAlignCentre);
  // An unlabelled sign-off still prints the three boxes in the same places, with empty texts.
  const bool labelled = signOffSet(ws, kSignOffSummaryTable, true);
  printSignOffBoxes(vp,
                    {{labelled ? kSignTester : QString(), 1100},
                     {labelled ? kSignEditor : QString(), 4500},
                     {labelled ? kSignChecker : QString(), 7500}},
                    kSignOffTop);
  vp.textBox(QString(), 7000, 15000, 2000, 1000);
}

}  // namespace vkt
