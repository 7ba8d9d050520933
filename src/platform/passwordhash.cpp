/*
 * Hashes passwords with PBKDF2-HMAC-SHA256 through OpenSSL into texts of the form prefix,
 * iterations, '$', base64 salt, '$', base64 hash. checkPassword compares one entered password
 * against several stored texts at once. Plain texts are compared directly, and each distinct salt
 * and iteration count is derived only once. Derivations past the first run through runAside while
 * the first runs on the calling thread. needsRehash flags stored texts that are plain or use fewer
 * iterations than the current count.
 */
#include "platform/passwordhash.h"

#include <QRandomGenerator>
#include <QStringList>

#include <openssl/evp.h>

#include <algorithm>
#include <future>
#include <optional>

#include "platform/sidetask.h"

namespace vkt {

namespace {

constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

bool equalInConstantTime(const QByteArray& a, const QByteArray& b) {
  // Different lengths leave diff nonzero, so they never match. For "ab" against "abc", diff starts
  // at 2 ^ 3 = 1. The loop has no early exit, so its time depends on the lengths and not on where
  // bytes differ.
  unsigned diff = unsigned(a.size() ^ b.size());
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) diff |= unsigned(uchar(a[i]) ^ uchar(b[i]));
  return diff == 0;
}

QString hashWith(const QByteArray& password, const QByteArray& salt, int iterations) {
  return kPasswordHashPrefix + QString::number(iterations) + '$' + QString::fromLatin1(salt.toBase64()) + '$' +
         QString::fromLatin1(pbkdf2Sha256(password, salt, iterations, kHashBytes).toBase64());
}

struct StoredHash {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// The parts of a hash text; nullopt when it is malformed or asks for too many iterations.
std::optional<StoredHash> parseHash(const QString& stored) {
  // The prefix is cut by length alone; callers check it with isPasswordHash first.
  const QStringList parts = stored.mid(kPasswordHashPrefix.size()).split('$');
  if (parts.size() != 3) return std::nullopt;
  StoredHash h;
  bool ok = false;
  h.iterations = parts[0].toInt(&ok);
  if (!ok || h.iterations < 1 || h.iterations > kPasswordIterationsMax) return std::nullopt;
  h.salt = QByteArray::fromBase64(parts[1].toLatin1());
  h.hash = QByteArray::fromBase64(parts[2].toLatin1());
  // The salt may have any length, but a hash that does not decode to exactly 32 bytes is rejected.
  if (h.hash.size() != kHashBytes) return std::nullopt;
  return h;
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  // An empty result means failure; checkPassword treats an empty derivation as no match.
  if (iterations < 1 || length < 1) return {};
  QByteArray out(length, '\0');
  if (PKCS5_PBKDF2_HMAC(password.constData(), int(password.size()),
                        reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                        EVP_sha256(), length, reinterpret_cast<unsigned char*>(out.data())) != 1)
    return {};
  return out;
}

QString hashPassword(const QString& password) {
  QByteArray salt(kSaltBytes, '\0');
  // 16 bytes from the system generator make a fresh salt, so equal passwords give different texts.
  for (auto& b : salt) b = char(QRandomGenerator::system()->bounded(256));
  return hashWith(password.toUtf8(), salt, kPasswordIterations);
}

bool isPasswordHash(const QString& stored) { return stored.startsWith(kPasswordHashPrefix); }

std::vector<PasswordMatch> checkPassword(const QString& password, const std::vector<QString>& stored) {
  const QByteArray entered = password.toUtf8();
  std::vector<PasswordMatch> result(stored.size(), PasswordMatch::DoesNotMatch);
  // The hash texts to derive, one job per distinct salt and count.
  struct Job {
    QByteArray salt;
    int iterations = 0;
    QByteArray derived;
  };
  std::vector<Job> jobs;
  std::vector<std::pair<size_t, StoredHash>> hashed;  // stored index, its parts
  for (size_t i = 0; i < stored.size(); ++i) {
    const QString& s = stored[i];
    // An empty stored text stays DoesNotMatch.
    if (s.isEmpty()) continue;
    if (!isPasswordHash(s)) {
      if (equalInConstantTime(entered, s.toUtf8())) result[i] = PasswordMatch::Matches;
      continue;
    }
    auto h = parseHash(s);
    if (!h) {
      result[i] = PasswordMatch::Unusable;
      continue;
    }
    // Entries sharing salt and count share a job; e.g. three hashes, two of them with the same
    // salt and count, need two derivations.
    const bool known = std::any_of(jobs.begin(), jobs.end(), [&](const Job& j) {
      return j.iterations == h->iterations && j.salt == h->salt;
    });
    if (!known) jobs.push_back({h->salt, h->iterations, {}});
    hashed.emplace_back(i, std::move(*h));
  }
  {
    const auto derive = [&entered](Job& job) {
      job.derived = pbkdf2Sha256(entered, job.salt, job.iterations, kHashBytes);
    };
    std::vector<std::future<void>> aside;
    // Each task holds a reference into jobs; the vector is not resized after this, and every
    // future is awaited before the scope ends.
    for (size_t k = 1; k < jobs.size(); ++k) aside.push_back(runAside([&derive, &job = jobs[k]] { derive(job); }));
    if (!jobs.empty()) derive(jobs[0]);
    for (auto& a : aside) a.get();
  }
  // Named copies, not a structured binding: clang 14 cannot capture a binding in a lambda.
  for (const auto& entry : hashed) {
    const size_t i = entry.first;
    const StoredHash& h = entry.second;
    // Always finds a job, since every entry in hashed added or matched one above.
    const auto job = std::find_if(jobs.begin(), jobs.end(), [&](const Job& j) {
      return j.iterations == h.iterations && j.salt == h.salt;
    });
    if (!job->derived.isEmpty() && equalInConstantTime(job->derived, h.hash)) result[i] = PasswordMatch::Matches;
  }
  return result;
}

bool verifyPassword(const QString& password, const QString& stored) {
  // An Unusable stored text counts as not verified.
  return checkPassword(password, {stored}).front() == PasswordMatch::Matches;
}

bool needsRehash(const QString& stored) {
  if (stored.isEmpty()) return false;
  if (!isPasswordHash(stored)) return true;
  const auto h = parseHash(stored);
  // A malformed hash gives false, since parsing fails before the iteration count is compared.
  return h && h->iterations < kPasswordIterations;
}

}  // namespace vkt
