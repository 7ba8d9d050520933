// The whole report of a full-size test (every part, every page numbered), as the user
// waits for it: composed and written to a PDF file, the Word copy composed and written as
// RTF, and one preview page painted on the screen. Each beside a lower bound: the pages'
// boxes alone (no text) into a PDF, the composed items copied, the same RTF bytes written
// to a file, the page's texts drawn at points without layout.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <memory>

#include <malloc.h>
#include <sys/resource.h>

#include "fulltest.h"
#include "commands/filecommands.h"
#include "documents/reportdocument.h"
#include "mainwindow/commanddispatch.h"
#include "records/opendatafile.h"
#include "reportbounds.h"
#include "reportcompose.h"
#include "samebytes.h"

namespace vkt::bench {
namespace {

// Pages of memory this process touched for the first time so far.
long minorFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

// The full test opened by the open command, with every report part switched on.
struct OpenedFullTest {
  QTemporaryDir dir;
  FullForm x;
  OpenedFullTest() {
    x.prompter.path = fullTestFile();
    reporttool::fullReportSettings(*x.ws);
    form2::openFile_Click(x.f);
    reporttool::titleHeader(*x.ws);
  }
};

// The first composition of a report in this process, with the fonts' start-up and the page
// faults of the memory it is the first to use (nothing is warmed beforehand; `faults`
// counts them). Only the first run in a process measures that: run it alone
// (--benchmark_filter=BM_FullReportFirstCompose --benchmark_repetitions=1).
void BM_FullReportFirstCompose(benchmark::State& state) {
  static bool first = true;
  OpenedFullTest t;
  const long faultsBefore = minorFaults();
  for (auto _ : state) {
    ReportDocument doc;
    reporttool::composePreview(*t.x.ws, doc);
    benchmark::DoNotOptimize(doc.pageCount());
  }
  state.counters["faults"] = double(minorFaults() - faultsBefore);
  if (!first) state.SkipWithError("not the first composition in this process");
  first = false;
}
BENCHMARK(BM_FullReportFirstCompose)->Unit(benchmark::kMillisecond)->Iterations(1);

OpenedFullTest& opened() {
  static OpenedFullTest t;
  static bool warm = [] {  // the fonts' start-up is not part of the later compositions
    ReportDocument doc;
    reporttool::composePreview(*t.x.ws, doc);
    return true;
  }();
  (void)warm;
  return t;
}

// The full report composed once, for the benchmarks that take it as it is.
const ReportDocument& composedReport() {
  static const ReportDocument* doc = [] {
    auto* d = new ReportDocument;
    reporttool::composePreview(*opened().x.ws, *d);
    return d;
  }();
  return *doc;
}

// The font of the report's first cell, for the bounds' plain drawing.
QFont plainFont(const ReportDocument& doc) {
  for (int i = 0; i < doc.pageCount(); ++i)
    for (const PageItem& item : doc.page(i).items)
      if (item.kind == PageItem::Cell && !item.text.isEmpty()) {
        const ReportFont& font = doc.itemFont(item);
        QFont f(font.name);
        f.setPixelSize(int(font.size * 20));
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
      }
  return QFont();
}

void BM_FullReportPdf(benchmark::State& state) {
  OpenedFullTest& t = opened();
  const QString path = t.dir.filePath(QStringLiteral("report.pdf"));
  int pages = 0;
  for (auto _ : state) {
    ReportDocument doc;
    reporttool::composePreview(*t.x.ws, doc);
    if (!doc.writePdf(path)) state.SkipWithError("the PDF was not written");
    pages = doc.pageCount();
  }
  state.counters["pages"] = pages;
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_FullReportPdf)->Unit(benchmark::kMillisecond);

// The composition alone, and the writing alone of the composed pages.
void BM_FullReportCompose(benchmark::State& state) {
  OpenedFullTest& t = opened();
  const long faultsBefore = minorFaults();
  for (auto _ : state) {
    ReportDocument doc;
    reporttool::composePreview(*t.x.ws, doc);
    benchmark::DoNotOptimize(doc.pageCount());
  }
  state.counters["faults"] = benchmark::Counter(double(minorFaults() - faultsBefore), benchmark::Counter::kAvgIterations);
  // The heap a composed report holds.
  const size_t before = mallinfo2().uordblks;
  ReportDocument doc;
  reporttool::composePreview(*t.x.ws, doc);
  state.counters["heldMB"] = double(mallinfo2().uordblks - before) / 1e6;
}
BENCHMARK(BM_FullReportCompose)->Unit(benchmark::kMillisecond);

void BM_FullReportWriteComposed(benchmark::State& state) {
  const ReportDocument& doc = composedReport();
  const QString path = opened().dir.filePath(QStringLiteral("composed.pdf"));
  for (auto _ : state) benchmark::DoNotOptimize(doc.writePdf(path));
}
BENCHMARK(BM_FullReportWriteComposed)->Unit(benchmark::kMillisecond);

// Lower bound: the same number of pages with the composed pages' boxes and lines, into a
// PDF file.
void BM_FullReportPdfBound(benchmark::State& state) {
  const ReportDocument& doc = composedReport();
  const QString path = opened().dir.filePath(QStringLiteral("boxes.pdf"));
  for (auto _ : state) {
    QPdfWriter writer(path);
    drawBoxes(doc, writer);
  }
  state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_FullReportPdfBound)->Unit(benchmark::kMillisecond);

// Lower bound of the composition: the composed items copied into pages.
void BM_FullReportComposeBound(benchmark::State& state) {
  const ReportDocument& doc = composedReport();
  for (auto _ : state) benchmark::DoNotOptimize(copyPages(doc).size());
}
BENCHMARK(BM_FullReportComposeBound)->Unit(benchmark::kMillisecond);

void BM_WordCopyRtf(benchmark::State& state) {
  OpenedFullTest& t = opened();
  const QString path = t.dir.filePath(QStringLiteral("copy.rtf"));
  for (auto _ : state) {
    ReportDocument doc;
    if (!reporttool::composeWordCopy(*t.x.ws, doc, path)) state.SkipWithError("the RTF was not written");
  }
  state.counters["bytes"] = double(QFileInfo(path).size());
}
BENCHMARK(BM_WordCopyRtf)->Unit(benchmark::kMillisecond);

// Lower bound: the same RTF bytes written to a file.
void BM_WordCopyRtfSameBytes(benchmark::State& state) {
  OpenedFullTest& t = opened();
  const QString path = t.dir.filePath(QStringLiteral("copy.rtf"));
  {
    ReportDocument doc;
    reporttool::composeWordCopy(*t.x.ws, doc, path);
  }
  QFile in(path);
  in.open(QIODevice::ReadOnly);
  const QByteArray bytes = in.readAll();
  timeWritingSameBytes(state, t.dir.filePath(QStringLiteral("same.rtf")), bytes);
}
BENCHMARK(BM_WordCopyRtfSameBytes)->Unit(benchmark::kMillisecond);

// One preview page painted at the screen's resolution (a table page, then a curve page).
struct PreviewPage {
  const ReportDocument& doc = composedReport();
  int tablePage = 0, curvePage = -1;
  PreviewPage() {
    for (int i = 0; i < doc.pageCount(); ++i)
      for (const PageItem& item : doc.page(i).items)
        if (item.kind == PageItem::Picture && curvePage < 0) curvePage = i;
  }
  QImage image() const {
    QImage img(int(doc.pageWidth() / 15), int(doc.pageHeight() / 15), QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    return img;
  }
};

PreviewPage& previewPage() {
  static PreviewPage p;
  return p;
}

void previewPageBenchmark(benchmark::State& state, bool curve) {
  PreviewPage& pp = previewPage();
  const int page = curve ? pp.curvePage : pp.tablePage;
  if (page < 0) {
    state.SkipWithError("no such page");
    return;
  }
  QImage img = pp.image();
  for (auto _ : state) {
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(1.0 / 15, 1.0 / 15);
    pp.doc.paintPage(p, page);
  }
}
BENCHMARK_CAPTURE(previewPageBenchmark, TablePage, false)->Name("BM_PreviewTablePage")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(previewPageBenchmark, CurvePage, true)->Name("BM_PreviewCurvePage")->Unit(benchmark::kMillisecond);

// Lower bound: the table page's texts drawn at points and its cells' boxes.
void BM_PreviewTablePageBound(benchmark::State& state) {
  PreviewPage& pp = previewPage();
  QImage img = pp.image();
  for (auto _ : state) {
    QPainter p(&img);
    p.scale(1.0 / 15, 1.0 / 15);
    p.setFont(plainFont(pp.doc));
    for (const PageItem& item : pp.doc.page(pp.tablePage).items) {
      if (item.kind == PageItem::Cell) p.drawRect(item.rect);
      if (!item.text.isEmpty()) p.drawText(item.rect.bottomLeft(), item.text);
    }
  }
}
BENCHMARK(BM_PreviewTablePageBound)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vkt::bench

namespace vkt::bench {
namespace {

// Peak resident memory (VmHWM) of the process in MB.
double peakResidentMB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return 0;
}

// The process's peak memory after an open of the full test, every curve and the report's
// preview composed. Only meaningful as the first thing a process does: run it alone
// (--benchmark_filter=BM_PeakMemoryOpenCurvesPreview).
void BM_PeakMemoryOpenCurvesPreview(benchmark::State& state) {
  for (auto _ : state) {
    FullForm x;
    x.prompter.path = fullTestFile();
    reporttool::fullReportSettings(*x.ws);
    form2::openFile_Click(x.f);
    reporttool::titleHeader(*x.ws);
    for (const QString& item : {QStringLiteral("MenuQScurve"), QStringLiteral("MenuSLgQcurve"),
                                QStringLiteral("MenuSLgtcurve"), QStringLiteral("MenulgQcurve"), QStringLiteral("menudata")})
      form2::runCommand(x.f, item);
    ReportDocument doc;
    reporttool::composePreview(*x.ws, doc);
    benchmark::DoNotOptimize(doc.pageCount());
  }
  state.counters["peak_MB"] = peakResidentMB();
}
BENCHMARK(BM_PeakMemoryOpenCurvesPreview)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vkt::bench
