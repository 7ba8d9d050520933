#pragma once
// The generated-file list (Form12, "文件列表"): the names a split of a multi-pile transfer
// recorded in fileList, one per row, and its button that empties the list.
#include "platform/grid.h"
#include "workspace/workspace.h"

namespace vkt {

// The list's grid as designed: 2 rows, 1 column, no fixed row or column.
void form12DesignGrid(Grid& grid);
// Fills the grid with entries 1 to fileListCount, one per row from row 0; the grid has
// fileListCount + 5 rows and its column five times its design width.
void form12Load(const Workspace& ws, Grid& grid);
// 确  定: entries 0 to 299 emptied and the count set to 0.
void form12Confirm(Workspace& ws);

inline constexpr int kForm12ColumnWidth = 945;  // twips, the design width of the column

}  // namespace vkt
