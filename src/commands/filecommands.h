#pragma once
// The file commands that chain the subsystems: open, new test, empty table, append and
// the record range save read or build the record tables (records/), then recompute the
// lists (loadsteps/), set up the parameter dialogs (parameters/) and redraw the curves
// (curves/).
#include "workspace/form2.h"

namespace vkt::form2 {

void openFile_Click(Form2& f);      // File > 打开
void reloadCurrentFile(Form2& f);   // reload of dataFilePath (no command runs it)

void MenuNewproject_Click(Form2& f);  // File > 新试桩
void creT_Click(Form2& f);            // Edit > 建立空表
// The planned table, run by the parameter dialog's OK (through Form2::buildPlannedTable).
void Newfilectr(Form2& f);

void APPFILE_Click(Form2& f);  // Edit > 追加数据文件

// 手动分桩 (a hidden menu item): shows the data record table and the record range dialog.
void spLitys_Click(Form2& f);

}  // namespace vkt::form2
