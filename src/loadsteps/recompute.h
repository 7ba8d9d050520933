#pragma once
// The recompute chain that follows every change of the readings: the reading schedule,
// the load-settlement list and the point arrays of the three displacement groups.
// The grid views that show the results are declared in loadsteps/tableviews.h.
#include <optional>
#include <span>
#include <vector>

#include "loadsteps/tableviews.h"
#include "workspace/workspace.h"

namespace vkt {

// Fills loadIntervals and unloadIntervals for standardCode and mirrors them into the
// header rows 16 to 27, 49, 50 and settings entries 17 to 28, 49, 50. A code without a
// schedule of its own changes nothing.
void setReadingSchedule(Workspace& ws);

// Rebuilds the load-settlement list inside testRecords from the reading list, and
// loadSettlementRowCount. Runs setReadingSchedule first.
void buildLoadSettlementList(Workspace& ws);

// Rebuild the point arrays of the three displacement groups and their counters from
// the load-settlement list; nothing without a data file.
void buildDownwardPoints(Workspace& ws);
void buildUpwardPoints(Workspace& ws);
void buildPileTopPoints(Workspace& ws);

// The minutes of a list row as a whole number; nullopt when its text does not read as one.
std::optional<int32_t> listRowMinutes(const DataRecord& r);

// The three point builders: downward, upward, pile-top.
void buildPointArrays(Workspace& ws);
// The list and the three point builders, in that order.
void rebuildListAndPoints(Workspace& ws);

// Weighted mean of some gauges of a reading row, the weights gaugeSelected; nullopt when
// the weights add up to 0.
std::optional<float> gaugeMean(const Workspace& ws, const DataRecord& r, const std::vector<int>& gauges);
// The same over given weights and gauge readings.
std::optional<float> gaugeMean(const std::array<int, 8>& weights, const std::array<float, 8>& gauge,
                               std::span<const int> gauges);
// The group value of one displacement group of a reading row: gaugeMean rounded half to
// even, as "##0.00" reads back. 0 when no gauge of the group is in use.
float groupValue(const Workspace& ws, int row, const std::vector<int>& gauges);

}  // namespace vkt
