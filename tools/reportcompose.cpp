#include "reportcompose.h"

#include "print/infotable.h"
#include "report/tables/pageframe.h"
#include "report/tables/tablereport.h"

namespace vkt::reporttool {

void fullReportSettings(Workspace& ws, const QString& header) {
  applyPrintDefaults(ws);
  for (InfoKey k : {info::printRecordTable, info::printSummaryTable, info::printAnchorTable,
                    info::printLoadSettlementTable, info::printRawTable, info::printConversionTable,
                    info::printEquipmentTable, info::printHeader, info::printFooter, info::headerCentred})
    setInfo(ws, k, QStringLiteral("1"));
  setInfo(ws, info::headerText, header);
  setInfo(ws, info::footerText, QStringLiteral("|%d|"));
  setInfo(ws, info::printFooter, QStringLiteral("0"));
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

void startReport(const Workspace& ws, ReportDocument& doc, const BaseMargins& base) {
  doc.startDoc();
  doc.setFontName(QStringLiteral("Tahoma"));
  buildRtfHeaderFooter(doc);
  setMargins(ws, doc, base);
  setHeaderFooter(ws, doc);
}

}  // namespace

void composePreview(Workspace& ws, ReportDocument& doc) {
  KeepPileTest keep(ws);
  const BaseMargins base = marginsOf(doc);
  startReport(ws, doc, base);
  int pageIndex = 0;
  const PageNumberPrinter pageNumber = [&] { printPageNumber(ws, doc, pageIndex++); };
  previewSummaryTable(ws, doc, pageNumber);
  previewAnchorTable(ws, doc, pageNumber);
  previewLoadSettlementTable(ws, doc, pageNumber);
  previewConversionTable(ws, doc, pageNumber);
  doc.endDoc();
}

bool composeWordCopy(Workspace& ws, ReportDocument& doc, const QString& rtfPath) {
  KeepPileTest keep(ws);
  const BaseMargins base = marginsOf(doc);
  doc.setExportFile(rtfPath);
  doc.setExportFormat(ReportDocument::kExportRtf);
  doc.startDoc();
  doc.setFontName(QStringLiteral("Tahoma"));
  setMargins(ws, doc, base);
  setHeaderFooter(ws, doc);
  buildRtfHeaderFooter(doc);
  wordCopySummaryTable(ws, doc);
  wordCopyAnchorTable(ws, doc);
  wordCopyLoadSettlementTable(ws, doc);
  wordCopyConversionTable(ws, doc);
  wordCopyEquipmentTable(ws, doc);
  return doc.endDoc();
}

}  // namespace vkt::reporttool
