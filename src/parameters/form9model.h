#pragma once
// The jack calibration window Form9 (" 千斤顶率定") as logic: one calibration group at a
// time shown in boxes, stored back into jackTable when the user moves to another group or
// saves, and the file written by "存盘退出".
#include <array>

#include "workspace/form2.h"

namespace vkt {

inline const QString kForm9Caption = QStringLiteral(" 千斤顶率定");

struct Form9Controls {
  QString Text2, Text3, Text4, Text5;  // jack number, sensor number, sensitivity, range
  std::array<QString, 6> Text7;        // standard forces
  std::array<QString, 6> Text8;        // measured values
  bool Option1 = false;                // "输入油压值"
  bool Option2 = false;                // "输入力值"
  QString Label3;                      // group number
  QString Label11_6;                   // caption of the measured-value column
  bool Command3Enabled = true;         // 上一组标定
  bool Command4Enabled = true;         // 下一组标定
};

namespace form9 {

// Reads the file into jackTable (a missing file keeps what is in memory) and shows the
// group currentJack.
void Form_Load(Form2& f, Form9Controls& c);
void dbtotext(Form2& f, Form9Controls& c);
// Stores the boxes into jackTable(currentJack); a cell that is not a number becomes 0
// (a typed text that is not a number is reported once per column).
void savedb(Form2& f, Form9Controls& c);
void checktext(Form9Controls& c);
void Option1_Click(Form9Controls& c);
void Option2_Click(Form9Controls& c);
void Command3_Click(Form2& f, Form9Controls& c);  // previous group
void Command4_Click(Form2& f, Form9Controls& c);  // next group
// 存盘退出: stores the group and writes the file. True when written (the window closes);
// false after a warning, with everything kept in memory.
bool Command2_Click(Form2& f, Form9Controls& c);

}  // namespace form9
}  // namespace vkt
