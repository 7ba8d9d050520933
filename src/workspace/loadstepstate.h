#pragma once
// Shared state of load steps, result tables and the equivalent conversion.
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace vkt {

// One load step of a displacement group: load, step settlement, cumulative settlement,
// step duration text (the list row's minutes field as stored), cumulative duration.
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

// One point of the equivalent top-loaded curve; an entry that could not be computed is empty.
struct ConvertedPoint {
  std::optional<float> equivalentLoad;        // Q_eq, kN
  std::optional<float> equivalentSettlement;  // s_eq, mm
  std::optional<float> boxLoad;               // Q of the load box, kN
};

struct LoadStepState {
  int16_t gridView = 0;  // 1 load-settlement table, 2 summary table, 3 data record table

  // Reading schedules: intervals in minutes between the rows of a step (entry 6 repeats).
  std::array<float, 7> loadIntervals{5, 5, 5, 15, 15, 15, 30};
  std::array<int16_t, 7> unloadIntervals{5, 5, 5, 15, 15, 15, 30};
  bool unloadingStep = false;  // the step walked last is an unloading step
  // Gauges 1# to 8# in use (1) or not (0); also the weights of the group means.
  std::array<int, 8> gaugeSelected{1, 1, 1, 1, 1, 1, 1, 1};
  QString dataSourceMark;  // trimmed data-source marker of header row 7 ("gg", "7K2B")

  std::vector<StepPoint> downwardStepPoints{StepPoint{}};
  std::vector<ReadingPoint> downwardReadingPoints{ReadingPoint{}};
  std::vector<StepPoint> upwardStepPoints{StepPoint{}};
  std::vector<ReadingPoint> upwardReadingPoints{ReadingPoint{}};
  std::vector<StepPoint> pileTopStepPoints{StepPoint{}};
  std::vector<ReadingPoint> pileTopReadingPoints{ReadingPoint{}};

  // Counters of the point arrays.
  int lastStepIndex = 0;          // number of steps - 1
  int16_t lastReadingIndex = 0;   // number of reading points - 1; -1 when none
  float maxStepLoad = 0;          // largest step load above 0
  int maxLoadStepIndex = 0;       // step of maxStepLoad (first of equal maxima)
  int32_t maxStepMinutes = 0;     // largest minutes of a reading point
  double maxDownwardSettlement = 0.1;  // largest downward cumulative settlement, at least 0.1
  float lastDownwardSettlement = 0;    // downward value of the last list row

  // Parameters of the equivalent conversion (L, E, A, W, gamma) and its kind.
  float pileLength = 0, pileModulus = 0, pileSectionArea = 0, upperPileWeight = 0,
        sideResistanceFactor = 0;
  int16_t conversionKind = 0;  // 0 compression, 1 uplift; both convert alike
  std::vector<ConvertedPoint> convertedPoints;

  // The state the last rebuild of the list and point arrays left, as a fingerprint, and
  // the number of rebuilds done.
  uint64_t listFingerprint = 0;
  bool listFingerprintValid = false;
  unsigned listBuilds = 0;

  // Empties the downward point arrays to a single point, as the open and a new test do.
  void resetDownwardPoints() {
    downwardStepPoints.assign(1, StepPoint{});
    downwardReadingPoints.assign(1, ReadingPoint{});
  }
};

}  // namespace vkt
