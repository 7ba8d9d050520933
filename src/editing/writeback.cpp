#include "editing/writeback.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "curves/curvecommands.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "workspace/recordtable.h"

namespace vkt {

namespace {

const QString kDash = QStringLiteral("--");
const QString kTimeCaption = QStringLiteral("记录时间(min)");
const QString kDownCaption = QStringLiteral("向下");

RecordRowOrigin originOf(const Workspace& ws, int row) {
  if (row < 0 || size_t(row) >= ws.recordRowOrigins.size()) return {};
  return ws.recordRowOrigins[size_t(row)];
}

// The values of a reading that move with its row: every value of the reading list (the
// time excepted, which its cell always gives), shown in the table or not.
struct ReadingValues {
  static constexpr float DataRecord::*kFields[] = {&DataRecord::load,    &DataRecord::oilPressure,
                                                   &DataRecord::downDisp, &DataRecord::upDisp,
                                                   &DataRecord::topDisp,  &DataRecord::gauge12};
  std::array<float, std::size(kFields)> fields{};
  std::array<float, 8> gauge{};

  float load() const { return fields[0]; }
  float oil() const { return fields[1]; }
  static ReadingValues of(const DataRecord& r) {
    ReadingValues v;
    for (size_t i = 0; i < v.fields.size(); ++i) v.fields[i] = r.*kFields[i];
    v.gauge = r.gauge;
    return v;
  }
  void into(DataRecord& r) const {
    for (size_t i = 0; i < fields.size(); ++i) r.*kFields[i] = fields[i];
    r.gauge = gauge;
  }
};

// The stored values a row of the table came from, read before the write-back changes any
// record (after a row insert or delete a row's record may be another row's target). A row
// of unknown origin stands on the record at its own index.
struct RowSource {
  bool known = false;
  uint32_t typed = 0;
  ReadingValues stored;

  // The value a cell stands for: the stored one while the cell shows it as the table
  // does and was not typed into, else what its text reads as (nullopt: the field keeps
  // the row's stored value).
  template <typename Shown>
  std::optional<float> value(const QString& cell, int col, float stored, std::optional<float> read,
                             const Shown& shown) const {
    if (!known || (typed >> col) & 1u) return read;
    if (read && *read == stored) return read;
    if (shown() == cell) return stored;
    return read;
  }
};

}  // namespace

void copyRecordTableRow(Form2& f, int from, int to, int firstCol) {
  Grid& g = f.fg2;
  for (int col = firstCol; col < g.cols(); ++col) g.setText(to, col, g.text(from, col));
  auto& origins = f.ws.recordRowOrigins;
  if (to < 0 || size_t(to) >= origins.size()) return;
  origins[size_t(to)] = originOf(f.ws, from);
}

void setRecordTableRows(Form2& f, int rows) {
  f.fg2.setRows(rows);
  f.ws.recordRowOrigins.resize(size_t(std::max(f.fg2.rows(), 0)));
}

void markTypedCell(Form2& f, int row, int col) {
  auto& origins = f.ws.recordRowOrigins;
  if (row < 0 || size_t(row) >= origins.size() || col < 0 || col >= 32) return;
  origins[size_t(row)].typedColumns |= 1u << col;
}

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
  std::vector<RowSource> sources(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const RecordRowOrigin o = originOf(ws, k + 2);
    const bool known = RecordTable<DataRecord>::inRange(o.record);
    sources[size_t(k)] = {known, o.typedColumns, ReadingValues::of(t[known ? o.record : k])};
  }
  const bool rounded = recordTableRoundsGauges(*layout == RecordTableLayout::Code61);
  const int16_t code = ws.standardCode;
  for (int k = 0; k < n; ++k) {
    const int r = k + 2;
    DataRecord& rec = t[k];
    const RowSource& src = sources[size_t(k)];
    const ReadingValues& stored = src.stored;
    // Every value moves with its row; the cells then give what they show. Each field
    // stands alone: a cell that does not convert keeps the row's stored value.
    stored.into(rec);
    const QString loadCell = g.text(r, c.loadCol);
    const auto typedLoad = toInt32(loadCell);
    if (auto v = src.value(loadCell, c.loadCol, stored.load(),
                           typedLoad ? std::optional<float>(float(*typedLoad)) : std::nullopt,
                           [&] { return recordTableLoadText(stored.load()); }))
      rec.load = *v;
    if (c.oilCol >= 0) {
      const QString cell = g.text(r, c.oilCol);
      if (cell != kDash)
        if (auto v = src.value(cell, c.oilCol, stored.oil(), toSingle(cell),
                               [&] { return std::optional(recordTableOilText(stored.oil())); }))
          rec.oilPressure = *v;
    }
    rec.readTime = g.text(r, c.timeCol);  // left-aligned in five characters
    for (int gi = 0; gi < 8; ++gi) {
      const int col = c.gaugeCol[size_t(gi)];
      const QString cell = g.text(r, col);
      if (cell == kDash) continue;  // gauge not in use, or a load-step header row
      const float value = stored.gauge[size_t(gi)];
      if (auto v = src.value(cell, col, value, toSingle(cell),
                             [&] { return std::optional(recordTableGaugeText(value, code, rounded)); }))
        rec.gauge[size_t(gi)] = *v;
    }
  }
  // The records now hold what the rows show.
  ws.recordRowOrigins.assign(size_t(std::max(g.rows(), 0)), RecordRowOrigin{});
  for (int k = 0; k < n; ++k) ws.recordRowOrigins[size_t(k + 2)].record = k;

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
