#include "editing/timetext.h"

#include <cstdlib>

#include "platform/vbconv.h"

namespace vkt::form2 {

int32_t TimeToMinutes(const QString& text) {
  if (text.trimmed().isEmpty() || text == QStringLiteral("--:--")) return 0;
  const qsizetype colon = text.indexOf(u':');
  if (colon < 0) return 0;  // cannot be split
  // Each part counts the number it begins with; everything after the first colon is
  // the minutes part, further colons included.
  const double hours = leadingNumber(text.left(colon));
  const double minutes = leadingNumber(text.mid(colon + 1));
  return toInt32(hours * 60.0 + minutes).value_or(0);  // halves to even; overflow gives 0
}

namespace {
QString atLeastTwoDigits(int64_t v) {
  QString s = QString::number(v);
  return s.size() < 2 ? QStringLiteral("0") + s : s;
}
}  // namespace

QString MinutesToTime(int32_t minutes) {
  const int32_t h = minutes / 60;  // truncated toward zero
  QString hoursText;
  if (h < 24) {
    hoursText = atLeastTwoDigits(std::llabs(int64_t(h)));
  } else {
    if (h > 32767) return QString();  // the hours do not fit into 16 bits
    hoursText = atLeastTwoDigits(h % 24);
  }
  const int32_t m = minutes % 60;  // the remainder takes the sign of minutes
  return hoursText + u':' + atLeastTwoDigits(std::llabs(int64_t(m)));
}

}  // namespace vkt::form2
