/*
 * Supplies the administrator service code as a stored password text, with a fixed fallback until a
 * hash is stored.
 */
#include "parameters/passwords.h"

#include "platform/localsettings.h"

namespace vkt {

QString storedAdminCode() {
  const QString stored = localSetting(kAdminCodeKey);
  return isPasswordHash(stored) ? stored : QStringLiteral("3148061");
}

bool setAdminCode(const QString& code) { return setLocalSetting(kAdminCodeKey, hashPassword(code)); }

}  // namespace vkt
