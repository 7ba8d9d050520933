/*
 * Handlers for the three manual load-control buttons. They flip shared Workspace flags, and the
 * control cycle reads those flags, so each click changes what is sent to the instrument. Pump stop
 * code 64 is the forced stop. When manual load control starts, a forced stop is parked in
 * pumpStopRemembered. It is restored when manual load control ends or manual control is forbidden.
 */
#include "instrument/loadbuttons.h"

#include "instrument/controlcycle.h"

namespace vkt {

namespace {
const QString kCommand2Color = QStringLiteral("Command2.BackColor");
}

// Sets the same code 64 that Command3 toggles, and updates the pump button through showPumpButton
// with true.
void forcePumpStop(Form2& f) {
  f.ws.pumpStopCode = 64;
  showPumpButton(f, true);
}

namespace form2 {

void Command4_Click(Form2& f) {
  Workspace& ws = f.ws;
  ws.manualControlAllowed = !ws.manualControlAllowed;
  // Command2 is first disabled and set red. Only the allowing branch enables it again, so
  // forbidding always leaves it off.
  f.command(QStringLiteral("Command2")).enabled = false;
  f.labels[kCommand2Color] = kButtonRed;
  if (ws.manualControlAllowed) {
    f.labels[QStringLiteral("Command4.Picture")] = QStringLiteral("manualAllowed");
    f.command(QStringLiteral("Command2")).enabled = true;
    f.labels[QStringLiteral("Command4")] = QStringLiteral("允许手控");
  } else {
    f.labels[QStringLiteral("Command4")] = QStringLiteral("禁止手控");
    f.labels[QStringLiteral("Command4.Picture")] = QStringLiteral("manualForbidden");
    // Forbidding ends any manual load control. A forced stop parked by Command2 comes back, but
    // pumpStopRemembered stays set.
    ws.manualLoadControl = false;
    if (ws.pumpStopRemembered) ws.pumpStopCode = 64;
  }
}

void Command2_Click(Form2& f) {
  Workspace& ws = f.ws;
  if (!ws.manualLoadControl) {
    ws.manualLoadControl = true;
    // Starting manual load control clears the pump code to 0. A forced stop is remembered so it
    // can be restored later, and a pressure alarm is dropped.
    if (ws.pumpStopCode == 64) ws.pumpStopRemembered = true;
    ws.pressureAlarm = false;
    ws.pumpStopCode = 0;
  } else {
    if (ws.pumpStopRemembered) ws.pumpStopCode = 64;
    ws.pumpStopRemembered = false;
    ws.manualLoadControl = false;
  }
  f.labels[kCommand2Color] = ws.manualLoadControl ? kButtonGreen : kButtonRed;
}

void Command3_Click(Form2& f) {
  Workspace& ws = f.ws;
  // Any code other than 64, including 0, becomes a forced stop. Only 64 is released, back to 0.
  if (ws.pumpStopCode != 64) {
    forcePumpStop(f);
  } else {
    showPumpButton(f, false);
    ws.pumpStopCode = 0;
  }
  if (ws.pressureAlarm) {
    ws.pressureAlarm = false;
    ws.pressureAlarmSeconds = 0;
  }
  ws.oilCircuitFault = false;
  // Manual control ends here; its button shows that at once.
  ws.manualLoadControl = false;
  f.labels[kCommand2Color] = kButtonRed;
}

}  // namespace form2
}  // namespace vkt
