#pragma once
// Shared state of the main window.
#include <array>
#include <cstdint>

#include "platform/prompter.h"

namespace vkt {

struct MainWindowState {
  MsgAnswer lastMsgBoxAnswer = MsgAnswer::No;  // answer of the last Yes/No question
  int screenWidthPixels = 0;
  int screenHeightPixels = 0;
  std::array<int, 11> pictureFlags{};  // curve pictures of the Word and Excel exports

  // Values of the live test that the main window's start-up resets.
  int alarmCounter = 0;     // repeat counter of the protection alarms
  int timer2Mark = 0;       // mark of the acquisition tick
  int zeroTargetTicks = 0;  // tick counter of the control cycle
  uint8_t pumpStopCode = 0;  // 0 pump allowed, 64 pump forced to stop
  bool shownPileTest = true;  // test mode for which the live panel last set its captions
  bool resumeFromSettings = false;  // a recorded test was resumed from settings entry 51
};

}  // namespace vkt
