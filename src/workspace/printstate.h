#pragma once
// Print settings and the last project information, shared with the report.
#include <array>
#include <cstdint>

#include "platform/fixedtext.h"

namespace vkt {

// One print-settings entry: three fixed texts of 20, 20 and 60 characters.
struct InfoEntry {
  FixedText<20> name;
  FixedText<20> value;
  FixedText<60> text;
};

inline constexpr int kInfoEntries = 201;    // entries 0 to 200
inline constexpr int kInfoFileEntries = 61;  // entries 0 to 60 persist in the info file

struct PrintState {
  std::array<InfoEntry, kInfoEntries> infoTable;
  bool printSilently = false;
  bool titleConfirmed = false;  // 确定 of the print settings took an edited report title

  // The page setup's working values: the texts of entries 41, 42, 43, 45, 47 and 49
  // and the numbers of entries 44, 46, 48 and 50.
  QString pageHeaderText, pageFooterText;
  QString printHeaderText, pageNumberFormatText, firstPageNumberText, pageNumberScopeText;
  int16_t printFooterValue = 0, pageNumberPositionValue = 0, totalPagesValue = 0, signOffFlagsValue = 0;

  // Entry 63, name field: record-table format of the report, "0" 格式一, "1" 格式二.
  FixedText<20>& recordTableFormat() { return infoTable[63].name; }
};

}  // namespace vkt
