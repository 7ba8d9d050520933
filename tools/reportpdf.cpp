// Composes the report of a data file into a PDF (and optionally the Word copy as RTF), so
// the pages can be looked at and checked:
//   vkt_reportpdf DATAFILE OUT.pdf [--rtf OUT.rtf] [--info vktinfo.dat]
// Without --info every table part is switched on and every page numbered. The exit status
// is 0 only when every file was written; -h or --help prints the usage.
#include <QGuiApplication>

#include <cstdio>

#include "reportcompose.h"
#include "platform/heappolicy.h"

int main(int argc, char** argv) {
  vkt::useLargeBlockHeap();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  QStringList out, err;
  const int status = vkt::reporttool::runReportPdf(app.arguments().mid(1), out, err);
  for (const QString& line : out) std::printf("%s\n", qPrintable(line));
  for (const QString& line : err) std::fprintf(stderr, "%s\n", qPrintable(line));
  return status;
}
