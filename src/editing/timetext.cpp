/*
 * Converts between minute counts and HH:MM time texts, and checks whether a typed time is well
 * formed.
 */
#include "editing/timetext.h"

#include <cstdlib>

#include "workspace/datarecord.h"
#include "records/timehelpers.h"

namespace vkt::form2 {

int32_t TimeToMinutes(const QString& text) { return timeTextToMinutes(text); }

namespace {
QString atLeastTwoDigits(int64_t v) {
  QString s = QString::number(v);
  return s.size() < 2 ? QStringLiteral("0") + s : s;
}
}  // namespace

// Hours below 24 are shown as they are, larger ones wrap to the day. For example, 1500 gives hours
// 25, shown as "01", and the result "01:00".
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

bool validTimeText(const QString& text) {
  if (text == kStepHeaderText) return true;
  if (text.size() != 5 || text.at(2) != u':') return false;
  for (int i : {0, 1, 3, 4})
    if (text.at(i) < u'0' || text.at(i) > u'9') return false;
  // Only now are the digits read as numbers, so "24:00" and "12:60" fail here.
  return text.left(2).toInt() <= 23 && text.mid(3).toInt() <= 59;
}

}  // namespace vkt::form2
