// The report of a full-size test (3300 readings): composing the load-settlement, summary
// and record-table parts into the page model, and rendering every page to PDF; each beside
// a lower bound (the composed items copied; the pages' boxes alone rendered).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QPdfWriter>

#include <memory>

#include "guiapp.h"
#include "loadsteps/recompute.h"
#include "documents/numberroom.h"
#include "documents/reportdocument.h"
#include "workspace/infotable.h"
#include "reportbounds.h"
#include "records/recordfile.h"
#include "report/recordtables/recordtablereport.h"
#include "report/tables/tablereport.h"

namespace {

struct FullReportTest {
  std::unique_ptr<vkt::Workspace> ws = std::make_unique<vkt::Workspace>();
  FullReportTest() {
    vkt::Workspace& w = *ws;
    vkt::resetRecordTable(w.testRecords);
    w.dataFilePath = QStringLiteral("/bench/full.zph");
    w.fileKind = 2;
    w.standardCode = 15;
    for (int i = 0; i < 3300; ++i) {
      vkt::DataRecord& r = w.testRecords[i];
      const int inStep = i % 30;
      r.readTime = inStep == 0 ? "--:--" : QStringLiteral("%1:%2").arg(8 + (inStep * 5) / 60, 2, 10, QLatin1Char('0'))
                                                   .arg((inStep * 5) % 60, 2, 10, QLatin1Char('0'));
      r.rawTime = r.readTime;
      r.load = r.rawLoad = float(100 * (1 + i / 30));
      for (int g = 0; g < 8; ++g) r.gauge[size_t(g)] = 0.01f * float(i + g);
    }
    w.testRecords[3300].readTime = vkt::kListEnd;
    w.testRecords[3300].rawTime = vkt::kListEnd;
    w.readingCount = w.rawReadingCount = 3300;
    vkt::rebuildListAndPoints(w);
    vkt::applyPrintDefaults(w);
    for (vkt::InfoKey k : {vkt::info::printRecordTable, vkt::info::printSummaryTable, vkt::info::printLoadSettlementTable})
      vkt::setInfo(w, k, QStringLiteral("1"));
  }
};

FullReportTest& fixture() {
  static FullReportTest t;
  return t;
}

void compose(vkt::Workspace& ws, vkt::ReportDocument& doc) {
  doc.startDoc();
  vkt::previewRecordTable(ws, doc, {});
  vkt::previewSummaryTable(ws, doc, {});
  vkt::previewLoadSettlementTable(ws, doc, {});
  doc.endDoc();
}

int cellCount(const vkt::ReportDocument& doc) {
  int n = 0;
  for (const auto& p : doc.pages()) n += int(p.items.size());
  return n;
}


QByteArray pdfOf(const vkt::ReportDocument& doc) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setResolution(1440);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  doc.print(writer);
  return bytes;
}

void BM_ComposeReportTables(benchmark::State& state) {
  ensureGuiApplication();
  vkt::Workspace& ws = *fixture().ws;
  int pages = 0, items = 0;
  for (auto _ : state) {
    vkt::ReportDocument doc;
    compose(ws, doc);
    pages = doc.pageCount();
    items = cellCount(doc);
  }
  state.counters["pages"] = pages;
  state.counters["items"] = items;
}
BENCHMARK(BM_ComposeReportTables)->Unit(benchmark::kMillisecond);

// Lower bound of the composition: the composed items copied into pages.
void BM_CopyComposedItems(benchmark::State& state) {
  ensureGuiApplication();
  vkt::ReportDocument composed;
  compose(*fixture().ws, composed);
  for (auto _ : state) benchmark::DoNotOptimize(vkt::bench::copyPages(composed).size());
  state.counters["items"] = cellCount(composed);
}
BENCHMARK(BM_CopyComposedItems)->Unit(benchmark::kMillisecond);

void BM_RenderReportPdf(benchmark::State& state) {
  ensureGuiApplication();
  vkt::ReportDocument doc;
  compose(*fixture().ws, doc);
  for (auto _ : state) benchmark::DoNotOptimize(pdfOf(doc).size());
  state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_RenderReportPdf)->Unit(benchmark::kMillisecond);

// Lower bound of the rendering: the same pages' boxes and lines alone, into a PDF.
void BM_RenderBoxesPdf(benchmark::State& state) {
  ensureGuiApplication();
  vkt::ReportDocument doc;
  compose(*fixture().ws, doc);
  for (auto _ : state) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    vkt::bench::drawBoxes(doc, writer);
  }
  state.counters["pages"] = doc.pageCount();
}
BENCHMARK(BM_RenderBoxesPdf)->Unit(benchmark::kMillisecond);

}  // namespace

// The pieces of a long pasted text of marks and blanks (" - " over and over) and of one of
// invisible characters only, as a cell's text is measured: one pass over the text each.
static void BM_LineBreaksLongMarkRuns(benchmark::State& state) {
  const QString marks = QStringLiteral(" - ").repeated(13334);
  const QString invisible = QString(QChar(0x200B)).repeated(40000);
  for (auto _ : state) {
    benchmark::DoNotOptimize(vkt::lineBreaks(marks));
    benchmark::DoNotOptimize(vkt::lineBreaks(invisible));
  }
}
BENCHMARK(BM_LineBreaksLongMarkRuns)->Unit(benchmark::kMillisecond);
