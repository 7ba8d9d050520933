#pragma once
// A test in memory for the curve pictures: step points and reading points of the
// downward and upward groups, the scales and the counters the recompute leaves.
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <initializer_list>
#include <memory>

#include "pictures/form3.h"

namespace vkt::testing {

struct PictureTest {
  std::unique_ptr<Workspace> owner = std::make_unique<Workspace>();
  Workspace& ws = *owner;
  QTemporaryDir dir;
  Form3 form3{ws};

  PictureTest() {
    ws.loadScale = 200;
    ws.settlementScale = 5;
    ws.timeScale = 12;
  }
  // Step points (load, cumulative settlement) of a group; the counters follow the
  // downward group.
  void steps(std::vector<StepPoint>& group, std::initializer_list<std::pair<float, float>> points) {
    group.clear();
    for (auto [q, s] : points) {
      StepPoint p;
      p.load = q;
      p.cumulativeSettlement = s;
      group.push_back(p);
    }
    if (&group != &ws.downwardStepPoints) return;
    ws.lastStepIndex = int(group.size()) - 1;
    ws.maxStepLoad = 0;
    ws.maxLoadStepIndex = 0;
    for (int k = 0; k < int(group.size()); ++k)
      if (group[size_t(k)].load > ws.maxStepLoad) {
        ws.maxStepLoad = group[size_t(k)].load;
        ws.maxLoadStepIndex = k;
      }
  }
  // Reading points (load, settlement, minutes, step index) of a group.
  void readings(std::vector<ReadingPoint>& group, std::initializer_list<ReadingPoint> points) {
    group.assign(points.begin(), points.end());
    if (&group != &ws.downwardReadingPoints) return;
    ws.lastReadingIndex = int16_t(int(group.size()) - 1);
    ws.maxStepMinutes = 0;
    for (const ReadingPoint& p : group) ws.maxStepMinutes = std::max<int32_t>(ws.maxStepMinutes, int32_t(p.minutes));
  }

  const QStringList& calls() const { return form3.drawingSurface.calls(); }
  bool has(const QString& call) const { return calls().contains(call); }
  // The calls of one kind ("point", "text", "line", "style"...).
  QStringList kind(const QString& k) const {
    return calls().filter(QRegularExpression(QStringLiteral("^") + k + QStringLiteral(" ")));
  }
  // The calls after the last one equal to `marker`.
  QStringList after(const QString& marker) const {
    const qsizetype at = calls().lastIndexOf(marker);
    return at < 0 ? QStringList() : calls().mid(at + 1);
  }
};

}  // namespace vkt::testing
