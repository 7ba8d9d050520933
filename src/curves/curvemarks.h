#pragma once
// The curve marks dialog Form15 ("标记编辑"): four marks of load, displacement and text in
// header rows 50 to 61, and the look-ups that place a half-given mark on the downward
// group's load-settlement curve. The Qt form (ui/form15dialog.h) only shows the fields.
#include <QString>

#include <array>

#include "workspace/form2.h"

namespace vkt {

inline constexpr int kFirstMarkRow = 50;  // rows 50 to 61: load, displacement, text of marks 1 to 4
inline constexpr int kMarkFields = 12;

using MarkFields = std::array<QString, kMarkFields>;

// What the dialog shows when it opens.
struct Form15Fields {
  MarkFields text;
  int firstTabField = -1;  // the field first in the tab order; -1 for the design order
};

// Form_Load: turns a load or displacement row that is not a number into "0", shows the
// twelve rows trimmed and places a waiting mark in the first free slot.
Form15Fields form15Load(Workspace& ws);
// Check1_Click: loads and displacements "0", texts empty.
void form15ClearFields(MarkFields& fields);
// Command1_Click (OK): places half-given marks on the curve, stores the fields (or empty
// rows when `clearMarks`), marks the data modified and redraws the Q-s curve. The
// dialog closes itself afterwards.
void form15Confirm(Form2& f, MarkFields& fields, bool clearMarks);

// The load at markSettlement on the downward curve into markLoad; the settlement at
// markLoad into markSettlement. The last matching step or rising interval wins; they
// return false, leaving the result as it was, when nothing matches.
bool findLoadAtSettlement(Workspace& ws);
bool findSettlementAtLoad(Workspace& ws);

}  // namespace vkt
