#include "report/reportparts.h"

#include <algorithm>
#include <cmath>

#include "documents/numberroom.h"
#include "workspace/infotable.h"
#include "records/timehelpers.h"

namespace vkt {

QString reportTitle(const Workspace& ws) { return ws.testRecords[13].hdrText.trimmed(); }

void printTableTitle(ReportDocument& vp, const QString& title) {
  vp.setFontSize(18);
  vp.paragraph(QString());
  vp.setBold(true);
  vp.setTextAlign(ReportDocument::kAlignCentre);
  vp.setFontSize(18);
  vp.paragraph(title);
  vp.setFontSize(20);
  vp.paragraph(QString());
}

namespace {
QString padded(const QString& text, int width) {
  const int room = width - 2 * int(text.size());
  return room >= 0 ? text + QString(room, QLatin1Char(' ')) : text;
}
}  // namespace

QStringList projectLinePieces(const Workspace& ws) {
  const QString name = ws.testRecords[7].hdrLongText.trimmed();
  const QString number = ws.testRecords[8].hdrText.trimmed();
  const QString date = testDateText(ws);
  // The name breaks between its own pieces, its label stays with the first of them; the
  // number and the date each go whole with their labels.
  QStringList pieces;
  const QString paddedName = padded(name, 25) + QStringLiteral("  ");
  for (QStringView piece : textPieces(paddedName)) pieces << piece.toString();
  if (pieces.isEmpty()) pieces << QString();
  pieces.front().prepend(QStringLiteral("工程名称:"));
  pieces << (ws.pileTest ? QStringLiteral("试桩编号: ") : QStringLiteral("试点编号: ")) + padded(number, 14)
         << QStringLiteral("检测日期: ") + date;
  return pieces;
}

QString projectLine(const Workspace& ws) { return projectLinePieces(ws).join(QString()); }

void printTitleAndProjectLine(const Workspace& ws, ReportDocument& vp, const QString& title) {
  const QStringList line = projectLinePieces(ws);
  printTableTitle(vp, title);
  vp.setFontSize(10.5);
  vp.setBold(false);
  vp.setTextAlign(ReportDocument::kAlignLeft);
  vp.paragraph(line);
}

namespace {

// The tables that are the widest for some sum of the side additions: their width at 0 and
// what a unit of the sum widens them by. The summary with the pile-top group has ten
// columns of 1125 - 4.5 (L + R) twips; the project table of the standard-61 record pages
// eight of 1162.5 - 2.475 (L + R) + 250 on average. Every other table is narrower.
struct WideTable {
  double width, perUnit;
};
constexpr WideTable kWidestTables[] = {{11250, 45}, {11300, 19.8}};

// A side below this is below any pair that fits (none does below about -20.3): it is taken
// as this, so that a pair's proportion stays a number.
constexpr double kFarSideAddition = -1000;

// How far the tables stand from the middle of the paper: the middle of the space between
// the margins, which a positive addition widens by 20 twips a unit.
double tableShift(double left, double right) { return 10 * std::abs(std::max(left, 0.0) - std::max(right, 0.0)); }

}  // namespace

double tableEdgeRoom(double left, double right) {
  double widest = 0;
  for (const WideTable& t : kWidestTables) widest = std::max(widest, t.width - t.perUnit * (left + right));
  return (ReportDocument::kA4Width - widest) / 2 - tableShift(left, right);
}

bool sideAdditionsFit(double left, double right) {
  // Within rounding: a pair fitted to the room exactly fits.
  return left <= kMostSideAddition && right <= kMostSideAddition &&
         tableEdgeRoom(left, right) >= kLeastTableEdgeRoom - 1e-9;
}

std::pair<double, double> fittedSideAdditions(double left, double right) {
  const double l = std::clamp(left, kFarSideAddition, kMostSideAddition);
  const double r = std::clamp(right, kFarSideAddition, kMostSideAddition);
  if (sideAdditionsFit(l, r)) return {l, r};
  // The negative sides times k leave the shift as it is and the room grows as k falls; with
  // k = 0 every pair fits. The largest k for each wide table, the least of them, then each
  // negative side up to its whole unit (which only adds room).
  const double positive = std::max(l, 0.0) + std::max(r, 0.0), negative = std::min(l, 0.0) + std::min(r, 0.0);
  const double shift = tableShift(l, r);
  double k = 1;
  for (const WideTable& t : kWidestTables) {
    const double roomAtZero = (ReportDocument::kA4Width - t.width + t.perUnit * positive) / 2 - shift;
    k = std::min(k, (roomAtZero - kLeastTableEdgeRoom) / (t.perUnit / 2 * -negative));
  }
  k = std::max(k, 0.0);
  // (+ 0.0: a side brought up to 0 is 0, not -0.)
  const auto up = [k](double v) { return v < 0 ? std::ceil(k * v) + 0.0 : v; };
  return {up(l), up(r)};
}

MarginAdditions marginAdditions(const PrintState& ps) {
  const auto number = [&ps](InfoKey key) -> std::optional<double> {
    const auto v = infoNumber(ps, key);
    if (!v || std::isnan(*v)) return std::nullopt;
    return *v;
  };
  const auto within = [&](InfoKey key, double most) -> std::optional<double> {
    const auto v = number(key);
    if (!v) return std::nullopt;
    return std::clamp(*v, kLeastTopBottomAddition, most);
  };
  MarginAdditions a{within(info::topMarginAdd, kMostTopAddition), within(info::bottomMarginAdd, kMostBottomAddition),
                    number(info::leftMarginAdd), number(info::rightMarginAdd)};
  if (a.left || a.right) {
    const auto [l, r] = fittedSideAdditions(a.left.value_or(0), a.right.value_or(0));
    if (a.left) a.left = l;
    if (a.right) a.right = r;
  }
  return a;
}

std::optional<std::pair<double, double>> sideMarginAdditions(const Workspace& ws) {
  const MarginAdditions a = marginAdditions(ws);
  if (!a.left || !a.right) return std::nullopt;
  return std::make_pair(*a.left, *a.right);
}

void startListTable(const Workspace& ws, ReportDocument& vp, int cols, int rows, double width,
                    double perMarginUnit) {
  vp.setTableBorder(ReportDocument::kTableAllLines);
  vp.setTextAlign(ReportDocument::kAlignCentre);
  vp.setFontSize(10.5);
  vp.startTable();
  vp.setTableCols(cols);
  vp.setTableRows(rows);
  if (const auto lr = sideMarginAdditions(ws)) vp.setColWidths(width - perMarginUnit * (lr->first + lr->second));
  vp.setRowHeights(400);
  vp.setCellsAlign(ReportDocument::kAlignCentre);
}

void keepSignOffWithTable(ReportDocument& vp, double fontSize) {
  ReportFont font = vp.font();
  font.size = fontSize;
  vp.setTableKeepWithNext(kSignOffGap + ReportDocument::lineHeight(font));
}

double signOffTop(ReportDocument& vp, double top) {
  const double below = vp.currentY() + kSignOffGap;
  if (below <= top + 0.5) return top;
  if (below + ReportDocument::lineHeight(vp.font()) > vp.pageHeight() - vp.marginBottom()) {
    vp.newPage();
    return vp.currentY();
  }
  return below;
}

void printSignOffBoxes(ReportDocument& vp, const std::vector<SignOffBox>& boxes, double top) {
  const double y = signOffTop(vp, top);
  for (const SignOffBox& b : boxes) vp.textBox(b.text, b.left, y, 2000, 1000);
}

QString loadUnit(const Workspace& ws) { return ws.pileTest ? QStringLiteral("kN") : QStringLiteral("kPa"); }

}  // namespace vkt
