#include "records/timehelpers.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/vbconv.h"

namespace vkt {

QString dateText(QDate date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

QString testDateText(const RecordState& rs) {
  const QString stored = rs.testRecords[9].hdrText.trimmed();
  if (!stored.isEmpty() && stored != QLatin1String("0")) return stored;
  return dateText(rs.today());
}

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
long long scaledBy10000(const char* text, size_t n) {
  const bool negative = n > 0 && text[0] == '-';
  size_t i = negative ? 1 : 0;
  long long v = 0;
  auto push = [&v](char c) {
    if (v <= 100000000000000LL) v = v * 10 + (c - '0');  // far beyond any table value
  };
  for (; i < n && text[i] != '.'; ++i) push(text[i]);
  if (i < n) ++i;  // the point
  size_t kept = 0;
  for (; kept < 4; ++kept) push(i + kept < n ? text[i + kept] : '0');
  i += kept;
  // Round the remaining digits: above half up, exactly half to even.
  if (i < n) {
    bool restAfterFirst = false;
    for (size_t k = i + 1; k < n; ++k) restAfterFirst = restAfterFirst || text[k] != '0';
    const bool aboveHalf = text[i] > '5' || (text[i] == '5' && restAfterFirst);
    const bool exactHalf = text[i] == '5' && !restAfterFirst;
    if (aboveHalf || (exactHalf && (v % 2) == 1)) v += 1;
  }
  return negative ? -v : v;
}

// The single nearest to a decimal text.
float decimalToFloat(const char* text, size_t n) {
  float v = 0;
  std::from_chars(text, text + n, v);  // locale-independent
  return v;
}

}  // namespace

float roundHalfEven(float value, int16_t standardCode) {
  // Away from a half (with room for the ten-thousandths the tie test looks at) both ways
  // below give the nearest number of d decimals.
  const int d = threeDecimalCode(standardCode) ? 3 : 2;
  if (const auto n = clearlyRounded(value, d, 2e-4))
    if (const auto f = scaledDownToFloat(*n, d)) return *f;
  return roundHalfEvenByDigits(value, standardCode);
}

float roundHalfEvenTo2(float value, int16_t standardCode) {
  // With two decimals and away from a half, roundHalfEven gives the float nearest to
  // n / 100, and two decimals of that are n / 100 again.
  if (!threeDecimalCode(standardCode))
    if (const auto n = clearlyRounded(value, 2, 2e-4))
      if (const auto f = scaledDownToFloat(*n, 2)) return *f;
  return float(roundFixed(roundHalfEven(value, standardCode), 2));
}

float roundHalfEvenByDigits(float value, int16_t standardCode) {
  const int d = threeDecimalCode(standardCode) ? 3 : 2;
  char shortest[64];
  const size_t n = shortestDecimalInto(value, shortest, sizeof shortest);
  char s[80];
  const size_t m = roundDecimalInto(shortest, n, d + 1, s, sizeof s);
  const char last = s[m - 1];
  const char previous = s[m - 2];
  const long long a = scaledBy10000(shortest, n);
  const long long b = scaledBy10000(s, m);
  if (last == '5' && a == b && ((previous - '0') % 2) == 0) return decimalToFloat(s, m - 1);
  char r[80];
  return decimalToFloat(r, roundDecimalInto(shortest, n, d, r, sizeof r));
}

}  // namespace vkt
