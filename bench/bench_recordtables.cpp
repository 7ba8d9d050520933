// The report's record tables of a full-size test (3300 readings): building the rows of
// each format, and composing every preview page of the data record table; each beside a
// lower bound (copying the same number of cells, or laying out tables of ready texts).
#include <benchmark/benchmark.h>


#include <memory>
#include <vector>

#include "guiapp.h"
#include "documents/reportdocument.h"
#include "report/recordtables/recordtablereport.h"
#include "report/recordtables/rowbuilders.h"

namespace {

struct FullRecordTest {
  std::unique_ptr<vkt::Workspace> ws = std::make_unique<vkt::Workspace>();
  FullRecordTest() {
    vkt::Workspace& w = *ws;
    w.dataFilePath = QStringLiteral("/bench/full.zph");
    w.fileKind = 2;
    for (int g = 0; g < 4; ++g) w.testRecords[31 + g].hdrText = QStringLiteral("1");
    for (int g = 0; g < 4; ++g) w.testRecords[21 + g].hdrValue = QStringLiteral("1");
    for (int i = 0; i < 3300; ++i) {
      vkt::DataRecord& r = w.testRecords[i];
      r.readTime = i % 10 == 0 ? "--:--" : "08:30";
      r.rawTime = r.readTime;
      r.load = r.rawLoad = float(100 * (i / 10));
      for (int g = 0; g < 8; ++g) r.gauge[size_t(g)] = 0.01f * float(i + g);
      for (int g = 0; g < 4; ++g) r.rawGauge[size_t(g)] = 0.01f * float(i + g);
    }
    w.testRecords[3300].readTime = vkt::kListEnd;
    w.testRecords[3300].rawTime = vkt::kListEnd;
    w.readingCount = w.rawReadingCount = 3300;
    w.infoTable[0].value = QStringLiteral("1");
    w.infoTable[43].value = QStringLiteral("0");
    w.infoTable[44].value = QStringLiteral("0");
    w.infoTable[49].text = QStringLiteral("4");
  }
};

FullRecordTest& fixture() {
  static FullRecordTest t;
  return t;
}

void BM_BuildRecordRows(benchmark::State& state) {
  vkt::Workspace& ws = *fixture().ws;
  for (auto _ : state) benchmark::DoNotOptimize(vkt::buildRecordRowsWithPileTop(ws));
}
BENCHMARK(BM_BuildRecordRows);

void BM_BuildRawRows(benchmark::State& state) {
  vkt::Workspace& ws = *fixture().ws;
  for (auto _ : state) benchmark::DoNotOptimize(vkt::buildRawRows(ws));
}
BENCHMARK(BM_BuildRawRows);

// Lower bound of a builder: filling the same number of cells with one ready text.
void BM_CopySameCells(benchmark::State& state) {
  const QString text = QStringLiteral("1.25");
  for (auto _ : state) {
    std::vector<QString> cells(size_t(3300) * 14);
    for (QString& c : cells) c = text;
    benchmark::DoNotOptimize(cells.data());
  }
}
BENCHMARK(BM_CopySameCells);

// Every page of the data record table of the preview: 132 pages of 25 readings.
void BM_PreviewRecordTablePages(benchmark::State& state) {
  ensureGuiApplication();
  vkt::Workspace& ws = *fixture().ws;
  for (auto _ : state) {
    vkt::ReportDocument doc;
    doc.startDoc();
    vkt::previewRecordTable(ws, doc, {});
    benchmark::DoNotOptimize(doc.pageCount());
  }
}
BENCHMARK(BM_PreviewRecordTablePages)->Unit(benchmark::kMillisecond);

// Lower bound: the same 132 tables of ready texts laid out, without the page head.
void BM_LayOutSameTables(benchmark::State& state) {
  ensureGuiApplication();
  for (auto _ : state) {
    vkt::ReportDocument doc;
    doc.startDoc();
    for (int p = 0; p < 132; ++p) {
      doc.newPageIfUsed();
      doc.startTable();
      doc.setTableCols(14);
      doc.setTableRows(27);
      doc.setRowHeights(400);
      for (int r = 1; r <= 27; ++r)
        for (int c = 1; c <= 14; ++c) doc.setCellText(r, c, QStringLiteral("1.25"));
      doc.endTable();
    }
    benchmark::DoNotOptimize(doc.pageCount());
  }
}
BENCHMARK(BM_LayOutSameTables)->Unit(benchmark::kMillisecond);

}  // namespace
