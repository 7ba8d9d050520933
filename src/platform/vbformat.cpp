/*
 * Formats a number by a digit pattern. The pattern is split at its point: the '0's before it give
 * the least integer digits, the '0's after it the decimals always kept, and the length after it
 * the decimals rounded to. The value is rounded on its shortest decimal text, then optional
 * trailing zeros and surplus leading zeros are trimmed, and the point is kept whenever the pattern
 * has one.
 */
#include "platform/vbformat.h"

#include <cmath>
#include <string>

#include "platform/vbconv.h"

namespace vkt {

QString formatPattern(double value, const QString& pattern) {
  const qsizetype point = pattern.indexOf(u'.');
  const QString intPart = point < 0 ? pattern : pattern.left(point);
  const QString decPart = point < 0 ? QString() : pattern.mid(point + 1);
  const int minInt = int(intPart.count(u'0'));
  const int mandatory = int(decPart.count(u'0'));
  const int decimals = int(decPart.size());

  // A value that is not finite is written as zero in the pattern, for example "0.00" for "##0.00".
  if (!std::isfinite(value)) value = 0;
  std::string digits = roundDecimalText(shortestDecimal(value), decimals);
  bool negative = !digits.empty() && digits[0] == '-';
  if (negative) digits.erase(0, 1);
  const size_t dot = digits.find('.');
  std::string ip = dot == std::string::npos ? digits : digits.substr(0, dot);
  std::string fp = dot == std::string::npos ? std::string() : digits.substr(dot + 1);
  // Optional decimals lose their trailing zeros.
  while (int(fp.size()) > mandatory && !fp.empty() && fp.back() == '0') fp.pop_back();
  // The integer part: no leading zeros beyond the pattern's mandatory digits.
  const size_t nz = ip.find_first_not_of('0');
  // An all-zero integer part becomes empty here, so with "#.##" the value 0.5 comes out as ".5";
  // any '0' before the point puts the digit back.
  ip = nz == std::string::npos ? std::string() : ip.substr(nz);
  while (int(ip.size()) < minInt) ip.insert(ip.begin(), '0');
  // A result whose digits are all zero drops its minus sign, so a small negative value never shows
  // as "-0.00".
  if (negative && ip.find_first_not_of('0') == std::string::npos && fp.find_first_not_of('0') == std::string::npos)
    negative = false;
  std::string out = negative ? "-" : "";
  out += ip;
  if (point >= 0) out += "." + fp;
  return QString::fromStdString(out);
}

QString formatPattern(const QString& text, const QString& pattern) {
  const auto v = parseNumber(text);
  // A non-numeric text is returned unchanged, not formatted as zero.
  return v ? formatPattern(*v, pattern) : text;
}

}  // namespace vkt
