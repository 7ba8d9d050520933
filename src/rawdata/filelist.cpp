#include "rawdata/filelist.h"

#include <algorithm>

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
  const int count = std::clamp<int>(ws.fileListCount, 0, int(ws.fileList.size()) - 1);
  grid.setRows(count + 5);
  grid.setColWidth(0, grid.colWidth(0) * 5);
  for (int i = 1; i <= count; ++i) grid.setText(i - 1, 0, ws.fileList[size_t(i)]);
}

void form12Confirm(Workspace& ws) {
  std::fill(ws.fileList.begin(), ws.fileList.begin() + 300, QString());
  ws.fileListCount = 0;
}

}  // namespace vkt
