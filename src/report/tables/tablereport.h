#pragma once
// The report's own tables as parts of a composed report: the preview adds them in blocks of
// 25 rows with page numbers by the numbering scope (entry 49 text), the Word copy adds each
// whole. Every block and one-call part starts on a new page when the current page already
// holds content, so its page number and sign-off boxes sit on its own page.
#include "documents/reportdocument.h"
#include "report/recordtables/recordtablereport.h"
#include "workspace/workspace.h"

namespace vkt {

// Preview parts, each only when its switch is on.
void previewSummaryTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber);
void previewAnchorTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber);
void previewLoadSettlementTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber);
void previewConversionTable(Workspace& ws, ReportDocument& vp, const PageNumberPrinter& pageNumber);

// Word copy parts: the whole table in one call, each only when its switch is on.
void wordCopySummaryTable(Workspace& ws, ReportDocument& vp);
void wordCopyAnchorTable(Workspace& ws, ReportDocument& vp);
void wordCopyLoadSettlementTable(Workspace& ws, ReportDocument& vp);
void wordCopyConversionTable(Workspace& ws, ReportDocument& vp);
void wordCopyEquipmentTable(Workspace& ws, ReportDocument& vp);

}  // namespace vkt
