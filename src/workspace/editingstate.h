#pragma once
// Shared state of record editing and gauge corrections.
#include <array>
#include <cstdint>
#include <vector>

namespace vkt {

// Where a row of the data record table came from: the reading-list record whose stored
// values it shows (-1: none) and the columns the user typed into since (bit c for column
// c). The table builder and each write-back set row r to record r - 2; the edit commands'
// row inserts and deletes move it with the row's texts.
struct RecordRowOrigin {
  int record = -1;
  uint32_t typedColumns = 0;
};

struct EditingState {
  int16_t gaugesSwapped = 0;  // two gauge columns have been exchanged
  int gridCol = 0;            // the grid's current column
  int gridRow = 0;            // the grid's current row
  int gridTopRow = 0;         // the grid's first visible row, kept across an edit
  std::vector<RecordRowOrigin> recordRowOrigins;  // by grid row of the data record table

  // Gauge correction choices, set by its dialog's OK: 0 add, 1 multiply, 2 rows up to
  // the current row, 3 the current row to the last row, 4 the whole column.
  std::array<bool, 5> correctionFlags{};
  int16_t correctionStepScope = 0;  // the rows of the current load step
  float correctionValue = 0;        // the number to add or multiply by
};

}  // namespace vkt
