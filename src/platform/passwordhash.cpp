#include "platform/passwordhash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdint>
#include <cstring>
#include <optional>

namespace vkt {

namespace {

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

struct StoredHash {
  int iterations = 0;
  QByteArray salt;
  QByteArray hash;
};

// The parts of a hash text; nullopt when it is malformed or asks for too many iterations.
std::optional<StoredHash> parseHash(const QString& stored) {
  const QStringList parts = stored.mid(kPasswordHashPrefix.size()).split('$');
  if (parts.size() != 3) return std::nullopt;
  StoredHash h;
  bool ok = false;
  h.iterations = parts[0].toInt(&ok);
  if (!ok || h.iterations < 1 || h.iterations > kPasswordIterationsMax) return std::nullopt;
  h.salt = QByteArray::fromBase64(parts[1].toLatin1());
  h.hash = QByteArray::fromBase64(parts[2].toLatin1());
  if (h.hash.size() != kHashBytes) return std::nullopt;
  return h;
}

}  // namespace

namespace {

// SHA-256 on whole 64-byte blocks, enough for HMAC with its pads prepared once: each
// PBKDF2 round is then two block compressions, without allocations.
struct Sha256State {
  uint32_t h[8];
};

constexpr uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr Sha256State kSha256Start = {
    {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19}};

inline uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void compress(Sha256State& s, const uint8_t* block) {
  uint32_t w[64];
  for (int i = 0; i < 16; ++i)
    w[i] = uint32_t(block[4 * i]) << 24 | uint32_t(block[4 * i + 1]) << 16 | uint32_t(block[4 * i + 2]) << 8 |
           block[4 * i + 3];
  for (int i = 16; i < 64; ++i) {
    const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
    const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
    w[i] = w[i - 16] + s0 + w[i - 7] + s1;
  }
  uint32_t a = s.h[0], b = s.h[1], c = s.h[2], d = s.h[3], e = s.h[4], f = s.h[5], g = s.h[6], h = s.h[7];
  for (int i = 0; i < 64; ++i) {
    const uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRoundConstants[i] + w[i];
    const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
    h = g;
    g = f;
    f = e;
    e = d + t1;
    d = c;
    c = b;
    b = a;
    a = t1 + t2;
  }
  s.h[0] += a, s.h[1] += b, s.h[2] += c, s.h[3] += d, s.h[4] += e, s.h[5] += f, s.h[6] += g, s.h[7] += h;
}

// The state after one 64-byte pad block, and the hash of a 32-byte message that follows it.
void digestAfterPad(const Sha256State& padded, const uint8_t* message32, uint8_t* out32) {
  uint8_t block[64] = {};
  std::memcpy(block, message32, 32);
  block[32] = 0x80;
  block[62] = 0x03;  // (64 + 32) * 8 = 768 bits
  Sha256State s = padded;
  compress(s, block);
  for (int i = 0; i < 8; ++i) {
    out32[4 * i] = uint8_t(s.h[i] >> 24);
    out32[4 * i + 1] = uint8_t(s.h[i] >> 16);
    out32[4 * i + 2] = uint8_t(s.h[i] >> 8);
    out32[4 * i + 3] = uint8_t(s.h[i]);
  }
}

}  // namespace

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
  // HMAC key pads: a key longer than a block is hashed first.
  QByteArray key = password.size() > 64 ? QCryptographicHash::hash(password, QCryptographicHash::Sha256) : password;
  uint8_t ipad[64], opad[64];
  for (int i = 0; i < 64; ++i) {
    const uint8_t k = i < key.size() ? uint8_t(key[i]) : 0;
    ipad[i] = k ^ 0x36;
    opad[i] = k ^ 0x5c;
  }
  Sha256State inner = kSha256Start, outer = kSha256Start;
  compress(inner, ipad);
  compress(outer, opad);
  QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
  QByteArray out;
  for (quint32 block = 1; out.size() < length; ++block) {
    // The first round over salt and block number, of any length, through Qt's HMAC.
    QByteArray counter(4, '\0');
    counter[0] = char(block >> 24);
    counter[1] = char(block >> 16);
    counter[2] = char(block >> 8);
    counter[3] = char(block);
    mac.reset();
    mac.addData(salt + counter);
    const QByteArray first = mac.result();
    uint8_t u[32], t[32], innerHash[32];
    std::memcpy(u, first.constData(), 32);
    std::memcpy(t, u, 32);
    for (int i = 1; i < iterations; ++i) {
      digestAfterPad(inner, u, innerHash);
      digestAfterPad(outer, innerHash, u);
      for (int k = 0; k < 32; ++k) t[k] ^= u[k];
    }
    out.append(reinterpret_cast<const char*>(t), 32);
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
  const auto h = parseHash(stored);
  if (!h) return false;
  return equalInConstantTime(pbkdf2Sha256(password.toUtf8(), h->salt, h->iterations, kHashBytes), h->hash);
}

bool needsRehash(const QString& stored) {
  if (stored.isEmpty()) return false;
  if (!isPasswordHash(stored)) return true;
  const auto h = parseHash(stored);
  return h && h->iterations < kPasswordIterations;
}

}  // namespace vkt
