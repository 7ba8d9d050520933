#pragma once
// Re-timing the readings of the data record table in fg2 after a row or a load step has
// been removed or inserted, and re-timing one load step of the reading list from a
// typed time. A load step is a header row ("--:--" in the time column) with the reading
// rows below it up to the next header row.
#include <QString>

#include <cstdint>

#include "workspace/form2.h"

namespace vkt {

// The question before a load step goes with its header row, and its title.
inline const QString kAskDeleteRowStep = QStringLiteral("删除本行将要删除本级数据，确认要删除吗？");
inline const QString kTitlePrompt = QStringLiteral("提示");

// A number of minutes reduced into one day (0 to 1439).
int32_t wrapDay(int32_t minutes);

// The interval in minutes before reading q + 1 of a step (entry 6 for every later one),
// from loadIntervals or unloadIntervals, as a 16-bit whole number (0 when out of range).
int32_t scheduleInterval(const Workspace& ws, bool loading, int q);

// Minutes of reading n of a load step after its first reading (n = 0 for the first):
// O(0) = 0, O(n) = O(n - 1) + interval min(n - 1, 6).
int32_t scheduleOffset(const Workspace& ws, bool loading, int n);

// Removes `count` rows of the data record table in fg2 from `first` on; the rows below
// move up with their origins. The current row keeps its index, or becomes the last row
// when the grid has become shorter.
void removeGridRows(Form2& f, int first, int count);

namespace form2 {

// After the deletion of row gridRow of the data record table: removes the row (a reading)
// and re-times its load step by the reading schedule, moving the later readings by the
// change of the step's last time; for a header row it asks first and removes the whole
// step, moving the later readings back by the step's span. Twins by time column:
// timejust22 for the standard layout (column 2), timejust2 for the layouts with the oil
// pressure column (column 3). False when the user answered No (nothing changed).
bool timejust22(Form2& f);
bool timejust2(Form2& f);

// After a copy of row gridRow has been inserted below it: re-times the load step that
// holds it by the reading schedule and moves the later readings by the change of the
// step's last time. timejust11: standard layout; timejust1: oil-pressure and code-61.
void timejust11(Form2& f);
void timejust1(Form2& f);

// Deleting the load step that holds row gridRow: asks, removes the step and moves the
// later readings back so that the next step begins where the removed one began.
// timejust66: standard layout; timejust6: oil-pressure and code-61. False on No.
bool timejust66(Form2& f);
bool timejust6(Form2& f);

// Re-times, in the reading list itself, the load step that holds the reading shown in
// grid row gridRow after its time was typed: every reading after the step's first one
// gets the previous reading's time plus its schedule interval; the new times are mirrored
// into the data record table when it is shown. Nothing calls it from a menu.
void timeajust(Form2& f);

}  // namespace form2
}  // namespace vkt
