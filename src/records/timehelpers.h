#pragma once
// Time texts, the clock texts and the rounding that every table value passes through.
#include <QDate>
#include <QString>

#include <cstdint>

#include "workspace/recordstate.h"

namespace vkt {

// "08:30" -> 510; "--:--", blank, no colon or anything unreadable -> 0.
int32_t timeTextToMinutes(const QString& text);

// Splits rs.secondOfDay (reduced once by 86400 when at or past it) into two-digit
// hourText, minuteText and secondText.
void ttt(RecordState& rs);

// rs.clockText := "HH:MM:SS" of rs.clockSeconds.
void kkk(RecordState& rs);

// A date as the program fills one in itself ("2026-12-13"), the same under every locale.
QString dateText(QDate date);

// The test date that the project dialog and every document show: header row 9 without
// its blanks, or today's date (dateText) when it is empty or the unset "0".
QString testDateText(const RecordState& rs);

// Rounds to 2 decimals (3 for a few standard codes), a value that is a half at the next
// decimal going to the even neighbour; decided on the value's shortest decimal digits.
float roundHalfEven(float value, int16_t standardCode);
// The same on the digits alone (roundHalfEven takes a shorter way where it may).
float roundHalfEvenByDigits(float value, int16_t standardCode);
// roundHalfEven, then to two decimals as "##0.00" reads back: the value of a list group.
float roundHalfEvenTo2(float value, int16_t standardCode);
// True for the standard codes whose tables carry three decimals.
bool threeDecimalCode(int16_t standardCode);

}  // namespace vkt
