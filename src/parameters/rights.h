#pragma once
// The permission dialog Form4 ("权限管理") and the password dialog Form5 ("密码修改！")
// as logic. Passwords are kept hashed in settings entries 83 (administrator) and 84
// (operator); the administrator service code is a Linux-side setting.
#include "workspace/form2.h"

namespace vkt {

inline const QString kForm4Caption = QStringLiteral("权限管理");
inline const QString kForm5Caption = QStringLiteral("密码修改！");

struct Form4Controls {
  QString Text1;  // password
  int Check1 = 0;
  QString checkCaption = QStringLiteral("关闭");
};

namespace form4 {

void Form_Load(Form2& f, Form4Controls& c);
void Check1_Click(Form4Controls& c);
// 确  定: true when the dialog closes.
bool Command1_Click(Form2& f, Form4Controls& c);

}  // namespace form4

namespace form5 {

// Sets the administrator (admin true) or operator password from a new text and its
// confirmation. Needs the administrator right. On a mismatch both texts are emptied.
// The settings file is written first; success is reported only when it was written.
void setPassword(Form2& f, bool admin, QString& password, QString& confirmation);
inline void Command1_Click(Form2& f, QString& a, QString& b) { setPassword(f, true, a, b); }
inline void Command2_Click(Form2& f, QString& a, QString& b) { setPassword(f, false, a, b); }
// 退  出: drops the administrator right.
void Command3_Click(Form2& f);

}  // namespace form5
}  // namespace vkt
