#include "parameters/rights.h"

#include "parameters/passwords.h"
#include "parameters/persist.h"

namespace vkt {

namespace {

const QString kWrongPassword = QStringLiteral("密码不对！请重新输入");

// True when the password matches the entry; a legacy plain entry or a hash of an older
// strength that matched is replaced by a current hash and stored at once.
bool matchEntry(Form2& f, int entry, const QString& password) {
  QString& stored = f.ws.settings[size_t(entry)];
  if (!verifyPassword(password, stored)) return false;
  if (needsRehash(stored)) {
    stored = hashPassword(password);
    writeSettingsOrWarn(f);
  }
  return true;
}

}  // namespace

namespace form4 {

void Form_Load(Form2& f, Form4Controls& c) {
  c.Check1 = (f.ws.adminRights || f.ws.operatorRights) ? 1 : 0;
  Check1_Click(c);
}

void Check1_Click(Form4Controls& c) { c.checkCaption = c.Check1 ? QStringLiteral("打开") : QStringLiteral("关闭"); }

bool Command1_Click(Form2& f, Form4Controls& c) {
  Workspace& ws = f.ws;
  if (c.Check1 == 0) {
    ws.adminRights = ws.operatorRights = false;
    return true;
  }
  const QString p = c.Text1;
  c.Text1.clear();
  if (matchEntry(f, 83, p) || verifyAdminCode(p)) {
    ws.adminRights = true;
    return true;
  }
  if (matchEntry(f, 84, p)) {
    ws.operatorRights = true;
    return true;
  }
  f.prompter.message(kWrongPassword, kTitleInfo, MsgIcon::Exclamation);
  return false;
}

}  // namespace form4

namespace form5 {

void setPassword(Form2& f, bool admin, QString& password, QString& confirmation) {
  Workspace& ws = f.ws;
  if (!ws.adminRights) {
    f.prompter.message(QStringLiteral("没有管理人员权限！请先输入管理人员密码"), kTitleInfo, MsgIcon::Exclamation);
    return;
  }
  if (password != confirmation) {
    f.prompter.message(kWrongPassword, kTitleInfo, MsgIcon::Exclamation);
    password.clear();
    confirmation.clear();
    return;
  }
  // An empty password removes it.
  ws.settings[admin ? 83 : 84] = password.isEmpty() ? QString() : hashPassword(password);
  if (!writeSettingsOrWarn(f)) return;
  f.prompter.message(admin ? QStringLiteral("管理人员密码修改成功！") : QStringLiteral("操作人员密码修改成功！"),
                     kTitleInfo, MsgIcon::Information);
  ws.lastMsgBoxAnswer = MsgAnswer::Ok;
}

void Command3_Click(Form2& f) { f.ws.adminRights = false; }

}  // namespace form5
}  // namespace vkt
