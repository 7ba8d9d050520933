#pragma once
// Writing the settings, info and jack calibration files from the dialogs of this folder:
// a failed write is reported in the system's style and the values stay in memory.
#include "workspace/form2.h"

namespace vkt {

// Writes the settings file whole through the one settings writer (passwords hashed);
// false and its warning when it cannot be written.
bool writeSettingsOrWarn(Form2& f);
// Writes the info file (entries 0 to 60); false and a warning on failure.
bool writeInfoOrWarn(Form2& f);
// Writes the jack calibration file; false and a warning on failure.
bool writeJackFileOrWarn(Form2& f);

}  // namespace vkt
