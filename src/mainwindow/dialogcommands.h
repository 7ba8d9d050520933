#pragma once
// The main window's commands that open another window, print the report, copy it into
// Word or open the help file.
#include "workspace/form2.h"

namespace vkt {

// The help file shipped beside the program.
inline const QString kHelpFileName = QStringLiteral("vkt60.html");

namespace form2 {

void EngiSys_Click(Form2& f);               // 工程信息: project information, modeless
void Label1_DblClick(Form2& f, int index);  // any information label: project information
void Menureal_Click(Form2& f);              // 参数设置: parameter dialog, modeless
void qjd_Click(Form2& f);                   // 千斤顶率定表: jack calibration, modeless
void proCtr_Click(Form2& f);                // 测试控制: test control, modeless
void Canle_Click(Form2& f);                 // 数据设置: channel data settings, modeless
void redYs_Click(Form2& f);                 // 查看原始数据: raw data table, with a data file
void curys_Click(Form2& f);                 // 显示原始数据: raw data window, modal
void printSetup_Click(Form2& f);            // 打印设置: print settings, modal
void printview_Click(Form2& f);             // 打印预览
void printup_Click(Form2& f);               // 打印
void menutoword_Click(Form2& f);            // 生成Word文档
void MenuHelpAbout_Click(Form2& f);         // 关于
void MenuHelpTopic_Click(Form2& f);         // 主题文件 and toolbar button 14
void Label40_DblClick(Form2& f);            // does nothing
void cleamark_Click(Form2& f);              // 编辑标记: curve marks, modeless
void Menupass_Click(Form2& f);              // 密码输入: permissions, modeless
void MenuC_Click(Form2& f);                 // 修改密码: password change, modeless
void Menuhand_Click(Form2& f);              // 手动记录: record one reading now

}  // namespace form2
}  // namespace vkt
