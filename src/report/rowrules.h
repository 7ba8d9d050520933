#pragma once
// The rules that every record-table row builder shares: list counts, the refresh of the
// gauge selection and its downward fallback, the load, interval and gauge cells, the
// weighted group means and the pattern of the gauge and mean cells.
#include <QString>

#include <cstdint>
#include <optional>

#include "workspace/workspace.h"

namespace vkt {

// Rows of the reading list: rows 0 to readingCount - 1 up to the first "11111" time.
int readingListRows(const Workspace& ws);
// Rows of the raw list: rows 0 to rawReadingCount - 1 up to the first "11111" raw time.
int rawListRows(const Workspace& ws);

// Reloads the gauge selection from the header rows: gauges 1# to 4# from the texts of
// header rows 31 to 34 and, when `pileTopToo`, gauges 5# to 8# from the values of header
// rows 21 to 24; each text is made whole (halves to even), a text that is not a number
// (or is beyond a 16-bit whole number) leaves its gauge as it was.
void refreshGaugeSelection(Workspace& ws, bool pileTopToo);
// With none of gauges 1# to 4# selected, gauge 2# is selected: the downward group is never empty.
void downwardFallback(Workspace& ws);

// The load cell of a row whose stored load is `load`. A plate test of instrument data
// ("gg", "7K2B") shows the pressure load / plateArea; a plate area of 0 leaves the cell
// empty. A legacy data file keeps two, one or no decimals by the largest step load;
// every other file shows a whole number (halves to even), empty beyond 32 bits.
// A plate test reloads dataSourceMark from header row 7.
QString loadCell(Workspace& ws, float load);

// The interval cell of reading row `row`: "0" for the first row and for the first
// reading of a step, otherwise the minutes since the previous row, across midnight.
QString intervalCell(const Workspace& ws, int row);

// True when a gauge's selection text shows the gauge: it reads as 1, or is not a number.
bool gaugeFlagShows(const QString& flag);
// The selection text of gauge g (0-based): header rows 31 to 34 (texts) for gauges 1# to 4#,
// header rows 21 to 24 (values) for gauges 5# to 8#.
QString gaugeFlagText(const Workspace& ws, int g);

// Decimals of the gauge and mean cells of the first format and the raw table: 3 under
// standard code 3, else 2.
int cellDecimals(int16_t standardCode);
// A gauge, mean or settlement value: rounded half to even for the standard code, then
// written with `decimals` decimals; empty for a value that is not finite.
QString cellText(float value, int16_t standardCode, int decimals);

// Mean of `count` consecutive gauges from gauge `first` (0-based) of `values`, weighted by
// gaugeSelected; nullopt when the weights add up to 0 or the quotient is not finite.
std::optional<float> selectedMean(const Workspace& ws, const float* values, int first, int count);
// The cell of such a mean: the empty text when there is no mean.
QString meanCell(const Workspace& ws, const float* values, int first, int count, int decimals);

// The texts that stand for a value not shown and for a load-step header row's time.
inline const QString kNotShown = QStringLiteral("--");

}  // namespace vkt
