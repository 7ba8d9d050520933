#include "parameters/passwords.h"

#include "platform/localsettings.h"

namespace vkt {

namespace {
const QString kAdminCodeKey = QStringLiteral("rights/adminCode");
}  // namespace

bool verifyAdminCode(const QString& password) {
  QString stored = localSetting(kAdminCodeKey);
  if (!isPasswordHash(stored)) {
    // First use: the service code the field programs know, stored hashed.
    stored = hashPassword(QStringLiteral("3148061"));
    setLocalSetting(kAdminCodeKey, stored);
  }
  if (!verifyPassword(password, stored)) return false;
  // A hash of an older strength is renewed while the code is at hand.
  if (needsRehash(stored)) setLocalSetting(kAdminCodeKey, hashPassword(password));
  return true;
}

bool setAdminCode(const QString& code) { return setLocalSetting(kAdminCodeKey, hashPassword(code)); }

}  // namespace vkt
