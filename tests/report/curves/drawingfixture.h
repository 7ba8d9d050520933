#pragma once
// What the curve drawing tests share: a workspace with a data file and point arrays set
// in code, and readers of a DrawSurface's display list.
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "documents/drawsurface.h"
#include "workspace/workspace.h"

namespace vkt::testing {

struct DrawingFixture {
  std::unique_ptr<Workspace> owner = std::make_unique<Workspace>();
  Workspace& ws = *owner;
  DrawSurface d;

  DrawingFixture() {
    ws.dataFilePath = QStringLiteral("/data/p1.zph");
    ws.loadSettlementRowCount = 1;
    ws.loadScale = 200;
    ws.settlementScale = 1;
    for (int e = 0; e <= 60; ++e) ws.infoTable[size_t(e)].value = "0";
  }

  // Step points of the three groups: (load, downward, upward, pile top) per step.
  void steps(const std::vector<std::array<float, 4>>& rows) {
    ws.downwardStepPoints.assign(rows.size(), StepPoint{});
    ws.upwardStepPoints.assign(rows.size(), StepPoint{});
    ws.pileTopStepPoints.assign(rows.size(), StepPoint{});
    ws.maxStepLoad = 0;
    ws.maxLoadStepIndex = 0;
    for (size_t k = 0; k < rows.size(); ++k) {
      const auto& r = rows[k];
      ws.downwardStepPoints[k] = StepPoint{r[0], 0, r[1], {}, 0};
      ws.upwardStepPoints[k] = StepPoint{r[0], 0, r[2], {}, 0};
      ws.pileTopStepPoints[k] = StepPoint{r[0], 0, r[3], {}, 0};
      if (r[0] > ws.maxStepLoad) {
        ws.maxStepLoad = r[0];
        ws.maxLoadStepIndex = int(k);
      }
    }
    ws.lastStepIndex = int(rows.size()) - 1;
  }

  // Timed readings: (step index, minutes, downward, upward); loads come from the step points.
  void readings(const std::vector<std::array<float, 4>>& rows) {
    ws.downwardReadingPoints.assign(rows.size(), ReadingPoint{});
    ws.upwardReadingPoints.assign(rows.size(), ReadingPoint{});
    ws.maxStepMinutes = 0;
    for (size_t j = 0; j < rows.size(); ++j) {
      const auto& r = rows[j];
      const float load = ws.downwardStepPoints.at(size_t(r[0])).load;
      ws.downwardReadingPoints[j] = ReadingPoint{load, r[2], r[1], r[0]};
      ws.upwardReadingPoints[j] = ReadingPoint{load, r[3], r[1], r[0]};
      ws.maxStepMinutes = std::max(ws.maxStepMinutes, int32_t(r[1]));
    }
    ws.lastReadingIndex = int16_t(int(rows.size()) - 1);
  }
};

using Op = DrawSurface::Op;

inline std::vector<Op> opsOf(const DrawSurface& d, Op::Kind kind) {
  std::vector<Op> out;
  for (const Op& op : d.ops())
    if (op.kind == kind) out.push_back(op);
  return out;
}

inline int countOf(const DrawSurface& d, Op::Kind kind) { return int(opsOf(d, kind).size()); }

inline bool near(double a, double b, double eps = 1e-3) { return std::fabs(a - b) <= eps; }

// The text op with this text, if there is one.
inline std::optional<Op> textOp(const DrawSurface& d, const QString& text) {
  for (const Op& op : d.ops())
    if (op.kind == Op::Text && op.text == text) return op;
  return std::nullopt;
}

inline bool hasTextAt(const DrawSurface& d, const QString& text, double x, double y, double eps = 1e-3) {
  for (const Op& op : d.ops())
    if (op.kind == Op::Text && op.text == text && near(op.x1, x, eps) && near(op.y1, y, eps)) return true;
  return false;
}

inline bool hasLine(const DrawSurface& d, double x1, double y1, double x2, double y2, double eps = 1e-3) {
  for (const Op& op : d.ops())
    if (op.kind == Op::Line && near(op.x1, x1, eps) && near(op.y1, y1, eps) && near(op.x2, x2, eps) &&
        near(op.y2, y2, eps))
      return true;
  return false;
}

inline int circlesAt(const DrawSurface& d, double x, double y, double eps = 1e-3) {
  int n = 0;
  for (const Op& op : d.ops()) n += op.kind == Op::Circle && near(op.x1, x, eps) && near(op.y1, y, eps);
  return n;
}

// Texts that start with "  (" or "(": the step legends and labels, in drawing order.
inline std::vector<Op> legends(const DrawSurface& d) {
  std::vector<Op> out;
  for (const Op& op : opsOf(d, Op::Text))
    if (op.text.startsWith(QStringLiteral("  (")) || op.text.startsWith(u'(')) out.push_back(op);
  return out;
}

}  // namespace vkt::testing
