/*
 * Prints each optional table page in two forms: a preview form that numbers its pages through the
 * caller's callback, and a Word-copy form that prints without numbering. Every function returns at
 * once when the table's info switch is off, and starts a new page only when the current one is
 * already used. The preview forms record the page where a table began and pass it to the callback
 * when the page-number scope code allows. Scope 0 or 1 numbers the summary and conversion tables,
 * while only scope 0 numbers the paged anchor and load-settlement pages. The Word copies print the
 * whole list as one table.
 */
#include "report/tables/tablereport.h"

#include "platform/vbconv.h"
#include "workspace/infotable.h"
#include "report/rowrules.h"
#include "report/tables/reporttables.h"

namespace vkt {

namespace {

bool scopeIn(const Workspace& ws, std::initializer_list<int> scopes) {
  const int s = pageNumberScopeCode(ws);
  for (int x : scopes)
    if (x == s) return true;
  return false;
}

// With an empty callback, no page number is printed.
void number(const PageNumberPrinter& pageNumber, int firstPage) {
  if (pageNumber) pageNumber(firstPage);
}

}  // namespace

void previewSummaryTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!infoOn(ws, info::printSummaryTable)) return;
  vp.newPageIfUsed();
  // The page is taken before printing, so the callback receives the table's first page even when
  // the table runs onto more pages.
  const int firstPage = vp.currentPage();
  printSummaryTable(ws, vp);
  if (scopeIn(ws, {0, 1})) number(pageNumber, firstPage);
}

void previewAnchorTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!infoOn(ws, info::printAnchorTable)) return;
  const RecordRows rows = buildAnchorRows(ws);
  // previewPages splits the reading count into spans, and each span gets its own page, title and
  // number.
  for (const PageSpan& p : previewPages(ws.readingCount)) {
    vp.newPageIfUsed();
    const int firstPage = vp.currentPage();
    printAnchorTable(ws, vp, p.firstRow, p.rowCount, rows);
    if (scopeIn(ws, {0})) number(pageNumber, firstPage);
  }
}

void previewLoadSettlementTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!infoOn(ws, info::printLoadSettlementTable)) return;
  // The rows are built once and shared by every page span.
  const RecordRows rows = buildLoadSettlementRows(ws);
  for (const PageSpan& p : previewPages(ws.loadSettlementRowCount)) {
    vp.newPageIfUsed();
    const int firstPage = vp.currentPage();
    printLoadSettlementTable(ws, vp, p.firstRow, p.rowCount, rows);
    if (scopeIn(ws, {0})) number(pageNumber, firstPage);
  }
}

void previewConversionTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!infoOn(ws, info::printConversionTable)) return;
  vp.newPageIfUsed();
  const int firstPage = vp.currentPage();
  printConversionTable(ws, vp);
  if (scopeIn(ws, {0, 1})) number(pageNumber, firstPage);
}

void wordCopySummaryTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printSummaryTable)) return;
  vp.newPageIfUsed();
  printSummaryTable(ws, vp);
}

void wordCopyAnchorTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printAnchorTable)) return;
  vp.newPageIfUsed();
  // The whole reading list, rows 0 to readingCount - 1, is printed in one table, with no page
  // spans.
  printAnchorTable(ws, vp, 0, ws.readingCount, buildAnchorRows(ws));
}

void wordCopyLoadSettlementTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printLoadSettlementTable)) return;
  vp.newPageIfUsed();
  printLoadSettlementTable(ws, vp, 0, ws.loadSettlementRowCount, buildLoadSettlementRows(ws));
}

void wordCopyConversionTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printConversionTable)) return;
  vp.newPageIfUsed();
  printConversionTable(ws, vp);
}

void wordCopyEquipmentTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printEquipmentTable)) return;
  vp.newPageIfUsed();
  printEquipmentTable(ws, vp);
}

}  // namespace vkt
