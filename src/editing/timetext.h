#pragma once
// The main window's time-text conversions and the check of a typed time.
#include <QString>

#include <cstdint>

namespace vkt::form2 {

// "08:30" -> 510; "--:--", blank or unreadable -> 0.
int32_t TimeToMinutes(const QString& text);
// 510 -> "08:30".
QString MinutesToTime(int32_t minutes);
// A typed time is "--:--" or HH:MM with hours 00 to 23 and minutes 00 to 59.
bool validTimeText(const QString& text);

}  // namespace vkt::form2
