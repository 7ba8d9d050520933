#pragma once
// The main window's Excel export: the result tables of the current test as a workbook of
// up to five sheets, every cell a text.
#include <array>

#include "documents/excelworkbook.h"
#include "workspace/form2.h"

namespace vkt {

// Which parts the Word and Excel exports produce (index 0 data record table, 1 summary,
// 2 to 4 curve pictures, 5 anchor-pile table, 6 load-settlement table, 8 combined curve
// page, 9 curve pictures without header texts, 10 raw data table).
using PictureFlags = std::array<int, 11>;

// Builds the workbook from the records and the downward step points as the last recompute
// left them. Reloads the selection of gauges 1# to 4# from settings 29 to 32 into header
// rows 31 to 34 and gaugeSelected (without marking the data modified).
ExcelWorkbook buildExcelWorkbook(Workspace& ws, const PictureFlags& flags);

namespace form2 {
// 生成Excel文件: builds the workbook, writes it into the documents folder and opens it.
void openFileExcel_Click(Form2& f);
}  // namespace form2

}  // namespace vkt
