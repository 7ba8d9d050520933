#pragma once
// 转换后数据: the converted data table in the main grid and the converted curve.
#include "workspace/form2.h"

namespace vkt::form2 {

// Checks the parameters ("请输入相关参数"), converts and shows the table, then draws the
// converted curve.
void menudata_Click(Form2& f);

}  // namespace vkt::form2
