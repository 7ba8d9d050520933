/*
 * Picks the row builder and page printer for the data record table, builds the record-row array
 * once, and hands it to the printer. In the preview the rows are split into page spans of 25
 * readings, each begun on a new sheet and numbered when the numbering scope allows. In the Word
 * copy a single call prints every reading. The raw data table always uses buildRawRows with the
 * format-one printer in its raw mode.
 */
#include "report/recordtables/recordtablereport.h"

#include <algorithm>

#include "workspace/infotable.h"
#include "report/recordtables/recordtablepages.h"
#include "report/recordtables/rowbuilders.h"

namespace vkt {

namespace {

constexpr int kPageRows = 25;

// A format or group setting is on when it reads as a number other than 0.
bool settingNonZero(const Workspace& ws, InfoKey key) {
  // A setting that is missing or not a number reads as off.
  const auto v = infoNumber(ws, key);
  return v && *v != 0;
}

bool pageNumbered(const Workspace& ws, bool recordTable) {
  // Scope 0 numbers both tables and scope 3 numbers only the data record table; any other code
  // numbers neither.
  const int scope = pageNumberScopeCode(ws);
  return scope == 0 || (recordTable && scope == 3);
}

void printPages(Workspace& ws, ReportDocument& vp, int count, const RecordRows& rows, RecordTablePrinter print,
                bool recordTable, const PageNumberPrinter& pageNumber) {
  const bool numbered = pageNumbered(ws, recordTable);
  for (const PageSpan& p : previewPages(count)) {
    // The page is read after the optional break, so the callback receives the page on which this
    // block really starts.
    vp.newPageIfUsed();
    const int firstPage = vp.currentPage();
    print(ws, vp, p.firstRow, p.rowCount, rows, recordTable);
    // An empty pageNumber function is skipped.
    if (numbered && pageNumber) pageNumber(firstPage);
  }
}

}  // namespace

int pageNumberScopeCode(const Workspace& ws) { return infoCode(ws, info::pageNumberScope, 0, 4); }

RecordTableChoice chooseRecordTable(const Workspace& ws) {
  const bool secondFormat = settingNonZero(ws, info::recordTableFormat);
  const bool pileTop = settingNonZero(ws, info::printPileTopGroup);
  const bool standard61 = ws.standardCode == 61;
  // Under standard 61 the second-format setting is ignored.
  if (secondFormat && !standard61) {
    if (pileTop) return {buildRecordRowsWithPileTopOil, printRecordTableWithPileTopOil};
    return {buildRecordRowsOil, printRecordTableOil};
  }
  const RecordTablePrinter print = pileTop ? printRecordTableWithPileTop : printRecordTable;
  // Standard 61 pairs its own rows with the format-one printer of the chosen family; that printer
  // switches to the 15-column layout itself when the standard code is 61.
  if (standard61) return {buildRecordRowsCode61, print};
  return {pileTop ? buildRecordRowsWithPileTop : buildRecordRows, print};
}

std::vector<PageSpan> previewPages(int readingCount) {
  std::vector<PageSpan> pages;
  // The count is clamped to 0 to kTableRows: 60 readings give (0, 25), (25, 25), (50, 10), and 0
  // readings give no pages at all.
  const int count = std::clamp(readingCount, 0, kTableRows);
  for (int first = 0; first < count; first += kPageRows) pages.push_back({first, std::min(kPageRows, count - first)});
  return pages;
}

void previewRecordTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!infoOn(ws, info::printRecordTable)) return;
  const RecordTableChoice choice = chooseRecordTable(ws);
  const RecordRows rows = choice.build(ws);
  printPages(ws, vp, ws.readingCount, rows, choice.print, true, pageNumber);
}

void previewRawTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!infoOn(ws, info::printRawTable)) return;
  const RecordRows rows = buildRawRows(ws);
  printPages(ws, vp, ws.rawReadingCount, rows, printRecordTable, false, pageNumber);
}

void wordCopyRecordTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printRecordTable)) return;
  const RecordTableChoice choice = chooseRecordTable(ws);
  const RecordRows rows = choice.build(ws);
  vp.newPageIfUsed();
  // A single table holds all readings; with none it still prints the page head, the heading rows
  // and the sign-off line.
  choice.print(ws, vp, 0, std::clamp(ws.readingCount, 0, kTableRows), rows, true);
}

void wordCopyRawTable(Workspace& ws, ReportDocument& vp) {
  if (!infoOn(ws, info::printRawTable)) return;
  const RecordRows rows = buildRawRows(ws);
  vp.newPageIfUsed();
  printRecordTable(ws, vp, 0, std::clamp(ws.rawReadingCount, 0, kTableRows), rows, false);
}

}  // namespace vkt
