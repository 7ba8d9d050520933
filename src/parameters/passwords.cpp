#include "parameters/passwords.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include "platform/localsettings.h"

namespace vkt {

namespace {

const QString kAdminCodeKey = QStringLiteral("rights/adminCode");
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
  unsigned diff = unsigned(a.size() ^ b.size());
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) diff |= unsigned(uchar(a[i]) ^ uchar(b[i]));
  return diff == 0;
}

QString hashWith(const QByteArray& password, const QByteArray& salt, int iterations) {
  return kPasswordHashPrefix + QString::number(iterations) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
         QString::fromLatin1(pbkdf2Sha256(password, salt, iterations, kHashBytes).toBase64());
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  QByteArray out;
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  for (quint32 block = 1; out.size() < length; ++block) {
    QByteArray counter(4, '\0');
    counter[0] = char(block >> 24);
    counter[1] = char(block >> 16);
    counter[2] = char(block >> 8);
    counter[3] = char(block);
    mac.reset();
    mac.addData(salt + counter);
    QByteArray u = mac.result();
    QByteArray t = u;
    for (int i = 1; i < iterations; ++i) {
      mac.reset();
      mac.addData(u);
      u = mac.result();
      for (qsizetype k = 0; k < t.size(); ++k) t[k] = char(t[k] ^ u[k]);
    }
    out += t;
  }
  return out.left(length);
}

QString hashPassword(const QString& password) {
  QByteArray salt(kSaltBytes, '\0');
  for (auto& b : salt) b = char(QRandomGenerator::system()->bounded(256));
  return hashWith(password.toUtf8(), salt, kPasswordIterations);
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(kPasswordHashPrefix); }

bool verifyPassword(const QString& password, const QString& stored) {
  if (stored.isEmpty()) return false;
  if (!isPasswordHash(stored)) return equalInConstantTime(password.toUtf8(), stored.toUtf8());
  const QStringList parts = stored.mid(kPasswordHashPrefix.size()).split('$');
  if (parts.size() != 3) return false;
  bool ok = false;
  const int iterations = parts[0].toInt(&ok);
  if (!ok || iterations < 1 || iterations > 10'000'000) return false;
  const QByteArray salt = QByteArray::fromBase64(parts[1].toLatin1());
  const QByteArray expected = QByteArray::fromBase64(parts[2].toLatin1());
  if (expected.size() != kHashBytes) return false;
  return equalInConstantTime(pbkdf2Sha256(password.toUtf8(), salt, iterations, kHashBytes), expected);
}

void hashLegacyPasswords(std::array<QString, kSettingsCount>& settings) {
  for (int e : {83, 84}) {
    QString& s = settings[size_t(e)];
    if (!s.isEmpty() && !isPasswordHash(s)) s = hashPassword(s);
  }
}

bool verifyAdminCode(const QString& password) {
  QString stored = localSetting(kAdminCodeKey);
  if (!isPasswordHash(stored)) {
    // First use: the service code the field programs know, stored hashed.
    stored = hashPassword(QStringLiteral("3148061"));
    setLocalSetting(kAdminCodeKey, stored);
  }
  return verifyPassword(password, stored);
}

bool setAdminCode(const QString& code) { return setLocalSetting(kAdminCodeKey, hashPassword(code)); }

}  // namespace vkt
