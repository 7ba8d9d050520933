#pragma once
// Shared state of load steps, result tables and the equivalent conversion.
#include <QString>

#include <array>
#include <cstdint>
#include <vector>

namespace vkt {

// One load step of a displacement group: load, step settlement, cumulative settlement,
// step duration text, cumulative duration.
struct StepPoint {
  float load = 0;
  float stepSettlement = 0;
  float cumulativeSettlement = 0;
  QString stepDuration;
  float cumulativeDuration = 0;
};

// One timed reading of a displacement group: load, settlement, minutes in the step, step index.
struct ReadingPoint {
  float load = 0;
  float settlement = 0;
  float minutes = 0;
  float stepIndex = 0;
};

struct LoadStepState {
  int16_t gridView = 0;  // 1 load-settlement table, 2 summary table, 3 data record table
  std::array<float, 7> loadIntervals{5, 5, 5, 15, 15, 15, 30};
  std::array<int16_t, 7> unloadIntervals{5, 5, 5, 15, 15, 15, 30};
  bool unloadingStep = false;
  std::array<int, 8> gaugeSelected{1, 1, 1, 1, 1, 1, 1, 1};  // gauges 1# to 8#

  std::vector<StepPoint> downwardStepPoints{StepPoint{}};
  std::vector<ReadingPoint> downwardReadingPoints{ReadingPoint{}};
  std::vector<StepPoint> upwardStepPoints{StepPoint{}};
  std::vector<ReadingPoint> upwardReadingPoints{ReadingPoint{}};
  std::vector<StepPoint> pileTopStepPoints{StepPoint{}};
  std::vector<ReadingPoint> pileTopReadingPoints{ReadingPoint{}};

  // Parameters of the equivalent conversion.
  float pileLength = 0, pileModulus = 0, pileSectionArea = 0, upperPileWeight = 0,
        sideResistanceFactor = 0;

  // Empties the downward point arrays to a single point, as the open and a new test do.
  void resetDownwardPoints() {
    downwardStepPoints.assign(1, StepPoint{});
    downwardReadingPoints.assign(1, ReadingPoint{});
  }
};

}  // namespace vkt
