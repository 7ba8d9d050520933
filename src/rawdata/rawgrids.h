#pragma once
// The raw data views: the grids of the raw data window (frmYssj, filled by Chartysb1 or,
// with the oil pressure column, Chartysb2) and of the raw data table window (Form13),
// each built from the raw list of the record table onto a Grid model, and the loads of
// the two windows. The grids are read-only; the views never mark the data as modified.
#include <QString>

#include "platform/grid.h"
#include "rawdata/equipmentheader.h"
#include "workspace/workspace.h"

namespace vkt {

// The raw data window's grid, two heading rows and one row per raw reading. Nothing is
// touched when the raw list is empty (row 0 holds the end marker).
void Chartysb1(Workspace& ws, Grid& fg);
// The same with the oil pressure in column 2 (tests measured with an oil-pressure sensor).
void Chartysb2(Workspace& ws, Grid& fg);

// The remark cell of a raw row. For data files named "*zph", "*WRM", "*vkt" or "*VKT"
// the first character holds remark flags (表1 2 3 4, 时间, 中断, 手动); a remark written
// as text (first character outside ASCII) shows its text; a blank remark shows empty.
QString rawRemarkText(const Workspace& ws, const FixedText<20>& remark);

// The raw data window's load: marks row 0 of a non-empty raw list as a load-step row,
// forms the equipment header and runs the grid fill that fileKind asks for.
FrmYssjHeader frmYssjLoad(Workspace& ws, Grid& fg);

// The raw data table window's grid as designed (20 empty rows of 10 columns, one fixed
// row, its colours) and its load: equipment header, then one heading row and one row per
// raw reading, layout and gauge cells by the displacement channels in use.
inline constexpr int kForm13GridWidth = 8205;  // twips
void form13DesignGrid(Grid& fg2);
std::array<QString, 10> form13Load(Workspace& ws, Grid& fg2);

}  // namespace vkt
