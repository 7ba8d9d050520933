/*
 * Checks the protection alarms once per call from the workspace state. A pressure timer counts
 * calls while the pump is driven. The settlement read-outs in boxes 9 to 11 feed one shared
 * counter, and more than three findings in a row stop the pump. The status label ends on the last
 * alarm set, in the order uneven settlement, no pressure, oil circuit, gauge range.
 * unevenSettlement reads the gauge flags in settings 29 to 36 and the channel values of the live
 * frame.
 */
#include "instrument/alarms.h"

#include <algorithm>
#include <optional>

#include "instrument/liveframe.h"
#include "instrument/loadbuttons.h"
#include "platform/vbconv.h"

namespace vkt {

// A group counts only gauges whose setting is "1", and it is uneven when its spread exceeds
// maxUnevenSettlement: values 3.0 and 1.5 with limit 1 give 3.0 > 2.5. A limit of zero or less
// turns the check off, and a group with no gauge in use never fires.
bool unevenSettlement(const Workspace& ws) {
  if (ws.maxUnevenSettlement <= 0) return false;
  struct Range {
    int first, last;
  };
  for (const Range& g : {Range{1, 4}, Range{5, 6}, Range{7, 8}}) {
    std::optional<float> hi, lo;
    for (int k = g.first; k <= g.last; ++k) {
      if (ws.settings[size_t(28 + k)] != QLatin1String("1")) continue;
      const float v = ws.channelValues[size_t(k - 1)];
      hi = hi ? std::max(*hi, v) : v;
      lo = lo ? std::min(*lo, v) : v;
    }
    if (hi && *hi > float(ws.maxUnevenSettlement) + *lo) return true;
  }
  return false;
}

namespace form2 {

void checkProtectionAlarms(Form2& f) {
  Workspace& ws = f.ws;
  QString& label = f.labels[QStringLiteral("Label23")];
  label = QStringLiteral(" ");
  // The count rises while pumpDrive is positive and drops to 0 otherwise.
  ws.pressureAlarmSeconds = ws.pumpDrive > 0 ? ws.pressureAlarmSeconds + 1 : 0;
  ws.signalRequest = 0;
  const int limit = ws.loadingProtectionTime;
  // Without load steps the allowance doubles. The counter is reset either way, but pressureAlarm
  // is set only with a positive limit.
  if ((ws.maxLoadStepIndex > 0 && ws.pressureAlarmSeconds > limit) ||
      (ws.maxLoadStepIndex == 0 && ws.pressureAlarmSeconds > 2 * limit)) {
    ws.pressureAlarmSeconds = 0;
    if (limit > 0) ws.pressureAlarm = true;
  }
  const bool uneven = unevenSettlement(ws);
  for (int box : {9, 10, 11}) {
    const auto value = parseNumber(f.labels[text1(box)]);
    if (!value) continue;
    const bool finding = ws.controlState != 0 &&
                         ((ws.maxSettlement > 0 && *value > ws.maxSettlement) || uneven || ws.pressureAlarm);
    if (!finding) {
      ws.alarmCounter = 0;
      continue;
    }
    // alarmCounter is shared by the three boxes, so a box without a finding resets the run of the
    // others. A non-numeric box leaves it as it is.
    ++ws.alarmCounter;
    if (ws.alarmCounter > 3) {
      forcePumpStop(f);
      f.beep();
    }
  }
  if (uneven) {
    label = kUnevenText;
    ws.signalRequest = 255;
  }
  if (ws.pressureAlarm && limit > 0) {
    label = kNoPressureText;
    ws.signalRequest = 255;
  }
  if (ws.oilCircuitFault) {
    forcePumpStop(f);
    f.beep();
    label = kOilCircuitText;
  }
  for (int g = 0; g < 8; ++g)
    if (ws.gaugeOverRange[size_t(g)]) {
      f.beep();
      label = kGaugeRangeText;
      ws.signalRequest = 255;
    }
}

}  // namespace form2
}  // namespace vkt
