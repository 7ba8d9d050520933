/*
 * Turns workspace settings and header records into plain descriptions of the record-table pages.
 * recordTableWidth gives the total width that the other builders divide among their columns; a
 * missing width passes through as none, which leaves the document's default widths. Each
 * record-table layout pairs its heading cells, with their spans, with a source vector that maps
 * every table column to a record-row column. pileTopLayout extends the base headings and the
 * straight mapping with one column per shown pile-top gauge. The page title and the choice of
 * labelled sign-off boxes are also decided here.
 */
#include "report/recordtables/recordtablelayouts.h"

#include "workspace/infotable.h"
#include "report/reportparts.h"
#include "records/timehelpers.h"

namespace vkt {

namespace {

const QString kNumber = QStringLiteral("编号");
const QString kLoad = QStringLiteral("荷载(kN)");
const QString kOil = QStringLiteral("油压");
const QString kTime = QStringLiteral("时间");
const QString kInterval = QStringLiteral("间隔(min)");
const QString kReadings = QStringLiteral("各表读数(mm)");
const QString kDisplacement = QStringLiteral("位移(mm)");
const QString kDown = QStringLiteral("向下");
const QString kUp = QStringLiteral("向上");

QString gaugeLabel(int n) { return QStringLiteral("表%1").arg(n); }

// Column 1 the running number, columns 2 onwards rows columns 0 onwards.
std::vector<int> straightSource(int columns) {
  std::vector<int> s(static_cast<size_t>(columns));
  s[0] = -1;
  // With 10 columns the result is {-1, 0, 1, … 8}: table column c reads record-row column c − 2.
  for (int c = 2; c <= columns; ++c) s[size_t(c - 1)] = c - 2;
  return s;
}

// No width stays no width; otherwise each column gets width / by + plus, for example 9300 / 15 +
// 133 = 753 for the standard-61 table.
std::optional<double> divided(std::optional<double> width, int by, double plus = 0) {
  if (!width) return std::nullopt;
  return *width / by + plus;
}

// The headings shared by the 10- and 11-column layouts and the pile-top layouts: the
// row-spanning captions, the gauge readings 1# to 4# and the two displacement columns.
std::vector<LayoutCell> baseHeadings(bool oil) {
  std::vector<LayoutCell> h{{1, 1, kNumber, 2}, {1, 2, kLoad, 2}};
  // With the oil column present, every caption after the load moves one column to the right.
  const int o = oil ? 1 : 0;
  if (oil) h.push_back({1, 3, kOil, 2});
  h.push_back({1, 3 + o, kTime, 2});
  h.push_back({1, 4 + o, kInterval, 2});
  // The readings caption spans four columns in row 1; the gauge labels 1# to 4# sit beneath it in
  // row 2, at columns 5 + o to 8 + o.
  h.push_back({1, 5 + o, kReadings, 1, 4});
  for (int g = 1; g <= 4; ++g) h.push_back({2, 4 + o + g, gaugeLabel(g)});
  h.push_back({1, 9 + o, kDisplacement, 1, 2});
  h.push_back({2, 9 + o, kDown});
  h.push_back({2, 10 + o, kUp});
  return h;
}

}  // namespace

std::optional<double> recordTableWidth(const Workspace& ws) {
  const auto additions = sideMarginAdditions(ws);
  if (!additions) return std::nullopt;
  // Each unit of a margin addition takes 2.2 × 9 = 19.8 twips off the width: additions 10 and 10
  // give (800 − 44) × 9 + 2100 = 8904.
  return (800 - 2.2 * additions->first - 2.2 * additions->second) * 9 + 1800 + 300;
}

ProjectTableLayout projectTableLayout(const Workspace& ws, std::optional<double> width, bool widened) {
  ProjectTableLayout p;
  if (width) {
    // The widths alternate around b by ±100 and still add up to 8b; width 9300 gives b = 1162.5.
    const double b = *width / 8 + (widened ? 250 : 0);
    p.widths = std::array<double, 8>{b, b - 100, b, b + 100, b, b + 100, b, b - 100};
  }
  auto header = [&](int row) { return ws.testRecords[row].hdrText.trimmed(); };
  const QStringList row1{QStringLiteral("试桩编号"), header(8), QStringLiteral("试桩类型"), header(52),
                         QStringLiteral("桩径(mm)"), header(10), QStringLiteral("桩长(m)"), header(11)};
  const QStringList row2{QStringLiteral("桩端持力层"), header(54), QStringLiteral("工程名称"),
                         ws.testRecords[7].hdrLongText.trimmed(), QStringLiteral("测试日期"), testDateText(ws),
                         QStringLiteral("加载方法"), header(57)};
  // Rows 1 and 2 alternate caption and value across the eight columns; header(row) is the trimmed
  // hdrText of that test record.
  for (int c = 1; c <= 8; ++c) p.cells.push_back({1, c, row1[c - 1]});
  for (int c = 1; c <= 8; ++c) p.cells.push_back({2, c, row2[c - 1]});
  // Row 3 is a single empty cell spanning all eight columns.
  p.cells.push_back({3, 1, QString(), 1, 8});
  return p;
}

RecordTableLayout recordTableLayout(std::optional<double> width, bool oil) {
  RecordTableLayout l;
  l.columns = oil ? 11 : 10;
  l.columnWidth = divided(width, l.columns);
  l.headings = baseHeadings(oil);
  l.source = straightSource(l.columns);
  return l;
}

RecordTableLayout standard61Layout(std::optional<double> width) {
  RecordTableLayout l;
  l.columns = 15;
  l.columnWidth = divided(width, 15, 133);
  l.headings = {{1, 1, kNumber, 2}, {1, 2, kLoad, 2}, {1, 3, kOil, 2}, {1, 4, kTime, 2}, {1, 5, kInterval, 2},
                {1, 6, kReadings, 1, 6}};
  // Gauges 1# to 6# take columns 6 to 11, and columns 12 to 15 hold the two displacement pairs.
  for (int g = 1; g <= 6; ++g) l.headings.push_back({2, 5 + g, gaugeLabel(g)});
  l.headings.push_back({1, 12, QStringLiteral("平均位移"), 1, 2});
  l.headings.push_back({2, 12, kDown});
  l.headings.push_back({2, 13, kUp});
  l.headings.push_back({1, 14, QStringLiteral("桩顶位移"), 1, 2});
  l.headings.push_back({2, 14, gaugeLabel(7)});
  l.headings.push_back({2, 15, gaugeLabel(8)});
  l.source = straightSource(15);
  return l;
}

RecordTableLayout rawTableLayout(std::optional<double> width) {
  // The raw rows hold the load, the time, gauges 1# to 4#, the change of the four-gauge
  // mean, the mean and the running sum of the changes within the step.
  RecordTableLayout l;
  l.columns = 10;
  l.columnWidth = divided(width, 10);
  // Gauge 1# spans both heading rows in column 4, while gauges 2# to 4# and the change column sit
  // under the readings caption, which spans columns 5 to 8.
  l.headings = {{1, 1, kNumber, 2},
                {1, 2, kLoad, 2},
                {1, 3, kTime, 2},
                {1, 4, gaugeLabel(1), 2},
                {1, 5, QStringLiteral("读数及变化(mm)"), 1, 4},
                {2, 5, gaugeLabel(2)},
                {2, 6, gaugeLabel(3)},
                {2, 7, gaugeLabel(4)},
                {2, 8, QStringLiteral("变化")},
                {1, 9, QStringLiteral("平均位移(mm)"), 1, 2},
                {2, 9, QStringLiteral("平均")},
                {2, 10, QStringLiteral("累计")}};
  l.source = straightSource(10);
  return l;
}

int pileTopGaugeCount(const Workspace& ws) {
  int k = 0;
  // Only the value 1 counts as in use; any other value in elements 4 to 7 adds nothing.
  for (int g = 4; g < 8; ++g) k += ws.gaugeSelected[size_t(g)] == 1 ? 1 : 0;
  return k;
}

int pileTopColumnCount(int gaugeCount) { return gaugeCount == 3 ? 4 : gaugeCount; }

RecordTableLayout pileTopLayout(const Workspace& ws, std::optional<double> width, bool oil) {
  const int k = pileTopGaugeCount(ws);
  // With no pile-top gauge in use there is no pile-top group, so the plain layout of the same
  // format is returned.
  if (k == 0) return recordTableLayout(width, oil);
  const int columnsBefore = oil ? 11 : 10;
  const int kc = pileTopColumnCount(k);
  RecordTableLayout l;
  l.columns = columnsBefore + kc;
  l.columnWidth = divided(width, l.columns);
  l.headings = baseHeadings(oil);
  l.headings.push_back({1, columnsBefore + 1, QStringLiteral("桩顶"), 1, kc});
  // The base source has columnsBefore entries, so the first pile-top gauge lands in table column
  // columnsBefore + 1.
  l.source = straightSource(columnsBefore);
  // Gauge n# (5 to 8) is rows column n + 4 in format one and n + 5 in format two.
  std::vector<int> gauges;
  for (int n = 5; n <= 8; ++n) {
    // With three or four gauges in use, all of 5# to 8# get a column, even an unselected one; with
    // one or two, only the selected ones do. For example, 5# and 7# selected in format one give
    // table columns 11 and 12, which read record-row columns 9 and 11.
    if (kc == 4 || ws.gaugeSelected[size_t(n - 1)] == 1) gauges.push_back(n);
  }
  for (int n : gauges) {
    const int col = int(l.source.size()) + 1;
    l.headings.push_back({2, col, gaugeLabel(n)});
    l.source.push_back(n + 4 + (oil ? 1 : 0));
  }
  return l;
}

QString recordPageTitle(const Workspace& ws, bool recordTable) {
  return reportTitle(ws) + (recordTable ? QStringLiteral("记录表") : QStringLiteral("原始数据表"));
}

bool signOffLabelled(const Workspace& ws, bool recordTable) {
  // A flag compares as a number; a character that is not a digit fails the comparison,
  // and the labelled boxes are then written, as they always have been.
  auto unreadable = [&](int position) { return signOffSet(ws, position, true) != signOffSet(ws, position, false); };
  // Either flag being unreadable labels both kinds of page; otherwise a record table is labelled
  // by its own flag, and a raw table by the raw-table flag on the next line.
  if (unreadable(kSignOffRecordTable) || (recordTable && signOffSet(ws, kSignOffRecordTable, false))) return true;
  return unreadable(kSignOffRawTable) || (!recordTable && signOffSet(ws, kSignOffRawTable, false));
}

}  // namespace vkt
