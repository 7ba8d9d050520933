// The report's curve drawings on a full-size test (3300 readings in 30 steps), each beside
// the lower bound of recording the same number of display-list entries.
#include <benchmark/benchmark.h>

#include <memory>

#include "documents/drawsurface.h"
#include "report/curves/curvedrawings.h"

namespace {

// FullCurves builds the workspace's curve data directly, with no data file read: 30 steps of 110
// readings each, for both directions. Step k carries load 400·(k+1), so step 0 is 400 and step 29
// is 12000, which equals maxStepLoad below. Downward settlement starts at 0.5·k and upward at
// 0.3·k, each rising by 0.001 per reading within the step.
struct FullCurves {
  std::unique_ptr<vkt::Workspace> ws = std::make_unique<vkt::Workspace>();
  FullCurves() {
    vkt::Workspace& w = *ws;
    w.dataFilePath = QStringLiteral("full.zph");
    w.loadSettlementRowCount = 3300;
    constexpr int kSteps = 30, kPerStep = 110;
    w.downwardStepPoints.assign(kSteps, vkt::StepPoint{});
    w.upwardStepPoints.assign(kSteps, vkt::StepPoint{});
    w.downwardReadingPoints.assign(kSteps * kPerStep, vkt::ReadingPoint{});
    w.upwardReadingPoints.assign(kSteps * kPerStep, vkt::ReadingPoint{});
    for (int k = 0; k < kSteps; ++k) {
      const float load = 400.0f * float(k + 1);
      w.downwardStepPoints[size_t(k)] = {load, 0, 0.5f * float(k), {}, 0};
      w.upwardStepPoints[size_t(k)] = {load, 0, 0.3f * float(k), {}, 0};
      for (int j = 0; j < kPerStep; ++j) {
        const size_t i = size_t(k * kPerStep + j);
        // Reading j of a step is timed at 5·(j+1) minutes, so the last reading of a step (j = 109)
        // lands at 550, the value given to maxStepMinutes.
        w.downwardReadingPoints[i] = {load, 0.5f * float(k) + 0.001f * float(j), float(5 * (j + 1)), float(k)};
        w.upwardReadingPoints[i] = {load, 0.3f * float(k) + 0.001f * float(j), float(5 * (j + 1)), float(k)};
      }
    }
    w.lastStepIndex = kSteps - 1;
    // 30·110 − 1 = 3299, which fits the int16_t index.
    w.lastReadingIndex = int16_t(kSteps * kPerStep - 1);
    w.maxStepLoad = 400.0f * kSteps;
    w.maxLoadStepIndex = kSteps - 1;
    w.maxStepMinutes = 5 * kPerStep;
    w.loadScale = 3000;
    w.settlementScale = 4;
  }
};

// The fixture is built on the first call and shared by every benchmark in this file.
FullCurves& fixture() {
  static FullCurves f;
  return f;
}

void BM_DrawSlgtSlgQCurves(benchmark::State& state) {
  vkt::DrawSurface d;
  for (auto _ : state) {
    vkt::drawSlgtSlgQCurves(*fixture().ws, d);
    benchmark::DoNotOptimize(d.ops().size());
  }
  // The counter reports the list size left after the last timed iteration.
  state.counters["ops"] = double(d.ops().size());
}
BENCHMARK(BM_DrawSlgtSlgQCurves);

void BM_DrawSlgtCurve(benchmark::State& state) {
  vkt::DrawSurface d;
  for (auto _ : state) {
    vkt::drawSlgtCurve(*fixture().ws, d);
    benchmark::DoNotOptimize(d.ops().size());
  }
  state.counters["ops"] = double(d.ops().size());
}
BENCHMARK(BM_DrawSlgtCurve);

// Lower bound: the same number of entries put into a display list, without any drawing logic.
void BM_RecordSameOpCount(benchmark::State& state) {
  // The entry count is measured once, outside the timed loop, from a real drawing of the combined
  // curves.
  vkt::DrawSurface probe;
  vkt::drawSlgtSlgQCurves(*fixture().ws, probe);
  const size_t n = probe.ops().size();
  std::vector<vkt::DrawSurface::Op> list;
  for (auto _ : state) {
    // clear() keeps the vector's capacity, so after the first iteration reserve() does not
    // reallocate, and the timed cost is mostly the n push_backs.
    list.clear();
    list.reserve(n);
    for (size_t i = 0; i < n; ++i) list.push_back(vkt::DrawSurface::Op{});
    benchmark::DoNotOptimize(list.data());
  }
  state.counters["ops"] = double(n);
}
BENCHMARK(BM_RecordSameOpCount);

}  // namespace
