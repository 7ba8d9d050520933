/*
 * Looks up a fixed table of seven load and seven unload reading intervals for the standard code,
 * then copies it into the workspace. The values go into loadIntervals and unloadIntervals, into
 * the header text of test records and into the settings list, so all three places agree
 * afterwards. A code that the switch does not list leaves every one of them untouched.
 */
#include <array>

#include "loadsteps/recompute.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

// Both arrays have seven entries. The first six go to runs of consecutive slots; the seventh goes
// to slots of its own.
struct Schedule {
  std::array<int, 7> load;
  std::array<int, 7> unload;
};

// The reading schedule of a standard code; nullptr for a code without one.
const Schedule* scheduleFor(int16_t code) {
  static const Schedule jtt{{5, 5, 5, 15, 15, 15, 30}, {5, 5, 5, 15, 15, 15, 30}};
  static const Schedule fujian{{5, 10, 15, 15, 15, 30, 30}, {5, 10, 15, 30, 30, 30, 30}};
  static const Schedule fast{{5, 10, 15, 15, 15, 15, 15}, {5, 10, 15, 30, 30, 30, 30}};
  static const Schedule hebei{{5, 5, 5, 15, 15, 15, 30}, {15, 15, 30, 30, 30, 30, 30}};
  static const Schedule guangxi{{5, 10, 15, 15, 15, 30, 30}, {15, 15, 30, 30, 30, 30, 30}};
  static const Schedule code3{{10, 10, 10, 15, 15, 30, 30}, {15, 15, 30, 30, 30, 30, 30}};
  switch (code) {
    case 0: case 15: return &jtt;
    case 45: case 36: case 51: case 52: return &fujian;
    case 50: case 83: return &fast;
    case 31: return &hebei;
    case 61: case 82: case 80: case 84: case 2: return &guangxi;
    case 3: return &code3;
    default: return nullptr;
  }
}

}  // namespace

void setReadingSchedule(Workspace& ws) {
  const Schedule* s = scheduleFor(ws.standardCode);
  if (!s) return;
  for (size_t n = 0; n < 6; ++n) {
    ws.loadIntervals[n] = float(s->load[n]);
    ws.unloadIntervals[n] = int16_t(s->unload[n]);
  }
  // Entry n (0 to 5) goes to records 16+n and 22+n and to settings 17+n and 23+n. For jtt, n=0
  // puts load 5 in record 16 and settings 17, and unload 5 in record 22 and settings 23.
  for (int n = 0; n < 6; ++n) {
    const QString l = numberText(s->load[size_t(n)]);
    const QString u = numberText(s->unload[size_t(n)]);
    ws.testRecords[16 + n].hdrText = l;
    ws.testRecords[22 + n].hdrText = u;
    ws.settings[size_t(17 + n)] = l;
    ws.settings[size_t(23 + n)] = u;
  }
  // The seventh interval goes to records 49 and 50 and to settings 49 and 50, not after the
  // six-entry runs.
  ws.loadIntervals[6] = float(s->load[6]);
  ws.unloadIntervals[6] = int16_t(s->unload[6]);
  ws.settings[49] = numberText(s->load[6]);
  ws.settings[50] = numberText(s->unload[6]);
  ws.testRecords[49].hdrText = numberText(s->load[6]);
  ws.testRecords[50].hdrText = numberText(s->unload[6]);
}

}  // namespace vkt
