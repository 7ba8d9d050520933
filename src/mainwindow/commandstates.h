#pragma once
// Enables the menu items and toolbar buttons by the program's state.
#include "workspace/form2.h"

namespace vkt::form2 {

// Gives every menu item and toolbar button the state it is created in (enabled,
// visible, design caption and tooltip).
void applyDesignCommandStates(Form2& f);

// Sets the enabled state of the commands, the captions of the curve items and the
// tooltips of buttons 11 to 13 from pileTest, slgtOption, dataFilePath, readingCount,
// rawReadingCount, curvePanelClosed and controlState. Items it does not touch keep
// their state.
void updateCommandStates(Form2& f);

}  // namespace vkt::form2
