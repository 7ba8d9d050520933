#pragma once
// The tables of the main grid fg2: the data record table (gridView 3, three layouts),
// the load-settlement table (gridView 1) with the procedures that move the list between
// the records and that table, and the summary table (gridView 2).
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

#include "workspace/form2.h"

namespace vkt {

// Column width in twips for a screen width in pixels: 800 -> 950, 1024 -> 1150,
// 1280 -> 1300, 1440 or more -> 1400, any other width -> `otherWidth`.
int columnWidthForScreen(int screenWidthPixels, int otherWidth);

// The screen width in pixels (the primary screen's; the last known value without one).
int currentScreenWidthPixels(const Workspace& ws);

// A single-precision number as general text: at most 7 significant digits, no trailing
// zeros, exponent form from 1E+07 on and below 1E-04 ("3E+07", "62.5", "500").
QString singleText(float value);
// A load in a document's summary table: singleText, or the empty text for a load that is
// not finite (the grids show "0" there; the printed report leaves such a cell blank).
QString summaryLoadText(float load);

// Writes captions into rows 0 and 1 and sets widths, centred alignment, the merge flags of
// row 0 and of the listed columns, merging within the fixed cells only.
void layoutTableHeader(Grid& g, const QStringList& row0, const QStringList& row1, int width,
                       const std::vector<int>& mergeCols);

// How the data record table shows a reading's stored values: the load as a whole number
// (halves to even; nullopt when it has none), the oil pressure with two decimals, and a
// gauge with two decimals, `rounded` through roundHalfEven for `standardCode` first (every
// layout but that of code 61, recordTableRoundsGauges).
std::optional<QString> recordTableLoadText(float load);
QString recordTableOilText(float oil);
QString recordTableGaugeText(float gauge, int16_t standardCode, bool rounded);
bool recordTableRoundsGauges(bool code61Layout);

// The texts the data record table shows in a reading's two mean columns (向下, 向上) for
// its gauges: the mean of each group's gauges weighted by gaugeSelected, through
// roundHalfEven with two decimals, or "--" for a group without a gauge in use. The groups
// are 1# and 2#, 3# and 4#; in the code-61 layout 1# to 3# and 4# to 6# while a gauge of
// 5# to 8# is in use.
struct RecordTableMeans {
  QString down, up;
};
RecordTableMeans recordTableMeanTexts(const Workspace& ws, const std::array<float, 8>& gauge, bool code61Layout);

namespace form2 {

// The data record table: the code-61 layout, the oil-pressure layout or the general one.
void souDat_Click(Form2& f);
void souDat_Click(Form2& f, int screenWidthPixels);
void souDat_Click1(Form2& f, int screenWidthPixels);  // standard code 61
void souDat_Click2(Form2& f, int screenWidthPixels);  // general layout
void souDat_Click3(Form2& f, int screenWidthPixels);  // oil-pressure files

// The summary table: rebuilds the list and point arrays, then one row per step.
void MenuAssemble_Click(Form2& f);
void MenuAssemble_Click(Form2& f, int screenWidthPixels);

// The load-settlement table: one row per list row, as the last build left the list.
// Rows 0 and 1 are captions; grid row j + 2 shows list row j: column 0 the row number,
// 1 the load, 2 the minutes, 3 and 4 the downward displacement gained in the step and the
// cumulative downward displacement, 5 and 6 the same for the upward group.
void hzcjB_Click(Form2& f);
void hzcjB_Click(Form2& f, int screenWidthPixels);

// Writes the list rows into the load-settlement table (load, minutes, downward and
// upward displacement) and then runs refreshAv.
void showLoadSettlementList(Form2& f);
// In the load-settlement table: cleans the value cells and recomputes columns 3 and 5
// (the displacement gained in the current step) from columns 4 and 6, then redraws the curves
// (through the redrawCurves hook).
void refreshAv(Form2& f);
// In the load-settlement table: writes the rows back into lsLoad, lsMinutes and
// settlement of the list and ends the list after the last row.
void readLoadSettlementGrid(Form2& f);

}  // namespace form2
}  // namespace vkt
