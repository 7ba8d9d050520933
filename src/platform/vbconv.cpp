#include "platform/vbconv.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <cmath>
#include <limits>

namespace vkt {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Parses sign, digits, point, digits, exponent from Latin-1 characters; returns the
// number of characters used (0 when no digit was seen).
size_t scanNumber(const char* s, size_t n, bool allowExponent) {
  auto digit = [&](size_t i) { return i < n && s[i] >= '0' && s[i] <= '9'; };
  size_t i = 0;
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (digit(i)) { ++i; ++digits; }
  if (i < n && s[i] == '.') {
    ++i;
    while (digit(i)) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  if (allowExponent && i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    if (j < n && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (digit(j)) { ++j; ++expDigits; }
    if (expDigits > 0) i = j;
  }
  return i;
}

// The number a scanned text reads as ('d' exponents and a leading '+' allowed); the
// characters are changed in place.
double toDouble(char* s, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (s[i] == 'd' || s[i] == 'D') s[i] = 'e';
  const char* first = s;
  if (n > 0 && s[0] == '+') ++first;
  double v = 0;
  auto r = std::from_chars(first, s + n, v);
  if (r.ec == std::errc::result_out_of_range) {
    // A huge exponent: keep the sign, let the range checks refuse it.
    return (n > 0 && s[0] == '-') ? -HUGE_VAL : HUGE_VAL;
  }
  return v;
}

// A text of at most kMax Latin-1 characters on the stack; longer texts are never numbers
// a table holds, they go through a heap copy.
struct Chars {
  static constexpr size_t kMax = 128;
  char small[kMax];
  std::string large;
  char* data = small;
  size_t size = 0;
  // Copies the characters, each non-ASCII one as `other`.
  explicit Chars(QStringView v, char other) {
    size = size_t(v.size());
    if (size > kMax) {
      large.resize(size);
      data = large.data();
    }
    for (size_t i = 0; i < size; ++i) {
      const char16_t c = v[qsizetype(i)].unicode();
      data[i] = c < 0x80 ? char(c) : other;
    }
  }
};

// Digits of a plain decimal text, split for rounding.
struct DecimalParts {
  bool negative = false;
  const char* ip = nullptr;  // integer digits (may be empty)
  size_t ipLen = 0;
  const char* fp = nullptr;  // fraction digits (may be empty)
  size_t fpLen = 0;
};

DecimalParts splitDecimal(const char* text, size_t n) {
  DecimalParts d;
  size_t i = 0;
  if (n > 0 && text[0] == '-') {
    d.negative = true;
    i = 1;
  }
  d.ip = text + i;
  while (i < n && text[i] != '.') ++i;
  d.ipLen = size_t(text + i - d.ip);
  if (i < n) {
    d.fp = text + i + 1;
    d.fpLen = n - i - 1;
  } else {
    d.fp = text + n;
  }
  return d;
}

}  // namespace

size_t roundDecimalInto(const char* text, size_t n, int decimals, char* out, size_t cap) {
  const DecimalParts d = splitDecimal(text, n);
  const size_t dec = size_t(std::max(decimals, 0));
  // Digits: the integer part ("0" when empty), then exactly `dec` fraction digits, with one
  // spare place in front for a carry.
  const size_t ipLen = d.ipLen == 0 ? 1 : d.ipLen;
  const size_t total = ipLen + dec;
  if (total + 4 > cap) return 0;
  std::string heap;
  char stackDigits[600];
  char* work = stackDigits;
  if (total + 1 > sizeof stackDigits) {
    heap.resize(total + 1);
    work = heap.data();
  }
  work[0] = '0';  // carry place
  if (d.ipLen == 0) work[1] = '0';
  else std::memcpy(work + 1, d.ip, d.ipLen);
  for (size_t k = 0; k < dec; ++k) work[1 + ipLen + k] = k < d.fpLen ? d.fp[k] : '0';
  const bool roundUp = d.fpLen > dec && d.fp[dec] >= '5';
  if (roundUp) {
    size_t i = total;
    while (true) {
      if (work[i] == '9') {
        work[i] = '0';
        --i;
      } else {
        ++work[i];
        break;
      }
    }
  }
  // Integer digits without leading zeros (at least one), fraction digits as they are.
  size_t first = 0;
  while (first < ipLen && work[first] == '0') ++first;  // the carry place counts as integer digit
  const char* ipOut = work + first;
  size_t ipOutLen = ipLen + 1 - first;
  if (ipOutLen == 0) {
    ipOut = "0";
    ipOutLen = 1;
  }
  const char* fpOut = work + 1 + ipLen;
  bool allZero = ipOutLen == 1 && ipOut[0] == '0';
  for (size_t k = 0; k < dec && allZero; ++k) allZero = fpOut[k] == '0';
  size_t o = 0;
  if (d.negative && !allZero) out[o++] = '-';
  std::memmove(out + o, ipOut, ipOutLen);
  o += ipOutLen;
  if (dec > 0) {
    out[o++] = '.';
    std::memmove(out + o, fpOut, dec);
    o += dec;
  }
  return o;
}

namespace {

template <typename T>
size_t shortestInto(T value, char* buf, size_t cap) {
  if (!std::isfinite(value)) {
    buf[0] = '0';
    return 1;
  }
  auto r = std::to_chars(buf, buf + cap, value, std::chars_format::fixed);
  if (r.ec != std::errc()) {
    buf[0] = '0';
    return 1;
  }
  return size_t(r.ptr - buf);
}

// Room for the fixed form of any double (309 integer digits or 325 fraction digits).
constexpr size_t kFixedRoom = 400;

template <typename T>
std::string shortestOf(T value) {
  char buf[kFixedRoom];
  return std::string(buf, shortestInto(value, buf, sizeof buf));
}

// A value a table cell shows: finite, and with fewer integer digits than would fit no
// reading field (a wild value must not fill a cell with a 38-digit text).
template <typename T>
bool showable(T value) {
  return std::isfinite(value) && std::fabs(double(value)) < kLargestShownValue;
}

constexpr double kPow10[] = {1, 10, 100, 1000, 10000};

template <typename T>
QString formatFixedOf(T value, int decimals) {
  if (!showable(value)) return QString();
  char in[kFixedRoom];
  const size_t n = shortestInto(value, in, sizeof in);
  char out[kFixedRoom + 8];
  return QString::fromLatin1(out, qsizetype(roundDecimalInto(in, n, decimals, out, sizeof out)));
}

template <typename T>
double roundFixedOf(T value, int decimals) {
  char in[kFixedRoom];
  const size_t n = shortestInto(value, in, sizeof in);
  char out[kFixedRoom + 8];
  const size_t m = roundDecimalInto(in, n, decimals, out, sizeof out);
  double v = 0;
  std::from_chars(out, out + m, v);
  return v;
}

template <typename T>
QString numberTextOf(T value) {
  char buf[kFixedRoom];
  size_t n = shortestInto(value, buf, sizeof buf);
  if (n == 2 && buf[0] == '-' && buf[1] == '0') return QStringLiteral("0");
  return QString::fromLatin1(buf, qsizetype(n));
}

}  // namespace

std::optional<double> parseNumber(const QString& text) {
  // Blanks at either end as QString::trimmed sees them; a non-ASCII character left
  // inside can never be part of a number.
  QStringView v(text);
  v = v.trimmed();
  if (v.isEmpty()) return std::nullopt;
  Chars s(v, '\x01');
  const size_t used = scanNumber(s.data, s.size, true);
  if (used == 0 || used != s.size) return std::nullopt;
  return toDouble(s.data, s.size);
}

bool isNumeric(const QString& text) { return parseNumber(text).has_value(); }

double leadingNumber(const QString& text) {
  // Blanks anywhere are skipped; any other character that cannot continue the number
  // ends it.
  std::string large;
  char small[Chars::kMax];
  char* s = small;
  if (size_t(text.size()) > Chars::kMax) {
    large.resize(size_t(text.size()));
    s = large.data();
  }
  size_t n = 0;
  for (QChar c : text)
    if (!isBlank(c)) s[n++] = c.unicode() < 0x80 ? char(c.unicode()) : '\x01';
  const size_t used = scanNumber(s, n, true);
  if (used == 0) return 0.0;
  const double v = toDouble(s, used);
  return std::isfinite(v) ? v : 0.0;
}

std::optional<float> toSingle(const QString& text) {
  const auto v = parseNumber(text);
  if (!v || !std::isfinite(*v) || std::fabs(*v) > double(std::numeric_limits<float>::max())) return std::nullopt;
  return float(*v);
}

std::optional<int16_t> toInt16(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);  // default rounding mode: halves to even
  if (r < -32768.0 || r > 32767.0) return std::nullopt;
  return int16_t(r);
}

std::optional<int32_t> toInt32(double value) {
  if (!std::isfinite(value)) return std::nullopt;
  double r = std::nearbyint(value);
  if (r < -2147483648.0 || r > 2147483647.0) return std::nullopt;
  return int32_t(r);
}

std::optional<int16_t> toInt16(const QString& text) {
  auto v = parseNumber(text);
  return v ? toInt16(*v) : std::nullopt;
}

std::optional<int32_t> toInt32(const QString& text) {
  auto v = parseNumber(text);
  return v ? toInt32(*v) : std::nullopt;
}

std::string roundDecimalText(const std::string& text, int decimals) {
  std::string out(text.size() + size_t(std::max(decimals, 0)) + 8, '\0');
  out.resize(roundDecimalInto(text.data(), text.size(), decimals, out.data(), out.size()));
  return out;
}

std::string shortestDecimal(float value) { return shortestOf(value); }
std::string shortestDecimal(double value) { return shortestOf(value); }
size_t shortestDecimalInto(float value, char* buf, size_t cap) { return shortestInto(value, buf, cap); }

QString formatFixed(float value, int decimals) {
  if (const auto n = clearlyRounded(value, decimals)) {
    // The digits of n with the point `decimals` places from the right.
    char buf[32];
    unsigned long long a = *n < 0 ? 0ull - static_cast<unsigned long long>(*n) : static_cast<unsigned long long>(*n);
    char* end = buf + sizeof buf;
    char* p = end;
    for (int k = 0; k < decimals; ++k, a /= 10) *--p = char('0' + a % 10);
    if (decimals > 0) *--p = '.';
    do *--p = char('0' + a % 10);
    while ((a /= 10) != 0);
    if (*n < 0) *--p = '-';
    return QString::fromLatin1(p, qsizetype(end - p));
  }
  return formatFixedOf(value, decimals);
}
QString formatFixed(double value, int decimals) { return formatFixedOf(value, decimals); }
QString formatFixedByDigits(float value, int decimals) { return formatFixedOf(value, decimals); }

double roundFixed(float value, int decimals) {
  if (const auto n = clearlyRounded(value, decimals)) return scaledDown(*n, decimals);
  return roundFixedOf(value, decimals);
}
double roundFixedByDigits(float value, int decimals) { return roundFixedOf(value, decimals); }

std::optional<long long> clearlyRounded(float value, int decimals, double margin) {
  if (decimals < 0 || decimals > 4 || !(std::fabs(value) < 1e6f)) return std::nullopt;
  // Exact: 24 bits of the float times at most 14 bits of the power of ten.
  const double scale = kPow10[decimals];
  const double x = double(value) * scale;
  // The shortest digits lie within half the float spacing of the value.
  const float a = std::fabs(value);
  const double spacing = double(std::bit_cast<float>(std::bit_cast<uint32_t>(a) + 1)) - double(a);
  const double floor = std::floor(x);
  if (std::fabs(x - floor - 0.5) <= (margin + spacing) * scale) return std::nullopt;
  return static_cast<long long>(x - floor < 0.5 ? floor : floor + 1);
}

double scaledDown(long long n, int decimals) { return double(n) / kPow10[decimals]; }

std::optional<float> scaledDownToFloat(long long n, int decimals) {
  // One division rounds once to double; rounding that to float again is exact unless the
  // double fell on the middle between two floats.
  const double q = scaledDown(n, decimals);
  const float f = float(q);
  if (double(f) != q) {
    // The float next to f on the side of q (f is not zero: n is not).
    const uint32_t bits = std::bit_cast<uint32_t>(f);
    const float other = std::bit_cast<float>(std::fabs(q) > std::fabs(double(f)) ? bits + 1 : bits - 1);
    if (2 * q == double(f) + double(other)) return std::nullopt;
  }
  return f;
}

QString numberText(double value) { return numberTextOf(value); }
QString numberText(float value) { return numberTextOf(value); }

QString numberText(int value) { return QString::number(value); }

}  // namespace vkt
