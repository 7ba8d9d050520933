#pragma once
// Passwords as salted PBKDF2-HMAC-SHA256 hashes in text form
// ("pbkdf2-sha256$<iterations>$<salt>$<hash>", base64, 90 characters), compared in
// constant time. A stored text without the prefix is a legacy plain password.
#include <QByteArray>
#include <QString>

#include <vector>

namespace vkt {

inline const QString kPasswordHashPrefix = QStringLiteral("pbkdf2-sha256$");
// New hashes; a stored hash with fewer is rehashed at its next successful check.
inline constexpr int kPasswordIterations = 600'000;
// The most a stored hash may ask for: a crafted count must not hold a login for long.
inline constexpr int kPasswordIterationsMax = 1'000'000;

// PBKDF2 with HMAC-SHA256 (OpenSSL's); empty when the derivation fails.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);
// A hash text of a password with a fresh random salt.
QString hashPassword(const QString& password);
bool isPasswordHash(const QString& stored);

enum class PasswordMatch {
  Matches,
  DoesNotMatch,  // also an empty stored text (no password set)
  Unusable,      // a hash text that cannot be parsed or asks for more than kPasswordIterationsMax
};

// Checks one entered password against several stored texts: a hash text by hashing, a
// legacy plain text as a whole text, both in constant time. Each distinct salt and count
// is derived once, and the derivations run side by side on worker threads, so the check
// takes about as long as one derivation.
std::vector<PasswordMatch> checkPassword(const QString& password, const std::vector<QString>& stored);
// checkPassword() against one stored text: true when it matches.
bool verifyPassword(const QString& password, const QString& stored);
// True when a stored text is not a hash of the current strength (plain, or fewer
// iterations): after a successful check it is replaced by hashPassword().
bool needsRehash(const QString& stored);

}  // namespace vkt
