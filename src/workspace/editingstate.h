#pragma once
// Shared state of record editing and gauge corrections.
#include <array>
#include <cstdint>

namespace vkt {

struct EditingState {
  int16_t gaugesSwapped = 0;  // two gauge columns have been exchanged
  int gridCol = 0;            // the grid's current column
  int gridRow = 0;            // the grid's current row
  int gridTopRow = 0;         // the grid's first visible row, kept across an edit

  // Gauge correction choices, set by its dialog's OK: 0 add, 1 multiply, 2 rows up to
  // the current row, 3 the current row to the last row, 4 the whole column.
  std::array<bool, 5> correctionFlags{};
  int16_t correctionStepScope = 0;  // the rows of the current load step
  float correctionValue = 0;        // the number to add or multiply by
};

}  // namespace vkt
