#pragma once
// The record tables as parts of the report: which row builder and page printer serve the
// current test, and the calls that add the data record table and the raw data table to
// the print preview (pages of 25 readings) and to the Word copy (one table of all readings).
#include <functional>

#include "documents/reportdocument.h"
#include "report/recordrows.h"
#include "workspace/workspace.h"

namespace vkt {

using RecordRowBuilder = RecordRows (*)(Workspace&);
using RecordTablePrinter = void (*)(const Workspace&, ReportDocument&, int firstRow, int rowCount,
                                    const RecordRows& rows, bool recordTable);

struct RecordTableChoice {
  RecordRowBuilder build = nullptr;
  RecordTablePrinter print = nullptr;
};

// The builder and printer of the data record table, chosen by the record-table format
// (entry 63 name), the pile-top setting (entry 53 text) and the standard code; a setting
// that is not a number counts as 0. Standard 61 always takes its own rows and the first
// format's printer of the chosen family.
RecordTableChoice chooseRecordTable(const Workspace& ws);

// The readings on each preview page: (first reading, count) for pages of 25.
struct PageSpan {
  int firstRow = 0;
  int rowCount = 0;
};
std::vector<PageSpan> previewPages(int readingCount);

// Called after each preview block (a page block, a one-call part or a curve page) whose
// pages carry page numbers, with the page (0-based) the block began on: the caller numbers
// every page from there to the document's current page, advancing its counter by one a page.
using PageNumberPrinter = std::function<void(int firstPage)>;

// The numbering scope (entry 49 text), 0 to 4, read the same way for every part; -1 when it is
// not a number or none of these (no part is numbered then).
int pageNumberScopeCode(const Workspace& ws);

// Preview: when the report contains the data record table (entry 0 value 1), builds the
// rows once and prints one page per 25 readings, each on a new sheet; after each page the
// page number when the numbering scope (entry 49 text) is 0 or 3.
void previewRecordTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber);
// Preview: when the report contains the raw data table (entry 8 value 1), the raw rows,
// one page per 25 raw readings; the page number only when the numbering scope is 0.
void previewRawTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber);

// Word copy: the same tables, each as one page holding every reading (also with none),
// when the report contains it. No page numbers; the caller adds the page break after it.
void wordCopyRecordTable(Workspace& ws, ReportDocument& vp);
void wordCopyRawTable(Workspace& ws, ReportDocument& vp);

}  // namespace vkt
