#pragma once
// The main window's load handler, the one-shot start-up that restores the persisted
// state, the information-label refresh and the unload.
#include "workspace/infotable.h"
#include "workspace/form2.h"

namespace vkt {

// Loads the project dialog without showing it when it is not loaded: its load handler
// fills the caption and value boxes from the header rows.
void loadProjectDialogHidden(Form2& f);

// The captions of the five information labels of the curve panel, for a pile test or a
// plate test.
void setInfoLabelCaptions(Form2& f, bool pileTest);

// Column width in twips of the main grid for a screen width in pixels; -1 keeps the
// designed width.
int gridColumnWidthFor(int screenWidthPixels);
// Writes the main grid's two header rows, its merging and the numbered rows 2 to 26.
void writeGridHeader(Grid& g, int screenWidthPixels);

namespace form2 {

// The window's load: captions of the information labels, header row 68, picture
// flags and the interrupted mark.
void Form_Load(Form2& f);
// The tick of the one-shot start-up timer: runs the start-up once and disables itself.
void Timer3_Timer(Form2& f);
// The start-up sequence (run by Timer3_Timer).
void runStartUp(Form2& f);
// The refresh of the information labels on a mouse movement over the grid.
void fg2_MouseMove(Form2& f);
// The window's unload: the quit.
bool Form_Unload(Form2& f);

}  // namespace form2
}  // namespace vkt
