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

  bool resumeFromSettings = false;  // a recorded test was resumed from settings entry 51
};

}  // namespace vkt
