#pragma once
// The load-control cycle of a live test: every 100 ms tick compares the measured load
// with the target, decides the pump drive, the jog and signal bytes and the control
// state, fills the 12-byte command frame and sends it. The tick's timer is created and
// never started.
#include <QString>

#include <optional>

#include "workspace/form2.h"

namespace vkt {

// The caption of a control state ("等 待", "加载中", ...); none for an unknown state.
std::optional<QString> controlStateCaption(int state);

// Shows the pump button as forcibly stopped (caption and image) or allowed.
void showPumpButton(Form2& f, bool stopped);

namespace form2 {
// One control cycle.
void runControlCycle(Form2& f);
// The 100 ms tick: the cycle, the command frame, the clock read-outs.
void Timer1_Timer(Form2& f);
}  // namespace form2

}  // namespace vkt
