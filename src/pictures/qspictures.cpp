// The combined Q-s picture and the Q-s picture with curve marks.
#include <QDir>

#include "loadsteps/tableviews.h"
#include "pictures/form3.h"
#include "pictures/picturecurves.h"
#include "platform/numericrepair.h"
#include "platform/vbconv.h"

namespace vkt {

using namespace pictures;

namespace {

// Opaque black; penColor only records it, since every picture is drawn in black.
constexpr QRgb kBlack = 0xff000000;

// Null for an index outside the vector, so loops bounded by lastStepIndex skip steps the point
// array lacks.
const StepPoint* stepAt(const std::vector<StepPoint>& steps, int k) {
  return k >= 0 && size_t(k) < steps.size() ? &steps[size_t(k)] : nullptr;
}

// --- Combined picture: origin (800, 1000), load right, time left, s down / up --------------

struct Combined {
  // The workspace whose scales and largest step load the mappings read; the combined picture has
  // its origin at (800, 1000).
  const Workspace& ws;
  // y of a settlement below (down) or above the horizontal axis.
  std::optional<double> y(double s, bool up) const {
    // 180 units per settlementScale: s 5 at scale 10 gives 90, so y 1090 below the axis or 910
    // above it.
    const auto r = ratio(180 * s, ws.settlementScale);
    if (!r) return std::nullopt;
    return up ? 1000 - *r : 1000 + *r;
  }
  std::optional<double> loadX(double q) const {
    // 140 units per loadScale to the right: q 200 at scale 100 gives x 1080.
    const auto r = ratio(140 * q, ws.loadScale);
    if (!r) return std::nullopt;
    return 800 + *r;
  }
  std::optional<double> logLoadX(double q) const {
    const auto lq = Form3::Log10(q), lm = Form3::Log10(ws.maxStepLoad);
    if (!lq || !lm) return std::nullopt;
    // The log axis is stretched so the largest step load lands where the linear Q-s curve puts it.
    // A load of 1 (log 0) sits on the axis. A largest load of 1 puts 0 in the divisor and gives no
    // position, as does a loadScale of 0.
    const auto r = ratio(140 * double(ws.maxStepLoad) * *lq, double(ws.loadScale) * *lm);
    if (!r) return std::nullopt;
    return 800 + *r;
  }
  static std::optional<double> timeX(double t) {
    const auto lt = Form3::Log10(t);
    if (!lt) return std::nullopt;
    // Three decades span 700 units leftward: t 1 at x 800, t 10 at about 566.7, t 1000 at 100.
    return 800 - 700.0 / 3.0 * *lt;
  }
};

// The Q-s, s-lgQ and s-lgt curves of one displacement group.
void combinedGroup(PictureSurface& s, const Combined& g, const std::vector<StepPoint>& steps,
                   const std::vector<ReadingPoint>& readings, bool up) {
  const Workspace& ws = g.ws;
  const Pt origin{800, 1000};
  std::vector<MaybePt> qs, slgq;
  // Q-s takes every step up to lastStepIndex; s-lgQ below stops at the first step holding the
  // largest load.
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    const StepPoint* p = stepAt(steps, k);
    if (!p) continue;
    qs.push_back(point(g.loadX(p->load), g.y(p->cumulativeSettlement, up)));
  }
  // Uncomputable points are dropped first, so the polyline joins the neighbours on either side of
  // a gap.
  markedPolylineFrom(s, origin, computable(qs));
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    const StepPoint* p = stepAt(steps, k);
    if (!p) continue;
    slgq.push_back(point(g.logLoadX(p->load), g.y(p->cumulativeSettlement, up)));
    if (p->load == ws.maxStepLoad) break;  // the loading branch ends at the largest load
  }
  markedPolylineFrom(s, origin, computable(slgq));

  // s-lgt: one curve per load step, up to the step of the largest load.
  MaybePt current;
  // With no pen yet, the first computable reading only gets a marker.
  float currentStep = -1;
  for (int j = 0; j <= ws.lastReadingIndex && size_t(j) < readings.size(); ++j) {
    const ReadingPoint& r = readings[size_t(j)];
    // Reading collection stops at the first reading of a step beyond maxLoadStepIndex.
    if (r.stepIndex > float(ws.maxLoadStepIndex)) break;
    const MaybePt p = point(Combined::timeX(r.minutes), g.y(r.settlement, up));
    // An uncomputable reading leaves the pen where it was, so the next reading of the same step
    // joins the last one drawn.
    if (!p) continue;
    // Readings of different steps are never joined, which makes each step its own curve.
    if (current && r.stepIndex == currentStep) line(s, *current, *p);
    current = p;
    currentStep = r.stepIndex;
    mark(s, *p);
  }
}

}  // namespace

// For example, folder "out" and base "Qs" with the default suffix give out/Qs.emf.
QString Form3::pictureName(const QString& folder, const char* base) const {
  return QDir(folder).filePath(QString::fromLatin1(base) + pictureSuffix);
}

