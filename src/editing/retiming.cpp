#include "editing/retiming.h"

#include <algorithm>
#include <optional>

#include "editing/timetext.h"
#include "editing/writeback.h"
#include "platform/vbconv.h"
#include "workspace/recordtable.h"

namespace vkt {

namespace {

const QString kAskDeleteStep = QStringLiteral("确定要删除本级数据吗?");
const QString kTimeFormat = QStringLiteral("时间输入格式应为5位,例如 08:30 ！");
constexpr int kLoadCol = 1;
constexpr int kFirstDataRow = 2;

// The data record table as the re-timing sees it: header tests, loads and times of rows.
struct Table {
  Form2& f;
  Grid& g;
  int T;  // time column

  int rows() const { return g.rows(); }
  bool header(int r) const { return g.text(r, T) == kStepHeaderText; }
  QString time(int r) const { return g.text(r, T); }
  int32_t minutes(int r) const { return form2::TimeToMinutes(g.text(r, T)); }
  // Writes a time of day, reduced into one day first.
  void setMinutes(int r, int32_t m) { g.setText(r, T, form2::MinutesToTime(wrapDay(m))); }
  // The load cell as a whole number (halves to even); nullopt when it is not a number.
  std::optional<int32_t> load(int r) const { return toInt32(g.text(r, kLoadCol)); }

