#include "report/recordtables/recordtablereport.h"

#include <algorithm>

#include "platform/vbconv.h"
#include "report/recordtables/recordtablepages.h"
#include "report/recordtables/rowbuilders.h"

namespace vkt {

namespace {

constexpr int kPageRows = 25;

// A report part is in the report when its setting reads as 1.
bool partIncluded(const FixedText<20>& setting) { return parseNumber(setting.trimmed()) == 1.0; }

// A format or group setting is on when it reads as a number other than 0.
bool settingNonZero(const QString& text) {
  const auto v = parseNumber(text.trimmed());
  return v && *v != 0;
}

bool pageNumbered(const Workspace& ws, bool recordTable) {
  const auto scope = parseNumber(ws.infoTable[49].text.trimmed());
  if (!scope) return true;
  return *scope == 0 || (recordTable && *scope == 3);
}

void printPages(Workspace& ws, ReportDocument& vp, int count, const RecordRows& rows, RecordTablePrinter print,
                bool recordTable, const PageNumberPrinter& pageNumber) {
  const bool numbered = pageNumbered(ws, recordTable);
  for (const PageSpan& p : previewPages(count)) {
    vp.newPageIfUsed();
    print(ws, vp, p.firstRow, p.rowCount, rows, recordTable);
    if (numbered && pageNumber) pageNumber();
  }
}

}  // namespace

RecordTableChoice chooseRecordTable(const Workspace& ws) {
  const bool secondFormat = settingNonZero(ws.infoTable[63].name.str());
  const bool pileTop = settingNonZero(ws.infoTable[53].text.str());
  const bool standard61 = ws.standardCode == 61;
  if (secondFormat && !standard61) {
    if (pileTop) return {buildRecordRowsWithPileTopOil, printRecordTableWithPileTopOil};
    return {buildRecordRowsOil, printRecordTableOil};
  }
  const RecordTablePrinter print = pileTop ? printRecordTableWithPileTop : printRecordTable;
  if (standard61) return {buildRecordRowsCode61, print};
  return {pileTop ? buildRecordRowsWithPileTop : buildRecordRows, print};
}

std::vector<PageSpan> previewPages(int readingCount) {
  std::vector<PageSpan> pages;
  const int count = std::clamp(readingCount, 0, kTableRows);
  for (int first = 0; first < count; first += kPageRows) pages.push_back({first, std::min(kPageRows, count - first)});
  return pages;
}

void previewRecordTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!partIncluded(ws.infoTable[0].value)) return;
  const RecordTableChoice choice = chooseRecordTable(ws);
  const RecordRows rows = choice.build(ws);
  printPages(ws, vp, ws.readingCount, rows, choice.print, true, pageNumber);
}

void previewRawTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber) {
  if (!partIncluded(ws.infoTable[8].value)) return;
  const RecordRows rows = buildRawRows(ws);
  printPages(ws, vp, ws.rawReadingCount, rows, printRecordTable, false, pageNumber);
}

void wordCopyRecordTable(Workspace& ws, ReportDocument& vp) {
  if (!partIncluded(ws.infoTable[0].value)) return;
  const RecordTableChoice choice = chooseRecordTable(ws);
  const RecordRows rows = choice.build(ws);
  vp.newPageIfUsed();
  choice.print(ws, vp, 0, std::clamp(ws.readingCount, 0, kTableRows), rows, true);
}

void wordCopyRawTable(Workspace& ws, ReportDocument& vp) {
  if (!partIncluded(ws.infoTable[8].value)) return;
  const RecordRows rows = buildRawRows(ws);
  vp.newPageIfUsed();
  printRecordTable(ws, vp, 0, std::clamp(ws.rawReadingCount, 0, kTableRows), rows, false);
}

}  // namespace vkt
