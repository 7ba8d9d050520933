/*
 * Sizes and fills the single-column grid that lists the pile files written by a split, and empties
 * that list.
 */
#include "rawdata/filelist.h"

namespace vkt {

void form12DesignGrid(Grid& grid) {
  grid.setCols(1);
  grid.setRows(2);
  grid.setFixedRows(0);
  grid.setFixedCols(0);
  grid.setEditable(0);
  grid.setColWidth(0, kForm12ColumnWidth);
}

void form12Load(const Workspace& ws, Grid& grid) {
  const std::vector<QString>& names = ws.pileSplit.pileFiles;
  grid.setRows(int(names.size()) + 5);
  // Each call multiplies the current width by 5.
  grid.setColWidth(0, grid.colWidth(0) * 5);
  for (size_t i = 0; i < names.size(); ++i) grid.setText(int(i), 0, names[i]);
}

// Only the workspace list is cleared; the grid keeps its rows.
void form12Confirm(Workspace& ws) { ws.pileSplit.pileFiles.clear(); }

}  // namespace vkt
