/*
 * Corrects one gauge column of the data record table. The FrmWYxz dialog filters the typed value,
 * keeps at most one row scope checked and stores its choices in the workspace. wyxs then reads
 * those choices once, rewrites the shown cells and writes the table back.
 */
#include "editing/gaugecorrection.h"

#include <algorithm>

#include "editing/writeback.h"
#include "platform/vbconv.h"

namespace vkt {

// Makes the four scope boxes one choice: checking one unchecks the rest; unchecking, or an index
// outside 0 to 3, changes nothing.
void FrmWYxz::Check2_Click(int index) {
  if (index < 0 || index > 3 || !Check2[size_t(index)]) return;
  for (int i = 0; i < 4; ++i)
    if (i != index) Check2[size_t(i)] = false;
}

// Returns the key to keep, or 0 to drop it; 8 is backspace.
int FrmWYxz::Text1_KeyPress(int keyAscii) {
  const bool passes = (keyAscii >= '0' && keyAscii <= '9') || keyAscii == '.' || keyAscii == '-' || keyAscii == 8;
  return passes ? keyAscii : 0;
}

bool FrmWYxz::Command1_Click(Form2& f) {
  Workspace& ws = f.ws;
  ws.correctionFlags[0] = Option1;
  ws.correctionFlags[1] = Option2;
  // The scopes are cleared before the number is checked, so a refused value leaves no scope
  // stored.
  ws.correctionFlags[3] = ws.correctionFlags[2] = ws.correctionFlags[4] = false;
  ws.correctionStepScope = 0;
  const auto value = toSingle(Text1);
  if (!value) {
    f.prompter.message(kEnterNumber, kEnterNumberTitle, MsgIcon::Exclamation);
    return false;
  }
  ws.correctionValue = *value;
  // Box 0 sets flag 3 and box 1 sets flag 2; box 3 stores -1 as the step scope.
  ws.correctionFlags[3] = Check2[0];
  ws.correctionFlags[2] = Check2[1];
  ws.correctionFlags[4] = Check2[2];
  ws.correctionStepScope = Check2[3] ? -1 : 0;
  form2::wyxs(f);
  return true;
}

namespace form2 {

void wyxz_Click(Form2& f) { f.dialogs.show(DialogId::frmWYxz, false); }

void wyxs(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  const auto layout = shownRecordTableLayout(f);
  if (!layout) return;
  ws.gridTopRow = g.topRow();
  ws.gridRow = g.row();

  const RecordTableColumns cols = recordTableColumns(*layout);
  const int c = ws.gridCol;
  const bool gaugeColumn = std::find(cols.gaugeCol.begin(), cols.gaugeCol.end(), c) != cols.gaugeCol.end();
  if (!gaugeColumn) {
    f.prompter.message(kColumnNotCorrectable, kColumnNotCorrectableTitle, MsgIcon::None);
    return;
  }

  const bool fromCurrent = ws.correctionFlags[3], upToCurrent = ws.correctionFlags[2],
             wholeColumn = ws.correctionFlags[4], thisStep = ws.correctionStepScope != 0;
  const bool add = ws.correctionFlags[0], multiply = ws.correctionFlags[1];
  // The operation and the step scope are used up here, so a second call finds no operation and
  // returns; flags 2 to 4 stay set.
  ws.correctionStepScope = 0;
  ws.correctionFlags[0] = ws.correctionFlags[1] = false;
  // Nothing chosen, or an empty table: nothing to correct, nothing changes.
  if (!(fromCurrent || upToCurrent || wholeColumn || thisStep) || !(add || multiply) ||
      recordTableReadingRows(f) == 0)
    return;

  const int n = g.rows();
  const int r = std::clamp(g.row(), 1, n - 1);
  std::vector<int> rows;  // the rows of the chosen scopes, in order
  if (fromCurrent)
    for (int x = r; x <= n - 1; ++x) rows.push_back(x);
  if (upToCurrent)
    for (int x = 1; x <= r; ++x) rows.push_back(x);
  if (wholeColumn)
    for (int x = 1; x <= n - 1; ++x) rows.push_back(x);
  // Rows below the current one down to the next header, then upward to the previous header: with
  // headers at rows 5 and 9 and r = 7, rows 8, 7, 6.
  if (thisStep) {
    for (int x = r + 1; x <= n - 1 && g.text(x, cols.timeCol) != kStepHeaderText; ++x) rows.push_back(x);
    for (int x = r; x >= 1 && g.text(x, cols.timeCol) != kStepHeaderText; --x) rows.push_back(x);
  }

  const double v = double(ws.correctionValue);
  // Each number is written with two decimals, so 1.5 plus 2 gives "3.50"; with both operations,
  // the sum is then multiplied.
  auto correct = [&](bool multiplying) {
    for (int x : rows) {
      const auto number = parseNumber(g.text(x, c));
      if (!number) continue;  // captions, "--", empty cells
      g.setText(x, c, formatFixed(multiplying ? *number * v : *number + v, 2));
    }
  };
  if (add) correct(false);
  if (multiply) correct(true);

  // False: the edit changed no time.
  afterRecordTableEdit(f, false);
}

}  // namespace form2
}  // namespace vkt
