/*
 * Table-driven checks of the time text parser, the second-of-day splitters ttt and kkk on a
 * RecordState, and roundHalfEven with its decimal code.
 */
#include <gtest/gtest.h>

#include "records/timehelpers.h"
#include "support/scriptedprompter.h"

using namespace vkt;

TEST(TimeHelpers, TimeTextToMinutes) {
  struct Case { const char* text; int minutes; } cases[] = {
      {"08:30", 510}, {"8:5", 485}, {" 08:30 ", 510}, {"--:--", 0}, {"", 0}, {"   ", 0},
      {"0830", 0},    {"24:00", 1440}, {"1:30.5", 90}, {"1:31.5", 92}, {"ab:cd", 0}, {"12:", 720},
  };
  // A colon is needed but no zero padding ("8:5" is 485); "24:00" is not wrapped, and a fractional
  // minute rounds half to even, 30.5 → 30 and 31.5 → 32.
  for (auto c : cases) EXPECT_EQ(timeTextToMinutes(QString::fromUtf8(c.text)), c.minutes) << c.text;
}

TEST(TimeHelpers, TttSplitsSecondsOfDay) {
  struct Case { int in; const char* h; const char* m; const char* s; int after; } cases[] = {
      {0, "00", "00", "00", 0},          {86399, "23", "59", "59", 86399}, {86400, "00", "00", "00", 0},
      {90061, "01", "01", "01", 3661},   {86400 + 3725, "01", "02", "05", 3725}, {45296, "12", "34", "56", 45296},
  };
  for (auto c : cases) {
    RecordState rs;
    rs.secondOfDay = c.in;
    // ttt first folds the seconds into one day, 90061 − 86400 = 3661, then writes two-digit parts.
    ttt(rs);
    EXPECT_EQ(rs.hourText, c.h) << c.in;
    EXPECT_EQ(rs.minuteText, c.m) << c.in;
    EXPECT_EQ(rs.secondText, c.s) << c.in;
    EXPECT_EQ(rs.secondOfDay, c.after) << c.in;
  }
}

TEST(TimeHelpers, KkkClockText) {
  RecordState rs;
  for (auto [in, out] : {std::pair{0, "00:00:00"}, {45296, "12:34:56"}, {32707, "09:05:07"}}) {
    rs.clockSeconds = in;
    kkk(rs);
    EXPECT_EQ(rs.clockText, out);
  }
}

TEST(Rounding, HalfToEvenTwoAndThreeDecimals) {
  struct Case { float in; int16_t code; float out; } cases[] = {
      {1.125f, 0, 1.12f},   {1.375f, 0, 1.38f},  {1.625f, 0, 1.62f},  {1.875f, 0, 1.88f},
      {1.145f, 0, 1.14f},   {1.1251f, 0, 1.13f}, {1.12504f, 0, 1.12f}, {2.5f, 0, 2.5f},
      {0.005f, 0, 0.0f},    {-1.125f, 0, -1.12f}, {-1.375f, 0, -1.38f},
      {1.0625f, 22, 1.062f}, {1.1875f, 22, 1.188f}, {1.06251f, 22, 1.062f}, {1.0626f, 22, 1.063f},
      {(1.13f + 1.14f) / 2, 15, 1.14f},  // a half in its shortest digits goes to the even neighbour
  };
  // Code 22 rounds to three decimals, 0 and 15 to two; 1.12504f and 1.06251f still round as halves
  // to even, while 1.1251f and 1.0626f round up.
  for (auto c : cases) EXPECT_EQ(roundHalfEven(c.in, c.code), c.out) << c.in << " code " << c.code;
  EXPECT_TRUE(threeDecimalCode(173));
  EXPECT_FALSE(threeDecimalCode(61));
}
