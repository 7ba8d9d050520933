/*
 * Chooses axis units from band tables and draws the frames, ticks and labels that the panel's
 * charts share, in panel coordinates. One-sided charts start from (1.3, 3), with the load axis
 * running right and settlement running down. The bipolar charts put the load or time axis at y =
 * 7.5, with downward settlement below it and upward settlement above.
 */
#include "curves/curveframe.h"

#include <cfloat>
#include <cmath>

#include "curves/combinedcurves.h"
#include "platform/vbconv.h"

namespace vkt::panel {

namespace {

struct UnitBand {
  // The bands are listed from high to low, and the first one whose bound m reaches gives the unit.
  double from;  // the band holds m from this bound up to the next higher band's bound
  float unit;
};

// For example, settlementUnitFor(25) stops at the band from 24 and returns 7.5. An m below 3 gets
// the fallback value, and so does a NaN m, because every comparison with it is false.
float unitFromBands(const UnitBand* bands, int count, double m, float below) {
  for (int i = 0; i < count; ++i)
    if (m >= bands[i].from) return bands[i].unit;
  return below;
}

}  // namespace

float settlementUnitFor(double m) {
  static const UnitBand bands[] = {{360, 90},  {300, 80},  {240, 70},   {180, 60}, {150, 45}, {120, 37}, {90, 30},
                                   {60, 22},   {54, 15},   {48, 13},    {42, 12},  {36, 10.5f}, {30, 9}, {24, 7.5f},
                                   {18, 6},    {15, 4.5f}, {12, 3.5f},  {9, 3},    {6, 2},    {3, 1.5f}};
  return unitFromBands(bands, int(std::size(bands)), m, 0.8f);
}

float convertedUnitFor(double m) {
  static const UnitBand bands[] = {{360, 70}, {300, 60}, {240, 50}, {180, 40}, {150, 30}, {120, 25}, {90, 20},
                                   {60, 15},  {54, 10},  {48, 9},   {42, 8},   {36, 7},   {30, 6},   {24, 5},
                                   {18, 4},   {15, 3},   {12, 2.5f}, {9, 2},   {6, 1.5f}, {3, 1}};
  return unitFromBands(bands, int(std::size(bands)), m, 0.5f);
}

// 150 gives 3 decades, 500 gives 4 and 2000 gives 5.
int loadDecades(float loadScale) {
  if (loadScale < 200) return 3;
  if (loadScale < 2000) return 4;
  return 5;
}

int timeDecades(int32_t maxStepMinutes) { return maxStepMinutes >= 1000 ? 4 : 3; }

QString format0_0(float value) { return formatFixed(value, 1); }

std::optional<double> single(double value) {
  // The value is rounded to float precision; infinity, NaN and magnitudes beyond the float range
  // give nullopt.
  if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) return std::nullopt;
  return double(float(value));
}

void drawRightAxis(Canvas& c, double upperHeadY, const QString& caption, double captionX) {
  // The arrow head ends the load axis at x = 7.6, and the caption goes just below the axis.
  c.line(7.6, 3, 7.4, upperHeadY);
  c.line(7.6, 3, 7.4, 3.05);
  c.line(1.3, 3, 7.6, 3);
  printAt(c, captionX, 3.2, caption);
}

void drawDownAxis(Canvas& c, double leftHeadX) {
  c.line(1.3, 12.4, leftHeadX, 12.2);
  c.line(1.3, 12.4, 1.35, 12.2);
  c.line(1.3, 3, 1.3, 12.4);
  printAt(c, 1.5, 12.4, QStringLiteral("s(mm)"));
}

void drawDecadeTicks(Canvas& c, int decades) {
  for (int i = 1; i <= 10; ++i) {
    double m = 1;
    for (int d = 0; d < decades; ++d, m *= 10) {
      double v = i * m;
      // v is a copy, so the clamp inside Log10 never reaches i or m.
      const double x = decadeX(decades, form2::Log10(v));
      c.line(x, 3, x, 3.1);
    }
  }
  float label = 1;
  for (int k = 1; k <= decades; ++k) {
    label *= 10;
    // The decade labels are spread evenly over the 6 units from x = 1.3; with 3 decades, 10, 100
    // and 1000 sit at 3.3, 5.3 and 7.3.
    const double x = 1.3 + 6.0 / decades * k;
    c.line(x, 3, x, 3.15);
    printAt(c, x - 0.35, 2.55, printedNumber(label));
  }
}

void drawDownSettlementScale(Canvas& c, float unit) {
  // Six labels, 0 to 5 units, are placed 1.8 apart down to y = 12.
  for (int k = 0; k <= 5; ++k) {
    const double y = 3 + 1.8 * k;
    c.line(1.3, y, 1.45, y);
    printAt(c, 0.45, y - 0.1, format0_0(float(k) * unit));
  }
  drawDownSmallTicks(c);
}

void drawRightSmallTicks(Canvas& c) {
  // Fifty ticks 0.12 apart make ten per major division of 1.2.
  for (int n = 1; n <= 50; ++n) {
    const double x = 1.3 + 0.12 * n;
    c.line(x, 3, x, 3.1);
  }
}

void drawDownSmallTicks(Canvas& c) {
  // Ten ticks fall in each major division of 1.8.
  for (int n = 1; n <= 50; ++n) {
    const double y = 3 + 0.18 * n;
    c.line(1.3, y, 1.4, y);
  }
}

void drawBipolarSettlementAxis(Canvas& c, double x) {
  c.line(x, 3, x, 12);
  c.line(x, 3, x - 0.03, 3.18);
  c.line(x, 3, x + 0.03, 3.18);
  c.line(x - 0.03, 11.82, x, 12);
  c.line(x + 0.03, 11.82, x, 12);
  printAt(c, x + 0.2, 3, QStringLiteral("s(mm)"));
}

void drawBipolarFrame(Canvas& c, const QString& title, const QString& caption) {
  c.line(1.5, 7.5, 7, 7.5);
  c.line(6.85, 7.43, 7, 7.5);
  c.line(6.85, 7.57, 7, 7.5);
  c.setFontSize(16);
  printAt(c, 3.8, 2.5, title);
  c.setFontSize(8);
  printAt(c, 6.6, 7.25, caption);
  drawBipolarSettlementAxis(c, 1.5);
}

void drawBipolarSmallTicks(Canvas& c, double x) {
  // Twenty ticks on each side, 0.18 apart, reach 3.6 above and below the axis.
  for (int k = 1; k <= 20; ++k) {
    c.line(x, 7.5 + 0.18 * k, x + 0.06, 7.5 + 0.18 * k);
    c.line(x, 7.5 - 0.18 * k, x + 0.06, 7.5 - 0.18 * k);
  }
}

void drawBipolarSettlementLabels(Canvas& c, float unit) {
  printAt(c, 1, 7.4, format0_0(0));
  for (int i = 1; i <= 4; ++i) {
    const double y = 7.5 + 0.9 * i;
    c.line(1.5, y, 1.62, y);
    // The label starts from the pen where the tick line ended, moved left and up. Both sides print
    // positive values.
    moveBy(c, -0.65, -0.1);
    c.print(format0_0(unit * float(i)));
  }
  for (int i = 1; i <= 4; ++i) {
    const double y = 7.5 - 0.9 * i;
    c.line(1.5, y, 1.62, y);
    moveBy(c, -0.6, -0.1);
    c.print(format0_0(unit * float(i)));
  }
}

}  // namespace vkt::panel
