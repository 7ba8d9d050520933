#include "report/reportparts.h"

#include <algorithm>
#include <cmath>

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

QString projectLine(const Workspace& ws) {
  const QString name = ws.testRecords[7].hdrLongText.trimmed();
  const QString number = ws.testRecords[8].hdrText.trimmed();
  const QString date = testDateText(ws);
  return QStringLiteral("工程名称:") + padded(name, 25) +
         (ws.pileTest ? QStringLiteral("  试桩编号: ") : QStringLiteral("  试点编号: ")) + padded(number, 14) +
         QStringLiteral("检测日期: ") + date;
}

void printTitleAndProjectLine(const Workspace& ws, ReportDocument& vp, const QString& title) {
  const QString line = projectLine(ws);
  printTableTitle(vp, title);
  vp.setFontSize(10.5);
  vp.setBold(false);
  vp.setTextAlign(ReportDocument::kAlignLeft);
  vp.paragraph(line);
}

MarginAdditions marginAdditions(const PrintState& ps) {
  const auto within = [&ps](InfoKey key, double most) -> std::optional<double> {
    const auto v = infoNumber(ps, key);
    if (!v || std::isnan(*v)) return std::nullopt;
    return std::clamp(*v, kLeastMarginAddition, most);
  };
  return {within(info::topMarginAdd, kMostTopAddition), within(info::bottomMarginAdd, kMostBottomAddition),
          within(info::leftMarginAdd, kMostSideAddition), within(info::rightMarginAdd, kMostSideAddition)};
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
