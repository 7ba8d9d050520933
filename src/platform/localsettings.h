#pragma once
// Settings that only the Linux port needs (serial device path, card image path, the
// hashed service code...). They live in vkt.conf (INI) in systemFolder(), never in the
// legacy settings file, whose bytes stay as the field programs expect them.
#include <QString>

namespace vkt {

// The value of key ("serial/device"), or def when the file or the key is missing.
QString localSetting(const QString& key, const QString& def = QString());
// Stores key = value; false when vkt.conf cannot be written (the file is created 0600).
bool setLocalSetting(const QString& key, const QString& value);
// The path of vkt.conf.
QString localSettingsPath();

}  // namespace vkt
