#pragma once
// Shared state of record editing and gauge corrections.
#include <cstdint>

namespace vkt {

struct EditingState {
  int16_t gaugesSwapped = 0;  // two gauge columns have been exchanged
  int gridCol = 0;            // the grid's current column
  int gridRow = 0;            // the grid's current row
};

}  // namespace vkt
