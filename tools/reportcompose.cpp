#include "reportcompose.h"

#include "platform/drawsurface.h"
#include "print/infotable.h"
#include "print/reportcomposer.h"
#include "report/tables/pageframe.h"

namespace vkt::reporttool {

void fullReportSettings(Workspace& ws, const QString& header) {
  applyPrintDefaults(ws);
  for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printAnchorTable,
                    info::printLoadSettlementTable, info::printRawTable, info::printConversionTable,
                    info::printEquipmentTable, info::printQsCurve, info::printSlgtSlgQCurves, info::printConvertedCurve,
                    info::printSlgtCurve, info::printHeader, info::headerCentred})
    setInfo(ws, k, QStringLiteral("1"));
  setInfo(ws, info::headerText, header);
  setInfo(ws, info::pageNumberFormat, QStringLiteral("3"));
  setInfo(ws, info::pageNumberPosition, QStringLiteral("2"));
  setInfo(ws, info::pageNumberScope, QStringLiteral("0"));
  setInfo(ws, info::signOffFlags, QStringLiteral("1111111"));
}

void composePreview(Workspace& ws, ReportDocument& doc) {
  DrawSurface surface;
  int pageIndex = 0;
  buildPreview(ws, doc, marginsOf(doc), pageIndex, surface);
}

bool composeWordCopy(Workspace& ws, ReportDocument& doc, const QString& rtfPath) {
  doc.setExportFile(rtfPath);
  doc.setExportFormat(ReportDocument::kExportRtf);
  DrawSurface surface;
  return printShowWord(ws, doc, marginsOf(doc), surface, QString()).written;
}

}  // namespace vkt::reporttool
