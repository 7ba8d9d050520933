#pragma once
// Settings that only the Linux port needs (serial device path, card image path, the
// hashed service code...). They live in vkt.conf (INI) in systemFolder(), never in the
// legacy settings file, whose bytes stay as the field programs expect them.
#include <QString>

#include "platform/prompter.h"

namespace vkt {

// The value of key ("serial/device"), or def when the file or the key is missing or
// something other than a regular file stands in the file's place.
QString localSetting(const QString& key, const QString& def = QString());
// Stores key = value: the whole file is composed in drafts in a scratch folder, checked,
// and put in place of the old one (0600). False when it cannot be written; the old file
// stays, and `error`, when given, receives the cause where one is known (a failure in the
// scratch folder names it first: "临时文件夹 FOLDER: cause"). Scratch folders that a
// killed program left are removed first. A UTF-8 byte-order mark that begins the old file
// is not kept.
bool setLocalSetting(const QString& key, const QString& value, QString* error = nullptr);
// The same for a command: a failure is shown as a warning naming vkt.conf and the cause
// ("写文件失败 PATH: No space left on device").
bool storeLocalSetting(Prompter& report, const QString& key, const QString& value);
// Reports vkt.conf to `report` when it is not a regular file (its defaults are used).
void checkLocalSettingsFile(Prompter& report);
// The path of vkt.conf.
QString localSettingsPath();

}  // namespace vkt
