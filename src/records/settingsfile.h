#pragma once
// The settings file: 89 records of 128 bytes, record k holding settings entry k-1 as a
// 2-byte little-endian length and that many bytes of GBK text.
#include <QString>

#include "platform/prompter.h"
#include "workspace/recordstate.h"

namespace vkt {

inline constexpr int kSettingsRecordSize = 128;
inline constexpr int kSettingsTextMax = 126;
inline const QString kSettingsFileName = QStringLiteral("vkt60.dat");

// Reads all 89 entries; a record beyond the end of the file leaves its entry empty.
// When the file cannot be opened, or is not a regular file (told to `report` when
// given), nothing changes. Returns false in that case.
bool readSettingsFile(RecordState& rs, const QString& path, Prompter* report = nullptr);
// Passwords are never stored in the clear: a plain entry 83 or 84 is replaced by its
// hash, in memory first (a hash text takes 90 bytes of its record).
void hashPlainPasswords(RecordState& rs);

// Writes all 89 entries whole, the passwords hashed, each record's text padded with zero
// bytes (nothing of the old file's records is kept). An entry longer than 126 bytes is cut
// at a character boundary. Bytes of the old file after its 89 records (entries of a
// program that knows more) follow them unchanged. Written beside the old file and then put
// in its place, readable by its owner only. False on failure, with the old file as it
// was and `error`, when given, holding the cause; something other than a regular file at
// the path, or a file that cannot be read, is left alone (false).
bool writeSettingsFile(RecordState& rs, const QString& path, QString* error = nullptr);

// The same on the settings file in the system folder.
bool readSettingsFile(RecordState& rs, Prompter* report = nullptr);
bool writeSettingsFile(RecordState& rs, QString* error = nullptr);

inline const QString kSettingsSaveFailedText = QStringLiteral("设置文件保存失败！");
// The one writer every command uses: writes the settings file in the system folder; a
// failure is shown as a warning (kSettingsSaveFailedText, then the file and the cause)
// and the settings stay in memory.
bool storeSettingsFile(Prompter& prompter, RecordState& rs);

}  // namespace vkt
