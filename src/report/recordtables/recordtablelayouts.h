#pragma once
// The table layouts of the record-table pages, as plain descriptions: the project table of
// the page head, the 10-, 11- and 15-column record tables, the pile-top record tables and
// the raw-data table. The page printers lay a description onto the report document.
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

#include "workspace/workspace.h"

namespace vkt {

// One cell of a heading row or of the project table (rows and columns from 1).
struct LayoutCell {
  int row = 1;
  int col = 1;
  QString text;
  int rowSpan = 1;
  int colSpan = 1;
};

// A record table: its columns, their width, the two heading rows, and for every table
// column the record-row column it shows (column 1 shows the running number).
struct RecordTableLayout {
  int columns = 0;
  std::optional<double> columnWidth;  // none: the document's default widths
  std::vector<LayoutCell> headings;
  std::vector<int> source;            // source[c - 1]: rows column of table column c; -1 none
};

// The project table of the page head: 8 columns, 3 rows.
struct ProjectTableLayout {
  std::optional<std::array<double, 8>> widths;  // none: the document's default widths
  std::vector<LayoutCell> cells;                // texts and the span of row 3
};

// The width of both tables of a page, from the left and right margin additions of the
// print settings (entries 43 and 44): 9300 twips with both 0. None when an addition is
// not a number.
std::optional<double> recordTableWidth(const Workspace& ws);

// The project table; `widened` for the 15-column layout (every column 250 twips wider).
ProjectTableLayout projectTableLayout(const Workspace& ws, std::optional<double> width, bool widened);

// The record table without the pile-top group: 10 columns (format one), 11 (format two,
// `oil`), or the 15-column table of standard 61.
RecordTableLayout recordTableLayout(std::optional<double> width, bool oil);
RecordTableLayout standard61Layout(std::optional<double> width);
// The raw-data table: the 10-column geometry, headed by what the raw rows hold.
RecordTableLayout rawTableLayout(std::optional<double> width);

// Pile-top gauges in use (elements 4 to 7 of gaugeSelected equal to 1) and the number of
// pile-top columns: the count, except that 3 gives 4.
int pileTopGaugeCount(const Workspace& ws);
int pileTopColumnCount(int gaugeCount);
// The record table with the pile-top group for the gauges in use; with none in use the
// layout without it (recordTableLayout).
RecordTableLayout pileTopLayout(const Workspace& ws, std::optional<double> width, bool oil);

// The title of a page: the report title followed by "记录表" or "原始数据表".
QString recordPageTitle(const Workspace& ws, bool recordTable);

// Whether the sign-off boxes carry their labels (entry 50's first flag on a record table,
// its seventh on a raw table; a flag that is not a digit labels them too).
bool signOffLabelled(const Workspace& ws, bool recordTable);

}  // namespace vkt
