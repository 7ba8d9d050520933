#include "platform/gbk.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

namespace vkt {
namespace {

// One converter per direction; iconv handles are reset before each use.
struct Converter {
  iconv_t handle;
  std::mutex lock;
  Converter(const char* to, const char* from) : handle(iconv_open(to, from)) {}
  ~Converter() {
    if (handle != iconv_t(-1)) iconv_close(handle);
  }
};

Converter& encoder() {
  static Converter c("GBK", "UTF-16LE");
  return c;
}
Converter& decoder() {
  static Converter c("UTF-16LE", "GBK");
  return c;
}

// Converts one character (one or two UTF-16 units) to GBK; empty when GBK lacks it.
QByteArray encodeChar(iconv_t h, const char16_t* units, int count) {
  iconv(h, nullptr, nullptr, nullptr, nullptr);
  char out[8];
  char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
  size_t inLeft = size_t(count) * 2;
  char* o = out;
  size_t outLeft = sizeof out;
  if (iconv(h, &in, &inLeft, &o, &outLeft) == size_t(-1) || inLeft != 0) return {};
  return QByteArray(out, int(o - out));
}

}  // namespace

QByteArray toGbk(const QString& text, int maxBytes) {
  QByteArray result;
  Converter& c = encoder();
  std::lock_guard<std::mutex> guard(c.lock);
  const char16_t* u = reinterpret_cast<const char16_t*>(text.utf16());
  const int n = int(text.size());
  for (int i = 0; i < n;) {
    int len = (QChar::isHighSurrogate(u[i]) && i + 1 < n && QChar::isLowSurrogate(u[i + 1])) ? 2 : 1;
    QByteArray piece;
    if (u[i] < 0x80) {
      piece = QByteArray(1, char(u[i]));
    } else if (c.handle != iconv_t(-1)) {
      piece = encodeChar(c.handle, u + i, len);
    }
    if (piece.isEmpty()) piece = "?";
    if (maxBytes >= 0 && result.size() + piece.size() > maxBytes) break;
    result += piece;
    i += len;
  }
  return result;
}

QString fromGbk(const char* data, int size) {
  QString result;
  result.reserve(size);
  Converter& c = decoder();
  std::lock_guard<std::mutex> guard(c.lock);
  const unsigned char* p = reinterpret_cast<const unsigned char*>(data);
  for (int i = 0; i < size;) {
    if (p[i] < 0x80) {
      result += QChar(p[i]);
      ++i;
      continue;
    }
    // 0x80 is the euro sign of the Chinese Windows code page, one byte (the encoder writes it
    // so), not the lead byte of a pair.
    if (p[i] == 0x80) {
      result += QChar(0x20AC);
      ++i;
      continue;
    }
    // A lead byte needs a trail byte; a lone lead byte at the end is invalid.
    if (i + 1 < size && c.handle != iconv_t(-1)) {
      iconv(c.handle, nullptr, nullptr, nullptr, nullptr);
      char in[2] = {char(p[i]), char(p[i + 1])};
      char* ip = in;
      size_t inLeft = 2;
      char16_t out[4];
      char* op = reinterpret_cast<char*>(out);
      size_t outLeft = sizeof out;
      if (iconv(c.handle, &ip, &inLeft, &op, &outLeft) != size_t(-1) && inLeft == 0) {
        int units = int((sizeof out - outLeft) / 2);
        result.append(reinterpret_cast<const QChar*>(out), units);
        i += 2;
        continue;
      }
    }
    result += QChar(0xFFFD);
    ++i;
  }
  return result;
}

}  // namespace vkt
