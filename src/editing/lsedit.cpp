#include "editing/lsedit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "editing/editcommands.h"
#include "loadsteps/recompute.h"
#include "loadsteps/tableviews.h"
#include "platform/vbconv.h"
#include "workspace/recordtable.h"

namespace vkt {

namespace {

// Layout of the load-settlement table (rows 0 and 1 captions, row j + 2 list row j).
constexpr int kFirstDataRow = 2;
constexpr int kLoadCol = 1;
constexpr int kMinutesCol = 2;
constexpr int kUpCol = 6;

const QString kOnlyLoadSettlement = QStringLiteral("只能对荷载-沉降表进行修正！");
const QString kAskDeleteValue = QStringLiteral("确定要删除一个数据？");
const QString kAskInsertValue = QStringLiteral("确定要插入一个数据？");

// The downward group value of every list row follows the displacement read back from the
// table, so that the point arrays and the curves see the corrected values.
void downwardFollowsSettlement(Workspace& ws, int listRows) {
  const int n = std::clamp(listRows, 0, kLastRow);
  for (int j = 0; j < n; ++j) ws.testRecords[j].downDisp = ws.testRecords[j].settlement;
}

// The table copied into the list, the point arrays rebuilt from it, the table refreshed
// and the curve redrawn.
void afterValueEdit(Form2& f) {
  Workspace& ws = f.ws;
  form2::readLoadSettlementGrid(f);
  downwardFollowsSettlement(ws, f.fg2.rows() - kFirstDataRow);
  buildPointArrays(ws);
  form2::refreshAv(f);
  ws.dataModified = true;
}

// The common start of the one-value commands: the current data row, or -1 when the
// command is not for this table (with its message), there is nothing to move or the
// user answers No to the question.
int valueCommandRow(Form2& f, const QString& question) {
  Workspace& ws = f.ws;
  if (ws.loadSettlementRowCount < 2) return -1;
  if (!loadSettlementTableShown(f)) {
    f.prompter.message(kOnlyLoadSettlement, kTitleInfo, MsgIcon::None);
    ws.lastMsgBoxAnswer = MsgAnswer::Ok;
    return -1;
  }
  const Grid& g = f.fg2;
  const int c = g.row();
  if (g.rows() <= kFirstDataRow || c < kFirstDataRow || c >= g.rows()) return -1;
  if (f.ask(question, kTitleWarning, MsgIcon::Critical, true) != MsgAnswer::Yes) return -1;
  return c;
}

// Whole part of a number (Int): the largest whole number not above it.
std::optional<int32_t> wholePart(double v) {
  if (!std::isfinite(v)) return std::nullopt;
  return toInt32(std::floor(v));
}

}  // namespace

bool loadSettlementTableShown(const Form2& f) {
  const Grid& g = f.fg2;
  return f.ws.gridView == 1 && g.cols() == 7 && g.rows() >= kFirstDataRow &&
         g.text(1, kMinutesCol) == QStringLiteral("时间(min)") && g.text(1, 3) == QStringLiteral("本级");
}

namespace form2 {

void MenuEditDeletedat_Click(Form2& f) {
  const int c = valueCommandRow(f, kAskDeleteValue);
  if (c < 0) return;
  Grid& g = f.fg2;
  const int L = g.rows() - 1;
  for (int r = c; r <= L - 1; ++r) g.setText(r, kLsValueCol, g.text(r + 1, kLsValueCol));
  if (L - 1 >= kFirstDataRow) g.setText(L, kLsValueCol, g.text(L - 1, kLsValueCol));
  afterValueEdit(f);
}

void MenuEditInsertdat_Click(Form2& f) {
  const int c = valueCommandRow(f, kAskInsertValue);
  if (c < 0) return;
  Grid& g = f.fg2;
  const int L = g.rows() - 1;
  for (int r = L; r >= c + 1; --r) g.setText(r, kLsValueCol, g.text(r - 1, kLsValueCol));
  afterValueEdit(f);
}

void appGri_Click(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  if (!loadSettlementTableShown(f)) return;
  const int N = g.rows();
  if (N <= kFirstDataRow) return;

  // The largest load of the table (whole numbers); a load that is not a number counts 0.
  auto wholeLoad = [&](int r) { return isNumeric(g.text(r, kLoadCol)) ? toInt32(g.text(r, kLoadCol)).value_or(0) : 0; };
  int32_t M = 0;
  for (int r = kFirstDataRow; r < N; ++r) M = std::max(M, wholeLoad(r));

  static const std::vector<int> kUnloading{0, 15, 30, 60};
  static const std::vector<int> kLongHolding{0, 5, 15, 30, 45, 60, 90, 120};
  static const std::vector<int> kLoading{0, 5, 15, 30, 45, 60};
  const bool unloading = wholeLoad(N - 1) < M;
  const std::vector<int>& minutes = unloading ? kUnloading : ws.holdingTime > 60 ? kLongHolding : kLoading;
  const int n = int(minutes.size());

  // The list and the table end at record 3300: refuse before anything changes.
  if (N - kFirstDataRow + n > kLastRow || ws.loadSettlementRowCount + n > kLastRow) {
    f.prompter.message(kReadingListFull, kTitleInfo, MsgIcon::None);
    ws.lastMsgBoxAnswer = MsgAnswer::Ok;
    return;
  }

  for (int r = kFirstDataRow; r < N; ++r)
    if (!isNumeric(g.text(r, kLoadCol))) g.setText(r, kLoadCol, QStringLiteral("0"));
  const double lastLoad = parseNumber(g.text(N - 1, kLoadCol)).value_or(0);
  const QString newLoad = numberText(lastLoad + (unloading ? -1.0 : 1.0));

  ws.gridRow = N;
  g.setRows(N + n);
  ws.loadSettlementRowCount += n;
  ws.testRecords[ws.loadSettlementRowCount].lsMinutes = kLsListEnd;
  for (int i = 0; i < n; ++i) {
    const int r = N + i;
    g.setText(r, 0, numberText(r - 1));
    g.setText(r, kLoadCol, newLoad);
    g.setText(r, kMinutesCol, numberText(minutes[size_t(i)]));
    g.setText(r, kLsValueCol, QStringLiteral("0"));
    g.setText(r, kUpCol, QStringLiteral("0"));
  }
  g.setCurrentCell(ws.gridRow, g.col());

  readLoadSettlementGrid(f);
  // The new rows are list rows of displacement 0 in every group.
  for (int j = N - kFirstDataRow; j < N - kFirstDataRow + n; ++j) {
    DataRecord& rec = ws.testRecords[j];
    rec.downDisp = rec.settlement;
    rec.upDisp = 0;
    rec.topDisp = 0;
  }
  buildPointArrays(ws);
  refreshtime(f);
  g.setCurrentCell(ws.gridRow, g.col());
  ws.dataModified = true;
  refreshAv(f);
}

void refreshtime(Form2& f) {
  Workspace& ws = f.ws;
  Grid& g = f.fg2;
  ws.gridRow = g.row();
  if (!loadSettlementTableShown(f)) return;
  ws.unloadingStep = false;
  int c = 0;
  int32_t maxLoad = -10;
  auto interval = [&](int q) -> std::optional<int32_t> {
    if (ws.unloadingStep) return ws.unloadIntervals[size_t(q)];
    return wholePart(double(ws.loadIntervals[size_t(q)]));
  };
  for (int r = kFirstDataRow; r < g.rows(); ++r) {
    const auto m = toInt32(g.text(r, kMinutesCol));
    if (!m) return;  // stops at the first cell that is not a number
    if (*m == 0) {
      const auto load = parseNumber(g.text(r, kLoadCol));
      if (!load) return;
      if (*load > double(maxLoad)) {
        const auto whole = toInt32(*load);
        if (!whole) return;
        maxLoad = *whole;
      }
      if (*load < double(maxLoad)) ws.unloadingStep = true;
      c = 0;
    } else {
      std::optional<int32_t> value;
      if (c == 1) {
        value = interval(0);
      } else {
        c = std::clamp(c, 1, 6);
        const auto previous = parseNumber(g.text(r - 1, kMinutesCol));
        if (!previous) return;
        const auto whole = wholePart(*previous);
        const auto step = interval(c - 1);
        if (!whole || !step) return;
        value = *whole + *step;
      }
      if (!value) return;
      g.setText(r, kMinutesCol, numberText(int(*value)));
    }
    ++c;
  }
}

}  // namespace form2
}  // namespace vkt
