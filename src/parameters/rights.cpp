#include "parameters/rights.h"

#include "parameters/passwords.h"
#include "parameters/persist.h"
#include "platform/desktop.h"
#include "platform/localsettings.h"

namespace vkt {

namespace {

const QString kWrongPassword = QStringLiteral("密码不对！请重新输入");

// The stored texts a login is checked against, in the order they grant.
enum Entry { kAdminEntry, kAdminCode, kOperatorEntry, kEntryCount };

// Reports each stored text that cannot be used as a password once, naming its setting.
void reportUnusable(Form2& f, const std::vector<QString>& stored, const std::vector<PasswordMatch>& match) {
  static const QString kWhere[kEntryCount] = {
      QStringLiteral("设置文件中的管理人员密码（第83项）"),
      QStringLiteral("vkt.conf 中的管理员服务码（%1）").arg(kAdminCodeKey),
      QStringLiteral("设置文件中的操作人员密码（第84项）"),
  };
  for (int i = 0; i < kEntryCount; ++i) {
    if (match[size_t(i)] != PasswordMatch::Unusable) continue;
    if (f.ws.reportedUnusablePasswords.contains(stored[size_t(i)])) continue;
    f.ws.reportedUnusablePasswords.insert(stored[size_t(i)]);
    f.prompter.message(kWhere[i] + QStringLiteral("无法识别，不能用它登录！"), kTitleWarning, MsgIcon::Exclamation);
  }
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
  // The entered password is derived once per stored salt, the derivations side by side.
  WaitCursor busy(*f.desktop);
  const std::vector<QString> stored = {ws.settings[83], storedAdminCode(), ws.settings[84]};
  const std::vector<PasswordMatch> match = checkPassword(p, stored);
  int granted = 0;
  while (granted < kEntryCount && match[size_t(granted)] != PasswordMatch::Matches) ++granted;
  // A legacy plain text or a hash of an older strength that matched is replaced by a
  // current hash and stored at once.
  const QString renewed =
      granted < kEntryCount && needsRehash(stored[size_t(granted)]) ? hashPassword(p) : QString();
  busy.release();
  reportUnusable(f, stored, match);
  if (granted == kEntryCount) {
    f.prompter.message(kWrongPassword, kTitleInfo, MsgIcon::Exclamation);
    return false;
  }
  if (!renewed.isEmpty()) {
    if (granted == kAdminCode) {
      storeLocalSetting(f.prompter, kAdminCodeKey, renewed);
    } else {
      ws.settings[granted == kAdminEntry ? 83 : 84] = renewed;
      writeSettingsOrWarn(f);
    }
  }
  (granted == kOperatorEntry ? ws.operatorRights : ws.adminRights) = true;
  return true;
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
