/*
 * Form_Load copies the axis units, header and footer texts, page-number choices and margin
 * additions from the workspace and its info table into the controls, after replacing non-numeric
 * stored texts with defaults. Command2_Click writes the controls back in turn: the axis units
 * (typed, or recomputed by genXY), a redraw of each curve shown, info-table texts 41 to 49, and
 * the four margins, clamped and side-fitted, into the value fields of entries 41 to 44. It then
 * saves the info file and swaps Form16 for Form1.
 */
#include "print/pagesetupform.h"

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "platform/vbconv.h"
#include "report/reportparts.h"
#include "workspace/infofile.h"
#include "workspace/infotable.h"

namespace vkt {

void PageSetupForm::Form_Load() {
  Workspace& ws = f_.ws;
  Text3.enabled = Text4.enabled = ws.manualAxisScale;
  // Check2 is the automatic switch, so it is checked exactly when the units are not manual.
  Check2.value = ws.manualAxisScale ? 0 : 1;
  if (ws.manualAxisScale) {
    Text3.text = numberText(ws.loadScale);
    Text4.text = numberText(ws.settlementScale);
  }
  Combo1 = {pageNumberFormatItems(), -1, {}};
  Combo2 = {pageNumberPositionItems(), -1, {}};
  auto& t = ws.infoTable;
  Text1[0].text = t[41].text.trimmed();
  Text1[1].text = t[42].text.trimmed();
  Text1[2].text = t[47].text.trimmed();
  Text1[3].text = t[48].text.trimmed();
  if (!isNumeric(ws.printHeaderText)) ws.printHeaderText = QStringLiteral("0");
  Check1[0].value = parseNumber(ws.printHeaderText).value_or(0) == 0 ? 0 : 1;
  Check1[1].value = ws.printFooterValue != 0 ? 1 : 0;
  if (!isNumeric(ws.pageNumberFormatText)) ws.pageNumberFormatText = QStringLiteral("2");
  // An index outside the list, such as 7, leaves Combo1 with no selection.
  if (const auto n = toInt16(ws.pageNumberFormatText); n && *n >= 0 && *n < 5) Combo1.listIndex = *n;
  if (ws.pageNumberPositionValue >= 0 && ws.pageNumberPositionValue < 6) Combo2.listIndex = ws.pageNumberPositionValue;
  if (!isNumeric(ws.pageNumberScopeText)) ws.pageNumberScopeText = QStringLiteral("2");
  // A scope outside 0 to 4 leaves the option chosen before, which is initially the second.
  if (const auto n = toInt16(ws.pageNumberScopeText); n && *n >= 0 && *n <= 4) {
    scopeOption.fill(false);
    scopeOption[size_t(*n)] = true;
  }
  if (ws.signOffFlagsValue >= 0 && ws.signOffFlagsValue <= 4) {
    signOffOption.fill(false);
    signOffOption[size_t(ws.signOffFlagsValue)] = true;
  }
  // Enables the total-pages box only for format 4, the one that shows a page total.
  Combo1_Click();
  for (int k = 0; k < 4; ++k) {
    const InfoKey key{41 + k, InfoField::Value};
    if (!infoNumber(ws, key)) setInfo(ws, key, QStringLiteral("0"));
    Text2[size_t(k)].text = infoText(ws, key);
    // A value that toInt16 rejects keeps the margin the workspace already had.
    ws.pageSetupMargins[size_t(k)] = toInt16(Text2[size_t(k)].text).value_or(ws.pageSetupMargins[size_t(k)]);
  }
  Check1[2].value = ws.pageSetupCentred[0] == 1 ? 1 : 0;
  Check1[3].value = ws.pageSetupCentred[1] == 1 ? 1 : 0;
}

void PageSetupForm::Check2_Click() { Text3.enabled = Text4.enabled = Check2.value == 0; }

void PageSetupForm::Combo1_Click() { Text1[3].enabled = Combo1.listIndex == 4; }

void PageSetupForm::Command2_Click() {
  Workspace& ws = f_.ws;
  if (Check2.value == 0) {
    ws.manualAxisScale = true;
    // Whole units, halves to even; a unit that would come out 0 or below keeps its value.
    if (const auto x = parseNumber(Text3.text))
      if (const auto n = toInt32(*x); n && *n > 0) ws.loadScale = float(*n);
    if (const auto y = parseNumber(Text4.text))
      if (const auto n = toInt32(*y); n && *n > 0) ws.settlementScale = float(*n);
  } else {
    ws.manualAxisScale = false;
    // genXY runs before the scales are copied into records 38 and 39 below.
    genXY(ws);
  }
  ws.testRecords[38].hdrLongText = numberText(ws.loadScale);
  ws.testRecords[39].hdrLongText = numberText(ws.settlementScale);
  // Each curve already shown is drawn again so that it takes the new units.
  if (ws.qsCurveShown) form2::MenuQScurve_Click(f_);
  if (ws.slgCurveShown) form2::MenuSLgtcurve_Click(f_);
  if (ws.slgqCurveShown) form2::MenuSLgQcurve_Click(f_);
  ws.pageSetupCentred = {int16_t(Check1[2].value), int16_t(Check1[3].value)};
  auto& t = ws.infoTable;
  t[41].text = Text1[0].text.trimmed();
  t[42].text = Text1[1].text.trimmed();
  t[43].text = Check1[0].value == 1 ? QStringLiteral("1") : QStringLiteral("0");
  t[44].text = Check1[1].value == 1 ? QStringLiteral("1") : QStringLiteral("0");
  t[45].text = QString::number(Combo1.listIndex);
  t[46].text = QString::number(Combo2.listIndex);
  t[47].text = Text1[2].text.trimmed();
  // A total that is not a whole int16, such as "x", leaves entry 48 unchanged.
  if (const auto n = toInt16(Text1[3].text.trimmed())) t[48].text = QString::number(*n);
  // If several options are set, the highest index wins; with none set, entry 49 keeps its text.
  for (int i = 0; i < 5; ++i)
    if (scopeOption[size_t(i)]) t[49].text = QString::number(i);
  // The sign-off choice is one of five scopes while entry 50 holds seven flags: the
  // entry is left as it is.

  // A margin addition is stored within the range the report takes (the form has no
  // message to refuse one with), in whole units; left and right from -20 (no whole side
  // below leaves the widest table its room, whatever the other) and then as a pair that
  // leaves it (fittedSideAdditions keeps whole units whole).
  constexpr double kLeastWholeSide = -20;
  const double least[4] = {kLeastTopBottomAddition, kLeastTopBottomAddition, kLeastWholeSide, kLeastWholeSide};
  const double most[4] = {kMostTopAddition, kMostBottomAddition, kMostSideAddition, kMostSideAddition};
  for (int k = 0; k < 4; ++k) {
    if (!isNumeric(Text2[size_t(k)].text)) Text2[size_t(k)].text = QStringLiteral("0");
    const double typed = *parseNumber(Text2[size_t(k)].text);
    // For example, a left addition typed as -35 is clamped to -20 before the pair is fitted; text
    // that is not numeric was set to "0" just above.
    const auto n = toInt16(std::clamp(typed, least[size_t(k)], most[size_t(k)]));
    if (n) ws.pageSetupMargins[size_t(k)] = *n;
  }
  // The pair that fittedSideAdditions returns replaces both side margins.
  const auto [left, right] = fittedSideAdditions(ws.pageSetupMargins[2], ws.pageSetupMargins[3]);
  ws.pageSetupMargins[2] = int16_t(left);
  ws.pageSetupMargins[3] = int16_t(right);
  // The final margins go into the value fields, the same fields Form_Load reads them from.
  for (int k = 0; k < 4; ++k) setInfo(ws, {41 + k, InfoField::Value}, QString::number(ws.pageSetupMargins[size_t(k)]));
  saveInfoFile(ws, f_.prompter);
  f_.dialogs.close(DialogId::Form16);
  f_.dialogs.show(DialogId::Form1, false);
}

}  // namespace vkt
