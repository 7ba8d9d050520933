#pragma once
// Shared state of the instrument link, the live test and its control, the IC-card
// import and the transfer of instrument data.
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "workspace/recordtable.h"

namespace vkt {

struct TransferUndo;

// The pile information of one row of instrument data (card import or transfer).
struct PileInfo {
  int16_t pileNumber = 0;
  int16_t groupFlags = 15;  // bit 0 gauge 1# ... bit 3 gauge 4# in use
  float coefficient = 0;
  int16_t standardCode = 0;
};

// The split of a multi-pile transfer into pile files: its own working values.
struct PileSplitState {
  QString wholeFile;        // the whole-data file its save-as wrote; empty: none written
  QString baseName;         // folder and name stem of the pile files
  int startRecord = 1;      // first and last record (1 = row 0) of the pile being saved
  int endRecord = 0;
  bool multiplePilesFound = false;
  std::vector<QString> pileFiles;  // the pile files written (the file list Form12 shows)
};

struct InstrumentState {
  // Run state of the test.
  uint8_t controlState = 0;  // 0 idle, 1 loading, 2 holding, 3 topping up, 4 step stable, 5-8 unloading, 9 rebound stable
  bool testRunning = false;
  int32_t controlTarget = 0;  // the target the control cycle last acted on
  int32_t controlLoad = 0;    // target load of the step (settings entry 4)
  std::array<float, 13> channelZero{};  // 0 load channel, 1-12 gauges
  std::array<float, 13> channelAdd{};
  std::array<int16_t, 13> channelSign{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  bool newStepPending = false;
  bool holdingStarted = false;
  bool targetReachedMark = false;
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
  bool savePending = false;         // the control cycle saves the data file
  bool projectInfoEntered = false;  // the project information was confirmed
  int16_t splitStartRecord = 0, splitEndRecord = 0;

  // Live values of the last decoded reply frame.
  float actualLoad = 0;                   // kN (pile) or kPa (plate), a whole number
  int32_t rawLoadValue = 0;               // signed load count
  std::array<float, 12> channelValues{};  // gauges 1#-12#, corrected, mm
  std::array<float, 12> rawChannelValues{};
  std::array<bool, 12> gaugeOverRange{};
  float oilPressure = 0;    // MPa, for the jack calibration
  float pressureShown = 0;  // MPa, for the panel read-out

  // Load control: command frame, pump and manual buttons.
  std::array<uint8_t, 12> commandBytes{};
  uint8_t pumpStopCode = 0;  // 0 pump allowed, 64 pump forced to stop
  bool manualControlAllowed = false;
  bool manualLoadControl = false;
  bool pumpStopRemembered = false;
  double pumpDrive = 0;  // 0..255
  int16_t jogCount = 0;
  bool nearTarget = false;
  int32_t previousLoad = 0;
  bool oilCircuitFault = false;
  int signalRequest = 0;  // 0 or 255
  int16_t signalPhase = 0;
  int16_t readingSignalCycles = 0;
  bool readingPending = false;
  double secondsSinceReading = 0;
  bool shownPileTest = true;  // test mode for which the live panel last set its captions

  // Protection alarms.
  int pressureAlarmSeconds = 0;
  bool pressureAlarm = false;
  int alarmCounter = 0;  // consecutive settlement findings

  // Test timer.
  int32_t pumpIdleSeconds = 0;
  bool readingAllowed = false;
  bool readingWindowTaken = false;
  int timer2Mark = 0;  // ticks of the signal period of a stable step or rebound
  bool unloadAlarmActive = false;
  int unloadAlarmTicks = 0;
  bool unloadStepDone = false;
  bool zeroUnloadStarted = false;
  float zeroUnloadStartLoad = 0;
  bool zeroUnloadUnderway = false;
  int zeroTargetTicks = 0;
  QString fillHourText, fillMinuteText;
  bool timer1Busy = false;  // a tick is running (a question inside it waits)
  bool timer2Busy = false;

  // Transfer requests.
  bool transferBusy = false;
  bool transferWatchActive = false;
  int16_t transferWatchTicks = 0;
  int transferWatchIntervalMs = 1000;  // the answer watch's tick: the test timer's second
  // The test as it was before the running transfer emptied it, put back when the link
  // hangs up during the transfer (defined with the transfer requests).
  std::shared_ptr<TransferUndo> transferUndo;

  // Channel settings: range adjustment.
  bool rangeAdjustMode = false;
  bool rangeAdjustMark = false;
  std::array<QString, 13> rangeAdjustStartText;
  std::array<QString, 13> rangeAdjustEndText;

  // IC-card import.
  std::vector<PileInfo> pileInfo = std::vector<PileInfo>(kTableRows);
  float cardCoefficient = 0;
  int16_t cardGroupFlags = 0;
  bool icCardData = false;       // the data in memory came from an IC card
  // Names of generated picture files (entries 0 to 300).
  std::array<QString, 301> fileList;
  PileSplitState pileSplit;
  int16_t cardReaderStatus = 0;  // status of the last card-reader call

  // Resets the pile information of every row (the standard code stays).
  void resetPileInfo() {
    for (PileInfo& p : pileInfo) {
      p.pileNumber = 0;
      p.coefficient = 0;
      p.groupFlags = 15;
    }
  }
};

}  // namespace vkt
