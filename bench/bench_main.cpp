// The benchmark program: an offscreen application (the curves draw text, the main window
// is shown), then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "guiapp.h"
#include "platform/heappolicy.h"
#include "platform/ui/chinesetexts.h"

namespace {
QtMessageHandler previousHandler = nullptr;
// The offscreen platform's notes on window-manager calls it ignores would drown the table.
void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtWarningMsg && text.startsWith(QLatin1String("This plugin does not support"))) return;
  if (previousHandler) previousHandler(type, context, text);
}
}  // namespace

int main(int argc, char** argv) {
  vkt::useLargeBlockHeap();
  previousHandler = qInstallMessageHandler(quietHandler);
  useFullHdOffscreenScreen();  // the main window is measured maximised on a full-HD screen
  QApplication app(argc, argv);
  vkt::useChineseUiFont();  // the windows measured show the program's font
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
