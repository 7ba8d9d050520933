/*
 * Backs the marks dialog: form15Load fills its fields from the twelve header rows, and
 * form15Confirm completes half-given marks, writes the fields back and redraws the Q-s curve. The
 * two look-ups pass their input and their result through markLoad and markSettlement in the
 * workspace.
 */
#include "curves/curvemarks.h"

#include <algorithm>
#include <cmath>

#include "curves/curvecommands.h"
#include "platform/vbconv.h"

namespace vkt {

namespace {

// Each mark takes three fields (load, displacement, text), so fields 2, 5, 8 and 11 are the texts.
bool isTextField(int j) { return j % 3 == 2; }

// The step points of the downward curve that the look-ups may read.
int lastPointIndex(const Workspace& ws) {
  // -1 without a data file or without step points; both look-ups then fail.
  if (ws.dataFilePath.isEmpty()) return -1;
  return std::min(ws.lastStepIndex, int(ws.downwardStepPoints.size()) - 1);
}

}  // namespace

Form15Fields form15Load(Workspace& ws) {
  auto& t = ws.testRecords;
  for (int j = 0; j < kMarkFields; ++j) {
    FixedText<60>& row = t[kFirstMarkRow + j].hdrLongText;
    if (!isTextField(j) && !isNumeric(row.str())) row = "0";
  }
  Form15Fields out;
  for (int j = 0; j < kMarkFields; ++j) out.text[size_t(j)] = t[kFirstMarkRow + j].hdrLongText.trimmed();
  if (ws.pendingMarkFlag) {
    ws.pendingMarkFlag = false;
    // The first of marks 1 to 3 whose load is 0 takes the waiting mark; when all three are used,
    // mark 4 is overwritten.
    int k = 3;
    for (int m = 0; m < 3; ++m)
      if (parseNumber(out.text[size_t(3 * m)]) == 0.0) {
        k = m;
        break;
      }
    const auto load = toInt32(ws.pendingMarkLoad.value_or(0));
    out.text[size_t(3 * k)] = load ? numberText(*load) : QStringLiteral("0");
    out.text[size_t(3 * k + 1)] = format00(ws.pendingMarkSettlement);
    out.firstTabField = 3 * k + 2;
  }
  return out;
}

void form15ClearFields(MarkFields& fields) {
  for (QString& s : fields) s = QStringLiteral("0");
  for (int j = 2; j < kMarkFields; j += 3) fields[size_t(j)].clear();
}

void form15Confirm(Form2& f, MarkFields& fields, bool clearMarks) {
  Workspace& ws = f.ws;
  // A displacement without a load: the load where the curve reaches it.
  for (int k = 0; k < 4; ++k) {
    const auto load = parseNumber(fields[size_t(3 * k)]);
    const auto s = parseNumber(fields[size_t(3 * k + 1)]);
    // Only a load of exactly 0 beside a positive displacement is completed.
    if (!load || !s || *load != 0 || !(*s > 0)) continue;
    ws.markSettlement = float(*s);
    // markSettlement is set before the look-up and stays set even when it fails; the load field
    // then stays 0.
    if (findLoadAtSettlement(ws)) fields[size_t(3 * k)] = numberText(ws.markLoad);
  }
  // A load without a displacement: the displacement of the curve at that load.
  for (int k = 0; k < 4; ++k) {
    const auto load = parseNumber(fields[size_t(3 * k)]);
    const auto s = parseNumber(fields[size_t(3 * k + 1)]);
    // Runs after the first loop, so a mark completed there no longer has displacement 0 and is
    // skipped.
    if (!load || !s || *s != 0 || !(*load > 0)) continue;
    const auto whole = toInt32(double(float(*load)));
    if (!whole) continue;
    ws.markLoad = *whole;
    if (findSettlementAtLoad(ws)) fields[size_t(3 * k + 1)] = formatFixed(ws.markSettlement, 2);
  }
  for (int j = 0; j < kMarkFields; ++j)
    ws.testRecords[kFirstMarkRow + j].hdrLongText = clearMarks ? QString() : fields[size_t(j)];
  ws.dataModified = true;  // the marks are part of the data file
  form2::MenuQScurve_Click(f);
}

bool findLoadAtSettlement(Workspace& ws) {
  const int n = lastPointIndex(ws);
  if (n < 0) return false;
  const auto& P = ws.downwardStepPoints;
  const double S = double(ws.markSettlement);
  std::optional<int32_t> result;
  auto take = [&](double load) {
    if (auto whole = toInt32(load)) result = *whole;
  };
  for (int i = 1; i <= n; ++i) {
    const StepPoint& a = P[size_t(i - 1)];
    const StepPoint& b = P[size_t(i)];
    const double sa = double(a.cumulativeSettlement);
    const double sb = double(b.cumulativeSettlement);
    if (sa == S) take(double(a.load));
    // Only rising intervals are interpolated, and a later match overwrites an earlier one: a at
    // load 100 and settlement 2, b at load 200 and settlement 4, and S = 3 give 100 + 1 * 100 / 2
    // = 150.
    if (sa < S && S < sb) take(double(a.load) + (S - sa) * (double(b.load) - double(a.load)) / (sb - sa));
  }
  // The last point is checked on its own because the loop tests only the first end of each
  // interval; with n = 0 it is the only test.
  if (double(P[size_t(n)].cumulativeSettlement) == S) take(double(P[size_t(n)].load));
  if (!result) return false;
  ws.markLoad = *result;
  return true;
}

bool findSettlementAtLoad(Workspace& ws) {
  const int n = lastPointIndex(ws);
  if (n < 0) return false;
  const auto& P = ws.downwardStepPoints;
  const double L = double(ws.markLoad);
  std::optional<double> result;
  for (int i = 1; i <= n; ++i) {
    const StepPoint& a = P[size_t(i - 1)];
    const StepPoint& b = P[size_t(i)];
    const double la = double(a.load);
    const double lb = double(b.load);
    if (la == L) result = double(a.cumulativeSettlement);
    if (la < L && L < lb)
      result = double(a.cumulativeSettlement) +
               (L - la) * (double(b.cumulativeSettlement) - double(a.cumulativeSettlement)) / (lb - la);
  }
  if (double(P[size_t(n)].load) == L) result = double(P[size_t(n)].cumulativeSettlement);
  if (!result) return false;
  ws.markSettlement = float(*result);
  return true;
}

}  // namespace vkt
