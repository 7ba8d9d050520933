#pragma once
// A running live test: gauges in use, a data file, a fixed clock and counted beeps.
#include "support/formfixture.h"

namespace vkt {

struct LiveTestFixture : FormFixture {
  double clock = 36000;  // 10:00:00
  int beeps = 0;

  LiveTestFixture() {
    for (int e = 29; e <= 36; ++e) ws.settings[size_t(e)] = "1";
    ws.testRunning = true;
    ws.stepLoad = 100;
    ws.reloadLowerLimit = 10;
    ws.dataFilePath = path("live.vkt");
    ws.currentFormat = 1;
    f.secondsSinceMidnight = [this] { return clock; };
    f.beep = [this] { ++beeps; };
  }
  // The step header and one reading of a step at `load`.
  void startedStep(float load) {
    addReading("--:--", load, {0});
    addReading("09:00", load, {0.5f});
  }
};

}  // namespace vkt
