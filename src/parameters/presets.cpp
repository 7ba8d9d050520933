/*
 * Holds the fixed table of eleven standards, answers lookups by list position or code, and builds
 * the eighteen preset box texts for a position. It also computes the gauge box places from grid
 * points measured on the dialog. Positions index the table directly, so callers pass 0 to 10.
 */
#include "parameters/presets.h"

namespace vkt {

namespace {

struct Standard {
  const char* name;
  int16_t code;
  // holding, interval, count, threshold, loading 1..6, unloading 1..6, loading later, unloading later
  const char* preset[18];
};

const Standard kStandards[kStandardCount] = {
    {"JT/T 738-2009", 15, {"60", "", "1", "0.10", "5", "5", "5", "15", "15", "15", "5", "5", "5", "15", "15", "15", "30", "30"}},
    {"福建自平衡 DBJ/T13-183-2014", 45, {"120", "60", "2", "0.1", "5", "10", "15", "15", "15", "30", "5", "10", "15", "30", "30", "30", "30", "30"}},
    {"广东自平衡快速", 50, {"60", "15", "1", "收敛", "5", "10", "15", "15", "15", "15", "5", "10", "15", "30", "30", "30", "15", "30"}},
    {"广东自平衡慢速", 51, {"90", "60", "2", "0.10", "5", "10", "15", "15", "15", "30", "5", "10", "15", "30", "30", "30", "30", "30"}},
    {"广东自平衡抗拔", 52, {"90", "60", "2", "0.10", "5", "10", "15", "15", "15", "30", "5", "10", "15", "30", "30", "30", "30", "30"}},
    {"河北自平衡 DB13(J)/T136-2012", 31, {"120", "60", "2", "0.10", "5", "5", "5", "15", "15", "15", "15", "15", "30", "30", "30", "30", "30", "30"}},
    {"广西自平衡 DB45/T564-2009", 61, {"120", "60", "2", "0.10", "5", "10", "15", "15", "15", "30", "15", "15", "30", "30", "30", "30", "30", "30"}},
    {"广西自平衡 DBJ/T 45-031-2016慢速", 82, {"120", "60", "2", "0.10", "5", "10", "15", "15", "15", "30", "15", "15", "30", "30", "30", "30", "30", "30"}},
    {"广西自平衡 DBJ/T 45-031-2016快速", 83, {"60", "60", "1", "收敛", "5", "10", "15", "15", "15", "15", "5", "10", "15", "30", "30", "30", "15", "30"}},
    {"JGJT 403-2017 ", 80, {"120", "60", "2", "0.10", "5", "10", "15", "15", "15", "30", "15", "15", "30", "30", "30", "30", "30", "30"}},
    {"安徽省自平衡 DB34/T648-2006", 84, {"120", "60", "2", "0.10", "5", "10", "15", "15", "15", "30", "15", "15", "30", "30", "30", "30", "30", "30"}},
};

}  // namespace

QString standardName(int position) { return QString::fromUtf8(kStandards[position].name); }
int16_t standardCodeAt(int position) { return kStandards[position].code; }

std::optional<int> standardPosition(int16_t code) {
  // Code 0 shares position 0 with code 15; for any other code, a duplicate would resolve to the
  // first match.
  if (code == 0) return 0;
  for (int p = 0; p < kStandardCount; ++p)
    if (kStandards[p].code == code) return p;
  return std::nullopt;
}

std::array<QString, 18> standardPreset(int position, Soil soil) {
  std::array<QString, 18> out;
  for (int i = 0; i < 18; ++i) out[size_t(i)] = QString::fromUtf8(kStandards[position].preset[i]);
  // The check interval of position 0 follows the soil: Coarse gives 30, Fine gives 60, and None
  // gives an empty text, which writePreset reads as keep the box's text.
  if (position == 0) out[1] = soil == Soil::Coarse ? QStringLiteral("30") : soil == Soil::Fine ? QStringLiteral("60") : QString();
  return out;
}

std::array<BoxPlace, 6> gaugeArrangement(int16_t code, const GaugeGrid& g) {
  // Further columns continue at the spacing of 1# and 2#: c1=100 and c2=160 give d=60, c3=220 and
  // c4=280.
  const int d = g.c2 - g.c1;
  const int c3 = g.c2 + d, c4 = g.c2 + 2 * d;
  // Code 61 puts 3# in row r1 beside 1# and 2#, and 4# to 6# in row r2. 7# and 8# only move to
  // columns c1 and c2, keeping their rows.
  if (code == 61)
    return {{{c3, g.r1}, {g.c1, g.r2}, {g.c2, g.r2}, {c3, g.r2}, {g.c1, std::nullopt}, {g.c2, std::nullopt}}};
  // Every other code puts 3# and 4# in row r2 and 5# to 8# across row r3.
  return {{{g.c1, g.r2}, {g.c2, g.r2}, {g.c1, g.r3}, {g.c2, g.r3}, {c3, g.r3}, {c4, g.r3}}};
}

}  // namespace vkt
