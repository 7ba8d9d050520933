#pragma once
// Passwords as salted PBKDF2-HMAC-SHA256 hashes in text form
// ("pbkdf2-sha256$<iterations>$<salt>$<hash>", base64), compared in constant time.
// Settings entries 83 and 84 hold such a text; an entry without the prefix is a
// legacy plain password.
#include <QByteArray>
#include <QString>

#include <array>

#include "workspace/recordstate.h"

namespace vkt {

inline const QString kPasswordHashPrefix = QStringLiteral("pbkdf2-sha256$");
inline constexpr int kPasswordIterations = 20000;

// PBKDF2 with HMAC-SHA256.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
// A hash text of a password with a fresh random salt.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);
// True when the password matches the stored text: a hash text is checked by hashing,
// a legacy plain text is compared as a whole text. Both in constant time. An empty
// stored text (no password set) matches nothing.
bool verifyPassword(const QString& password, const QString& stored);
// Replaces plain passwords in entries 83 and 84 by their hashes (empty stays empty).
void hashLegacyPasswords(std::array<QString, kSettingsCount>& settings);

// The administrator service code: a Linux-side setting ("rights/adminCode", a hash),
// created on first use with the value the field programs know.
bool verifyAdminCode(const QString& password);
bool setAdminCode(const QString& code);

}  // namespace vkt
