#include "report/recordtables/recordtablepages.h"

#include <algorithm>

#include "platform/vbconv.h"
#include "report/recordtables/recordtablelayouts.h"
#include "report/reportparts.h"

namespace vkt {

namespace {

constexpr double kRowHeight = 400;
constexpr double kMinRowHeight = 300;
constexpr double kSignOffFontSize = 14;
constexpr int kCentre = ReportDocument::kAlignCentre;

void prepareTable(ReportDocument& vp) {
  vp.setTextAlign(kCentre);
  vp.setTableBorder(ReportDocument::kTableAllLines);
}

void setCells(ReportDocument& vp, const std::vector<LayoutCell>& cells) {
  for (const LayoutCell& c : cells) {
    if (c.rowSpan > 1) vp.setCellRowSpan(c.row, c.col, c.rowSpan);
    if (c.colSpan > 1) vp.setCellColSpan(c.row, c.col, c.colSpan);
  }
  vp.setCellsAlign(kCentre);
  for (const LayoutCell& c : cells) vp.setCellText(c.row, c.col, c.text);
}

// The title, a spacing line and the project table.
void printPageHead(const Workspace& ws, ReportDocument& vp, bool recordTable, std::optional<double> width,
                   bool widened) {
  printTableTitle(vp, recordPageTitle(ws, recordTable));

  prepareTable(vp);
  vp.setBold(false);
  vp.addNamedStyle(QStringLiteral("Title"), true);
  vp.setFontSize(10.5);
  const ProjectTableLayout p = projectTableLayout(ws, width, widened);
  vp.startTable();
  vp.setTableCols(8);
  if (p.widths) {
    for (int c = 1; c <= 8; ++c) vp.setColWidth(c, (*p.widths)[size_t(c - 1)]);
  }
  vp.setTableRows(3);
  vp.setRowHeights(kRowHeight);
  setCells(vp, p.cells);
  vp.endTable();
}

// Rows are 400 twips high. When a project table with long texts has pushed the record
// table down so far that it would reach the sign-off line, the rows give up what is needed
// (down to 300 twips), so the page's readings stay on its sheet above the sign-off line.
double rowHeightFor(const ReportDocument& vp, int tableRows) {
  const double bottom = std::min(kSignOffTop - kSignOffGap, double(vp.pageHeight() - vp.marginBottom()));
  const double room = (bottom - vp.currentY()) / tableRows;
  if (room >= kRowHeight || room < kMinRowHeight) return kRowHeight;
  return room;
}

// The record table: the two heading rows, then one row per reading of the page. Rows that
// run over the page (a long text) go on under the heading rows repeated there, and the last
// rows go with the sign-off line when it does not fit below them.
void printTable(ReportDocument& vp, const RecordTableLayout& l, int firstRow, int rowCount, const RecordRows& rows) {
  prepareTable(vp);
  vp.addNamedStyle(QStringLiteral("Title"), true);
  vp.startTable();
  vp.setTableCols(l.columns);
  if (l.columnWidth) vp.setColWidths(*l.columnWidth);
  vp.setTableRows(rowCount + 2);
  vp.setRowHeights(rowHeightFor(vp, rowCount + 2));
  setCells(vp, l.headings);
  for (int i = 1; i <= rowCount; ++i) {
    const int r = firstRow + i - 1;
    vp.setCellText(i + 2, 1, numberText(firstRow + i));
    for (int c = 2; c <= l.columns; ++c) {
      const int source = l.source[size_t(c - 1)];
      if (source >= 0) vp.setCellText(i + 2, c, rows.cell(source, r));
    }
  }
  vp.setTableHeaderRows(2);
  keepSignOffWithTable(vp, kSignOffFontSize);
  vp.endTable();
}

// The sign-off line at y 14500 and the empty box that closes the page at y 15000; a table
// that still reaches below 14500 on this page pushes both down so they never cover its
// last row (onto a new page when no room is left).
void printSignOff(const Workspace& ws, ReportDocument& vp, bool recordTable) {
  vp.setFontSize(kSignOffFontSize);
  const double y = signOffTop(vp, kSignOffTop);
  const bool labelled = signOffLabelled(ws, recordTable);
  auto label = [&](const QString& text) { return labelled ? text : QString(); };
  printSignOffBoxes(vp, {{label(kSignTester), 1100}, {label(kSignEditor), 4500}, {label(kSignChecker), 7500}}, y);
  printSignOffBoxes(vp, {{QString(), 7000}}, y + 500);
}

enum class Family { Plain, Oil, PileTop, PileTopOil };

void printPage(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount, const RecordRows& rows,
               bool recordTable, Family family) {
  const std::optional<double> width = recordTableWidth(ws);
  const bool standard61 = recordTable && ws.standardCode == 61;
  const bool oil = family == Family::Oil || family == Family::PileTopOil;
  RecordTableLayout layout;
  if (standard61) layout = standard61Layout(width);
  else if (family == Family::PileTop || family == Family::PileTopOil) layout = pileTopLayout(ws, width, oil);
  else if (!recordTable && family == Family::Plain) layout = rawTableLayout(width);
  else layout = recordTableLayout(width, oil);

  printPageHead(ws, vp, recordTable, width, standard61);
  printTable(vp, layout, std::max(firstRow, 0), std::max(rowCount, 0), rows);
  printSignOff(ws, vp, recordTable);
}

}  // namespace

void printRecordTable(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount, const RecordRows& rows,
                      bool recordTable) {
  printPage(ws, vp, firstRow, rowCount, rows, recordTable, Family::Plain);
}

void printRecordTableOil(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount, const RecordRows& rows,
                         bool recordTable) {
  printPage(ws, vp, firstRow, rowCount, rows, recordTable, Family::Oil);
}

void printRecordTableWithPileTop(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount,
                                 const RecordRows& rows, bool recordTable) {
  printPage(ws, vp, firstRow, rowCount, rows, recordTable, Family::PileTop);
}

void printRecordTableWithPileTopOil(const Workspace& ws, ReportDocument& vp, int firstRow, int rowCount,
                                    const RecordRows& rows, bool recordTable) {
  printPage(ws, vp, firstRow, rowCount, rows, recordTable, Family::PileTopOil);
}

}  // namespace vkt
