#include "platform/vbconv.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace vkt {
namespace {

bool isBlank(QChar c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

// Parses sign, digits, point, digits, exponent from a Latin-1 string; returns the
// number of characters used (0 when no digit was seen).
size_t scanNumber(const std::string& s, size_t pos, bool allowExponent) {
  size_t i = pos;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) { ++i; ++digits; }
  }
  if (digits == 0) return 0;
  if (allowExponent && i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
    size_t j = i + 1;
    if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
    size_t expDigits = 0;
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) { ++j; ++expDigits; }
    if (expDigits > 0) i = j;
  }
  return i - pos;
}

double toDouble(std::string s) {
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  if (!s.empty() && s[0] == '+') s.erase(0, 1);
  double v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // A huge exponent: keep the sign, let the range checks refuse it.
    return (!s.empty() && s[0] == '-') ? -HUGE_VAL : HUGE_VAL;
  }
  return v;
}

// Rounds a plain decimal text ("-12.345") to `decimals` decimals, halves away from zero.
std::string roundDecimal(const std::string& text, int decimals) {
  bool negative = !text.empty() && text[0] == '-';
  std::string body = negative ? text.substr(1) : text;
  size_t point = body.find('.');
  std::string intPart = point == std::string::npos ? body : body.substr(0, point);
  std::string frac = point == std::string::npos ? std::string() : body.substr(point + 1);
  if (intPart.empty()) intPart = "0";
  bool roundUp = int(frac.size()) > decimals && frac[size_t(decimals)] >= '5';
  frac.resize(size_t(decimals), '0');
  std::string digits = intPart + frac;
  if (roundUp) {
    int i = int(digits.size()) - 1;
    while (i >= 0) {
      if (digits[size_t(i)] == '9') { digits[size_t(i)] = '0'; --i; }
      else { ++digits[size_t(i)]; break; }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  std::string ip = digits.substr(0, digits.size() - size_t(decimals));
  std::string fp = digits.substr(digits.size() - size_t(decimals));
  size_t nz = ip.find_first_not_of('0');
  ip = nz == std::string::npos ? "0" : ip.substr(nz);
  bool allZero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !allZero) ? "-" : "";
  out += ip;
  if (decimals > 0) out += "." + fp;
  return out;
}

template <typename T>
std::string shortestOf(T value) {
  if (!std::isfinite(value)) return "0";
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (r.ec != std::errc()) return "0";
  return std::string(buf, r.ptr);
}

}  // namespace

std::optional<double> parseNumber(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return std::nullopt;
  const std::string s = t.toStdString();
  size_t used = scanNumber(s, 0, true);
  if (used == 0 || used != s.size()) return std::nullopt;
  return toDouble(s);
}

bool isNumeric(const QString& text) { return parseNumber(text).has_value(); }

double leadingNumber(const QString& text) {
  std::string s;
  for (QChar c : text)
    if (!isBlank(c)) s += c.unicode() < 0x80 ? char(c.unicode()) : '\x01';
  size_t used = scanNumber(s, 0, true);
  if (used == 0) return 0.0;
  double v = toDouble(s.substr(0, used));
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

std::string roundDecimalText(const std::string& text, int decimals) { return roundDecimal(text, decimals); }

std::string shortestDecimal(float value) { return shortestOf(value); }
std::string shortestDecimal(double value) { return shortestOf(value); }

QString formatFixed(float value, int decimals) {
  return QString::fromStdString(roundDecimal(shortestDecimal(value), decimals));
}

QString formatFixed(double value, int decimals) {
  return QString::fromStdString(roundDecimal(shortestDecimal(value), decimals));
}

QString numberText(double value) {
  std::string s = shortestDecimal(value);
  if (s == "-0") s = "0";
  return QString::fromStdString(s);
}

QString numberText(float value) {
  std::string s = shortestDecimal(value);
  if (s == "-0") s = "0";
  return QString::fromStdString(s);
}

QString numberText(int value) { return QString::number(value); }

}  // namespace vkt
