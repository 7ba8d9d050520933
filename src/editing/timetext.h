#pragma once
// The main window's time-text conversions.
#include <QString>

#include <cstdint>

namespace vkt::form2 {

// "08:30" -> 510; "--:--", blank or unreadable -> 0.
int32_t TimeToMinutes(const QString& text);
// 510 -> "08:30".
QString MinutesToTime(int32_t minutes);

}  // namespace vkt::form2
