/*
 * Applies to the workspace what loading the parameter and project dialogs does, without any
 * window. numericOr repairs a field in place with the given fallback, before the field is read as
 * a number.
 */
#include "parameters/dialogrules.h"

#include "platform/numericrepair.h"
#include "platform/vbconv.h"

namespace vkt {

void applyParameterDialogLoadRules(Workspace& ws) {
  for (int e : {46, 52, 53, 65}) numericOr(ws.settings[size_t(e)], "0");
  // The record headers are repaired and read only while a data file is open; without one, the
  // standard falls back to the first list item.
  if (!ws.dataFilePath.isEmpty()) {
    numericOr(ws.testRecords[67].hdrLongText, "0");
    numericOr(ws.testRecords[68].hdrLongText, "0");
    // A setting that does not parse as a whole number keeps the previous code.
    ws.standardCode = toInt16(ws.settings[65]).value_or(ws.standardCode);
    numericOr(ws.testRecords[36].hdrText, "1");
    // pileTest is true only when header 36 reads exactly 1 after its repair.
    ws.pileTest = toInt16(ws.testRecords[36].hdrText.trimmed()).value_or(0) == 1;
  } else {
    ws.standardCode = 0;
  }
  // Selecting the standard in the list: 0 selects the first item (code 15).
  if (ws.standardCode == 0) ws.standardCode = 15;
}

void applyProjectDialogLoadRules(Workspace& ws) {
  // Set on every load, replacing any stored title.
  ws.testRecords[13].hdrText = QStringLiteral("自平衡试验");
  auto clearZero = [](auto& field) {
    if (field.trimmed() == QStringLiteral("0")) field = "";
  };
  for (int r = 8; r <= 15; ++r) clearZero(ws.testRecords[r].hdrText);
  for (int r = 51; r <= 59; ++r) clearZero(ws.testRecords[r].hdrText);
  for (int r = 9; r <= 11; ++r) clearZero(ws.testRecords[r].hdrLongText);
  numericOr(ws.testRecords[12].hdrLongText, "0");
}

}  // namespace vkt
