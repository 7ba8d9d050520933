// The recompute chain and the three grid views on a full-size test (3300 readings), each
// beside copying the same number of cells (the lower bound).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "loadsteps/recompute.h"
#include "records/recordfile.h"

namespace {

// A prompter that is never asked anything in these paths.
class SilentPrompter : public vkt::Prompter {
 public:
  void message(const QString&, const QString&, vkt::MsgIcon) override {}
  vkt::MsgAnswer askYesNo(const QString&, const QString&, vkt::MsgIcon, bool) override { return vkt::MsgAnswer::No; }
  QString openFileName(const QString&, const QString&, int, const QString&) override { return {}; }
  QString saveFileName(const QString&, const QString&, int, const QString&) override { return {}; }
};

constexpr int kReadings = 3300;
constexpr int kRowsPerStep = 10;  // a "--:--" row and nine timed readings

// A full-size test: 330 load steps of nine readings, all eight gauges in use.
struct FullTest {
  std::unique_ptr<vkt::Workspace> ws = std::make_unique<vkt::Workspace>();
  SilentPrompter prompter;
  vkt::DialogHost dialogs;
  vkt::Form2 f{*ws, prompter, dialogs};

  FullTest() {
    vkt::Workspace& w = *ws;
    vkt::resetRecordTable(w.testRecords);
    for (int i = 0; i < kReadings; ++i) {
      vkt::DataRecord& r = w.testRecords[i];
      const int step = i / kRowsPerStep;
      const int inStep = i % kRowsPerStep;
      if (inStep == 0) {
        r.readTime = vkt::kStepHeader;
        r.load = float(100 * (step + 1));
        continue;
      }
      const int minute = (8 * 60 + i * 7) % (24 * 60);
      r.readTime = QStringLiteral("%1:%2").arg(minute / 60, 2, 10, QChar('0')).arg(minute % 60, 2, 10, QChar('0'));
      r.load = float(100 * (step + 1)) + 0.5f;
      for (int g = 0; g < 8; ++g) r.gauge[size_t(g)] = 0.01f * float(i) + 0.1f * float(g) + 0.003f * float(inStep);
    }
    w.testRecords[kReadings].readTime = vkt::kListEnd;
    w.readingCount = w.rawReadingCount = kReadings;
    for (int g = 0; g < 4; ++g) w.testRecords[31 + g].hdrText = "1";
    for (int e = 29; e <= 40; ++e) w.settings[size_t(e)] = "1";
    w.standardCode = 15;
    w.dataFilePath = QStringLiteral("full.zph");
    vkt::rebuildListAndPoints(w);
  }
};

FullTest& fixture() {
  static FullTest t;
  return t;
}

void BM_RecomputeChain(benchmark::State& state) {
  FullTest& t = fixture();
  for (auto _ : state) {
    vkt::buildLoadSettlementList(*t.ws);
    vkt::buildDownwardPoints(*t.ws);
    vkt::buildUpwardPoints(*t.ws);
    vkt::buildPileTopPoints(*t.ws);
    benchmark::DoNotOptimize(t.ws->lastReadingIndex);
  }
}
BENCHMARK(BM_RecomputeChain)->Unit(benchmark::kMicrosecond);

// Lower bound of the chain: the same cells copied without any rule: the six list fields of
// every row, and one reading point (four numbers) per row for each of the three groups.
void BM_CopyRecomputeCells(benchmark::State& state) {
  FullTest& t = fixture();
  std::vector<vkt::ReadingPoint> down(kReadings), up(kReadings), top(kReadings);
  for (auto _ : state) {
    for (int i = 0; i < kReadings; ++i) {
      vkt::DataRecord& r = t.ws->testRecords[i];
      r.lsLoad = r.load;
      r.lsMinutes = r.readTime;
      r.downDisp = r.gauge[0];
      r.upDisp = r.gauge[2];
      r.topDisp = r.gauge[4];
      r.settlement = r.downDisp;
      down[size_t(i)] = {r.lsLoad, r.downDisp, float(i), float(i / kRowsPerStep)};
      up[size_t(i)] = {r.lsLoad, r.upDisp, float(i), float(i / kRowsPerStep)};
      top[size_t(i)] = {r.lsLoad, r.topDisp, float(i), float(i / kRowsPerStep)};
    }
    benchmark::DoNotOptimize(down.data());
    benchmark::DoNotOptimize(up.data());
    benchmark::DoNotOptimize(top.data());
    benchmark::ClobberMemory();
  }
  vkt::rebuildListAndPoints(*t.ws);  // the list as the chain builds it, for the views
}
BENCHMARK(BM_CopyRecomputeCells)->Unit(benchmark::kMicrosecond);

// Lower bound of a grid view: writing the texts of a grid of the same shape, cell by cell.
void copyCells(benchmark::State& state, const vkt::Grid& built) {
  std::vector<QString> texts;
  texts.reserve(size_t(built.rows()) * size_t(built.cols()));
  for (int r = 0; r < built.rows(); ++r)
    for (int c = 0; c < built.cols(); ++c) texts.push_back(built.text(r, c));
  for (auto _ : state) {
    vkt::Grid g;
    g.setCols(built.cols());
    g.setRows(built.rows());
    size_t k = 0;
    for (int r = 0; r < built.rows(); ++r)
      for (int c = 0; c < built.cols(); ++c) g.setText(r, c, texts[k++]);
    benchmark::DoNotOptimize(g.rows());
  }
  state.counters["cells"] = double(texts.size());
}

void BM_DataRecordTable(benchmark::State& state) {
  FullTest& t = fixture();
  for (auto _ : state) vkt::form2::souDat_Click(t.f, 1024);
  state.counters["cells"] = double(t.f.fg2.rows() * t.f.fg2.cols());
}
BENCHMARK(BM_DataRecordTable)->Unit(benchmark::kMicrosecond);

// The table's cells are formatted when first read: the build alone formats none. This is
// the build with every cell read once, as the first write-back after an open reads them.
void BM_DataRecordTableEveryCellRead(benchmark::State& state) {
  FullTest& t = fixture();
  for (auto _ : state) {
    vkt::form2::souDat_Click(t.f, 1024);
    const vkt::Grid& g = t.f.fg2;
    for (int r = 0; r < g.rows(); ++r)
      for (int c = 0; c < g.cols(); ++c) benchmark::DoNotOptimize(g.text(r, c));
  }
  state.counters["cells"] = double(t.f.fg2.rows() * t.f.fg2.cols());
}
BENCHMARK(BM_DataRecordTableEveryCellRead)->Unit(benchmark::kMicrosecond);

// Lower bound of the build with every cell read: the same texts written into a grid.
void BM_CopyDataRecordTableCells(benchmark::State& state) {
  FullTest& t = fixture();
  vkt::form2::souDat_Click(t.f, 1024);
  copyCells(state, t.f.fg2);
}
BENCHMARK(BM_CopyDataRecordTableCells)->Unit(benchmark::kMicrosecond);

// Lower bound of the lazy build, which formats no cell: a grid of the same shape made,
// its texts left to be made when read.
void BM_ShapeDataRecordTable(benchmark::State& state) {
  FullTest& t = fixture();
  vkt::form2::souDat_Click(t.f, 1024);
  const int rows = t.f.fg2.rows(), cols = t.f.fg2.cols();
  for (auto _ : state) {
    vkt::Grid g;
    g.setCols(cols);
    g.setRows(rows);
    benchmark::DoNotOptimize(g.rows());
  }
  state.counters["cells"] = double(rows * cols);
}
BENCHMARK(BM_ShapeDataRecordTable)->Unit(benchmark::kMicrosecond);

void BM_LoadSettlementTable(benchmark::State& state) {
  FullTest& t = fixture();
  for (auto _ : state) vkt::form2::hzcjB_Click(t.f, 1024);
  state.counters["cells"] = double(t.f.fg2.rows() * t.f.fg2.cols());
}
BENCHMARK(BM_LoadSettlementTable)->Unit(benchmark::kMicrosecond);

void BM_CopyLoadSettlementTableCells(benchmark::State& state) {
  FullTest& t = fixture();
  vkt::form2::hzcjB_Click(t.f, 1024);
  copyCells(state, t.f.fg2);
}
BENCHMARK(BM_CopyLoadSettlementTableCells)->Unit(benchmark::kMicrosecond);

// The summary table rebuilds the list and the point arrays first, as its command does.
void BM_SummaryTable(benchmark::State& state) {
  FullTest& t = fixture();
  for (auto _ : state) vkt::form2::MenuAssemble_Click(t.f, 1024);
  state.counters["cells"] = double(t.f.fg2.rows() * t.f.fg2.cols());
}
BENCHMARK(BM_SummaryTable)->Unit(benchmark::kMicrosecond);

void BM_CopySummaryTableCells(benchmark::State& state) {
  FullTest& t = fixture();
  vkt::form2::MenuAssemble_Click(t.f, 1024);
  copyCells(state, t.f.fg2);
}
BENCHMARK(BM_CopySummaryTableCells)->Unit(benchmark::kMicrosecond);

}  // namespace
