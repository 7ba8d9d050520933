#pragma once
// Writing the edited data record table in fg2 back to the reading list, and what the
// edit commands need to know about the table the grid shows: its layout, its columns
// and how many of its rows are readings.
#include <array>
#include <optional>

#include "workspace/form2.h"

namespace vkt {

// The three layouts of the data record table.
enum class RecordTableLayout { Standard, OilPressure, Code61 };

// Where a layout of the data record table puts each value, by grid column.
struct RecordTableColumns {
  int cols;                     // 14 standard, 15 oil-pressure and code 61
  int loadCol;                  // 1
  int oilCol;                   // -1 in the standard layout
  int timeCol;                  // 2 standard, 3 otherwise
  int intervalCol;              // the column after the time
  std::array<int, 8> gaugeCol;  // gauges 1# to 8#
  int downCol, upCol;           // the two group means (display only)
};

RecordTableColumns recordTableColumns(RecordTableLayout layout);

// The layout the data record table is built in: code 61 first, then an oil-pressure
// file, else the standard layout.
RecordTableLayout recordTableLayoutFor(const Workspace& ws);

// The layout of the data record table that fg2 really shows, recognised by gridView 3,
// editing switched on, the column count and the captions; nullopt while the grid shows
// any other table (the converted data, the start-up header, the summary...).
std::optional<RecordTableLayout> shownRecordTableLayout(const Form2& f);
inline bool recordTableShown(const Form2& f) { return shownRecordTableLayout(f).has_value(); }

// The layout the edit handlers work with: the one shown when the grid shows the data
// record table, else the one the workspace would build.
RecordTableLayout editLayout(const Form2& f);

// Number of grid rows (from row 2 on) that stand for readings of the reading list:
// 0 when the data record table is not shown or shows the placeholder rows of an empty
// reading list; never more than 3300, so the end marker keeps a record of its own.
int recordTableReadingRows(const Form2& f);

// Whether grid row `row` of the shown data record table stands for a reading.
inline bool isReadingRow(const Form2& f, int row) {
  return row >= 2 && row < 2 + recordTableReadingRows(f);
}

// Row moves of the data record table carry each row's origin (the record it came from,
// the cells typed since) along with its texts. copyRecordTableRow copies row `from`'s
// cells from column `firstCol` on, and its origin, into row `to`; setRecordTableRows
// changes the row count, new rows standing for no record yet.
void copyRecordTableRow(Form2& f, int from, int to, int firstCol);
void setRecordTableRows(Form2& f, int rows);
// The user typed into a cell: the write-back takes its text even where it reads as the
// value the row came from.
void markTypedCell(Form2& f, int row, int col);

namespace form2 {

// Copies load, oil pressure, time and gauge cells of the data record table into the
// reading list and ends the list after the last row. Each row's record starts from the
// values of the record the row came from, so what the table does not show (a gauge shown
// "--", gauge 12#, gauges 9# to 11#, an oil pressure without its column) moves with the
// row. A load, oil pressure or gauge cell that still shows the value of the record its
// row came from, and was not typed into, keeps that stored value (the table shows loads
// whole and the rest with two decimals); every other cell is read from its text.
// Afterwards row r comes from record r - 2. Does nothing unless the grid really shows
// the data record table with readings.
void savejlb(Form2& f);

// First visible row and current row as they were kept in gridTopRow and gridRow; the
// last row when the table has become shorter.
void restoreCursor(Form2& f);

// What follows every change of the data record table: the write-back, the recompute
// chain, the table rebuilt where the caller asks for it, the curve and the cursor.
void afterRecordTableEdit(Form2& f, bool rebuildTable);

}  // namespace form2
}  // namespace vkt
