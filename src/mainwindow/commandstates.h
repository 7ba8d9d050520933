#pragma once
// Enables the menu items and toolbar buttons by the program's state.
#include "mainwindow/form2.h"

namespace vkt::form2 {

void updateCommandStates(Form2& f);

}  // namespace vkt::form2
