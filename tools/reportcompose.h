#pragma once
// Composing a whole report for a test in memory, for the report tool and its tests: the
// page frame and the report parts in their fixed order, as the print settings select.
#include <QString>
#include <QStringList>

#include "documents/reportdocument.h"
#include "workspace/workspace.h"

namespace vkt::reporttool {

// Print settings that put every table part into the report, number every page
// ("第 n 页" at the bottom centre) and print a centred header (its text: titleHeader).
void fullReportSettings(Workspace& ws);

// The centred page header's text from the open test: its report title (header row 13)
// followed by "报告", as the report's parts take their titles from it.
void titleHeader(Workspace& ws);

// The preview's composition, as the program's preview composes it (pages numbered from
// the first).
void composePreview(Workspace& ws, ReportDocument& doc);

// The Word copy's composition, as the program's Word copy composes and finishes it (the
// curve pictures in their pages' tables), onto a document exported as RTF to `rtfPath`, no
// picture files. False when the file was not written.
bool composeWordCopy(Workspace& ws, ReportDocument& doc, const QString& rtfPath);

// Why a file named on a tool's command line cannot be read ("no such file", "not a
// regular file", "not readable (<cause>)"); empty when it can.
QString inputProblem(const QString& path);

// The tools' work, apart from their application object. `args` are the arguments after
// the program name; the lines to print go to `out` and `err`. The result is the exit
// status: 0 when every file was written, 1 when an input could not be read or an output
// could not be written (the cause is in `err`), 2 for a usage error. "-h" or "--help"
// puts the usage on `out` (status 0) and an unknown option is refused with the usage on
// `err` (status 2); neither writes anything.
//   vkt_makeexamples [FOLDER]
//   vkt_reportpdf DATAFILE OUT.pdf [--rtf OUT.rtf] [--info vktinfo.dat]
//   vkt_exportdocs DATAFILE OUTDIR [FLAGS]
int runMakeExamples(const QStringList& args, QStringList& out, QStringList& err);
int runReportPdf(const QStringList& args, QStringList& out, QStringList& err);
int runExportDocs(const QStringList& args, QStringList& out, QStringList& err);

}  // namespace vkt::reporttool
