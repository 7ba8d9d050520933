#pragma once
// The in-place cell editor of the main grid fg2: the small grid handlers that track the
// clicked column, which cells the editor refuses to open, which keys each column takes,
// how Enter moves on, and the handling of a committed edit (validation, formatting,
// write-back and recompute).
#include <QString>

#include <cstdint>
#include <optional>

#include "workspace/form2.h"

namespace vkt {

// Key classes of the editor's key filter.
enum class KeyClass {
  Any,          // every key
  Time,         // digits, ":", "-", backspace
  Number,       // digits, ".", "-", backspace
  PlainNumber,  // digits, ".", backspace
};

// The key class of a column in the view the grid shows.
KeyClass editKeyClass(const Form2& f, int col);

namespace form2 {

// Connects fg2's edit events to the handlers below.
void connectGridEvents(Form2& f);

// Click and mouse-down: gridCol := the grid's current column.
void fg2_Click(Form2& f);
void fg2_MouseDown(Form2& f);
// Empty handlers of the grid's double click, key press and focus.
void fg2_DblClick(Form2& f);
void fg2_KeyPress(Form2& f, int keyAscii);
void fg2_GotFocus(Form2& f);

// Before the editor opens: in the data record table, refuses the computed columns of
// the layout (interval, the two group means) and the rows that stand for no reading.
void fg2_BeforeEdit(Form2& f, int row, int col, bool& cancel);
// Each key typed into the editor: Enter moves the current row down (the edit then ends);
// any other key is dropped (set to 0) when the column's key class refuses it.
void fg2_KeyPressEdit(Form2& f, int row, int col, int& keyAscii);

// The grid's column count × row + column; nullopt when it exceeds 16 bits.
std::optional<int16_t> Fgi(const Form2& f, int row, int col);

// Validation of the editor's text in the data record table: load, time and value rules.
void fg2_ValidateEdit(Form2& f, int row, int col, bool& cancel);
// After an edit: formats the cell, makes a header row of a "--:--" time, recomputes the
// row's group means, writes the table back and runs the recompute chain.
void fg2_AfterEdit(Form2& f, int row, int col);

}  // namespace form2
}  // namespace vkt
