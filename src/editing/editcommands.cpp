#include "editing/editcommands.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "curves/curvecommands.h"
#include "editing/retiming.h"
#include "editing/timetext.h"
#include "editing/writeback.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "workspace/recordtable.h"
#include "records/timehelpers.h"

namespace vkt::form2 {

namespace {

const QString kDash = QStringLiteral("--");
constexpr int kFirstDataRow = 2;
constexpr int kLoadCol = 1;

bool isHeader(const Grid& g, int row, int T) { return g.text(row, T) == kStepHeaderText; }

// The data record table as the commands find it: its columns when the grid really shows
// it with readings, else nullopt (another table, or the placeholder rows of an empty list).
std::optional<RecordTableColumns> editableRecordTable(const Form2& f) {
  const auto layout = shownRecordTableLayout(f);
  if (!layout || recordTableReadingRows(f) == 0) return std::nullopt;
  return recordTableColumns(*layout);
}

// Refuses, with a message, an insertion of `rows` rows that would take the reading list
// past its last record.
bool refuseWhenFull(Form2& f, int rows) {
  if (recordTableReadingRows(f) + rows <= kLastRow) return false;
  f.prompter.message(kReadingListFull, kTitleInfo, MsgIcon::None);
  f.ws.lastMsgBoxAnswer = MsgAnswer::Ok;
  return true;
}

// The time text of the nearest reading row above `row`; empty when there is none.
QString readingTimeAbove(const Grid& g, int row, int T) {
  for (int r = row - 1; r >= kFirstDataRow; --r)
    if (!isHeader(g, r, T)) return g.text(r, T);
  return {};
}

// Removes the first load step: its header in row 2 and the rows below it up to the next
// header row.
void removeFirstStep(Form2& f, int T) {
  const Grid& g = f.fg2;
  const int R = g.rows();
  int n = 1;
  while (kFirstDataRow + n < R && !isHeader(g, kFirstDataRow + n, T)) ++n;
  removeGridRows(f, kFirstDataRow, n);
}

void shiftTime(Grid& g, int row, int T, int32_t minutes) {
  g.setText(row, T, MinutesToTime(wrapDay(TimeToMinutes(g.text(row, T)) + minutes)));
}

// Cells of the row inserted below the current row that the insertion writes itself:
// the gauges of the current reading ("--" for a gauge not in use) and the two group
// means, each as the table shows the current reading's stored values, so that the
// write-back keeps those values in the copy.
void writeInsertedGauges(Form2& f, const RecordTableColumns& c, bool code61, int newRow) {
  Workspace& ws = f.ws;
  const int k = ws.gridRow - kFirstDataRow;
  if (!RecordTable<DataRecord>::inRange(k)) return;
  const DataRecord& rec = ws.testRecords[k];
  const bool rounded = recordTableRoundsGauges(code61);
  const int gauges = code61 ? 6 : 4;
  for (int gi = 0; gi < gauges; ++gi)
    f.fg2.setText(newRow, c.gaugeCol[size_t(gi)],
                  ws.gaugeSelected[size_t(gi)] == 1 ? recordTableGaugeText(rec.gauge[size_t(gi)], ws.standardCode, rounded)
                                                    : kDash);
  const RecordTableMeans means = recordTableMeanTexts(ws, rec.gauge, code61);
  f.fg2.setText(newRow, c.downCol, means.down);
  f.fg2.setText(newRow, c.upCol, means.up);
}

}  // namespace

void renumberRecordTable(Form2& f) {
  Grid& g = f.fg2;
  for (int r = kFirstDataRow; r < g.rows(); ++r) g.setText(r, 0, numberText(r - 1));
}

void MenuEditDeleteLine_Click(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  if (g.rows() < 3 || g.row() < kFirstDataRow) return;
  ws.gridRow = g.row();
  ws.gridTopRow = g.topRow();
  const auto c = editableRecordTable(f);
  if (!c || ws.gridRow >= g.rows()) return;
  const int T = c->timeCol;
  const int R = g.rows();
  const int row = ws.gridRow;
  auto ask = [&] {
    return f.prompter.askYesNo(kAskDeleteRowStep, kTitlePrompt, MsgIcon::Exclamation, true) == MsgAnswer::Yes;
  };

  if (row == R - 1) {
    if (isHeader(g, row, T) && !ask()) return;
    removeGridRows(f, row, 1);
  } else if (!isHeader(g, kFirstDataRow, T) && row == kFirstDataRow) {
    removeGridRows(f, kFirstDataRow, 1);
  } else if (isHeader(g, kFirstDataRow, T) && row == 3) {
    removeGridRows(f, 3, 1);
  } else if (row == kFirstDataRow) {
    // The first step's header: the whole first step goes, up to the next header.
    if (!ask()) return;
    removeFirstStep(f, T);
  } else {
    const bool changed = T == 3 ? timejust2(f) : timejust22(f);
    if (!changed) return;
  }
  renumberRecordTable(f);
  afterRecordTableEdit(f, true);
}

void MenuEditInsertLine_Click(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  if (g.rows() < 3) return;
  ws.gridRow = g.row();
  ws.gridTopRow = g.topRow();
  const auto c = editableRecordTable(f);
  if (!c || ws.gridRow < kFirstDataRow || ws.gridRow >= g.rows()) return;
  if (refuseWhenFull(f, 1)) return;
  const bool code61 = shownRecordTableLayout(f) == RecordTableLayout::Code61;

  // A copy of the current row below it; the rows below move down with their numbers.
  setRecordTableRows(f, g.rows() + 1);
  const int R = g.rows();
  for (int i = R - 2; i >= ws.gridRow; --i) {
    copyRecordTableRow(f, i, i + 1, 1);
    g.setText(i + 1, 0, numberText(i));
  }
  writeInsertedGauges(f, *c, code61, ws.gridRow + 1);

  if (c->timeCol == 3) timejust1(f);
  else timejust11(f);
  afterRecordTableEdit(f, true);
}

void delGr_Click(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  if (g.rows() < 3 || g.row() < kFirstDataRow) return;
  ws.gridTopRow = g.topRow();
  ws.gridRow = g.row();
  const auto c = editableRecordTable(f);
  if (!c || ws.gridRow >= g.rows()) return;
  const int T = c->timeCol;

  if (ws.gridRow == kFirstDataRow && isHeader(g, kFirstDataRow, T)) {
    // The first step by its header: removed with its readings; no time moves.
    if (f.ask(kAskDeleteRowStep, kTitlePrompt, MsgIcon::Exclamation, true) != MsgAnswer::Yes) return;
    removeFirstStep(f, T);
  } else {
    const bool changed = T == 3 ? timejust6(f) : timejust66(f);
    if (!changed) return;
  }
  renumberRecordTable(f);
  afterRecordTableEdit(f, false);
}

void inserGr_Click(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  if (g.rows() <= 2) return;
  ws.gridRow = g.row();
  ws.gridTopRow = g.topRow();
  const auto c = editableRecordTable(f);
  const int R = ws.gridRow;
  if (!c || R < kFirstDataRow || R >= g.rows()) return;
  const int T = c->timeCol;
  const int last = g.rows() - 1;
  auto header = [&](int r) { return isHeader(g, r, T); };
  auto load = [&](int r) { return toInt32(g.text(r, kLoadCol)); };

  // The current step runs from H to the row above B, the next header (or the last row).
  int H = R;
  while (!header(H) && H != kFirstDataRow) --H;
  int B = R == last ? R : R + 1;
  if (B < last)
    while (!header(B) && B != last) ++B;

  // Loading when the step raised the load; a load that is no number counts as loading.
  auto greater = [&](int a, int b) {
    const auto la = load(a), lb = load(b);
    return !la || !lb || *la > *lb;
  };
  bool loading = true;
  if (H > kFirstDataRow) loading = greater(H, H - 1);
  else if (B < last) loading = greater(B, B - 1);

  // The load of the new step: the mean of the two step loads around it (halves to even),
  // or 100 beyond the last step's load.
  std::optional<int32_t> Q;
  const bool between = B < last || (header(B) && B != H);
  if (const auto lh = load(H); lh && between) {
    if (const auto lb = load(B)) Q = toInt32((double(*lh) + double(*lb)) / 2.0);
  } else if (lh) {
    Q = toInt32(double(*lh) + (loading ? 100.0 : -100.0));
  }

  // The rows copied and where the copy goes.
  enum class Case { FollowingStep, LastStep, ClosingHeader, LastHeader } kase;
  int n, insertAt;
  if (B < last) {
    kase = Case::FollowingStep;
    n = B - H;
    insertAt = B;
  } else if (!header(B)) {
    kase = Case::LastStep;
    n = B - H + 1;
    insertAt = B + 1;
  } else if (B != H) {
    kase = Case::ClosingHeader;
    n = B - H;
    insertAt = B;
  } else {
    kase = Case::LastHeader;
    n = 1;
    insertAt = B + 1;
  }
  if (refuseWhenFull(f, n)) return;

  // Time references, read before any row moves: the first reading of the current step,
  // that of the next step and the last row of the current step. One that is missing
  // (a step without readings) is the nearest reading above the insertion point.
  QString t0, tN;
  if (!header(H)) t0 = g.text(H, T);
  else if (H != last && !header(H + 1)) t0 = g.text(H + 1, T);
  if (!header(B)) tN = g.text(B, T);
  else if (B != last && !header(B + 1)) tN = g.text(B + 1, T);
  QString tL = g.text(B - 1, T);
  QString before = readingTimeAbove(g, insertAt, T);
  if (before.isEmpty()) before = tN;
  if (t0.isEmpty()) t0 = before;
  if (tN.isEmpty()) tN = before;
  if (tL == kStepHeaderText) tL = before;
  int32_t shift = TimeToMinutes(tN) - TimeToMinutes(t0);
  if (shift < 0) shift += 1440;

  auto setLoad = [&](int r) {
    if (Q) g.setText(r, kLoadCol, numberText(*Q));
  };
  // Makes room for n rows at `at`: every row from `at` on moves down by n, so rows at to
  // at + n - 1 keep a copy of the n rows above `at` (columns 1 on).
  auto openGap = [&](int at) {
    setRecordTableRows(f, g.rows() + n);
    for (int k = g.rows() - 1; k >= at; --k) copyRecordTableRow(f, k - n, k, 1);
  };

  switch (kase) {
    case Case::FollowingStep: {
      openGap(B);
      for (int k = B; k < B + n; ++k) {
        setLoad(k);
        if (!header(k)) shiftTime(g, k, T, shift);
      }
      // The moved steps move by the gap before the next step more than the copy.
      int32_t moved = shift + TimeToMinutes(tN) - TimeToMinutes(tL);
      if (moved < 0) moved += 1440;
      for (int k = B + n + 1; k < g.rows(); ++k)
        if (!header(k)) shiftTime(g, k, T, moved);
      break;
    }
    case Case::LastStep:
      openGap(B + 1);
      for (int k = B + 1; k < g.rows(); ++k) {
        setLoad(k);
        if (!header(k)) shiftTime(g, k, T, shift + 1);
      }
      break;
    case Case::ClosingHeader:
      openGap(B);
      for (int k = B; k < g.rows() - 1; ++k) {
        setLoad(k);
        if (!header(k)) shiftTime(g, k, T, shift + 1);
      }
      break;
    case Case::LastHeader:
      setRecordTableRows(f, g.rows() + 1);
      copyRecordTableRow(f, R, R + 1, 1);
      setLoad(R + 1);
      break;
  }
  renumberRecordTable(f);
  afterRecordTableEdit(f, false);
}

void invwy_Click(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  ws.gridRow = g.row();
  ws.gridTopRow = g.topRow();
  if (g.rows() <= 2) return;
  auto& t = ws.testRecords;
  // Without a reading there is nothing to reverse, and nothing is marked as modified.
  if (ws.readingCount <= 0 || t[0].readTime.is(kListEnd)) return;
  const int walkEnd = std::min(ws.readingCount + 4, kLastRow);
  for (int k = 0; k <= walkEnd; ++k) {
    DataRecord& r = t[k];
    if (r.readTime.is(kListEnd)) break;
    for (float& v : r.gauge) v = -v;
  }
  ws.dataModified = true;
  // The table shown follows; the load-settlement table keeps its values until rebuilt.
  const bool summaryShown = ws.gridView == 2 && g.text(0, 2) == QStringLiteral("加载历时(min)");
  if (summaryShown) MenuAssemble_Click(f);
  else if (recordTableShown(f)) souDat_Click(f);
  rebuildListAndPoints(ws);
  genXY(ws);
  reDrawxy(f);
  restoreCursor(f);
}

}  // namespace vkt::form2
