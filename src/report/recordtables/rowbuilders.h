#pragma once
// The row builders of the report's record tables. Each turns a list of testRecords into
// a record-row array of display texts (RecordRows) and returns it; with no data file
// current each returns an array without dimensions and changes nothing. Building leaves
// gaugeSelected refreshed (more than 34 rows) and with the downward fallback applied,
// and, for a plate test, dataSourceMark reloaded.
#include "report/recordrows.h"
#include "workspace/workspace.h"

namespace vkt {

// Format one: 0 load, 1 time, 2 interval, 3-6 gauges 1#-4#, 7 downward mean (1#, 2#),
// 8 upward mean (3#, 4#), 9 empty.
RecordRows buildRecordRows(Workspace& ws);

// Format two: 0 load, 1 oil pressure, 2 time, 3 interval, 4-7 gauges 1#-4#, 8 downward
// mean, 9 upward mean, 10 empty. Gauge and mean cells always carry two decimals.
RecordRows buildRecordRowsOil(Workspace& ws);

// Standard 61: 0 load, 1 oil pressure, 2 time, 3 interval, 4-7 gauges 1#-4#, 8-9 gauges
// 5#-6#, 10 downward mean (1#-3#), 11 upward mean (4#-6#), 12-13 gauges 7#-8#, 14 empty.
RecordRows buildRecordRowsCode61(Workspace& ws);

// Format one with the pile-top group: the columns of buildRecordRows, then 9-12 gauges
// 5#-8# and an empty column 13. Without any of gauges 5#-8# selected on entry the array
// stops at column 9 (gauge 5#).
RecordRows buildRecordRowsWithPileTop(Workspace& ws);
// Format two with the pile-top group: the columns of buildRecordRowsOil, then 10-13 gauges
// 5#-8# and an empty column 14; without pile-top gauges on entry it stops at column 10.
RecordRows buildRecordRowsWithPileTopOil(Workspace& ws);

// The raw list: 0 load, 1 time, 2-5 gauges 1#-4#, 6 change of the four-gauge mean since
// the previous reading, 7 the four-gauge mean, 8 the running sum of the changes since the
// last reading of the previous step, 9 empty.
RecordRows buildRawRows(Workspace& ws);

}  // namespace vkt
