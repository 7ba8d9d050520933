/*
 * Checks the two time-text conversions: TimeToMinutes turns "H:MM" text into a signed minute
 * count, and MinutesToTime turns minutes back into "HH:MM" text. The last test ties them together
 * by requiring every clock time of one day to survive the trip there and back.
 */
#include <gtest/gtest.h>

#include "editing/timetext.h"
#include "support/scriptedprompter.h"

namespace vkt {
namespace {

using form2::MinutesToTime;
using form2::TimeToMinutes;

// Each case traces the parse: "25:70" gives 25*60+70 = 1570 and "-1:30" gives -60+30 = -30.
// "0:1.5" rounds to 2, and text without a colon such as "0830" gives 0.
TEST(TimeToMinutes, Cases) {
  const struct {
    const char* text;
    int32_t minutes;
  } cases[] = {
      {"", 0},          {"     ", 0},       {"--:--", 0},      {" --:--", 0},    {"08:30", 510},
      {"0830", 0},      {"12:30:45", 750},  {"25:70", 1570},   {"-1:30", -30},   {"8:5", 485},
      {":30", 30},      {"08:", 480},       {"8:30 ", 510},    {"ab:cd", 0},     {"0:00", 0},
      {"23:59", 1439},  {"0:0.5", 0},       {"0:1.5", 2},      {"1.5:0", 90},    {" 8 : 3 0", 510},
      {"99999999999:0", 0},  // outside 32 bits
  };
  for (const auto& c : cases)
    EXPECT_EQ(TimeToMinutes(QString::fromUtf8(c.text)), c.minutes) << c.text;
}

// Positive counts wrap at a day, so 2000 gives 560 minutes, which is "09:20". Negative counts show
// their size unwrapped, so -1500 gives "25:00". From 1966080 (32768 hours) upward the text is
// empty.
TEST(MinutesToTime, Cases) {
  const struct {
    int32_t minutes;
    const char* text;
  } cases[] = {
      {0, "00:00"},       {510, "08:30"},   {1439, "23:59"},    {1440, "00:00"},
      {1500, "01:00"},    {2000, "09:20"},  {-30, "00:30"},     {-90, "01:30"},
      {-1500, "25:00"},   {1966079, "07:59"}, {1966080, ""},    {INT32_MAX, ""},
      {5, "00:05"},       {INT32_MIN, "35791394:08"},
  };
  for (const auto& c : cases) EXPECT_EQ(MinutesToTime(c.minutes), QString::fromUtf8(c.text)) << c.minutes;
}

// ASSERT stops at the first failing time instead of reporting up to 1440 of them.
TEST(TimeTexts, EveryValidTimeRoundTrips) {
  for (int h = 0; h < 24; ++h)
    for (int m = 0; m < 60; ++m) {
      // Both fields are padded to two digits, matching what MinutesToTime writes.
      const QString text = QStringLiteral("%1:%2").arg(h, 2, 10, QChar(u'0')).arg(m, 2, 10, QChar(u'0'));
      ASSERT_EQ(MinutesToTime(TimeToMinutes(text)), text);
    }
}

}  // namespace
}  // namespace vkt
