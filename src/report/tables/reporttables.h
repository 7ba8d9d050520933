#pragma once
// The report's own table pages: the load-settlement table, the summary table, the
// conversion data table, the anchor-pile uplift table and the equipment table. Each prints
// at the document's current position, starts no page and prints no page number; the paged
// ones print one block of a row array (rows first .. first + count - 1).
#include <QString>

#include "documents/reportdocument.h"
#include "report/recordrows.h"
#include "workspace/workspace.h"

namespace vkt {

// Load-settlement table: columns 0 load, 1 minutes, 2 displacement, 3 change since the
// previous row (本次位移), 4 displacement within the step (本级位移); one row per list row.
RecordRows buildLoadSettlementRows(const Workspace& ws);
// The load text of a list row's load: legacy files by the largest step load ("##0.00"
// below 100, "##0.0" below 1000), otherwise general form.
QString listLoadText(const Workspace& ws, float load);
void printLoadSettlementTable(const Workspace& ws, ReportDocument& vp, int first, int count, const RecordRows& rows);

// Summary table: project table and one row per load step, after the report's point
// builders have rebuilt the arrays. Leaves pileTest as it found it.
void printSummaryTable(Workspace& ws, ReportDocument& vp);
// Base column width of both summary tables: 1125 - 4.5 (L + R); nullopt when an addition is
// not a number.
std::optional<double> summaryColumnWidth(const Workspace& ws);

// Conversion data table: runs the equivalent conversion, then one row per load step.
void printConversionTable(Workspace& ws, ReportDocument& vp);

// Anchor-pile uplift table: columns 0 load, 1 time, 2 to 9 gauges 5# to 12#; one row per
// reading-list row; no rows without a data file.
RecordRows buildAnchorRows(Workspace& ws);
void printAnchorTable(const Workspace& ws, ReportDocument& vp, int first, int count, const RecordRows& rows);

// Equipment table (the Word copy only). A sensor type that is not a number is read as "0"
// and left in the record as it is.
void printEquipmentTable(const Workspace& ws, ReportDocument& vp);

}  // namespace vkt
