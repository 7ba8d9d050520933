// The s-lgQ and s-lgt pictures, each with its uplift form (δ-lgU, δ-lgt) mirrored top to
// bottom, and the s-t picture.
#include <QDir>

#include "curves/curveframe.h"
#include "loadsteps/tableviews.h"
#include "pictures/form3.h"
#include "pictures/picturecurves.h"
#include "platform/vbconv.h"

namespace vkt {

using namespace pictures;

namespace {

// The frame both log pictures share: the horizontal axis along the top (y 100) or, in the
// mirrored form, along the bottom (y 2000); the vertical axis at x 200.
struct LogFrame {
  bool mirrored = false;
  int decades = 3;
  int axisY() const { return mirrored ? 2000 : 100; }
  // Towards the inside of the picture from the horizontal axis.
  int in(int d) const { return mirrored ? axisY() - d : axisY() + d; }
  // y of a settlement.
  std::optional<double> y(double s, float scale) const {
    const auto r = ratio(360 * s, scale);
    if (!r) return std::nullopt;
    return mirrored ? 2000 - *r : 100 + *r;
  }
  std::optional<double> x(double v) const {
    const auto l = Form3::Log10(v);
    if (!l) return std::nullopt;
    return 200 + 1200.0 / decades * *l;
  }
};

// Ticks, decade labels and settlement divisions of a log frame.
void drawLogTicks(PictureSurface& s, const LogFrame& f, float settlementScale) {
  for (int i = 1; i <= 10; ++i)
    for (int k = 0; k < f.decades; ++k) {
      const int x = *whole(*f.x(i * std::pow(10.0, k)));
      s.drawLine(x, f.axisY(), x, f.in(20));
    }
  int power = 1;
  for (int j = 1; j <= f.decades; ++j) {
    power *= 10;
    const int x = *whole(200 + j * 1200.0 / f.decades);
    s.drawLine(x, f.axisY(), x, f.in(35));
    s.drawText(QString::number(power), x - 50, f.mirrored ? 2030 : 40, 12);
  }
  for (int i = 1; i <= 50; ++i) s.drawLine(200, f.in(36 * i), 215, f.in(36 * i));
  for (int i = 0; i <= 5; ++i) {
    s.drawLine(200, f.in(360 * i), 230, f.in(360 * i));
    s.drawText(formatFixed(float(i) * settlementScale, 1), 75, f.mirrored ? 1980 - 360 * i : 80 + 360 * i, 12);
  }
}

QString unitText(const Workspace& ws) { return ws.pileTest ? QStringLiteral("(kN)") : QStringLiteral("(kPa)"); }

}  // namespace

// --- s-lgQ and δ-lgU ------------------------------------------------------------------------

QString Form3::plotSlogQ(const QString& folder) { return logLoadPicture(folder, false); }
QString Form3::plotSlogQ1(const QString& folder) { return logLoadPicture(folder, true); }

QString Form3::logLoadPicture(const QString& folder, bool mirrored) {
  PictureSurface& s = drawingSurface;
  const QString name = pictureName(folder, "slgQ");
  s.beginPicture(name, 0, 0, 16000, 21000);
  ws_.fileList[2] = name;
  const LogFrame f{mirrored, panel::loadDecades(ws_.loadScale)};
  drawCornerAxes(s, mirrored);
  if (mirrored) drawCornerTitles(s, true, QStringLiteral("lgU(kN)"), 1450, QStringLiteral("δ-lgU "));
  else if (ws_.pileTest) drawCornerTitles(s, false, QStringLiteral("lgQ(kN)"), 1450, QStringLiteral("s-lgQ "));
  else drawCornerTitles(s, false, QStringLiteral("lgp(kPa)"), 1430, QStringLiteral("s-lgp "));
  drawLogTicks(s, f, ws_.settlementScale);

  // The loading branch: from the corner of the axes through every step up to the first
  // that holds the largest load; each vertex marked (the last one only when it holds it).
  const std::vector<StepPoint>& steps = ws_.downwardStepPoints;
  const int last = std::min(ws_.lastStepIndex, int(steps.size()) - 1);
  int m = last;
  for (int k = 0; k <= last; ++k)
    if (steps[size_t(k)].load == ws_.maxStepLoad) {
      m = k;
      break;
    }
  const bool reachesMax = m >= 0 && steps[size_t(m)].load == ws_.maxStepLoad;
  std::optional<Pt> current = Pt{200, f.axisY()};
  for (int k = 0; k <= m; ++k) {
    const StepPoint& p = steps[size_t(k)];
    const MaybePt pt = point(f.x(p.load), f.y(p.cumulativeSettlement, ws_.settlementScale));
    if (!pt) continue;
    line(s, *current, *pt);
    current = pt;
    if (k < m || reachesMax) mark(s, *pt);
  }
  return s.endPicture() ? name : QString();
}

// --- s-lgt, δ-lgt and s-t --------------------------------------------------------------------

QString Form3::PlotSlogT(const QString& folder) { return ws_.slgtOption ? plotST(folder) : logTimePicture(folder, false); }
QString Form3::PlotSlogT1(const QString& folder) { return ws_.slgtOption ? plotST(folder) : logTimePicture(folder, true); }

QString Form3::logTimePicture(const QString& folder, bool mirrored) {
  PictureSurface& s = drawingSurface;
  const QString name = pictureName(folder, "slgt");
  s.beginPicture(name, 0, 0, 16000, 21000);
  ws_.fileList[3] = name;
  const LogFrame f{mirrored, panel::timeDecades(ws_.maxStepMinutes)};
  drawCornerAxes(s, mirrored);
  drawCornerTitles(s, mirrored, QStringLiteral("lgt(min)"), 1450,
                   mirrored ? QStringLiteral("δ-lgt ") : QStringLiteral("s-lgt "));
  drawLogTicks(s, f, ws_.settlementScale);

  // One labelled curve per load step up to the step of the largest load; a step's label
  // stands beside its last point. A reading whose position cannot be computed is left out.
  const std::vector<ReadingPoint>& r = ws_.downwardReadingPoints;
  const int last = std::min<int>(ws_.lastReadingIndex, int(r.size()) - 1);
  auto position = [&](int j) { return point(f.x(r[size_t(j)].minutes), f.y(r[size_t(j)].settlement, ws_.settlementScale)); };
  auto label = [&](int j) {
    return QStringLiteral("(%1) ").arg(numberText(double(r[size_t(j)].stepIndex) + 1)) + singleText(r[size_t(j)].load) +
           unitText(ws_);
  };
  MaybePt current;      // the pen: the last point drawn
  float currentStep = -1;  // the step of that point
  float c = 0;
  if (last >= 0) {
    current = position(0);
    currentStep = r[0].stepIndex;
    if (current) mark(s, *current);
  }
  int handled = -1;
  for (int j = 0; j <= last; ++j) {
    const ReadingPoint& p = r[size_t(j)];
    if (p.stepIndex > float(ws_.maxLoadStepIndex)) break;
    handled = j;
    const MaybePt pt = position(j);
    if (p.stepIndex == c) {
      if (!pt) continue;
      if (current && currentStep == c) line(s, *current, *pt);
    } else {
      if (j > 0 && current && currentStep == r[size_t(j - 1)].stepIndex)
        text(s, current->x + 20, current->y + 10, 9, label(j - 1));
      c = p.stepIndex;
      if (!pt) continue;
    }
    current = pt;
    currentStep = p.stepIndex;
    mark(s, *pt);
  }
  if (handled >= 0 && r[size_t(handled)].load == ws_.maxStepLoad && current &&
      currentStep == r[size_t(handled)].stepIndex)
    text(s, current->x + 20, current->y, 9, label(handled));
  return s.endPicture() ? name : QString();
}

QString Form3::plotST(const QString& folder) {
  PictureSurface& s = drawingSurface;
  const QString name = pictureName(folder, "st");
  ws_.fileList[3] = name;
  s.beginPicture(name, 0, 0, 16000, 22000);
  drawCornerAxes(s, false);
  drawCornerTitles(s, false, QStringLiteral("t(min)"), 1450, QStringLiteral("s-t "));
  for (int i = 1; i <= 50; ++i) {
    s.drawLine(200 + 24 * i, 100, 200 + 24 * i, 120);
    s.drawLine(200, 100 + 36 * i, 220, 100 + 36 * i);
  }
  for (int i = 0; i <= 5; ++i) {
    s.drawLine(200 + 240 * i, 100, 200 + 240 * i, 135);
    s.drawText(QString::number(i * int(ws_.timeScale)), 150 + 240 * i, 40, 12);
  }
  for (int i = 1; i <= 5; ++i) {
    s.drawLine(200, 100 + 360 * i, 235, 100 + 360 * i);
    s.drawText(formatFixed(float(i) * ws_.settlementScale, 1), 75, 80 + 360 * i, 12);
  }

  // The loading branch of the load-settlement list, one labelled curve per step; a row
  // whose position cannot be computed is left out.
  constexpr int kLastRow = 3300;
  auto minutesOf = [&](int row) { return parseNumber(ws_.testRecords[row].lsMinutes.str()); };
  double lastLoad = 0;
  int n = 0;
  MaybePt current;
  int currentStep = -1;
  const int rows = std::min(ws_.loadSettlementRowCount, kLastRow + 1);
  for (int row = 0; row < rows; ++row) {
    const DataRecord& rec = ws_.testRecords[row];
    if (double(rec.lsLoad) < lastLoad) break;  // the unloading has begun
    lastLoad = std::nearbyint(double(rec.lsLoad));
    if (rec.lsMinutes.is(kLsListEnd)) break;
    const auto m = minutesOf(row);
    std::optional<double> x;
    if (m) {
      if (const auto r = ratio(240 * std::floor(*m), double(ws_.timeScale))) x = 200 + *r;
    }
    const auto ry = ratio(360 * double(rec.settlement), ws_.settlementScale);
    const MaybePt pt = point(x, ry ? std::optional<double>(100 + *ry) : std::nullopt);
    if (m && *m == 0) {
      ++n;
      current = pt;
      currentStep = n;
    } else if (pt) {
      if (current && currentStep == n) line(s, *current, *pt);
      current = pt;
      currentStep = n;
      mark(s, *pt);
    }
    const bool lastOfTable = row == kLastRow;
    const bool stepEnds = lastOfTable || ws_.testRecords[row + 1].lsMinutes.is(kLsListEnd) ||
                          minutesOf(row + 1).value_or(-1) == 0;
    if (stepEnds && current && currentStep == n) {
      current->x += 10;
      text(s, current->x, current->y, 8,
           QStringLiteral("(%1) ").arg(n) + numberText(lastLoad) + unitText(ws_));
    }
  }
  return s.endPicture() ? name : QString();
}

}  // namespace vkt
