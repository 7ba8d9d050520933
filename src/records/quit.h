#pragma once
#include "workspace/form2.h"

namespace vkt::form2 {

// File > 退出 and the main window's close: asks to save unsaved data, closes the other
// windows in a fixed order and ends the process. Returns false (and ends nothing) only
// when the user answered Yes and the save did not happen, so no unsaved data is lost.
bool MenuFileQuit_Click(Form2& f);

// The order in which the quit closes the other windows.
extern const DialogId kQuitCloseOrder[20];

}  // namespace vkt::form2
