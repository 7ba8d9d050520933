#pragma once
// The equipment header beside the raw data grids: the equipment snapshot of header rows
// 0 to 11 (and the pressure method of rows 13, 15 and 16) as caption lines. Forming them
// repairs a few header fields in the record table, as the windows always have: a sensor
// type that is not a number becomes "1", and a regression coefficient that is not a
// number is emptied. Neither repair marks the data as modified.
#include <QString>

#include <array>

#include "workspace/workspace.h"

namespace vkt {

// The lines of the raw data window (frmYssj): Label3(0) to Label3(11); line 10 is the
// pressure method, line 11 the plate area, shown only when plateAreaShown.
struct FrmYssjHeader {
  std::array<QString, 12> lines;
  bool plateAreaShown = false;
};
FrmYssjHeader frmYssjHeader(Workspace& ws);

// The ten lines of the raw data table window (Form13): Label3(0) to Label3(9).
std::array<QString, 10> form13Header(Workspace& ws);

// A field as a text box shows it: cut at its first NUL character, blanks at both ends
// removed.
QString boxText(const QString& field);

}  // namespace vkt
