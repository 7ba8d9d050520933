#pragma once
// Gauge swap ("位移交换"): the dialog Form8 as the logic sees it. It exchanges the
// readings of one of gauges 1# to 4# with those of one of channels 5# to 12# in every
// reading of the reading list.
#include <array>
#include <cstdint>

#include "workspace/form2.h"

namespace vkt {

// The field of a reading that holds gauge 1# .. 12# (9# to 11# are the fields that the
// load-settlement list reuses for its group means); nullptr for any other number.
float* gaugeField(DataRecord& rec, int gauge);

struct Form8 {
  std::array<bool, 4> Option1{};   // sources: index i is gauge i + 1 (1# to 4#)
  std::array<bool, 12> Option2{};  // targets: indexes 4 to 11 are gauges 5# to 12#
  bool command1Enabled = true;     // OK
  int sourceGauge = 0;
  int16_t targetGauge = 0;

  // Targets 9# to 11# hold the load-settlement list's group means: they cannot be chosen.
  static bool targetAllowed(int index) { return index >= 4 && index <= 11 && (index < 8 || index > 10); }

  // Prepares the dialog: OK disabled while a test is under way, nothing selected.
  void Form_Load(const Workspace& ws);
  // OK: swaps the chosen pair in every reading, marks the data as swapped and modified,
  // redraws the Q-s curve and, when the grid shows the data record table, builds it
  // anew from the swapped readings (cursor kept). True when the dialog closes; false
  // (stays open) when no source or no allowed target is chosen.
  bool Command1_Click(Form2& f);
};

namespace form2 {

// 位移交换(&W): shows Form8 modeless (the menu item is hidden by design).
void wyexch_Click(Form2& f);

}  // namespace form2
}  // namespace vkt
