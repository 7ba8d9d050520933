#pragma once
// Gauge correction ("位移修正"): the dialog frmWYxz as the logic sees it and the main
// window's procedure wyxs, which adds a value to, or multiplies by a factor, one gauge
// column of the data record table over a choice of rows and writes the table back.
#include <QString>

#include <array>

#include "workspace/form2.h"

namespace vkt {

inline const QString kEnterNumber = QStringLiteral("请输入数字！");
inline const QString kEnterNumberTitle = QStringLiteral("警告！");
inline const QString kColumnNotCorrectable = QStringLiteral("不可修改当前列数据！");
inline const QString kColumnNotCorrectableTitle = QStringLiteral("提示");

// The state of the dialog's controls, as it opens.
struct FrmWYxz {
  QString Text1;                                    // the value
  bool Option1 = true;                              // 加固定值: add
  bool Option2 = false;                             // 乘以系数: multiply
  std::array<bool, 4> Check2{true, false, false, false};  // from the current row on, up to it, all, this step

  // A box has been clicked (its new state already in Check2): ticking one unticks the others.
  void Check2_Click(int index);
  // The value box's key filter: digits, ".", "-" and backspace pass; others give 0.
  static int Text1_KeyPress(int keyAscii);
  // OK: stores the choices and runs the correction. True when the dialog closes;
  // false (dialog stays open) after the message for a value that is not a number.
  bool Command1_Click(Form2& f);
};

namespace form2 {

// 位移修正(&X): shows the correction dialog modeless.
void wyxz_Click(Form2& f);

// Corrects the cells of the column last clicked (gridCol) over the rows the correction
// flags choose, writes the table back and recomputes. Only in the data record table,
// only in a gauge column of its layout, and only when a range of rows is chosen.
void wyxs(Form2& f);

}  // namespace form2
}  // namespace vkt
