#pragma once
// Shared state of the instrument link and the test control.
#include <QString>

#include <array>
#include <cstdint>

namespace vkt {

struct InstrumentState {
  uint8_t controlState = 0;  // 0 idle, 1 loading, 2 holding, 3 topping up, 4 step stable, 5-8 unloading, 9 rebound stable
  bool testRunning = false;
  int32_t controlTarget = 0;
  int32_t controlLoad = 0;
  std::array<float, 13> channelZero{};  // 0 load channel, 1-12 gauges
  std::array<float, 13> channelAdd{};
  std::array<int16_t, 13> channelSign{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  bool newStepPending = false;
  bool holdingStarted = false;
  int32_t nextReadingTime = 0;  // seconds of the day of the next timed reading
  int16_t readingNumber = 0;
  int32_t readingIntervalSeconds = -1;
  bool gaugeReset1 = false, gaugeReset2 = false, gaugeReset3 = false, gaugeReset4 = false;
  bool intervalShortMark = false;
  bool interruptedMark = false;
  bool resumeReload = false;
  bool manualRecord = false;
  bool fillMissedReadings = false;  // readings were missed while the program was not running
  bool loadChannel = false, autoLoadControl = false, doubleCircuitJack = false;
  int16_t splitStartRecord = 0, splitEndRecord = 0;
  bool icCardData = false;  // an IC card has been read in this run
  // Names of generated files (entries 0 to 300) and how many a split recorded.
  std::array<QString, 301> fileList;
  int16_t fileListCount = 0;
};

}  // namespace vkt
