#pragma once
// The manual load-control buttons of the main window's load-control panel: 禁止手控 /
// 允许手控 (Command4), 手动控载 (Command2), 油泵允许 / 油泵强停 (Command3). They set the
// shared variables the control cycle turns into the command frame, and their own look.
#include "workspace/form2.h"

namespace vkt {

inline const QString kButtonRed = QStringLiteral("#ff0000");
inline const QString kButtonGreen = QStringLiteral("#00ff00");

// Forces the pump to stop as the pump button does (code 64, "油泵强停").
void forcePumpStop(Form2& f);

namespace form2 {
void Command4_Click(Form2& f);  // allow / forbid manual control
void Command2_Click(Form2& f);  // manual load control on / off
void Command3_Click(Form2& f);  // pump allowed / forced stop
}  // namespace form2

}  // namespace vkt
