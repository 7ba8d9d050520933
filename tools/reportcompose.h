#pragma once
// Composing a whole report for a test in memory, for the report tool and its tests: the
// page frame and the report parts in their fixed order, as the print settings select.
#include <QString>

#include "platform/reportdocument.h"
#include "workspace/workspace.h"

namespace vkt::reporttool {

// Print settings that put every table part into the report, number every page
// ("第 n 页" at the bottom centre) and print a centred header.
void fullReportSettings(Workspace& ws, const QString& header = QStringLiteral("单桩竖向抗压静载试验报告"));

// The preview's composition, as the program's preview composes it (pages numbered from
// the first).
void composePreview(Workspace& ws, ReportDocument& doc);

// The Word copy's composition, as the program's Word copy composes it, onto a document
// exported as RTF to `rtfPath`, no picture files. False when the file was not written.
bool composeWordCopy(Workspace& ws, ReportDocument& doc, const QString& rtfPath);

}  // namespace vkt::reporttool
