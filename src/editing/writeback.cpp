#include "editing/writeback.h"

#include <algorithm>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "platform/vbconv.h"
#include "workspace/recordtable.h"

namespace vkt {

namespace {

const QString kDash = QStringLiteral("--");
const QString kTimeCaption = QStringLiteral("记录时间(min)");
const QString kDownCaption = QStringLiteral("向下");

// A cell text as a 4-byte number; nullopt when it is not a number or does not fit.

}  // namespace

RecordTableColumns recordTableColumns(RecordTableLayout layout) {
  switch (layout) {
    case RecordTableLayout::OilPressure:
      return {15, 1, 2, 3, 4, {5, 6, 7, 8, 11, 12, 13, 14}, 9, 10};
    case RecordTableLayout::Code61:
      return {15, 1, 2, 3, 4, {5, 6, 7, 8, 9, 10, 13, 14}, 11, 12};
    case RecordTableLayout::Standard:
      break;
  }
  return {14, 1, -1, 2, 3, {4, 5, 6, 7, 10, 11, 12, 13}, 8, 9};
}

RecordTableLayout recordTableLayoutFor(const Workspace& ws) {
  if (ws.standardCode == 61) return RecordTableLayout::Code61;
  if (ws.fileKind == 3) return RecordTableLayout::OilPressure;
  return RecordTableLayout::Standard;
}

std::optional<RecordTableLayout> shownRecordTableLayout(const Form2& f) {
  const Grid& g = f.fg2;
  if (f.ws.gridView != 3 || g.editable() == 0 || g.rows() < 2) return std::nullopt;
  for (RecordTableLayout l :
       {RecordTableLayout::Standard, RecordTableLayout::OilPressure, RecordTableLayout::Code61}) {
    const RecordTableColumns c = recordTableColumns(l);
    if (g.cols() == c.cols && g.text(1, c.timeCol) == kTimeCaption && g.text(1, c.downCol) == kDownCaption)
      return l;
  }
  return std::nullopt;
}

RecordTableLayout editLayout(const Form2& f) {
  if (auto shown = shownRecordTableLayout(f)) return *shown;
  return recordTableLayoutFor(f.ws);
}

int recordTableReadingRows(const Form2& f) {
  if (!recordTableShown(f)) return 0;
  // An empty reading list shows numbered placeholder rows that stand for no record.
  if (f.ws.readingCount <= 0) return 0;
  return std::clamp(f.fg2.rows() - 2, 0, kLastRow);
}

namespace form2 {

void savejlb(Form2& f) {
  const auto layout = shownRecordTableLayout(f);
  if (!layout || f.ws.readingCount <= 0) return;
  const RecordTableColumns c = recordTableColumns(*layout);
  const Grid& g = f.fg2;
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;

  const int n = recordTableReadingRows(f);
  for (int k = 0; k < n; ++k) {
    const int r = k + 2;
    DataRecord& rec = t[k];
    // Each field stands alone: a cell that does not convert keeps its field's value.
    if (auto load = toInt32(g.text(r, c.loadCol))) rec.load = float(*load);
    if (c.oilCol >= 0 && g.text(r, c.oilCol) != kDash)
      if (auto v = toSingle(g.text(r, c.oilCol))) rec.oilPressure = *v;
    rec.readTime = g.text(r, c.timeCol);  // left-aligned in five characters
    for (int gi = 0; gi < 8; ++gi) {
      const QString cell = g.text(r, c.gaugeCol[size_t(gi)]);
      if (cell == kDash) continue;  // gauge not in use, or a load-step header row
      if (auto v = toSingle(cell)) rec.gauge[size_t(gi)] = *v;
    }
  }

  if (n == 0) {  // no reading row is left: both lists become empty
    ws.readingCount = 0;
    ws.loadSettlementRowCount = 0;
    t[0].readTime = kListEnd;
    ws.lastStepIndex = -1;
    ws.lastReadingIndex = -1;
    t[0].lsMinutes = kLsListEnd;
  } else {
    ws.readingCount = n;
    t[n].readTime = kListEnd;
  }
}

void restoreCursor(Form2& f) {
  Grid& g = f.fg2;
  g.setTopRow(f.ws.gridTopRow);
  const int row = f.ws.gridRow <= g.rows() - 1 ? f.ws.gridRow : g.rows() - 1;
  g.setCurrentCell(row, g.col());
}

void afterRecordTableEdit(Form2& f, bool rebuildTable) {
  Workspace& ws = f.ws;
  f.fg2.touch();
  savejlb(f);
  ws.dataModified = true;
  rebuildListAndPoints(ws);
  genXY(ws);
  if (rebuildTable) souDat_Click(f);
  reDrawxy(f);
  restoreCursor(f);
}

}  // namespace form2
}  // namespace vkt
