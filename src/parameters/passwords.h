#pragma once
// The two passwords of the settings file (entries 83 and 84, stored as hash texts of
// platform/passwordhash.h; an entry without the prefix is a legacy plain password) and
// the administrator service code of the Linux-side settings.
#include <QString>

#include "platform/passwordhash.h"

namespace vkt {

// The administrator service code: a Linux-side setting ("rights/adminCode", a hash),
// created on first use with the value the field programs know.
bool verifyAdminCode(const QString& password);
bool setAdminCode(const QString& code);

}  // namespace vkt
