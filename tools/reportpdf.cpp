// Composes the report of a data file into a PDF (and optionally the Word copy as RTF), so
// the pages can be looked at and checked:
//   vkt_reportpdf DATAFILE OUT.pdf [--rtf OUT.rtf] [--info vktinfo.dat]
// Without --info every table part is switched on and every page numbered.
#include <QGuiApplication>

#include <cstdio>
#include <memory>

#include "platform/prompter.h"
#include "platform/reportdocument.h"
#include "print/infofile.h"
#include "print/infotable.h"
#include "records/opendatafile.h"
#include "reportcompose.h"
#include "workspace/dialoghost.h"
#include "toolprompter.h"
#include "workspace/form2.h"
#include "workspace/workspace.h"
#include "platform/heappolicy.h"

int main(int argc, char** argv) {
  vkt::useLargeBlockHeap();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: vkt_reportpdf DATAFILE OUT.pdf [--rtf OUT.rtf] [--info vktinfo.dat]\n");
    return 2;
  }
  QString rtf, infoFile;
  for (int i = 3; i + 1 < args.size(); i += 2) {
    if (args[i] == QLatin1String("--rtf")) rtf = args[i + 1];
    else if (args[i] == QLatin1String("--info")) infoFile = args[i + 1];
  }

  auto ws = std::make_unique<vkt::Workspace>();
  vkt::ToolPrompter prompter(args[1]);
  vkt::DialogHost dialogs;
  vkt::Form2 f(*ws, prompter, dialogs);
  if (!infoFile.isEmpty()) {
    if (!vkt::readInfoFile(*ws, infoFile)) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(infoFile));
      return 1;
    }
    vkt::repairInfoTable(*ws);
    vkt::applyLoadFallbacks(*ws);
  } else {
    vkt::reporttool::fullReportSettings(*ws);
  }
  vkt::form2::openFile_Click(f);
  if (ws->dataFilePath.isEmpty()) {
    std::fprintf(stderr, "cannot open %s\n", qPrintable(args[1]));
    return 1;
  }

  vkt::ReportDocument doc;
  vkt::reporttool::composePreview(*ws, doc);
  if (!doc.writePdf(args[2])) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(args[2]));
    return 1;
  }
  std::printf("%s: %d pages\n", qPrintable(args[2]), doc.pageCount());
  if (!rtf.isEmpty()) {
    vkt::ReportDocument word;
    if (!vkt::reporttool::composeWordCopy(*ws, word, rtf)) {
      std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(rtf), qPrintable(word.lastError()));
      return 1;
    }
    std::printf("%s: %d pages\n", qPrintable(rtf), word.pageCount());
  }
  return 0;
}