std::optional<double> Form3::Log10(double x) {
  // !(x > 0) also catches NaN; infinities are refused as well.
  if (!(x > 0) || !std::isfinite(x)) return std::nullopt;
  return std::log(x) / std::log(10.0);
}

QString Form3::plotQS1(const QString& folder) {
  PictureSurface& s = drawingSurface;
  const QString name = pictureName(folder, "Qs");
  s.beginPicture(name, 0, 0, 16000, 20000);
  // The name enters fileList before any drawing, so it is recorded even when writing the file
  // fails later.
  ws_.fileList[1] = name;

  s.penWidth(2);
  s.drawLine(0, 1000, 1600, 1000);
  s.drawLine(800, 0, 800, 2000);
  s.penWidth(1);
  // Both axes run through the origin and out both ways, so all four ends get arrowheads.
  const int heads[8][4] = {{0, 1000, 40, 990},    {0, 1000, 40, 1010},  {1600, 1000, 1560, 990},
                           {1600, 1000, 1560, 1010}, {800, 0, 790, 40},   {800, 0, 810, 40},
                           {800, 2000, 790, 1960},  {800, 2000, 810, 1960}};
  for (const auto& h : heads) s.drawLine(h[0], h[1], h[2], h[3]);
  s.penColor(kBlack);
  s.drawText(ws_.pileTest ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"), 1450, 930, 12);
  s.drawText(QStringLiteral("s(mm)"), 850, 0, 12);
  s.drawText(QStringLiteral("lgt(min)"), 0, 930, 12);

  // Minor ticks every 14 units along the load axis and every 18 up and down the settlement axis,
  // tenths of the 140 and 180 divisions.
  for (int i = 0; i <= 50; ++i) {
    s.drawLine(800 + 14 * i, 1000, 800 + 14 * i, 980);
    s.drawLine(800, 1000 - 18 * i, 820, 1000 - 18 * i);
    s.drawLine(800, 1000 + 18 * i, 820, 1000 + 18 * i);
  }
  for (int i = 1; i <= 5; ++i) {
    s.drawLine(800 + 140 * i, 1000, 800 + 140 * i, 965);
    // Load i·loadScale is labelled at x 800 + 140i. The same settlement label goes on both sides
    // of the axis, because up and down share one scale.
    s.drawText(singleText(float(i) * ws_.loadScale), 750 + 140 * i, 1010, 12);
    const QString label = singleText(float(i) * ws_.settlementScale);
    s.drawLine(800, 1000 - 180 * i, 835, 1000 - 180 * i);
    s.drawText(label, 720, 980 - 180 * i, 12);
    s.drawLine(800, 1000 + 180 * i, 835, 1000 + 180 * i);
    s.drawText(label, 720, 980 + 180 * i, 12);
  }
  // Ticks at 1–10, 10–100 and 100–1000 minutes; t is at least 1, so timeX always has a value, and
  // the ticks at 10 and 100 are drawn twice.
  for (int i = 1; i <= 10; ++i)
    for (int t : {i, 10 * i, 100 * i}) {
      const int x = *whole(*Combined::timeX(t));
      s.drawLine(x, 1000, x, 980);
    }
  // Each extra digit moves the decade label further left.
  const int decadeShift[3] = {30, 40, 50};
  for (int d = 1; d <= 3; ++d) {
    const int t = d == 1 ? 10 : d == 2 ? 100 : 1000;
    const int x = *whole(*Combined::timeX(t));
    s.drawLine(x, 1000, x, 965);
    s.drawText(QString::number(t), x - decadeShift[d - 1], 1010, 12);
  }

  const Combined g{ws_};
  // The downward group is drawn below the axis, the upward group above it.
  combinedGroup(s, g, ws_.downwardStepPoints, ws_.downwardReadingPoints, false);
  combinedGroup(s, g, ws_.upwardStepPoints, ws_.upwardReadingPoints, true);
  return s.endPicture() ? name : QString();
}

// --- Q-s picture with curve marks: origin (200, 100), load along the top, s down -------------

namespace {

// The marks' frame uses 240 units per loadScale from x 200: q 300 at scale 100 gives x 920.
std::optional<double> markLoadX(const Workspace& ws, double q) {
  const auto r = ratio(q * 240, ws.loadScale);
  if (!r) return std::nullopt;
  return 200 + *r;
}
// 360 units per settlementScale down from y 100: s 12.5 at scale 5 gives y 1000.
std::optional<double> markSettlementY(const Workspace& ws, double s) {
  const auto r = ratio(s * 360, ws.settlementScale);
  if (!r) return std::nullopt;
  return 100 + *r;
}

// Steps the array lacks are skipped, and uncomputable ones are dropped.
std::vector<Pt> stepCurve(const Workspace& ws, const std::vector<StepPoint>& steps) {
  std::vector<MaybePt> pts;
  for (int k = 0; k <= ws.lastStepIndex; ++k)
    if (const StepPoint* p = stepAt(steps, k))
      pts.push_back(point(markLoadX(ws, p->load), markSettlementY(ws, p->cumulativeSettlement)));
  return computable(pts);
}

// A marker on the current point and a line on to each point in turn; the first point is
// marked twice. With `lastMark` the last point gets its marker too.
void stepPolyline(PictureSurface& s, const std::vector<Pt>& pts, bool lastMark) {
  if (pts.empty()) return;
  // With current starting at the first point, the first pass draws a zero-length line and marks
  // it; each later pass marks the previous point.
  Pt current = pts.front();
  for (const Pt& p : pts) {
    mark(s, current);
    line(s, current, p);
    current = p;
  }
  if (lastMark) mark(s, current);
}

}  // namespace

QString Form3::plotQS(const QString& folder) {
  PictureSurface& s = drawingSurface;
  const QString name = pictureName(folder, "Qs");
  s.beginPicture(name, 0, 0, 16000, 21000);
  ws_.fileList[1] = name;

  drawCornerAxes(s, false);
  s.penColor(kBlack);
  const bool pile = ws_.pileTest;
  drawCornerTitles(s, false, pile ? QStringLiteral("Q(kN)") : QStringLiteral("p(kPa)"), 1450,
                   pile ? QStringLiteral("Q-s ") : QStringLiteral("p-s "));
  for (int i = 1; i <= 50; ++i) {
    s.drawLine(200 + 24 * i, 100, 200 + 24 * i, 120);
    s.drawLine(200, 100 + 36 * i, 220, 100 + 36 * i);
  }
  for (int i = 0; i <= 5; ++i) {
    s.drawLine(200 + 240 * i, 100, 200 + 240 * i, 135);
    s.drawText(singleText(float(i) * ws_.loadScale), 150 + 240 * i, 40, 12);
  }
  for (int i = 1; i <= 5; ++i) {
    const QString label = formatFixed(float(i) * ws_.settlementScale, 1);
    s.drawLine(200, 100 + 360 * i, 235, 100 + 360 * i);
    s.drawText(label, 75, 80 + 360 * i, 12);
  }

  stepPolyline(s, stepCurve(ws_, ws_.downwardStepPoints), true);
  const Pt origin{200, 100};
  // The upward and pile-top curves are drawn only when their flag is set; each starts from the
  // origin and gets no final marker.
  for (const auto& [flag, steps] : {std::pair{ws_.compareFlag1, &ws_.upwardStepPoints},
                                    std::pair{ws_.compareFlag2, &ws_.pileTopStepPoints}}) {
    if (!flag) continue;
    const std::vector<Pt> pts = stepCurve(ws_, *steps);
    if (pts.empty()) continue;
    line(s, origin, pts.front());
    stepPolyline(s, pts, false);
  }

  // The marks' load and settlement fields hold numbers from here on.
  for (int row : {50, 51, 53, 54, 56, 57, 59, 60}) numericOr(ws_.testRecords[row].hdrLongText, "0");
  // Four marks, each taking three rows from 50: load (50, 53, 56, 59), settlement (51, 54, 57, 60)
  // and label text (52, 55, 58, 61).
  for (int m = 0; m < 4; ++m) {
    const DataRecord& loadRow = ws_.testRecords[50 + 3 * m];
    const double loadValue = parseNumber(loadRow.hdrLongText.str()).value_or(0);
    const float settlement = toSingle(ws_.testRecords[51 + 3 * m].hdrLongText.str()).value_or(0);
    // The load is cut to a whole number. A mark needs a whole load above 0 and a settlement of at
    // least 1, else it is skipped.
    const double w = std::floor(loadValue);
    if (!(w > 0) || !(std::floor(double(settlement)) > 0)) continue;
    const auto qx = markLoadX(ws_, w);
    const auto syd = markSettlementY(ws_, settlement);
    if (!qx || !syd || !std::isfinite(float(*syd))) continue;  // no position: the mark is left out
    // From here on y is carried in single precision, like the text positions derived from it.
    const float sy = float(*syd);
    const auto lx = whole(*qx), ly = whole(sy);
    // Label text sits 10 right of the vertical guide, halfway down it; the value text sits a third
    // of the way along the horizontal guide, 10 below it. For qx 920 and sy 1000, the label is at
    // (930, 550) and the value at (440, 1010).
    const auto tx = whole(float(*qx + 10)), ty = whole(float((sy - 100) / 2 + 100));
    const auto vx = whole(float(200 + (*qx - 200) / 3)), vy = whole(float(sy + 10));
    if (!lx || !ly || !tx || !ty || !vx || !vy) continue;
    // Dotted guides run from each axis to the mark's point.
    s.penStyle(2);
    s.drawLine(200, *ly, *lx, *ly);
    s.drawLine(*lx, 100, *lx, *ly);
    s.drawText(ws_.testRecords[52 + 3 * m].hdrLongText.str(), *tx, *ty, 9);
    const QString value = (pile ? QStringLiteral("Q=") : QStringLiteral("p=")) + numberText(w) +
                          (pile ? QStringLiteral("kN  s=") : QStringLiteral("kPa  s=")) + singleText(settlement) +
                          QStringLiteral("mm");
    s.drawText(value, *vx, *vy, 9);
  }
  s.penStyle(0);
  return s.endPicture() ? name : QString();
}

}  // namespace vkt
