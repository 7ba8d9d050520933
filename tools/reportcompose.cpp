#include "reportcompose.h"

#include "platform/drawsurface.h"
#include "print/infotable.h"
#include "report/curves/curvepages.h"
#include "report/recordtables/recordtablereport.h"
#include "report/tables/pageframe.h"
#include "report/tables/tablereport.h"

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

namespace {

// Keeps the test's mode as it was, whatever a part sets while it prints.
struct KeepPileTest {
  Workspace& ws;
  bool saved;
  explicit KeepPileTest(Workspace& w) : ws(w), saved(w.pileTest) {}
  ~KeepPileTest() { ws.pileTest = saved; }
};

// The curve pages: one reduced page, or the full-size pages each on a page of its own.
void curvePages(Workspace& ws, ReportDocument& doc, const PageNumberPrinter& pageNumber, bool wordCopy) {
  DrawSurface surface;
  CurvePagesOptions options;
  options.wordCopy = wordCopy;
  options.afterPage = pageNumber;
  composeCurvePages(ws, doc, surface, options);
}

}  // namespace

void composePreview(Workspace& ws, ReportDocument& doc) {
  KeepPileTest keep(ws);
  const BaseMargins base = marginsOf(doc);
  doc.startDoc();
  doc.setFontName(QStringLiteral("Tahoma"));
  buildRtfHeaderFooter(doc);
  setMargins(ws, doc, base);
  setHeaderFooter(ws, doc);
  int pageIndex = 0;
  const PageNumberPrinter pageNumber = [&] { printPageNumber(ws, doc, pageIndex++); };
  previewRecordTable(ws, doc, pageNumber);
  previewSummaryTable(ws, doc, pageNumber);
  previewAnchorTable(ws, doc, pageNumber);
  previewLoadSettlementTable(ws, doc, pageNumber);
  previewRawTable(ws, doc, pageNumber);
  previewConversionTable(ws, doc, pageNumber);
  const int scope = pageNumberScopeCode(ws);
  curvePages(ws, doc, scope >= 0 && scope <= 2 ? pageNumber : PageNumberPrinter(), false);
  doc.endDoc();
}

bool composeWordCopy(Workspace& ws, ReportDocument& doc, const QString& rtfPath) {
  KeepPileTest keep(ws);
  const BaseMargins base = marginsOf(doc);
  doc.setExportFile(rtfPath);
  doc.setExportFormat(ReportDocument::kExportRtf);
  doc.startDoc();
  doc.setFontName(QStringLiteral("宋体"));
  setMargins(ws, doc, base);
  setHeaderFooter(ws, doc);
  buildRtfHeaderFooter(doc);
  wordCopyRecordTable(ws, doc);
  wordCopySummaryTable(ws, doc);
  wordCopyAnchorTable(ws, doc);
  wordCopyLoadSettlementTable(ws, doc);
  wordCopyRawTable(ws, doc);
  wordCopyEquipmentTable(ws, doc);
  wordCopyConversionTable(ws, doc);
  curvePages(ws, doc, PageNumberPrinter(), true);
  return doc.endDoc();
}

}  // namespace vkt::reporttool