  // The nearest header row at or above `from` (down to row 2); 1 when there is none, so
  // that the step then begins with row 2.
  int headerAtOrAbove(int from) const {
    for (int r = from; r >= kFirstDataRow; --r)
      if (header(r)) return r;
    return kFirstDataRow - 1;
  }
  // The first reading row below `from`; -1 when there is none.
  int readingBelow(int from) const {
    for (int r = from + 1; r < rows(); ++r)
      if (!header(r)) return r;
    return -1;
  }
};

// Where the step after the current row begins. The search starts below row g (at the
// last row when g is the last row) and never looks at the last row itself.
struct NextStep {
  int k;          // the next header row, or the last row when none was found
  bool searched;  // a search ran
  bool found;     // it found a header (k is then below the last row)
};

NextStep findNextStep(const Table& t, int g) {
  const int R = t.rows();
  const int s = g == R - 1 ? R - 1 : g + 1;
  if (s >= R - 1) return {R - 1, false, false};
  for (int r = s; r <= R - 2; ++r)
    if (t.header(r)) return {r, true, true};
  return {R - 1, true, false};
}

// The step of the current row g: whether g is its header, the header row h (1 when the
// step begins with row 2), the next step and the time text of the step's first reading;
// nullopt when g is not a data row.
struct CurrentStep {
  bool onHeader;
  int h;
  NextStep next;
  QString first;
};

std::optional<CurrentStep> currentStep(const Table& t, int g) {
  if (g < kFirstDataRow || g >= t.rows()) return std::nullopt;
  const bool onHeader = t.header(g);
  const int h = onHeader ? g : t.headerAtOrAbove(g);
  return CurrentStep{onHeader, h, findNextStep(t, g), t.time(h + 1)};
}

// Loading or unloading schedule for the step of header h: against the previous step,
// then against the next step or, at the end of the table, the largest step load; a step
// of the largest load and a single step are loading steps. A comparison with a load
// that is not a number is skipped.
bool decideLoading(const Workspace& ws, const Table& t, int h, const NextStep& next) {
  bool loading = false;
  const auto lh = t.load(h);
  if (h >= 4) {
    const int p = t.headerAtOrAbove(h - 1);
    if (p >= kFirstDataRow) {
      const auto lp = t.load(p);
      if (lh && lp) loading = *lh > *lp;
    }
  }
  if (next.found) {
    const auto lk = t.load(next.k);
    if (lh && lk) loading = *lk > *lh;
  } else if (next.searched) {
    if (lh) loading = double(*lh) >= double(ws.maxStepLoad);
  }
  if (lh && double(*lh) == double(ws.maxStepLoad)) loading = true;
  if (next.k == t.rows() - 1 && h <= 3) loading = true;
  return loading;
}

// Gives rows from..to (readings of one step, first reading at `from`) the times of the
// schedule counted from `firstMinutes`.
void retimeStep(const Workspace& ws, Table& t, int from, int to, int32_t firstMinutes, bool loading) {
  int32_t offset = 0;  // O(n), built up reading by reading
  for (int r = from, n = 0; r <= to; ++r, ++n) {
    if (n > 0) offset = wrapDay(offset + scheduleInterval(ws, loading, std::min(n - 1, 6)));
    if (t.header(r)) continue;
    t.setMinutes(r, firstMinutes + offset);
  }
}

// Moves the readings from row `from` on back by d minutes, a day later when that falls
// before midnight.
void moveReadingsBack(Table& t, int from, int32_t d) {
  for (int r = from; r < t.rows(); ++r) {
    if (t.header(r)) continue;
    int32_t m = t.minutes(r) - d;
    if (m < 0) m += 1440;
    t.setMinutes(r, m);
  }
}

// Removes the load step of header h (or of the rows from row 2 when h is 1) for the
// current row g, and moves the later readings back so that the next step's first
// reading takes the removed step's first time. `first` is the time text of the step's
// first reading, read before anything was removed.
void removeStep(Table& t, int h, int g, bool cursorOnHeader, const NextStep& next, const QString& first) {
  const int m = t.rows() - 1;
  const int from = std::max(h, kFirstDataRow);
  if (!next.found) {
    // The step reaches the end of the table; a header in the last row stays.
    const int to = (t.header(m) && m > from) ? m - 1 : m;
    if (cursorOnHeader && (m == kFirstDataRow || g == m)) {
      removeGridRows(t.f, g, 1);
    } else {
      removeGridRows(t.f, from, to - from + 1);
    }
    return;
  }
  if (cursorOnHeader && next.k == g + 1) {  // a step without readings: only its header goes
    removeGridRows(t.f, g, 1);
    return;
  }
  // The next step's first reading. Where the next step has none, the first reading of a
  // later step stands in for it; without any reading below there is nothing to move.
  const int nextReading = t.readingBelow(next.k);
  const int32_t nextMinutes = nextReading >= 0 ? t.minutes(nextReading) : 0;
  removeGridRows(t.f, from, next.k - from);
  if (nextReading < 0) return;
  int32_t firstMinutes = form2::TimeToMinutes(first);
  int32_t nm = nextMinutes;
  if (nm < firstMinutes) nm += 1440;
  moveReadingsBack(t, from, std::abs(nm - firstMinutes));
}

MsgAnswer askLocal(Form2& f, const QString& text) {
  return f.prompter.askYesNo(text, kTitlePrompt, MsgIcon::Exclamation, true);
}

// Re-timing after a row deletion, with the time column T.
bool retimeAfterRowDelete(Form2& f, int T) {
  Table t{f, f.fg2, T};
  const int g = f.ws.gridRow;
  const auto step = currentStep(t, g);
  if (!step) return true;
  const auto& [onHeader, h, next, first] = *step;

  if (onHeader) {
    if (askLocal(f, kAskDeleteRowStep) != MsgAnswer::Yes) return false;
    removeStep(t, h, g, true, next, first);
    return true;
  }

  const bool loading = decideLoading(f.ws, t, h, next);
  const int R = t.rows();
  const int k = next.k;
  const QString old = t.time(k - 1);
  const bool stepReachesEnd = k == R - 1 && !t.header(k);
  removeGridRows(t.f, g, 1);
  const int last = stepReachesEnd ? t.rows() - 1 : k - 2;
  retimeStep(f.ws, t, h + 1, last, form2::TimeToMinutes(first), loading);
  // The later steps keep their distance from the step's new last reading.
  if (k - 2 >= kFirstDataRow && !t.header(k - 2)) {
    moveReadingsBack(t, k, form2::TimeToMinutes(old) - t.minutes(k - 2));
  }
  return true;
}

// Re-timing after a copy of row gridRow was inserted below it, with the time column T.
void retimeAfterRowInsert(Form2& f, int T) {
  Table t{f, f.fg2, T};
  const int g = f.ws.gridRow;
  const int R = t.rows();
  if (g < kFirstDataRow || g >= R) return;
  const int h = t.header(g) ? g : t.headerAtOrAbove(g - 1);
  const NextStep next = findNextStep(t, g);
  const bool loading = decideLoading(f.ws, t, h, next);
  const int k = next.k;
  const QString first = t.time(h + 1);
  const QString old = t.time(k - 1);
  int e;
  if (next.found) e = k - 1;
  else e = t.header(R - 1) ? R - 2 : R - 1;
  if (h + 1 <= e && !t.header(h + 1)) retimeStep(f.ws, t, h + 1, e, form2::TimeToMinutes(first), loading);
  if (!next.found) return;
  // The later readings move by the change of the step's last time.
  const int32_t oldMinutes = form2::TimeToMinutes(old);
  const int32_t newMinutes = t.minutes(k - 1);
  int32_t d = newMinutes - oldMinutes;
  if (newMinutes < oldMinutes) d += 1440;
  if (d == 0) return;
  for (int r = k + 1; r < R; ++r) {
    if (t.header(r)) continue;
    t.setMinutes(r, t.minutes(r) + d);
  }
}

// Deleting the load step of row gridRow, with the time column T.
bool deleteStepAndRetime(Form2& f, int T) {
  Table t{f, f.fg2, T};
  const int g = f.ws.gridRow;
  const auto step = currentStep(t, g);
  if (!step) return true;
  const auto& [onHeader, h, next, first] = *step;
  if (askLocal(f, kAskDeleteStep) != MsgAnswer::Yes) return false;
  removeStep(t, h, g, onHeader, next, first);
  return true;
}

}  // namespace

int32_t wrapDay(int32_t minutes) {
  const int32_t m = minutes % 1440;
  return m < 0 ? m + 1440 : m;
}

int32_t scheduleInterval(const Workspace& ws, bool loading, int q) {
  const int i = std::clamp(q, 0, 6);
  if (loading) return toInt16(double(ws.loadIntervals[size_t(i)])).value_or(0);
  return ws.unloadIntervals[size_t(i)];
}

int32_t scheduleOffset(const Workspace& ws, bool loading, int n) {
  int32_t o = 0;
  for (int i = 1; i <= n; ++i) o += scheduleInterval(ws, loading, std::min(i - 1, 6));
  return o;
}

void removeGridRows(Form2& f, int first, int count) {
  Grid& g = f.fg2;
  const int R = g.rows();
  if (first < 0 || first >= R || count <= 0) return;
  count = std::min(count, R - first);
  for (int r = first; r + count < R; ++r) copyRecordTableRow(f, r + count, r, 0);
  setRecordTableRows(f, R - count);
  if (g.row() > g.rows() - 1) g.setCurrentCell(g.rows() - 1, g.col());
}

namespace form2 {

bool timejust22(Form2& f) { return retimeAfterRowDelete(f, 2); }
bool timejust2(Form2& f) { return retimeAfterRowDelete(f, 3); }
void timejust11(Form2& f) { retimeAfterRowInsert(f, 2); }
void timejust1(Form2& f) { retimeAfterRowInsert(f, 3); }
bool timejust66(Form2& f) { return deleteStepAndRetime(f, 2); }
bool timejust6(Form2& f) { return deleteStepAndRetime(f, 3); }

void timeajust(Form2& f) {
  Workspace& ws = f.ws;
  auto& recs = ws.testRecords;
  const int count = std::clamp(ws.readingCount, 0, kLastRow);
  const int typed = ws.gridRow - kFirstDataRow;  // the record the grid row shows
  if (typed < 0 || typed >= count) return;

  if (!validTimeText(recs[typed].readTime.trimmed())) {
    f.prompter.message(kTimeFormat, kTitleInfo, MsgIcon::None);
    ws.lastMsgBoxAnswer = MsgAnswer::Ok;
    return;
  }

  // The step of the typed reading: the last header at or before it.
  int headerIndex = -1;
  int32_t prevLoad = 0;
  float stepLoad = 0;
  for (int k = 0; k <= typed; ++k) {
    if (!recs[k].readTime.is(kStepHeader)) continue;
    headerIndex = k;
    prevLoad = toInt32(double(stepLoad)).value_or(prevLoad);
    stepLoad = recs[k].load;
  }

  // Mirror of a record's time in the data record table, when that table is shown.
  const auto shown = shownRecordTableLayout(f);
  const int T = shown ? recordTableColumns(*shown).timeCol : -1;

  bool loading = true;  // readings before any header count as a loading step
  int headersSeen = 0;
  int n = 0;
  int32_t base = 0;
  for (int k = std::max(headerIndex, 0); k < count; ++k) {
    DataRecord& r = recs[k];
    if (r.readTime.is(kListEnd)) break;
    if (r.readTime.is(kStepHeader)) {
      if (++headersSeen > 1) return;  // the next step begins
      loading = double(r.load) >= double(prevLoad);
      n = 0;
      continue;
    }
    if (n == 0) {
      base = TimeToMinutes(r.readTime.str());  // the step's first reading keeps its time
    } else {
      // Reading n follows reading n - 1 by its schedule interval; a loading step's
      // eighth and later readings by 30 minutes.
      const int32_t interval = loading && n >= 7 ? 30 : scheduleInterval(ws, loading, std::min(n - 1, 6));
      base = wrapDay(base + interval);
      const QString text = MinutesToTime(base);
      r.readTime = text;
      ws.dataModified = true;
      if (T >= 0 && k + kFirstDataRow < f.fg2.rows()) f.fg2.setText(k + kFirstDataRow, T, text);
    }
    ++n;
  }
  f.fg2.setTopRow(ws.gridTopRow);
}

}  // namespace form2
}  // namespace vkt
