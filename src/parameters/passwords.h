#pragma once
// The two passwords of the settings file (entries 83 and 84, stored as hash texts of
// platform/passwordhash.h; an entry without the prefix is a legacy plain password) and
// the administrator service code of the Linux-side settings.
#include <QString>

#include "platform/passwordhash.h"

namespace vkt {

// The Linux-side setting of the administrator service code (a hash text).
inline const QString kAdminCodeKey = QStringLiteral("rights/adminCode");

// The administrator service code as a stored text for checkPassword(): the hash of the
// Linux-side setting or, while none is stored, the code the field programs know as a
// plain text (a plain text is replaced by a hash at its first successful use).
QString storedAdminCode();
bool setAdminCode(const QString& code);

}  // namespace vkt
