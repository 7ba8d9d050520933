#pragma once
// The generated-file list (Form12, "文件列表"): the pile files a split of a multi-pile
// transfer wrote, one per row, and its button that empties the list.
#include "platform/grid.h"
#include "workspace/workspace.h"

namespace vkt {

// The list's grid as designed: 2 rows, 1 column, no fixed row or column.
void form12DesignGrid(Grid& grid);
// Fills the grid with the pile files written, one per row from row 0; the grid has
// their count + 5 rows and its column five times its design width.
void form12Load(const Workspace& ws, Grid& grid);
// 确  定: the list emptied. The picture names in fileList are not the list's.
void form12Confirm(Workspace& ws);

inline constexpr int kForm12ColumnWidth = 945;  // twips, the design width of the column

}  // namespace vkt
