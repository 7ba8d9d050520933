#include "records/timehelpers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/vbconv.h"

namespace vkt {

int32_t timeTextToMinutes(const QString& text) {
  if (text.trimmed().isEmpty() || text == kStepHeaderText) return 0;
  const int colon = text.indexOf(u':');
  if (colon < 0) return 0;
  const double hours = leadingNumber(text.left(colon));
  const double minutes = leadingNumber(text.mid(colon + 1));
  return toInt32(hours * 60.0 + minutes).value_or(0);
}

namespace {
QString twoDigits(int v) { return v < 10 ? QStringLiteral("0") + QString::number(v) : QString::number(v); }
}  // namespace

void ttt(RecordState& rs) {
  if (rs.secondOfDay >= 86400) rs.secondOfDay -= 86400;
  const int32_t s = rs.secondOfDay;
  int32_t hour = s / 3600;
  int32_t minute = (s - hour * 3600) / 60;
  const int32_t second = s % 60;
  for (int i = 0; i < 24; ++i) {
    if (minute > 59) {
      hour += 1;
      minute -= 60;
    }
    if (hour > 23) hour -= 24;
  }
  rs.hourText = twoDigits(hour);
  rs.minuteText = twoDigits(minute);
  rs.secondText = twoDigits(second);
}

void kkk(RecordState& rs) {
  const int32_t s = rs.clockSeconds;
  const int32_t hour = s / 3600;
  const int32_t minute = (s - hour * 3600) / 60;
  const int32_t second = s % 60;
  rs.clockText = twoDigits(hour) + ":" + twoDigits(minute) + ":" + twoDigits(second);
}

bool threeDecimalCode(int16_t code) {
  switch (code) {
    case 3: case 22: case 38: case 58: case 88: case 90: case 102: case 119: case 168: case 173:
      return true;
    default:
      return false;
  }
}

namespace {

// value x 10^4 of a plain decimal text, rounded to a whole number with halves to even,
// computed on the digits (exact).
long long scaledBy10000(const std::string& text) {
  bool negative = !text.empty() && text[0] == '-';
  std::string body = negative ? text.substr(1) : text;
  size_t point = body.find('.');
  std::string ip = point == std::string::npos ? body : body.substr(0, point);
  std::string fp = point == std::string::npos ? std::string() : body.substr(point + 1);
  std::string kept = fp.substr(0, std::min<size_t>(4, fp.size()));
  kept.resize(4, '0');
  std::string rest = fp.size() > 4 ? fp.substr(4) : std::string();
  long long v = 0;
  for (char c : ip + kept) {
    if (v > 100000000000000LL) break;  // far beyond any table value
    v = v * 10 + (c - '0');
  }
  // Round the remaining digits: above half up, exactly half to even.
  if (!rest.empty()) {
    const bool aboveHalf = rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool exactHalf = rest[0] == '5' && rest.find_first_not_of('0', 1) == std::string::npos;
    if (aboveHalf || (exactHalf && (v % 2) == 1)) v += 1;
  }
  return negative ? -v : v;
}

float decimalToFloat(const std::string& text) {
  float v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);  // locale-independent
  return v;
}

}  // namespace

float roundHalfEven(float value, int16_t standardCode) {
  const int d = threeDecimalCode(standardCode) ? 3 : 2;
  const std::string shortest = shortestDecimal(value);
  const std::string s = roundDecimalText(shortest, d + 1);
  const char last = s.back();
  const char previous = s[s.size() - 2];
  const std::string cut = s.substr(0, s.size() - 1);
  const long long a = scaledBy10000(shortest);
  const long long b = scaledBy10000(s);
  if (last == '5' && a == b && ((previous - '0') % 2) == 0) return decimalToFloat(cut);
  return decimalToFloat(roundDecimalText(shortest, d));
}

}  // namespace vkt
