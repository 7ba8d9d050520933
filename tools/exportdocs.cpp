// Writes the Word report and the Excel workbook of a data file, for looking at them in
// a word processor or spreadsheet:  vkt_exportdocs DATAFILE OUTDIR [FLAGS] (-h, --help: the usage)
// FLAGS: eleven digits for the export selection (default 01111000000). The exit status
// is 0 only when both files were written.
#include <QGuiApplication>

#include <cstdio>

#include "reportcompose.h"
#include "toolargs.h"
#include "platform/heappolicy.h"
#include "platform/scratchfolder.h"

int main(int argc, char** argv) {
  vkt::useLargeBlockHeap();
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  // Scratch folders that a killed program or tool left behind (this tool makes them too);
  // not for a request for the usage or a refused command line, which change nothing.
  const vkt::reporttool::ToolArgs parsed = vkt::reporttool::parseToolArgs(args);
  if (!parsed.help && parsed.problem.isEmpty()) vkt::removeStaleScratchFolders();
  QStringList out, err;
  const int status = vkt::reporttool::runExportDocs(args, out, err);
  for (const QString& line : out) std::printf("%s\n", qPrintable(line));
  for (const QString& line : err) std::fprintf(stderr, "%s\n", qPrintable(line));
  return status;
}
