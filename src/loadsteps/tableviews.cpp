/*
 * Builds the three tables of grid fg2 and holds the helpers that format their numbers. The data
 * record table takes a RecordLayout (general, oil-pressure or code 61). It copies the reading rows
 * into a shared RecordRowSource, and the grid fills cells from that copy on demand, with MeanRule
 * forming the two mean columns. The summary table first runs rebuildListAndPoints and then writes
 * one row per load step from the downward, upward and pile-top point arrays. Each table starts
 * from prepareGrid and layoutTableHeader, and its builder sets ws.gridView before calling
 * updateCommandStates.
 */
#include "loadsteps/tableviews.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "loadsteps/recompute.h"
#include "platform/vbconv.h"
#include "records/timehelpers.h"

namespace vkt {

// Only exact widths 800, 1024 and 1280 match, plus anything from 1440 up. For example, 1366 falls
// through to otherWidth.
int columnWidthForScreen(int px, int otherWidth) {
  if (px == 800) return 950;
  if (px == 1024) return 1150;
  if (px == 1280) return 1300;
  if (px >= 1440) return 1400;
  return otherWidth;
}

// The primary screen is only queried when the application object is a QGuiApplication. Otherwise,
// or without a screen, the width stored by the last table build is used.
int currentScreenWidthPixels(const Workspace& ws) {
  if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    if (const QScreen* s = QGuiApplication::primaryScreen()) return s->geometry().width();
  return ws.screenWidthPixels;
}

// Formats with to_chars in shortest scientific form, splits the result into sign, digit string and
// decimal exponent, rounds to 7 digits and strips trailing zeros. It then chooses plain or
// exponent notation. For example, 62.5 gives "6.25e+01", which becomes digits "625" and exponent
// 1, and the output is "62.5".
QString singleText(float value) {
  // Non-finite values show as "0", the same as zero.
  if (!std::isfinite(value)) return QStringLiteral("0");
  if (value == 0) return QStringLiteral("0");
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  const bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  const size_t e = s.find('e');
  int exponent = std::stoi(s.substr(e + 1));
  std::string digits;
  for (char c : s.substr(0, e))
    if (c != '.') digits += c;
  // Round to 7 significant digits, halves away from zero, on the shortest digits.
  if (digits.size() > 7) {
    // A run of nines carries into a new leading 1, and the exponent grows by one. For example,
    // digits 99999996 at exponent 2 become 1000000 at exponent 3, which is then trimmed to "1".
    const bool up = digits[7] >= '5';
    digits.resize(7);
    if (up) {
      int i = 6;
      while (i >= 0 && digits[size_t(i)] == '9') digits[size_t(i--)] = '0';
      if (i < 0) {
        digits.insert(digits.begin(), '1');
        digits.pop_back();
        ++exponent;
      } else {
        ++digits[size_t(i)];
      }
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = negative ? "-" : "";
  // For 3E+07, digits "3" and exponent 7 give "3E+07". The exponent always has at least two
  // digits.
  if (exponent >= 7 || exponent < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    const int a = std::abs(exponent);
    out += exponent < 0 ? "E-" : "E+";
    if (a < 10) out += "0";
    out += std::to_string(a);
  } else if (exponent < 0) {
    // Exponents -1 to -4 use leading zeros. For example, 0.05 has digits "5" and exponent -2,
    // which gives "0." + "0" + "5".
    out += "0." + std::string(size_t(-exponent - 1), '0') + digits;
  } else {
    // The integer part takes exponent+1 digits and is padded with zeros. For example, 500 has
    // digits "5" and exponent 2, which gives "500" with no fraction.
    std::string ip = digits.substr(0, std::min(digits.size(), size_t(exponent) + 1));
    ip.resize(size_t(exponent) + 1, '0');
    out += ip;
    if (digits.size() > size_t(exponent) + 1) out += "." + digits.substr(size_t(exponent) + 1);
  }
  return QString::fromStdString(out);
}

QString summaryLoadText(float load) { return std::isfinite(load) ? singleText(load) : QString(); }

// A negative width leaves column widths as they are. A caption list shorter than the column count
// gives empty captions, because QStringList::value returns an empty string past its end.
void layoutTableHeader(Grid& g, const QStringList& row0, const QStringList& row1, int width,
                       const std::vector<int>& mergeCols) {
  for (int c = 0; c < g.cols(); ++c) {
    if (width >= 0) g.setColWidth(c, width);
    g.setColAlignment(c, Grid::kAlignCenterCenter);
  }
  g.setMergeRow(0, true);
  for (int c : mergeCols) g.setMergeCol(c, true);
  g.setMergeCells(true);  // equal neighbours merge within the fixed cells only
  for (int c = 0; c < g.cols(); ++c) {
    g.setText(0, c, row0.value(c));
    g.setText(1, c, row1.value(c));
  }
}

namespace {

const QString kDash = QStringLiteral("--");
constexpr int kReadOnly = 0;
constexpr int kEditKeyboardMouse = 2;

std::vector<int> allColumns(int n) {
  std::vector<int> v(static_cast<size_t>(n), 0);
  for (int c = 0; c < n; ++c) v[size_t(c)] = c;
  return v;
}

// Clears the grid, then fixes two caption rows and one number column before sizing it. Every table
// in this file starts here.
void prepareGrid(Grid& g, int cols, int rows) {
  g.clear();
  g.setFixedRows(2);
  g.setFixedCols(1);
  g.setCols(cols);
  g.setRows(rows);
}

// Where a data record table layout puts each value.
struct RecordLayout {
  // Every column index below is a grid column. An index of -1 never matches a cell column.
  int cols;
  int oilCol;       // -1: no oil-pressure column
  int timeCol;
  int intervalCol;  // first column of the "--" run of a load-step header row
  std::array<int, 8> gaugeCol;
  int downCol, upCol;
  bool roundGauges;  // gauge readings pass through roundHalfEven
  QStringList row0, row1;
};

// 14 columns: number, load, time, interval, gauges 1# to 4#, the 向下 and 向上 means, then gauges 5#
// to 8#. Gauge readings are rounded, because recordTableRoundsGauges(false) returns true.
RecordLayout generalLayout() {
  const QString ed = QStringLiteral("各表读数(mm)"), wy = QStringLiteral("位移(mm)");
  const QString bh = QStringLiteral("编号"), hz = QStringLiteral("荷载值(kN)"),
                sj = QStringLiteral("记录时间(min)"), jg = QStringLiteral("间隔(min)");
  RecordLayout L{14, -1, 2, 3, {4, 5, 6, 7, 10, 11, 12, 13}, 8, 9, recordTableRoundsGauges(false), {}, {}};
  L.row0 = QStringList{bh, hz, sj, jg, ed, ed, ed, ed, wy, wy, ed, ed, ed, ed};
  L.row1 = QStringList{bh, hz, sj, jg, QStringLiteral("位移1"), QStringLiteral("位移2"), QStringLiteral("位移3"),
                       QStringLiteral("位移4"), QStringLiteral("向下"), QStringLiteral("向上"),
                       QStringLiteral("位移5"), QStringLiteral("位移6"), QStringLiteral("位移7"),
                       QStringLiteral("位移8")};
  return L;
}

// Inserts the oil column at 2 and shifts every later column by one. The captions are inserted at
// the same index, so both lists grow to 15, matching cols.
RecordLayout oilPressureLayout() {
  RecordLayout L = generalLayout();
  L.cols = 15;
  L.oilCol = 2;
  L.timeCol = 3;
  L.intervalCol = 4;
  L.gaugeCol = {5, 6, 7, 8, 11, 12, 13, 14};
  L.downCol = 9;
  L.upCol = 10;
  L.row0.insert(2, QStringLiteral("油压"));
  L.row1.insert(2, QStringLiteral("油压"));
  return L;
}

// Six gauges come before the two mean columns and two after them. Gauge readings are not rounded
// here.
RecordLayout code61Layout() {
  const QString ed = QStringLiteral("各表读数(mm)"), wy = QStringLiteral("位移(mm)");
  const QString bh = QStringLiteral("编号"), hz = QStringLiteral("荷载值(kN)"), yy = QStringLiteral("油压"),
                sj = QStringLiteral("记录时间(min)"), jg = QStringLiteral("间隔(min)");
  RecordLayout L{15, 2, 3, 4, {5, 6, 7, 8, 9, 10, 13, 14}, 11, 12, recordTableRoundsGauges(true), {}, {}};
  L.row0 = QStringList{bh, hz, yy, sj, jg, ed, ed, ed, ed, ed, ed, wy, wy, ed, ed};
  L.row1 = QStringList{bh, hz, yy, sj, jg, QStringLiteral("位移1"), QStringLiteral("位移2"),
                       QStringLiteral("位移3"), QStringLiteral("位移4"), QStringLiteral("位移5"),
                       QStringLiteral("位移6"), QStringLiteral("向下"), QStringLiteral("向上"),
                       QStringLiteral("位移7"), QStringLiteral("位移8")};
  return L;
}

// Whether a gauge column shows its reading: the channel setting reads as the number 1
// (gauge 8#: as any non-zero number); a setting that is not a number shows it as well.
bool gaugeShown(const QString& setting, bool anyNonZero) {
  // For example, "1" shows the gauge and "0" shows "--". "2" shows "--" for 1# to 7# but shows the
  // reading for 8#.
  const auto v = parseNumber(setting);
  if (!v) return true;
  return anyNonZero ? *v != 0 : *v == 1;
}

// Rounds for the standard code first, then formats with two decimals.
QString tableValue(float v, int16_t code) { return format00(roundHalfEven(v, code)); }

// Header rows 31 to 34 take the gauge-channel settings 1# to 4#, and the weights of the
// group means follow them.
void syncGaugeFlagsFromSettings(Workspace& ws) {
  // Settings 29 to 32 go into records 31 to 34. A setting that toInt16 rejects still replaces the
  // header text but leaves that gauge's weight unchanged.
  for (int g = 0; g < 4; ++g) {
    ws.testRecords[31 + g].hdrText = ws.settings[size_t(29 + g)];
    if (auto v = toInt16(ws.settings[size_t(29 + g)])) ws.gaugeSelected[size_t(g)] = *v;
  }
}

// How the data record table forms its two mean columns: the gauges of each group, their
// weights (gaugeSelected) and the standard code the means are rounded for.
struct MeanRule {
  // The weights are a copy of gaugeSelected made by of(), so later changes to the workspace do not
  // reach a built table.
  std::array<int, 8> weights{};
  int16_t code = 0;
  bool threeGroups = false;  // code 61 with a gauge of 5# to 8# in use: 1# to 3#, 4# to 6#

  static MeanRule of(const Workspace& ws, bool code61) {
    const auto& sel = ws.gaugeSelected;
    // For example, with code61 and weights {1,1,1,1,0,0,1,0}, the 5#–8# sum is 1, so the down mean
    // uses gauges 0–2 and the up mean uses gauges 3–5.
    return {sel, ws.standardCode, code61 && sel[4] + sel[5] + sel[6] + sel[7] > 0};
  }
  // Gives "--" when the group's weights add up to 0, and an empty text when the mean is not
  // finite.
  QString mean(const std::array<float, 8>& gauge, std::span<const int> gauges) const {
    const auto m = gaugeMean(weights, gauge, gauges);
    if (!m) return kDash;
    if (!std::isfinite(*m)) return QString();
    return tableValue(*m, code);
  }
  QString down(const std::array<float, 8>& gauge) const {
    // Zero-based gauge indexes: 1# and 2# are indexes 0 and 1.
    static constexpr int kDown3[] = {0, 1, 2}, kDown2[] = {0, 1};
    return threeGroups ? mean(gauge, kDown3) : mean(gauge, kDown2);
  }
  QString up(const std::array<float, 8>& gauge) const {
    static constexpr int kUp3[] = {3, 4, 5}, kUp2[] = {2, 3};
    return threeGroups ? mean(gauge, kUp3) : mean(gauge, kUp2);
  }
};

// What the data record table shows of the readings, taken when the table is built: its
// rows are formatted when a view or a command first reads them, and show the values of
// the moment the table was built.
struct RecordRowSource {
  // A copy of one record taken at build time. Later edits to testRecords do not change what the
  // table shows.
  struct Row {
    FixedText<5> time;
    bool header;
    float load, oil;
    std::array<float, 8> gauge;
  };
  RecordLayout L;
  std::array<bool, 8> shown{};
  MeanRule means;
  std::vector<Row> rows;

  // The order of checks matters. Oil and time are handled before the header test, so header rows
  // still show their time and "--" for oil. Other header columns show "--" from intervalCol on and
  // nothing before it.
  std::optional<QString> cell(int k, int c) const {
    const Row& row = rows[size_t(k)];
    if (c == 0) return numberText(k + 1);
    if (c == 1) return recordTableLoadText(row.load);
    if (c == L.oilCol) return row.header ? kDash : recordTableOilText(row.oil);
    if (c == L.timeCol) return row.time.str();
    if (row.header) return c >= L.intervalCol ? std::optional<QString>(kDash) : std::nullopt;
    if (c == L.intervalCol) {
      // The first row and any row after a header show 0. Otherwise the difference wraps past
      // midnight: times of 1435 and 5 minutes give -1430, and adding 1440 gives 10.
      if (k == 0 || rows[size_t(k - 1)].header) return QStringLiteral("0");
      int d = timeTextToMinutes(row.time.str()) - timeTextToMinutes(rows[size_t(k - 1)].time.str());
      if (d < 0) d += 1440;
      return numberText(d);
    }
    for (int gi = 0; gi < 8; ++gi) {
      if (c != L.gaugeCol[size_t(gi)]) continue;
      const float v = row.gauge[size_t(gi)];
      // A hidden gauge shows "--" whatever its reading. The means still use the weights, not the
      // shown flags.
      if (!shown[size_t(gi)]) return kDash;
      return recordTableGaugeText(v, means.code, L.roundGauges);
    }
    if (c == L.downCol) return means.down(row.gauge);
    if (c == L.upCol) return means.up(row.gauge);
    return std::nullopt;
  }
};

// Sets the gauge weights from header rows 31 to 34, switches the view and lays out the captions.
// It then snapshots the readings into a RecordRowSource and hands the grid a filler that reads
// from it.
void buildRecordTable(Form2& f, int screenWidth, const RecordLayout& L, bool code61) {
  Workspace& ws = f.ws;
  auto& t = ws.testRecords;
  for (int g = 0; g < 4; ++g) {
    // A flag that is not numeric is reset to "1" before the weight is read. An empty flag
    // therefore counts as a gauge in use.
    if (!isNumeric(t[31 + g].hdrText.str())) t[31 + g].hdrText = QStringLiteral("1");
    if (auto v = toInt16(t[31 + g].hdrText.trimmed())) ws.gaugeSelected[size_t(g)] = *v;
  }

  ws.gridView = 3;
  f.updateCommandStates();

  Grid& g = f.fg2;
  g.setEditable(kEditKeyboardMouse);
  ws.screenWidthPixels = screenWidth;
  // 27 rows: two caption rows plus rows 2 to 26, numbered 1 to 25.
  prepareGrid(g, L.cols, 27);
  g.setWordWrap(true);
  layoutTableHeader(g, L.row0, L.row1, columnWidthForScreen(screenWidth, 1200), allColumns(L.cols));
  for (int r = 2; r <= 26; ++r) g.setText(r, 0, numberText(r - 1));
  g.autoSize(0);

  auto src = std::make_shared<RecordRowSource>();
  src->L = L;
  // readingCount is clamped to 0..kTableRows. The loop can stop earlier at a kListEnd record, so
  // rows may hold fewer than n entries.
  const int n = std::clamp(ws.readingCount, 0, kTableRows);
  src->rows.reserve(size_t(n));
  bool flagsSynced = false;
  for (int k = 0; k < n; ++k) {
    const DataRecord& rec = t[k];
    if (rec.readTime.is(kListEnd)) break;
    const bool header = rec.readTime.is(kStepHeader);
    // Every reading row is averaged with one set of gauge flags: the gauge-channel
    // settings, taken into header rows 31 to 34 once before the first reading row.
    if (!header && !flagsSynced) {
      syncGaugeFlagsFromSettings(ws);
      flagsSynced = true;
    }
    src->rows.push_back({rec.readTime, header, rec.load, rec.oilPressure, rec.gauge});
  }
  // Only 8# is shown for any non-zero setting.
  for (int gi = 0; gi < 8; ++gi) src->shown[size_t(gi)] = gaugeShown(ws.settings[size_t(29 + gi)], gi == 7);
  // The means are taken after the sync. Without any reading row, the weights come only from the
  // header flags read above.
  src->means = MeanRule::of(ws, code61);

  g.setRows(std::max(27, n + 2));
  const int filled = int(src->rows.size());
  // The lambda holds the shared source, so the snapshot lives as long as the grid keeps the
  // filler.
  g.setRowFiller(2, filled + 1, [src](int r, int c) { return src->cell(r - 2, c); });
  // With no readings, the grid ends at 26 rows.
  g.setRows(n > 0 ? n + 2 : 26);
  // Row r shows record r - 2 of the reading list.
  ws.recordRowOrigins.assign(size_t(g.rows()), RecordRowOrigin{});
  // Rows without a record keep a default RecordRowOrigin.
  for (int r = 2; r < filled + 2 && r < g.rows(); ++r) ws.recordRowOrigins[size_t(r)].record = r - 2;
  // With more than 14 rows, the grid scrolls so that the last 12 are in view.
  if (g.rows() > 14) g.setTopRow(g.rows() - 12);
  g.touch();
}

}  // namespace

std::optional<QString> recordTableLoadText(float load) {
  if (auto whole = toInt32(double(load))) return numberText(*whole);
  return std::nullopt;
}

QString recordTableOilText(float oil) { return format00(oil); }

QString recordTableGaugeText(float gauge, int16_t standardCode, bool rounded) {
  return rounded ? tableValue(gauge, standardCode) : format00(gauge);
}

bool recordTableRoundsGauges(bool code61Layout) { return !code61Layout; }

// Builds the same MeanRule that the table uses, so these texts match its mean columns.
RecordTableMeans recordTableMeanTexts(const Workspace& ws, const std::array<float, 8>& gauge, bool code61Layout) {
  const MeanRule rule = MeanRule::of(ws, code61Layout);
  return {rule.down(gauge), rule.up(gauge)};
}

namespace form2 {

void souDat_Click(Form2& f) { souDat_Click(f, currentScreenWidthPixels(f.ws)); }

// Code 61 takes precedence over fileKind 3.
void souDat_Click(Form2& f, int screenWidthPixels) {
  if (f.ws.standardCode == 61) souDat_Click1(f, screenWidthPixels);
  else if (f.ws.fileKind == 3) souDat_Click3(f, screenWidthPixels);
  else souDat_Click2(f, screenWidthPixels);
}

void souDat_Click1(Form2& f, int w) { buildRecordTable(f, w, code61Layout(), true); }
void souDat_Click2(Form2& f, int w) { buildRecordTable(f, w, generalLayout(), false); }
void souDat_Click3(Form2& f, int w) { buildRecordTable(f, w, oilPressureLayout(), false); }

void MenuAssemble_Click(Form2& f) { MenuAssemble_Click(f, currentScreenWidthPixels(f.ws)); }

void MenuAssemble_Click(Form2& f, int screenWidthPixels) {
  Workspace& ws = f.ws;
  // The list and point arrays are rebuilt first, because lastStepIndex and the three point arrays
  // below come from them.
  rebuildListAndPoints(ws);
  ws.gridView = 2;
  f.updateCommandStates();
  ws.screenWidthPixels = screenWidthPixels;

  const auto& sel = ws.gaugeSelected;
  // Pile-top columns need a weight of exactly 1 among 5# to 8#. A weight of 2 adds no columns
  // here, although MeanRule counts any positive sum.
  const bool pileTop = sel[4] == 1 || sel[5] == 1 || sel[6] == 1 || sel[7] == 1;
  const int cols = pileTop ? 10 : 8;
  Grid& g = f.fg2;
  // Two caption rows plus lastStepIndex+1 step rows.
  prepareGrid(g, cols, ws.lastStepIndex + 3);
  g.setEditable(kReadOnly);
  const QString bh = QStringLiteral("编号"), jz = QStringLiteral("加载值(kN)"), ls = QStringLiteral("加载历时(min)"),
                xx = QStringLiteral("向下位移(mm)"), xs = QStringLiteral("向上位移(mm)"),
                zd = QStringLiteral("桩顶位移(mm)"), bj = QStringLiteral("本级"), lj = QStringLiteral("累计");
  QStringList row0{bh, jz, ls, ls, xx, xx, xs, xs};
  QStringList row1{bh, jz, bj, lj, bj, lj, bj, lj};
  if (pileTop) {
    row0 << zd << zd;
    row1 << bj << lj;
  }
  layoutTableHeader(g, row0, row1, columnWidthForScreen(screenWidthPixels, 1200), allColumns(cols));

  const int16_t code = ws.standardCode;
  for (int k = 0; k <= ws.lastStepIndex; ++k) {
    const int r = k + 2;
    g.setText(r, 0, numberText(k + 1));
    auto stepCells = [&](const std::vector<StepPoint>& points, int col) {
      // A step beyond a group's point array leaves that group's two cells empty.
      if (size_t(k) >= points.size()) return;
      g.setText(r, col, tableValue(points[size_t(k)].stepSettlement, code));
      g.setText(r, col + 1, tableValue(points[size_t(k)].cumulativeSettlement, code));
    };
    if (size_t(k) < ws.downwardStepPoints.size()) {
      const StepPoint& p = ws.downwardStepPoints[size_t(k)];
      g.setText(r, 1, singleText(p.load));
      // The step duration is written only when its text reads as a whole number.
      if (auto m = toInt32(p.stepDuration.trimmed())) g.setText(r, 2, numberText(*m));
      g.setText(r, 3, numberText(p.cumulativeDuration));
    }
    stepCells(ws.downwardStepPoints, 4);
    stepCells(ws.upwardStepPoints, 6);
    if (pileTop) stepCells(ws.pileTopStepPoints, 8);
  }
  g.touch();
}

}  // namespace form2
}  // namespace vkt
