// The raw data views' grids on a full raw list (3300 rows, wide layout), beside the lower
// bound of writing the same number of cell texts into a grid.
#include <benchmark/benchmark.h>

#include <memory>

#include "rawdata/rawgrids.h"

namespace {

std::unique_ptr<vkt::Workspace> fullRawList() {
  auto ws = std::make_unique<vkt::Workspace>();
  for (int g = 0; g < 12; ++g) ws->settings[size_t(29 + g)] = QStringLiteral("1");
  for (int h = 31; h <= 34; ++h) ws->testRecords[h].hdrText = QStringLiteral("1");
  ws->dataFilePath = QStringLiteral("full.zph");
  for (int r = 0; r < 3300; ++r) {
    vkt::DataRecord& rec = ws->testRecords[r];
    rec.rawTime = r % 110 == 0 ? "--:--" : "08:30";
    rec.rawLoad = 400.0f * float(r / 110 + 1);
    for (int g = 0; g < 12; ++g) rec.rawGauge[size_t(g)] = 0.01f * float(r + g);
    rec.rawRemark = QString(QChar(19));
  }
  ws->testRecords[3300].rawTime = vkt::kListEnd;
  ws->rawReadingCount = 3300;
  return ws;
}

void BM_Chartysb1Full(benchmark::State& state) {
  auto ws = fullRawList();
  for (auto _ : state) {
    vkt::Grid fg;
    vkt::Chartysb1(*ws, fg);
    benchmark::DoNotOptimize(fg.rows());
  }
}
BENCHMARK(BM_Chartysb1Full)->Unit(benchmark::kMillisecond);

void BM_Form13Full(benchmark::State& state) {
  auto ws = fullRawList();
  for (auto _ : state) {
    vkt::Grid fg2;
    vkt::form13DesignGrid(fg2);
    vkt::form13Load(*ws, fg2);
    benchmark::DoNotOptimize(fg2.rows());
  }
}
BENCHMARK(BM_Form13Full)->Unit(benchmark::kMillisecond);

// Lower bound: the same 3302 x 17 cells written as short texts.
void BM_WriteSameCells(benchmark::State& state) {
  for (auto _ : state) {
    vkt::Grid g;
    g.setCols(17);
    g.setRows(3302);
    for (int r = 0; r < 3302; ++r)
      for (int c = 0; c < 17; ++c) g.setText(r, c, QStringLiteral("12.34"));
    benchmark::DoNotOptimize(g.rows());
  }
}
BENCHMARK(BM_WriteSameCells)->Unit(benchmark::kMillisecond);

}  // namespace
