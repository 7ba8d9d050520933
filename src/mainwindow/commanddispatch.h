#pragma once
// Runs the procedure of a menu item or a toolbar button by its name or key.
#include "workspace/form2.h"

namespace vkt::form2 {

// Runs the click procedure of the menu item `name`. False when the item has no
// procedure (a separator, a menu, an item without a click procedure).
bool runCommand(Form2& f, const QString& name);

// The toolbar's button click: runs the command of key "q1" .. "q14"; any other key
// does nothing. The button's enabled state is the only guard.
void Toolbar1_ButtonClick(Form2& f, const QString& key);

}  // namespace vkt::form2
