#pragma once
// The record-table pages of the report: one page of the data record table (or of the raw
// data table) appended to a report document. A page writes the title, the project table,
// the record table of rows firstRow to firstRow + rowCount - 1 of a record-row array
// (numbered from firstRow + 1) and the sign-off line; it computes no values, issues no
// page break and changes no shared state.
#include "documents/reportdocument.h"
#include "report/recordrows.h"
#include "workspace/workspace.h"

namespace vkt {

// Format one (10 columns), the 15-column table under standard 61 when `recordTable`; with
// `recordTable` false the raw data table (10 columns, raw headings, "原始数据表").
void printRecordTable(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount, const RecordRows& rows,
                      bool recordTable);
// Format two: the 11-column table with the oil pressure (15 columns under standard 61).
void printRecordTableOil(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount, const RecordRows& rows,
                         bool recordTable);
// With the pile-top group: the columns of format one (or two) and one column per pile-top
// gauge in use (all four when three are in use); 15 columns under standard 61.
void printRecordTableWithPileTop(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount,
                                 const RecordRows& rows, bool recordTable);
void printRecordTableWithPileTopOil(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount,
                                    const RecordRows& rows, bool recordTable);

}  // namespace vkt
